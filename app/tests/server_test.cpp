// The connection through a Firebird server, as real installations use it: the server that
// ./test.sh starts on 127.0.0.1 with a password of its own, given in the environment
// (KORVAN_TESTE_FB_SERVIDOR host/port, KORVAN_TESTE_FB_SENHA, KORVAN_TESTE_FB_PASTA: a folder
// where the server may create databases).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/connection_settings.h"
#include "erp/generator.h"
#include "extraction/dm_sintegra.h"
#include "extraction/firebird/script.h"
#include "extraction/tests/test_database.h"

namespace app {
namespace {

namespace fb = sintegra::fb;
namespace erp = sintegra::erp;
namespace teste = sintegra::teste;
using sintegra::ErroConexao;
using sintegra::TDm_Sintegra;
using sintegra::ValorParametro;

class Servidor : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* servidor = std::getenv("KORVAN_TESTE_FB_SERVIDOR");
    const char* senha = std::getenv("KORVAN_TESTE_FB_SENHA");
    const char* pasta = std::getenv("KORVAN_TESTE_FB_PASTA");
    if (servidor == nullptr || senha == nullptr || pasta == nullptr) {
      GTEST_SKIP() << "sem servidor Firebird de teste (rode ./test.sh)";
    }
    senha_ = senha;
    const std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    database_ = std::string(servidor) + ":" + pasta + "/" + nome + ".fdb";
    fb::ParametrosConexao p;
    p.banco = database_;
    p.usuario = "SYSDBA";
    p.senha = senha_;
    fb::Conexao conexao = fb::Conexao::Criar(p, "WIN1252", false);
    erp::CriarEsquema(conexao);
    fb::Transacao t = conexao.IniciarTransacao(fb::ModoTransacao::kLeituraEscrita);
    for (const std::string& comando : fb::SepararComandos(teste::Fixture("loja.sql"))) {
      t.Executar(comando);
    }
    t.Confirmar();
  }

  void TearDown() override {
    if (!database_.empty()) {
      // The server owns the file; dropping it through the server removes it.
      try {
        fb::ParametrosConexao p;
        p.banco = database_;
        p.usuario = "SYSDBA";
        p.senha = senha_;
        fb::Conexao conexao = fb::Conexao::Abrir(p);
        conexao.Apagar();
      } catch (const std::exception&) {
      }
    }
  }

  std::string Ini(const std::string& senha) {
    const std::string arquivo = pasta_.Arquivo("dbxconnections.ini");
    teste::GravarArquivo(arquivo, "[KORVANEMPRESARIAL]\r\nDatabase=" + database_ +
                                      "\r\nUser_Name=SYSDBA\r\nPassword=" + senha +
                                      "\r\nSQLDialect=3\r\n");
    return arquivo;
  }

  teste::PastaTemporaria pasta_;
  std::string database_;
  std::string senha_;
};

TEST_F(Servidor, LeAsConsultasPeloServidor) {
  TDm dm(Ini(senha_));
  std::ostringstream log;
  TDm_Sintegra dados([&] { return dm.MyDBBeforeConnect(); }, &log);
  dados.DataModuleCreate();
  EXPECT_EQ(dados.Registro10.Texto("RAZAO_SOCIAL"), "Mercantil Ipê Amarelo Ltda");
  EXPECT_EQ(dados.Registro10.Texto("TIPO"), "3");
  EXPECT_EQ(dados.Registro11.Texto("NOME"), "José da Conceição");
  std::vector<ValorParametro> fevereiro;
  for (int i = 0; i < 3; ++i) {
    fevereiro.emplace_back(teste::Dia(1, 2, 2024));
    fevereiro.emplace_back(teste::Dia(29, 2, 2024));
  }
  dados.Registro50.Abrir(fevereiro);
  int notas = 0;
  for (; !dados.Registro50.Eof(); dados.Registro50.Proximo())
    ++notas;
  EXPECT_EQ(notas, 7);
  dados.Registro74.Abrir(
      std::vector<ValorParametro>(dados.Registro74.Parametros().size(), teste::Dia(31, 1, 2024)));
  EXPECT_EQ(dados.Registro74.Decimal("QUANTIDADE"), 16.0);
  EXPECT_EQ(log.str(), "");
}

TEST_F(Servidor, SenhaErradaMostraErrorMessageSemASenha) {
  TDm dm(Ini("senha-errada-123"));
  std::ostringstream log;
  TDm_Sintegra dados([&] { return dm.MyDBBeforeConnect(); }, &log);
  try {
    dados.DataModuleCreate();
    FAIL();
  } catch (const ErroConexao& erro) {
    EXPECT_STREQ(erro.what(), "Error Message");
  }
  EXPECT_NE(log.str().find("password"), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find("senha-errada-123"), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find(senha_), std::string::npos);
}

}  // namespace
}  // namespace app
