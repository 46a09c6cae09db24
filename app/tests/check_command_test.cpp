// korvan-sintegra verificar: exit statuses and outputs on small files made with the writer's own
// layouts (the fixtures of the checker's tests).
#include "app/cli/check_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "writer/tests/temp_dir.h"
#include "writer/tests/verification_fixtures.h"
#include "writer/verification/checker.h"
#include "writer/verification/report.h"

namespace app {
namespace {

namespace teste = sintegra::teste;

// What one call of the command gives: its exit status and both output streams as text; the -1 is
// only the value before the call.
struct Execucao {
  int status = -1;
  std::string saida;
  std::string erros;
};

// argv[0] stands for the program name, and the other pointers point into `argumentos`, which must
// outlive the call; both streams are string streams, so the tests compare exact text.
Execucao Verificar(const std::vector<std::string>& argumentos) {
  std::vector<const char*> argv = {"verificar"};
  for (const std::string& a : argumentos)
    argv.push_back(a.c_str());
  std::ostringstream saida;
  std::ostringstream erros;
  const int status = ExecutarVerificacao(static_cast<int>(argv.size()), argv.data(), saida, erros);
  return {status, saida.str(), erros.str()};
}

// Invoices of the fixture's sale to a state that does not exist (CAMPO-UF, an erro), numbered
// from 100, with the sale's item and product.
std::string ComUfInexistente(int notas) {
  // Each invoice gets its own number so that findings are told apart by their origin: i = 1 gives
  // "NF 101", which JsonLidoDeVolta expects on the second finding.
  std::vector<std::string> corpo;
  for (int i = 0; i < notas; ++i) {
    corpo.push_back(sintegra::LinhaRegistro50(teste::Nota([&](sintegra::Registro50& r) {
      r.UF = "XX";
      r.Numero = std::to_string(100 + i);
    })));
  }
  return teste::Arquivo(corpo);
}

// Each test gets a fresh temporary folder; Gravar returns the full path of what it wrote there.
class ComandoVerificar : public ::testing::Test {
 protected:
  std::string Gravar(const std::string& nome, const std::string& conteudo) {
    const std::string caminho = pasta_.Arquivo(nome);
    teste::GravarArquivo(caminho, conteudo);
    return caminho;
  }

  teste::PastaTemporaria pasta_;
};

TEST_F(ComandoVerificar, UmArquivoSaidaECodigo) {
  // The fixture's correct file (7 lines, no findings) is the baseline in every test below.
  const std::string certo = Gravar("certo.txt", teste::Certo());
  // A product nothing uses is an aviso: the validator accepts the file.
  const std::string com_aviso =
      Gravar("aviso.txt", teste::Arquivo({sintegra::LinhaRegistro50(teste::Nota()),
                                          sintegra::LinhaRegistro54(teste::Item()),
                                          sintegra::LinhaRegistro75(teste::Produto()),
                                          sintegra::LinhaRegistro75(teste::Produto("7"))}));
  const std::string com_erro = Gravar("erro.txt", ComUfInexistente(1));

  // A file with no findings prints only its summary line.
  Execucao r = Verificar({certo});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.saida, "7 linhas, 0 erros, 0 avisos\n");
  EXPECT_EQ(r.erros, "");

  // Status 0 with an aviso: only erros change the status.
  r = Verificar({com_aviso});
  EXPECT_EQ(r.status, 0);
  // Compared with the library's own report on the same file so the test follows its wording; only
  // the rule's header is checked word for word.
  EXPECT_EQ(r.saida, sintegra::RelatorioAgrupado(sintegra::VerificarArquivo(com_aviso)));
  EXPECT_NE(r.saida.find("aviso REL-75-SEM-USO (1 ocorrência)"), std::string::npos) << r.saida;

  // Status 3 for erros. The whole text is pinned: rule header with its count, then each finding
  // with line, record, field and positions, value, message and origin, then the summary.
  r = Verificar({com_erro});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.saida,
            "erro CAMPO-UF (1 ocorrência): UF entre as 27 unidades da federação, ou EX no "
            "exterior (no registro 10, só as 27)\n"
            "  Linha 3, registro 50, UF (posições 39 a 40): \"XX\" — UF que não existe: sigla de "
            "um dos 27 estados, em maiúsculas, ou EX para o exterior (NF 100 de "
            "11.444.777/0001-61).\n"
            "5 linhas, 1 erro, 0 avisos\n");
  EXPECT_EQ(r.erros, "");

