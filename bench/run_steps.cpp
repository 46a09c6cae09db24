// The whole generation run on a large generated database, timed step by step, as the command
// line runs it with every group ticked and the inventory:
//
//   run_steps dbxconnections.ini DD/MM/AAAA DD/MM/AAAA INVENTARIO
//
// The file is written in the current folder.
// bench/run_bench.sh sets the whole run beside isql-fb answering the same statements; this
// tells which builder the time goes to.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <variant>

#include "app/run_checks.h"
#include "app/session.h"
#include "extraction/firebird/client.h"

namespace {

using Relogio = std::chrono::steady_clock;

double Desde(Relogio::time_point inicio) {
  return std::chrono::duration<double>(Relogio::now() - inicio).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "Uso: run_steps dbxconnections.ini INICIO FIM INVENTARIO\n";
    return 2;
  }
  app::CamposDaGeracao campos;
  campos.DataInicial = argv[2];
  campos.DataFinal = argv[3];
  campos.DataInventario = argv[4];
  campos.Grupos = app::ConjuntoDeGrupos::Todos();
  campos.Responsavel = "Medição";
  campos.Pasta = ".";
  const auto lida = app::LerGeracao(campos, app::Hoje());
  if (const auto* recusa = std::get_if<app::Recusa>(&lida)) {
    std::cerr << recusa->Mensagem << "\n";
    return 2;
  }
  const app::Geracao& geracao = std::get<app::Geracao>(lida);
  const auto comeco = Relogio::now();
  const sintegra::fb::ClienteFirebird cliente;  // shut down after the session is closed
  app::Sessao sessao(argv[1]);
  if (!sessao.Conectado()) {
    std::cerr << "Sem conexão: " << sessao.ErroDeConexao() << "\n";
    return 1;
  }
  std::printf("%-24s %8.2f s\n", "conexão e abertura", Desde(comeco));
  std::string etapa;
  auto inicio_etapa = Relogio::now();
  const auto fechar_etapa = [&] {
    if (!etapa.empty()) {
      std::printf("%-24s %8.2f s\n", etapa.c_str(), Desde(inicio_etapa));
      std::fflush(stdout);
    }
    inicio_etapa = Relogio::now();
  };
  const auto antes = Relogio::now();
  try {
    const app::ResultadoGeracao r = sessao.Gerar(geracao, [&](std::string_view e) {
      fechar_etapa();
      etapa = e;
    });
    fechar_etapa();
    long linhas = 0;
    for (const auto& [tipo, n] : r.LinhasPorTipo)
      linhas += static_cast<long>(n);
    std::printf("%-24s %8.2f s  (%ld linhas, %s)\n", "geração inteira", Desde(antes), linhas,
                r.Caminho.c_str());
  } catch (const std::exception& e) {
    std::cerr << "Erro: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
