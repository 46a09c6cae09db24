// The whole generation run on a large generated database, timed step by step, as the command
// line runs it (every group ticked, with the inventory):
//
//   run_bench dbxconnections.ini DD/MM/AAAA DD/MM/AAAA INVENTARIO [--isql SCRIPT.sql]
//
// With --isql it also writes the statements the run sends, with their parameters written in,
// as a script for isql-fb, so that the database's own answering time can be set beside the
// run's:  time isql-fb -q -i SCRIPT.sql BANCO.FDB >/dev/null
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/session.h"
#include "extraction/statements.h"
#include "writer/date_time.h"

namespace {

using Relogio = std::chrono::steady_clock;

std::string Literal(sintegra::TDateTime data) {
  const auto d = data.Data();
  char texto[32];
  std::snprintf(texto, sizeof texto, "'%04d-%02u-%02u'", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return texto;
}

// The statement with its markers replaced, in order, by the given literals.
std::string Preenchida(const std::string& sql, const std::vector<std::string>& valores) {
  std::string saida;
  std::size_t proximo = 0;
  for (char c : sql) {
    if (c == '?' && proximo < valores.size()) {
      saida += valores[proximo++];
    } else {
      saida += c;
    }
  }
  return saida + ";\n";
}

std::vector<std::string> Repetidos(const std::vector<std::string>& bloco, int vezes) {
  std::vector<std::string> v;
  for (int i = 0; i < vezes; ++i)
    v.insert(v.end(), bloco.begin(), bloco.end());
  return v;
}

// The statements of a run with every group and the inventory, in the order the builders send
// them.
void EscreverScript(const std::string& caminho, sintegra::TDateTime inicio, sintegra::TDateTime fim,
                    sintegra::TDateTime inventario) {
  namespace q = sintegra::consultas;
  const std::vector<std::string> par = {Literal(inicio), Literal(fim)};
  std::ofstream s(caminho);
  s << "SET HEADING OFF;\nSET STATS OFF;\n";
  s << Preenchida(q::Registro50(), Repetidos(par, 3))
    << Preenchida(q::Registro51(), Repetidos(par, 3))
    << Preenchida(q::Registro53(), Repetidos(par, 3))
    << Preenchida(q::Registro50(), Repetidos(par, 3))
    << Preenchida(q::Registro54Periodo(), Repetidos(par, 2)) << Preenchida(q::Registro55(), {});
  for (const std::string& sql :
       {q::Registro60M(), q::Registro60A(), q::Registro60I(), q::Registro60D(), q::Registro60R()}) {
    s << Preenchida(sql, par);
  }
  for (double d = inicio.Valor; d <= fim.Valor; d += 1) {
    const auto dia = sintegra::TDateTime{d}.Data();
    s << Preenchida(q::Registro61(), Repetidos({std::to_string(static_cast<unsigned>(dia.day())),
                                                std::to_string(static_cast<unsigned>(dia.month())),
                                                std::to_string(static_cast<int>(dia.year()))},
                                               14));
  }
  s << Preenchida(q::Registro61R(), Repetidos(par, 2))
    << Preenchida(q::Registro74(), Repetidos({Literal(inventario)}, 20))
    << Preenchida(q::Registro75I(), Repetidos({Literal(inventario)}, 3));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && !(argc == 7 && std::string(argv[5]) == "--isql")) {
    std::cerr << "uso: run_bench dbxconnections.ini INICIO FIM INVENTARIO [--isql SCRIPT.sql]\n";
    return 2;
  }
  app::ParametrosGeracao p;
  p.DataInicial = argv[2];
  p.DataFinal = argv[3];
  p.DataInventario = argv[4];
  p.Grupos.fill(true);
  p.Responsavel = "Medição";
  if (argc == 7) {
    EscreverScript(argv[6], *sintegra::LerDataDDMMAAAA(p.DataInicial),
                   *sintegra::LerDataDDMMAAAA(p.DataFinal),
                   *sintegra::LerDataDDMMAAAA(p.DataInventario));
  }

  const auto comeco = Relogio::now();
  app::Sessao sessao(argv[1]);
  if (!sessao.Conectado()) {
    std::cerr << "Sem conexão: " << sessao.ErroDeConexao() << "\n";
    return 1;
  }
  std::printf("%-24s %8.2f s\n", "conexão e abertura",
              std::chrono::duration<double>(Relogio::now() - comeco).count());
  std::string etapa;
  auto inicio_etapa = Relogio::now();
  const auto fechar_etapa = [&] {
    if (!etapa.empty()) {
      std::printf("%-24s %8.2f s\n", etapa.c_str(),
                  std::chrono::duration<double>(Relogio::now() - inicio_etapa).count());
      std::fflush(stdout);
    }
    inicio_etapa = Relogio::now();
  };
  const auto antes = Relogio::now();
  try {
    const app::ResultadoGeracao r = sessao.Gerar(p, ".", [&](std::string_view e) {
      fechar_etapa();
      etapa = e;
    });
    fechar_etapa();
    long linhas = 0;
    for (const auto& [tipo, n] : r.LinhasPorTipo)
      linhas += static_cast<long>(n);
    std::printf("%-24s %8.2f s  (%ld linhas, %s)\n", "geração inteira",
                std::chrono::duration<double>(Relogio::now() - antes).count(), linhas,
                r.Caminho.c_str());
  } catch (const std::exception& e) {
    std::cerr << "Erro: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