  // A file that cannot be read: named, with the reason, on standard error.
  const std::string sumiu = pasta_.Arquivo("sumiu.txt");
  // An unreadable file gives status 1, nothing on standard output, and the reason on standard
  // error.
  r = Verificar({sumiu});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.saida, "");
  EXPECT_EQ(r.erros, "Não foi possível ler o arquivo " + sumiu + ": arquivo não encontrado.\n");
  // A folder is refused the same way, with its own reason.
  r = Verificar({pasta_.Caminho().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.erros.find(": é uma pasta, não um arquivo."), std::string::npos) << r.erros;
}

// Several files: each one's report under its name, and a total line. A file that cannot be
// read makes the status 1 even when another has erros: the check is not complete.
TEST_F(ComandoVerificar, VariosArquivosComTotal) {
  const std::string certo = Gravar("certo.txt", teste::Certo());
  const std::string com_erro = Gravar("erro.txt", ComUfInexistente(1));
  const std::string sumiu = pasta_.Arquivo("sumiu.txt");

  // Each report sits under "Arquivo <path>:" with a blank line between; the total adds them up: 7
  // + 5 = 12 lines, 1 erro.
  Execucao r = Verificar({certo, com_erro});
  EXPECT_EQ(r.status, 3);
  const std::string relatorio_do_erro =
      sintegra::RelatorioAgrupado(sintegra::VerificarArquivo(com_erro));
  EXPECT_EQ(r.saida, "Arquivo " + certo + ":\n7 linhas, 0 erros, 0 avisos\n\nArquivo " + com_erro +
                         ":\n" + relatorio_do_erro +
                         "\nTotal de 2 arquivos: 12 linhas, 1 erro, 0 avisos\n");

  // The failure is printed twice: on standard error, and on standard output at the file's place
  // among the reports. The total counts only the 2 files that were read and names the one that was
  // not; status 1 prevails over 3.
  r = Verificar({com_erro, sumiu, certo});
  EXPECT_EQ(r.status, 1);
  const std::string falha = "Não foi possível ler o arquivo " + sumiu + ": arquivo não encontrado.";
  EXPECT_EQ(r.erros, falha + "\n");
  EXPECT_NE(r.saida.find("Arquivo " + sumiu + ":\n" + falha + "\n\nArquivo " + certo),
            std::string::npos)
      << r.saida;
  EXPECT_NE(r.saida.find("\nTotal de 2 arquivos: 12 linhas, 1 erro, 0 avisos; 1 arquivo não "
                         "pôde ser lido\n"),
            std::string::npos)
      << r.saida;
}

TEST_F(ComandoVerificar, JsonLidoDeVolta) {
  const std::string certo = Gravar("certo.txt", teste::Certo());
  // Quotes and an accented letter in the name make the JSON escape them; parsing the output proves
  // the escaping.
  const std::string com_erro = Gravar("com \"aspas\" e é.txt", ComUfInexistente(2));
  const std::string sumiu = pasta_.Arquivo("sumiu.txt");

  // Status 1 because one file could not be read; 13 = 7 + 6 lines, and the 2 erros come from the
  // two invoices.
  const Execucao r = Verificar({"--json", certo, com_erro, sumiu});
  EXPECT_EQ(r.status, 1);
  const nlohmann::json json = nlohmann::json::parse(r.saida);
  ASSERT_EQ(json["arquivos"].size(), 3u);
  EXPECT_EQ(json["linhas"], 13);
  EXPECT_EQ(json["erros"], 2);
  EXPECT_EQ(json["avisos"], 0);
  EXPECT_EQ(json["resumo"], "13 linhas, 2 erros, 0 avisos");

  const nlohmann::json& primeiro = json["arquivos"][0];
  EXPECT_EQ(primeiro["arquivo"], certo);
  EXPECT_EQ(primeiro["linhas"], 7);
  EXPECT_TRUE(primeiro["achados"].empty());

  const nlohmann::json& segundo = json["arquivos"][1];
  EXPECT_EQ(segundo["arquivo"], com_erro);
  EXPECT_EQ(segundo["erros"], 2);
  ASSERT_EQ(segundo["regras"].size(), 1u);
  EXPECT_EQ(segundo["regras"][0]["codigo"], "CAMPO-UF");
  EXPECT_EQ(segundo["regras"][0]["ocorrencias"], 2);
  ASSERT_EQ(segundo["achados"].size(), 2u);
  const nlohmann::json& achado = segundo["achados"][1];
  EXPECT_EQ(achado["regra"], "CAMPO-UF");
  EXPECT_EQ(achado["gravidade"], "erro");
  EXPECT_EQ(achado["linha"], 4);
  EXPECT_EQ(achado["registro"], "50");
  EXPECT_EQ(achado["campo"], "UF");
  EXPECT_EQ(achado["inicio"], 39);
  EXPECT_EQ(achado["fim"], 40);
  EXPECT_EQ(achado["valor"], "XX");
  EXPECT_EQ(achado["origem"], "NF 101 de 11.444.777/0001-61");
  // The message is matched against the checker's own, not against a fixed text.
  EXPECT_EQ(achado["mensagem"], sintegra::VerificarArquivo(com_erro).achados[1].mensagem);

  // An unreadable file keeps its place in the list, with "falha" in place of counts.
  EXPECT_EQ(json["arquivos"][2]["arquivo"], sumiu);
  EXPECT_EQ(json["arquivos"][2]["falha"],
            "Não foi possível ler o arquivo " + sumiu + ": arquivo não encontrado.");

  // One file, in the same shape; the status follows its erros.
  const Execucao so_um = Verificar({certo, "--json"});
  // An option after the file is read as well, and a single file is still wrapped in the "arquivos"
  // list.
  EXPECT_EQ(so_um.status, 0);
  EXPECT_EQ(nlohmann::json::parse(so_um.saida)["arquivos"][0]["resumo"],
            "7 linhas, 0 erros, 0 avisos");
}

