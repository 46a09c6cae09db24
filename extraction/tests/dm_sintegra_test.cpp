// The query data module: creation, the header rows kept for the program's life, the re-read
// protocol, and what the user sees when the database cannot be read.
#include <gtest/gtest.h>

#include <sstream>

#include "extraction/dm_sintegra.h"
#include "extraction/tests/test_database.h"

namespace sintegra {
namespace {

using teste::Dia;

// Each test gets a fresh database loaded from loja.sql in SetUp, so the UPDATE and DROP TABLE done
// by one test never reach the next.
class DataModule : public ::testing::Test {
 protected:
  void SetUp() override { banco_.Executar(teste::Fixture("loja.sql")); }

  teste::BancoTeste banco_;
};

TEST_F(DataModule, CriacaoAbreQuinzeCadeiasEDeixaOInventarioFechado) {
  // The constructor takes a callable that yields the connection parameters; building the module
  // opens nothing, as the inactive Registro10 below shows.
  TDm_Sintegra dm([&] { return banco_.Parametros(); });
  EXPECT_FALSE(dm.Registro10.Ativa());
  dm.DataModuleCreate();
  EXPECT_TRUE(dm.Conectado());
  // Creation must leave these fifteen chains open, while the inventory chains Registro74 and
  // Registro75I stay closed until asked for.
  for (const CadeiaConsulta* c :
       {&dm.Registro10, &dm.Registro11, &dm.Registro50, &dm.Registro51, &dm.Registro53,
        &dm.Registro54, &dm.Registro55, &dm.Registro60M, &dm.Registro60A, &dm.Registro60I,
        &dm.Registro60D, &dm.Registro60R, &dm.Registro61, &dm.Registro61R, &dm.Registro75}) {
    EXPECT_TRUE(c->Ativa()) << c->Nome();
  }
  EXPECT_FALSE(dm.Registro74.Ativa());
  EXPECT_FALSE(dm.Registro75I.Ativa());
  // Opened without parameters the period chains find nothing.
  EXPECT_TRUE(dm.Registro50.Eof());
  EXPECT_TRUE(dm.Registro61.Eof());
  // Registro55 has rows even though no parameters were bound, unlike the period chains above.
  EXPECT_FALSE(dm.Registro55.Eof());
  // These counts follow the markers each statement declares, so changing a statement's markers
  // changes them.
  EXPECT_EQ(dm.Registro61.Parametros().size(), 42u);
  EXPECT_EQ(dm.Registro74.Parametros().size(), 3u);
  EXPECT_EQ(dm.Registro60M.Parametros()[0].nome, "dataF");
}

TEST_F(DataModule, CabecalhoGuardaALinhaDaCriacaoEONomeEditado) {
  TDm_Sintegra dm([&] { return banco_.Parametros(); });
  dm.DataModuleCreate();
  // The header text is taken right after creation so it can be compared after the database and
  // other chains have changed.
  const std::string razao = dm.Registro10.Texto("RAZAO_SOCIAL");
  EXPECT_EQ(razao, "Mercantil Ipê Amarelo Ltda");
  EXPECT_EQ(dm.Registro10.Texto("TIPO"), "3");
  EXPECT_EQ(dm.Registro11.Texto("NOME"), "José da Conceição");
  banco_.Executar(
      "UPDATE ENT SET ENT_NOME = 'Outro Nome', ENT_RESPONSAVEL = 'Outra Pessoa' "
      "WHERE ENT_ID = 1");
  // The edit changes the row held in memory; the UPDATE above does not reach it, and the CEP check
  // shows the other columns stay as they were.
  dm.Registro11.DefinirTexto("NOME", "Antônia Brandão");
  // Other chains re-read and move; the headers stay where they were.
  dm.Registro50.Abrir(std::vector<ValorParametro>(6, Dia(15, 1, 2024)));
  while (!dm.Registro50.Eof())
    dm.Registro50.Proximo();
  EXPECT_EQ(dm.Registro10.Texto("RAZAO_SOCIAL"), razao);
  EXPECT_EQ(dm.Registro11.Texto("NOME"), "Antônia Brandão");
  EXPECT_EQ(dm.Registro11.Texto("CEP"), "13025061");
}

TEST_F(DataModule, ReleituraDeUmPeriodoVazioEUmaColunaQueNaoExiste) {
  TDm_Sintegra dm([&] { return banco_.Parametros(); });
  dm.DataModuleCreate();
  // Three start and end pairs give the six values Registro50 needs, for a year with no movement.
  std::vector<ValorParametro> anoSemMovimento;
  for (int i = 0; i < 3; ++i) {
    anoSemMovimento.emplace_back(Dia(1, 1, 2020));
    anoSemMovimento.emplace_back(Dia(31, 12, 2020));
  }
  dm.Registro50.Abrir(anoSemMovimento);
  EXPECT_TRUE(dm.Registro50.Eof());
  // Past the last row a known column reads as empty text and 0.0, while an unknown column throws.
  EXPECT_EQ(dm.Registro50.Texto("NUMERO"), "");
  EXPECT_EQ(dm.Registro50.Decimal("VALOR_TOTAL"), 0.0);
  try {
    (void)dm.Registro50.Texto("NUMERO_NOTA");
    FAIL();
  } catch (const fb::ErroBanco& erro) {
    EXPECT_STREQ(erro.what(), "A coluna NUMERO_NOTA não existe na consulta Registro50.");
  }
}

TEST_F(DataModule, ParametrosForaDaListaSaoRecusados) {
  TDm_Sintegra dm([&] { return banco_.Parametros(); });
  dm.DataModuleCreate();
  // Two values where Registro50 needs six are refused.
  EXPECT_THROW(dm.Registro50.Abrir({Dia(1, 1, 2024), Dia(31, 1, 2024)}), fb::ErroBanco);
  try {
    // The integer 123 sits where numero_nf wants text; the message counts that position from 0, so
    // it is parameter 2.
    dm.Registro54.Abrir({Dia(1, 1, 2024), Dia(31, 1, 2024), 123, Dia(1, 1, 2024), Dia(31, 1, 2024),
                         std::string("123")});
    FAIL();
  } catch (const fb::ErroBanco& erro) {
    EXPECT_STREQ(erro.what(),
                 "O parâmetro 2 (numero_nf) da consulta Registro54 deve ser um texto.");
  }
}

TEST_F(DataModule, FalhaDeConexaoMostraErrorMessageEACausaSemSenha) {
  std::ostringstream log;
  TDm_Sintegra dm(
      [&] {
        fb::ParametrosConexao p = banco_.Parametros();
        // A missing file and a recognisable password let the checks below find the file name in
        // the cause and the log, and the password in neither.
        p.banco = banco_.Pasta().Arquivo("NAO_EXISTE.FDB");
        p.senha = "s3nh4-que-nao-aparece";
        return p;
      },
      &log);
  try {
    dm.DataModuleCreate();
    FAIL();
  } catch (const ErroConexao& erro) {
    // The user sees only the fixed text; the detail travels in Causa().
    EXPECT_STREQ(erro.what(), "Error Message");
    EXPECT_NE(erro.Causa().find("NAO_EXISTE.FDB"), std::string::npos) << erro.Causa();
  }
  EXPECT_NE(log.str().find("NAO_EXISTE.FDB"), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find("s3nh4"), std::string::npos);
  // After the failed connection every chain reports an ErroBanco instead of reading.
  EXPECT_FALSE(dm.Conectado());
  EXPECT_FALSE(dm.Registro11.Ativa());
  EXPECT_THROW((void)dm.Registro11.Texto("NOME"), fb::ErroBanco);
  EXPECT_THROW(dm.Registro50.Abrir(), fb::ErroBanco);
}

TEST_F(DataModule, TabelaAusenteDizQualEParaAsCadeiasSeguintes) {
  // EMP_GNRE is the table Registro55 reads.
  banco_.Executar("DROP TABLE EMP_GNRE");
  TDm_Sintegra dm([&] { return banco_.Parametros(); });
  try {
    dm.DataModuleCreate();
    FAIL();
  } catch (const ErroConexao&) {
    FAIL() << "a conexão abriu";
  } catch (const fb::ErroBanco& erro) {
    const std::string texto = erro.what();
    EXPECT_NE(texto.find("Registro55"), std::string::npos) << texto;
    EXPECT_NE(texto.find("EMP_GNRE"), std::string::npos) << texto;
  }
  // Creation opens the chains in turn and stops at the first that fails, so Registro54 is open and
  // Registro55 and Registro60M are not.
  EXPECT_TRUE(dm.Registro54.Ativa());
  EXPECT_FALSE(dm.Registro55.Ativa());
  EXPECT_FALSE(dm.Registro60M.Ativa());
}

}  // namespace
}  // namespace sintegra
