// The generation run through a real session on a real database, and the command line run as
// the program it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/session.h"
#include "extraction/tests/test_database.h"
#include "writer/error.h"

namespace app {
namespace {

namespace teste = sintegra::teste;
using teste::LerArquivo;
using teste::LinhasCrLf;

// The shop of the fixtures, reached through a dbxconnections.ini of its own.
class Loja {
 public:
  explicit Loja(const std::string& ajustes = "") {
    banco_.Executar(teste::Fixture("loja.sql"));
    if (!ajustes.empty()) banco_.Executar(ajustes);
    banco_.Desconectar();
    ini_ = pasta_.Arquivo("dbxconnections.ini");
    teste::GravarArquivo(ini_, "[KORVANEMPRESARIAL]\nDatabase=" + banco_.Caminho() +
                                   "\nUser_Name=SYSDBA\nPassword=segredo-da-loja\n"
                                   "ServerCharSet=WIN1252\n");
  }
  const std::string& Ini() const { return ini_; }
  std::filesystem::path Saida() const { return pasta_.Caminho(); }
  std::string Arquivo(const std::string& nome) const { return pasta_.Arquivo(nome); }
  std::vector<std::string> Conteudo() const { return pasta_.Conteudo(); }

 private:
  teste::BancoTeste banco_;
  teste::PastaTemporaria pasta_;
  std::string ini_;
};

ParametrosGeracao Fevereiro() {
  ParametrosGeracao p;
  p.DataInicial = "1/2/2024";
  p.DataFinal = "29/02/2024";
  p.Responsavel = "Maria Digitada";
  return p;
}

std::vector<std::string> Tipos(const std::string& arquivo) {
  std::vector<std::string> tipos;
  for (const auto& linha : LinhasCrLf(LerArquivo(arquivo)))
    tipos.push_back(linha.substr(0, 2));
  return tipos;
}

TEST(Geracao, ArquivoComONomeDasDatasDigitadasEOsTotais) {
  Loja loja;
  Sessao sessao(loja.Ini());
  ASSERT_TRUE(sessao.Conectado()) << sessao.ErroDeConexao();
  EXPECT_EQ(sessao.RazaoSocial(), "Mercantil Ipê Amarelo Ltda");
  EXPECT_EQ(sessao.Responsavel(), "José da Conceição");

  std::vector<std::string> etapas;
  const ResultadoGeracao r =
      sessao.Gerar(Fevereiro(), loja.Saida(), [&](std::string_view e) { etapas.emplace_back(e); });
  EXPECT_EQ(r.Caminho, loja.Arquivo("Sintegra_01022024_29022024.txt"));
  EXPECT_EQ(etapas, (std::vector<std::string>{"Registros 10 e 11", "Registros 50", "Registros 54",
                                              "Gravando o arquivo"}));
  const auto linhas = LinhasCrLf(LerArquivo(r.Caminho));
  std::int64_t total = 0;
  for (const auto& [tipo, quantas] : r.LinhasPorTipo)
    total += quantas;
  EXPECT_EQ(total, static_cast<std::int64_t>(linhas.size()));
  EXPECT_NE(linhas[1].find("Maria Digitada"), std::string::npos);  // the name as typed
}

TEST(Geracao, SemGruposSoCabecalhoEEncerramento) {
  Loja loja;
  Sessao sessao(loja.Ini());
  ParametrosGeracao p = Fevereiro();
  p.Grupos.fill(false);
  p.DataInicial = p.DataFinal = "29/02/2024";  // equal dates are a period of one day
  const ResultadoGeracao r = sessao.Gerar(p, loja.Saida());
  EXPECT_EQ(Tipos(r.Caminho), (std::vector<std::string>{"10", "11", "90"}));
  EXPECT_EQ(std::filesystem::path(r.Caminho).filename(), "Sintegra_29022024_29022024.txt");
}

TEST(Geracao, FalhaNaoDeixaArquivoNemRegistrosParaAProxima) {
  // A purchase of March at a rate of 100%: its record 50 does not fit the rate field.
  Loja loja(
      "INSERT INTO EMP_ENTRADA (NFE_ID, NFE_FKEMITENTE_ID, NFE_DTMOVIMENTO, NFE_MODELONF, "
      "NFE_SERIENF, NFE_NF, NFE_EMISSOR_DOCUMENTO, NFE_VLRNF) VALUES (90, 10, "
      "'2024-03-04 09:00:00', '55', 1, 9090, 'T', 10);\n"
      "INSERT INTO EMP_ENTRADAI (NFEI_ID, NFEI_NFE_ID, NFEI_FKPRD_ID, NFEI_PRD_NUMERO_ORDEM, "
      "NFEI_LKNAT_CODIGO, NFEI_PRDQTDEMOV, NFEI_VLRITEMNF, NFEI_ICMSAL00) VALUES (90, 90, 1, 1, "
      "'1.102', 1, 10, 100);\n");
  Sessao sessao(loja.Ini());
  const std::string anterior = "arquivo bom de uma geração anterior\r\n";
  teste::GravarArquivo(loja.Arquivo("Sintegra_01032024_31032024.txt"), anterior);

  ParametrosGeracao marco = Fevereiro();
  marco.DataInicial = "01/03/2024";
  marco.DataFinal = "31/03/2024";
  try {
    sessao.Gerar(marco, loja.Saida());
    FAIL() << "a alíquota de 100% não cabe no registro 50";
  } catch (const sintegra::ErroSintegra& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Registro inválido!", 0), 0u) << e.what();
  }
  EXPECT_EQ(LerArquivo(loja.Arquivo("Sintegra_01032024_31032024.txt")), anterior);

  // The next run reports only what it builds itself.
  ParametrosGeracao so55 = Fevereiro();
  so55.Grupos.fill(false);
  so55.Marcar(Grupo::R55, true);
  const ResultadoGeracao r = sessao.Gerar(so55, loja.Saida());
  EXPECT_EQ(Tipos(r.Caminho), (std::vector<std::string>{"10", "11", "55", "55", "90", "90"}));
  EXPECT_EQ(loja.Conteudo().size(), 3u);  // the ini, the earlier file and this run's file
}

TEST(Geracao, SemConexao) {
  teste::PastaTemporaria pasta;
  Sessao sessao(pasta.Arquivo("nao-existe.ini"));
  EXPECT_FALSE(sessao.Conectado());
  EXPECT_TRUE(sessao.FalhaDeConexao());
  EXPECT_NE(sessao.ErroDeConexao().find("nao-existe.ini"), std::string::npos);
  EXPECT_EQ(sessao.RazaoSocial(), "");
  EXPECT_EQ(sessao.Responsavel(), "");
  EXPECT_THROW(sessao.Gerar(Fevereiro(), pasta.Caminho()), sintegra::ErroSintegra);
}

// --- The command line, run as the program it is -------------------------------------------

struct Execucao {
  int status = -1;
  std::string saida;
  std::string erros;
};

Execucao Executar(const std::string& argumentos) {
  teste::PastaTemporaria pasta;
  const std::string programa = std::string(KORVAN_BIN) + "/korvan-sintegra";
  // Under the sanitizers the program must not add its leak report to what it prints.
  const std::string comando = "LSAN_OPTIONS=\"${LSAN_OPTIONS:-}:print_suppressions=0\" '" +
                              programa + "' " + argumentos + " >'" + pasta.Arquivo("saida") +
                              "' 2>'" + pasta.Arquivo("erros") + "'";
  const int status = std::system(comando.c_str());
  return Execucao{WIFEXITED(status) ? WEXITSTATUS(status) : -1, LerArquivo(pasta.Arquivo("saida")),
                  LerArquivo(pasta.Arquivo("erros"))};
}

TEST(LinhaDeComando, CodigosDeSaidaEMensagens) {
  Loja loja;
  const std::string base = "--config '" + loja.Ini() + "' --saida '" + loja.Saida().string() + "'";

  const Execucao ok = Executar(base + " --inicio 01/02/2024 --fim 29/02/2024 --registros 50,55");
  EXPECT_EQ(ok.status, 0) << ok.erros;
  EXPECT_NE(ok.saida.find("Arquivo gerado: " + loja.Arquivo("Sintegra_01022024_29022024.txt")),
            std::string::npos)
      << ok.saida;
  EXPECT_NE(ok.saida.find("registro 55   2 linhas"), std::string::npos) << ok.saida;

  const Execucao amanha = Executar(base + " --inicio 01/02/2024 --fim 31/12/2099");
  EXPECT_EQ(amanha.status, 2);
  EXPECT_EQ(amanha.erros, "Data Final não pode ser maior que a data atual\n");

  const Execucao inventario =
      Executar(base + " --inicio 01/02/2024 --fim 29/02/2024 --registros 74");
  EXPECT_EQ(inventario.status, 2);
  EXPECT_EQ(inventario.erros, "Preecha o campo de data do inventário !\n");

  const Execucao sem_nome =
      Executar(base + " --inicio 01/02/2024 --fim 29/02/2024 --responsavel ''");
  EXPECT_EQ(sem_nome.status, 2);
  EXPECT_EQ(sem_nome.erros, "Informe o nome do responsável\n");
}

TEST(LinhaDeComando, BancoQueNaoAbreMostraACausaSemASenha) {
  teste::PastaTemporaria pasta;
  const std::string ini = pasta.Arquivo("dbxconnections.ini");
  teste::GravarArquivo(ini, "[KORVANEMPRESARIAL]\nDatabase=" + pasta.Arquivo("SUMIU.FDB") +
                                "\nUser_Name=SYSDBA\nPassword=segredo-que-nao-aparece\n");
  const Execucao r = Executar("--config '" + ini + "' --inicio 01/02/2024 --fim 29/02/2024");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.erros.rfind("Error Message\n", 0), 0u) << r.erros;
  EXPECT_NE(r.erros.find("SUMIU.FDB"), std::string::npos) << r.erros;
  EXPECT_EQ(r.erros.find("segredo-que-nao-aparece"), std::string::npos) << r.erros;
}

TEST(LinhaDeComando, GeracaoQueFalhaDizPorQue) {
  Loja loja("UPDATE ENT_END SET ENTE_TEL1DDD = '0019', ENTE_TEL1 = '932345678' WHERE ENTE_ID = 1;");
  const Execucao r = Executar("--config '" + loja.Ini() + "' --saida '" + loja.Saida().string() +
                              "' --inicio 01/02/2024 --fim 29/02/2024");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.erros.rfind("Erro ao gerar arquivo do sintegra!\nErro: Registro inválido!\nDeve "
                          "conter 126 posições. \nRegistro: 11",
                          0),
            0u)
      << r.erros;
  EXPECT_NE(r.erros.find("possui 127 posições."), std::string::npos);
}

TEST(LinhaDeComando, AjudaCompleta) {
  const Execucao r = Executar("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.saida.find("Uso: korvan-sintegra"), std::string::npos);
}

}  // namespace
}  // namespace app