// The first five findings of a rule and the lines of the next ones; --todas shows them all.
TEST_F(ComandoVerificar, TodosOsAchados) {
  const std::string arquivo = Gravar("sete.txt", ComUfInexistente(7));
  const Execucao primeiras = Verificar({arquivo});
  EXPECT_EQ(primeiras.status, 3);
  EXPECT_NE(primeiras.saida.find("  Linha 7, registro 50"), std::string::npos);
  EXPECT_EQ(primeiras.saida.find("  Linha 8, registro 50"), std::string::npos);
  EXPECT_NE(primeiras.saida.find("  ... e mais 2 ocorrências, nas linhas 8, 9\n"),
            std::string::npos)
      << primeiras.saida;

  // With --todas the output is the library's report with todas set, so every finding is printed
  // and no "e mais" line remains.
  const Execucao todas = Verificar({"--todas", arquivo});
  EXPECT_EQ(todas.status, 3);
  EXPECT_EQ(todas.saida,
            sintegra::RelatorioAgrupado(sintegra::VerificarArquivo(arquivo), {.todas = true}));
  EXPECT_NE(todas.saida.find("  Linha 9, registro 50"), std::string::npos);
  EXPECT_EQ(todas.saida.find("e mais"), std::string::npos);
}

TEST_F(ComandoVerificar, AjudaERecusas) {
  // --help goes to standard output with status 0; the loop checks that the text names the usage
  // line, each option and each exit status.
  const Execucao ajuda = Verificar({"--help"});
  EXPECT_EQ(ajuda.status, 0);
  EXPECT_EQ(ajuda.saida, TextoDeAjudaDaVerificacao());
  for (const char* texto : {"Uso: korvan-sintegra verificar ARQUIVO...", "--todas", "--json",
                            "0 quando nenhum arquivo tem erro", "3 quando há", "1 quando um"}) {
    EXPECT_NE(ajuda.saida.find(texto), std::string::npos) << texto;
  }

  const std::string certo = Gravar("certo.txt", teste::Certo());
  struct Caso {
    std::vector<std::string> argumentos;
    std::string erros;
  };
  // Both refusals give status 2 and nothing on standard output; an unknown option is refused even
  // when a valid file was given, so nothing is checked.
  for (const Caso& caso : {
           Caso{{},
                "Informe o arquivo a verificar: korvan-sintegra verificar ARQUIVO... Use "
                "korvan-sintegra verificar --help para ver as opções.\n"},
           Caso{{certo, "--tudo"},
                "Opção desconhecida: --tudo. Use korvan-sintegra verificar --help para ver as "
                "opções.\n"},
       }) {
    const Execucao r = Verificar(caso.argumentos);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.saida, "");
    EXPECT_EQ(r.erros, caso.erros);
  }
}

}  // namespace
}  // namespace app
