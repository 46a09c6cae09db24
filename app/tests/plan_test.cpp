// The plans the engine picks for the run's statements on a database with years of history: a
// statement that the period drives must reach the movement tables through their date indexes
// (and the rows hanging from them through their keys), never by reading a whole table or by
// walking the history of each product or party. A plan that walks the history costs what the
// database holds, not what the period holds: a month that takes seconds on a new database
// takes minutes on one with years.
//
// The statements are those the run prepares, seen as the session prepares them, for every
// group alone and for all together with the inventory: nothing here lists them by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "erp/generator.h"
#include "extraction/reading.h"
#include "extraction/tests/test_database.h"

namespace app {
namespace {

namespace teste = sintegra::teste;

// The tables that grow with every month of the company's life: invoices and their items,
// authorisation returns, discarded sales, point of sale coupons, GNRE forms and the fiscal
// printers' reductions and items. Products, parties, cities and tax tables are what the
// movement points to.
const std::set<std::string, std::less<>> kTabelasDeMovimento = {
    "EMP_ENTRADA", "EMP_ENTRADAI",   "EMP_NFS",           "EMP_NFSI",     "EMP_NFS_RETORNO",
    "EMP_NFSLX",   "EMP_NFSLXI",     "EMP_PDV",           "EMP_PDVI",     "EMP_PDV_RETORNO",
    "EMP_GNRE",    "EMP_ECF_MODELO", "EMP_ECF_ANALITICO", "EMP_ECF_ITENS"};

// What the catalogue says of an index: whether it orders a date (or moment) first, whether it
// finds one row, and the table whose key it points to when it is a foreign key.
struct Indice {
  bool data = false;
  bool unico = false;
  std::string referencia;
  std::string tabela;
};

// Whether the ERP keeps an index on a date of `tabela`: a table without one (the discarded
// sales, the GNRE forms) can only be read whole, once, and that is no fault of a statement.
bool TemIndiceDeData(const std::map<std::string, Indice, std::less<>>& indices,
                     std::string_view tabela) {
  return std::any_of(indices.begin(), indices.end(),
                     [tabela](const auto& i) { return i.second.data && i.second.tabela == tabela; });
}

std::map<std::string, Indice, std::less<>> IndicesDoBanco(sintegra::fb::Conexao& conexao) {
  const auto linhas = teste::Linhas(
      conexao,
      "SELECT TRIM(I.RDB$INDEX_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0), F.RDB$FIELD_TYPE,\n"
      "       COALESCE(TRIM(R.RDB$RELATION_NAME), ''), TRIM(I.RDB$RELATION_NAME)\n"
      "  FROM RDB$INDICES I\n"
      "  JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME\n"
      "   AND S.RDB$FIELD_POSITION = 0\n"
      "  JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = I.RDB$RELATION_NAME\n"
      "   AND RF.RDB$FIELD_NAME = S.RDB$FIELD_NAME\n"
      "  JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE\n"
      "  LEFT JOIN RDB$INDICES R ON R.RDB$INDEX_NAME = I.RDB$FOREIGN_KEY\n"
      " WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0");
  constexpr std::string_view kDate = "12", kTimestamp = "35";
  std::map<std::string, Indice, std::less<>> indices;
  for (const auto& l : linhas) {
    indices[l[0]] = Indice{l[2] == kDate || l[2] == kTimestamp, l[1] == "1", l[3], l[4]};
  }
  return indices;
}

// A text between the double quotes that follow `depois` in `linha`.
std::string EntreAspas(std::string_view linha, std::string_view depois) {
  const auto p = linha.find(depois);
  if (p == std::string_view::npos) return {};
  const auto a = linha.find('"', p + depois.size());
  const auto b = linha.find('"', a + 1);
  if (a == std::string_view::npos || b == std::string_view::npos) return {};
  return std::string(linha.substr(a + 1, b - a - 1));
}

// The ways a plan reads the movement tables that do not follow the period, one text each
// ("EMP_ENTRADAI lida inteira (Full Scan)"). The plan is the engine's explained one: a table
// step ("-> Table "T" as "A" Full Scan" or "Access By ID") with, below it and further in, the
// indexes it goes through.
std::vector<std::string> LeiturasDoHistorico(
    const std::string& plano, const std::map<std::string, Indice, std::less<>>& indices) {
  std::vector<std::string> linhas;
  std::istringstream entrada(plano);
  for (std::string l; std::getline(entrada, l);)
    linhas.push_back(l);
  std::vector<std::string> achados;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const std::string& l = linhas[i];
    const std::string tabela = EntreAspas(l, "-> Table ");
    if (tabela.empty() || !kTabelasDeMovimento.contains(tabela)) continue;
    if (l.ends_with("Full Scan")) {
      if (TemIndiceDeData(indices, tabela)) achados.push_back(tabela + " lida inteira (Full Scan)");
      continue;
    }
    const auto recuo = l.find("->");
    for (std::size_t j = i + 1; j < linhas.size() && linhas[j].find("->") > recuo; ++j) {
      const std::string nome = EntreAspas(linhas[j], "-> Index ");
      if (nome.empty()) continue;
      if (linhas[j].ends_with("Full Scan")) {
        achados.push_back(tabela + " percorrida pelo índice " + nome + " inteiro");
        continue;
      }
      const auto indice = indices.find(nome);
      if (indice == indices.end()) continue;
      const Indice& x = indice->second;
      if (x.data || x.unico) continue;
      if (!x.referencia.empty() && !kTabelasDeMovimento.contains(x.referencia)) {
        achados.push_back(tabela + " alcançada pelo índice " + nome + " a partir de " +
                          x.referencia + ": todo o histórico de cada linha de " + x.referencia);
      }
    }
  }
  return achados;
}

// A statement the run prepared: its name, whether the period (or one day of it) bounds it, and
// the engine's plan.
struct Preparada {
  std::string nome;
  bool doPeriodo = false;
  std::string plano;
};

// Every statement that the runs of June 2023 prepare on the database of `ini`, by SQL text:
// each group alone (the run picks other statements when a group goes without another: the
// invoice numbers without 50, the products without the inventory), then all together.
std::map<std::string, Preparada> PreparadasEmJunho(const std::string& ini,
                                                   const std::filesystem::path& pasta) {
  Sessao sessao(ini);
  EXPECT_TRUE(sessao.Conectado()) << sessao.ErroDeConexao();
  std::map<std::string, Preparada> preparadas;
  sessao.ObservarLeituras([&preparadas](const sintegra::Leitura& leitura) {
    const auto& m = leitura.Marcadores();
    const bool doPeriodo = std::any_of(m.begin(), m.end(), [](sintegra::Marcador x) {
      return x == sintegra::Marcador::Inicio || x == sintegra::Marcador::Fim ||
             x == sintegra::Marcador::Dia;
    });
    preparadas.try_emplace(leitura.Sql(), Preparada{leitura.Nome(), doPeriodo, leitura.Plano()});
  });
  Geracao junho;
  junho.DataInicial = teste::Dia(1, 6, 2023);
  junho.DataFinal = teste::Dia(30, 6, 2023);
  junho.Responsavel = "Conferência dos planos";
  junho.Pasta = pasta;
  for (const GrupoDeRegistros& g : GruposDeRegistros()) {
    Geracao p = junho;
    p.Grupos = {};
    p.Grupos.Incluir(g.grupo);
    if (g.grupo == Grupo::R74) p.DataInventario = teste::Dia(31, 5, 2023);
    // A group that needs another (60A without its 60M) is refused once its statements ran.
    try {
      sessao.Gerar(p);
    } catch (const sintegra::ErroSintegra&) {
    }
  }
  Geracao todos = junho;
  todos.Grupos = ConjuntoDeGrupos::Todos();
  todos.DataInventario = teste::Dia(31, 5, 2023);
  EXPECT_NO_THROW(sessao.Gerar(todos));
  EXPECT_FALSE(preparadas.empty());
  return preparadas;
}

void ConferirPlanos(const std::map<std::string, Preparada>& preparadas,
                    const std::map<std::string, Indice, std::less<>>& indices) {
  for (const auto& [sql, p] : preparadas) {
    if (!p.doPeriodo) continue;  // the company, the GNRE forms, the stock up to a day
    const auto achados = LeiturasDoHistorico(p.plano, indices);
    std::string motivos;
    for (const auto& a : achados)
      motivos += "\n  - " + a;
    EXPECT_TRUE(achados.empty()) << "A consulta " << p.nome
                                 << " percorre o histórico em vez do período:" << motivos
                                 << "\nPlano:\n"
                                 << p.plano << "\nSQL:\n"
                                 << sql;
  }
}

// Three years of a small shop; the month looked at is in the middle of them. The plans are
// checked twice: with the selectivity the indexes got when they were created on empty tables
// (an ERP database filled for years and never restored from a backup), then with statistics
// recomputed from the rows.
TEST(Planos, ConsultasDoPeriodoNaoPercorremOHistorico) {
  teste::BancoTeste banco("WIN1252");
  sintegra::erp::OpcoesGerador opcoes;
  opcoes.meses = 36;
  opcoes.anoInicial = 2022;
  opcoes.estatisticas = false;
  sintegra::erp::GerarEmpresa(banco.Conexao(), opcoes);
  const auto indices = IndicesDoBanco(banco.Conexao());
  banco.Desconectar();
  teste::PastaTemporaria pasta;
  const std::string ini = pasta.Arquivo("dbxconnections.ini");
  teste::GravarArquivo(ini, "[KORVANEMPRESARIAL]\nDatabase=" + banco.Caminho() +
                                "\nUser_Name=SYSDBA\nServerCharSet=WIN1252\n");
  {
    SCOPED_TRACE("estatísticas da criação dos índices, com as tabelas vazias");
    ConferirPlanos(PreparadasEmJunho(ini, pasta.Caminho()), indices);
  }
  {
    auto conexao = sintegra::fb::Conexao::Abrir(banco.Parametros());
    sintegra::erp::AtualizarEstatisticas(conexao);
  }
  SCOPED_TRACE("estatísticas recalculadas");
  ConferirPlanos(PreparadasEmJunho(ini, pasta.Caminho()), indices);
}

}  // namespace
}  // namespace app
