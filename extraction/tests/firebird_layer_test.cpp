// The Firebird layer on real embedded databases: text in every character set, fixed-width
// columns, NULLs, exact decimals, dates, parameters and the errors.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "extraction/firebird/client.h"
#include "extraction/firebird/error.h"
#include "extraction/firebird/script.h"
#include "extraction/firebird/statement.h"
#include "extraction/firebird/watch.h"
#include "extraction/tests/test_database.h"

namespace sintegra {
namespace {

using fb::Comando;
using fb::Cursor;
using teste::BancoTeste;

struct CasoCharset {
  const char* banco;    // default character set of the database
  const char* conexao;  // attachment character set
};

// How a case shows in test names and messages: "WIN1252 lido em UTF8".
void PrintTo(const CasoCharset& caso, std::ostream* saida) {
  *saida << caso.banco << " lido em " << caso.conexao;
}

class TextoPorCharset : public ::testing::TestWithParam<CasoCharset> {
 protected:
  // Latin-1 has no dash; the others hold the Windows-1252 one.
  std::string Longo() const {
    return std::string_view(GetParam().banco) == "ISO8859_1" ? "Conceição Araújo - São João"
                                                             : "Conceição Araújo — São João";
  }
};

// 'ção' in a CHAR(3) and a longer text in a VARCHAR, written as the ERP writes them (Windows-1252
// bytes in a database without character set) and read back as UTF-8, CHAR(3) with exactly
// three characters.
TEST_P(TextoPorCharset, ChegaComoUtf8ComOTamanhoDoChar) {
  const CasoCharset caso = GetParam();
  BancoTeste banco(caso.banco, false);
  fb::ExecutarScript(banco.Conexao(),
                     "CREATE TABLE T (ID INTEGER, C3 CHAR(3), C5 CHAR(5), V VARCHAR(30))");
  {
    fb::Transacao t = banco.Conexao().IniciarTransacao(fb::ModoTransacao::LeituraEscrita);
    Comando insere(t, "INSERT INTO T VALUES (?, ?, ?, ?)");
    const bool semCharset = std::string_view(caso.banco) == "NONE";
    const auto texto = [&](std::size_t posicao, const std::string& utf8, const char* cp1252) {
      if (semCharset) {
        insere.DefinirOctetos(posicao, cp1252);
      } else if (posicao == 3) {
        insere.DefinirTexto(posicao, Longo());
      } else {
        insere.DefinirTexto(posicao, utf8);
      }
    };
    insere.DefinirInteiro(0, 1);
    texto(1, "ção", "\xE7\xE3o");
    texto(2, "Aç", "A\xE7");
    texto(3, Longo(), "Concei\xE7\xE3o Ara\xFAjo \x97 S\xE3o Jo\xE3o");
    insere.Executar();
    t.Confirmar();
  }
  fb::Conexao conexao = fb::Conexao::Abrir(banco.Parametros(caso.conexao));
  const auto linhas = teste::Linhas(conexao, "SELECT C3, C5, V FROM T");
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0][0], "ção");
  EXPECT_EQ(linhas[0][1], "Aç   ");
  EXPECT_EQ(linhas[0][2], Longo());
}

INSTANTIATE_TEST_SUITE_P(
    Charsets, TextoPorCharset,
    ::testing::Values(CasoCharset{"WIN1252", "UTF8"}, CasoCharset{"WIN1252", "WIN1252"},
                      CasoCharset{"WIN1252", "NONE"}, CasoCharset{"ISO8859_1", "UTF8"},
                      CasoCharset{"UTF8", "UTF8"}, CasoCharset{"UTF8", "WIN1252"},
                      CasoCharset{"NONE", "UTF8"}, CasoCharset{"NONE", "NONE"}),
    // "Banco_WIN1252_Conexao_UTF8": the same name on every run.
    [](const ::testing::TestParamInfo<CasoCharset>& info) {
      return std::string("Banco_") + info.param.banco + "_Conexao_" + info.param.conexao;
    });

class Valores : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    banco_ = new BancoTeste("WIN1252", false);
    fb::ExecutarScript(banco_->Conexao(),
                       "CREATE TABLE V (ID INTEGER, VALOR DECIMAL(18,4), TAXA NUMERIC(9,2), "
                       "PEQUENO SMALLINT, DUPLO DOUBLE PRECISION, DIA DATE, MOMENTO TIMESTAMP, "
                       "CODIGO CHAR(3), NOME VARCHAR(20))");
    banco_->Executar(
        "INSERT INTO V VALUES (1, 1234.5678, 12.5, 7, 0.1, '2024-03-15', "
        "'2024-03-15 13:30:00', '0', 'Açaí');"
        "INSERT INTO V VALUES (2, -0.0001, -3, -2, -2.5, '1899-12-30', "
        "'2024-02-29 23:59:59.9999', '135', '');"
        "INSERT INTO V VALUES (3, 99999999999999.9999, 0, 0, 0, NULL, NULL, NULL, NULL);"
        "INSERT INTO V VALUES (4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);");
  }
  static void TearDownTestSuite() {
    delete banco_;
    banco_ = nullptr;
  }

  // Runs `sql` and stands on its first row.
  Cursor Ler(fb::Transacao& t, std::optional<Comando>& comando, const std::string& sql) {
    comando.emplace(t, sql);
    Cursor cursor = comando->Abrir();
    EXPECT_TRUE(cursor.Proxima());
    return cursor;
  }

  static BancoTeste* banco_;
};

BancoTeste* Valores::banco_ = nullptr;

TEST_F(Valores, DecimaisSaoExatosEViramODoubleMaisProximo) {
  fb::Transacao t = banco_->Conexao().IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
  std::optional<Comando> c;
  Cursor cursor = Ler(t, c, "SELECT VALOR, TAXA, PEQUENO, DUPLO FROM V ORDER BY ID");
  EXPECT_EQ(cursor.Decimal(0), (fb::DecimalExato{12345678, -4}));
  EXPECT_EQ(cursor.Decimal(0).ParaDouble(), 1234.5678);
  EXPECT_EQ(cursor.Texto(0), "1234.5678");
  EXPECT_EQ(cursor.Texto(1), "12.5");
  EXPECT_EQ(cursor.Decimal(1).ParaDouble(), 12.5);
  EXPECT_EQ(cursor.Inteiro(2), 7);
  EXPECT_EQ(cursor.Decimal(3).ParaDouble(), 0.1);
  ASSERT_TRUE(cursor.Proxima());
  EXPECT_EQ(cursor.Texto(0), "-0.0001");
  EXPECT_EQ(cursor.Decimal(0).ParaDouble(), -0.0001);
  EXPECT_EQ(cursor.Inteiro(1), -3);
  EXPECT_EQ(cursor.Inteiro(3), -2);  // the whole part, towards zero
  ASSERT_TRUE(cursor.Proxima());
  EXPECT_EQ(cursor.Texto(0), "99999999999999.9999");
  EXPECT_EQ(cursor.Decimal(0).unidades, 999999999999999999);
}

TEST_F(Valores, DatasEMomentosGuardamAHora) {
  fb::Transacao t = banco_->Conexao().IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
  std::optional<Comando> c;
  Cursor cursor = Ler(t, c, "SELECT DIA, MOMENTO FROM V ORDER BY ID");
  EXPECT_EQ(cursor.Data(0), DataHora::DeData(2024, 3, 15));
  EXPECT_EQ(cursor.Data(1), DataHora::DeDataHora(2024, 3, 15, 13.5 * 3600));
  EXPECT_EQ(cursor.Texto(1), "15/03/2024 13:30:00");
  ASSERT_TRUE(cursor.Proxima());
  EXPECT_EQ(cursor.Data(0).Valor, 0.0);
  EXPECT_EQ(FormatarAAAAMMDD(cursor.Data(1)), "20240229");
  EXPECT_LT(cursor.Data(1), DataHora::DeData(2024, 3, 1));
}

TEST_F(Valores, NuloEhTextoVazioZeroEDataZero) {
  fb::Transacao t = banco_->Conexao().IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
  std::optional<Comando> c;
  Cursor cursor = Ler(t, c, "SELECT * FROM V WHERE ID = 4");
  for (std::size_t i = 1; i < cursor.QuantidadeColunas(); ++i) {
    SCOPED_TRACE(cursor.NomeColuna(i));
    EXPECT_TRUE(cursor.Nulo(i));
    EXPECT_EQ(cursor.Texto(i), "");
    EXPECT_EQ(cursor.Inteiro(i), 0);
    EXPECT_EQ(cursor.Decimal(i).ParaDouble(), 0.0);
    EXPECT_EQ(cursor.Data(i).Valor, 0.0);
  }
  // After the last row every column reads as NULL too.
  EXPECT_FALSE(cursor.Proxima());
  EXPECT_EQ(cursor.Texto(8), "");
}

TEST_F(Valores, CharGuardaOsBrancosEVarcharNao) {
  fb::Transacao t = banco_->Conexao().IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
  std::optional<Comando> c;
  Cursor cursor = Ler(t, c, "SELECT CODIGO, NOME, CAST(NOME AS CHAR(6)) FROM V ORDER BY ID");
  EXPECT_EQ(cursor.Texto(0), "0  ");
  EXPECT_EQ(cursor.Texto(1), "Açaí");
  EXPECT_EQ(cursor.Texto(2), "Açaí  ");
  ASSERT_TRUE(cursor.Proxima());
  EXPECT_EQ(cursor.Texto(0), "135");
  EXPECT_EQ(cursor.Texto(1), "");
  EXPECT_FALSE(cursor.Nulo(1));
}

TEST_F(Valores, ParametrosPorPosicaoDeCadaTipo) {
  const auto linhas =
      teste::Linhas(banco_->Conexao(),
                    "SELECT ID FROM V WHERE DIA = ? AND PEQUENO = ? AND NOME = ? AND MOMENTO >= ? "
                    "AND MOMENTO < CAST(? AS DATE) + 1",
                    {teste::Dia(15, 3, 2024), 7, std::string("Açaí"), teste::Dia(15, 3, 2024),
                     teste::Dia(15, 3, 2024)});
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0][0], "1");
  // A parameter left empty is NULL, which matches nothing.
  EXPECT_TRUE(teste::Linhas(banco_->Conexao(), "SELECT ID FROM V WHERE DIA = ?").empty());
}

TEST_F(Valores, TextoQueNaoEhNumeroDizAColunaEOValor) {
  fb::Transacao t = banco_->Conexao().IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
  std::optional<Comando> c;
  Cursor cursor = Ler(t, c, "SELECT NOME FROM V ORDER BY ID");
  try {
    (void)cursor.Inteiro(0);
    FAIL() << "sem erro";
  } catch (const fb::ErroBanco& erro) {
    EXPECT_NE(std::string(erro.what()).find("\"Açaí\" da coluna NOME"), std::string::npos)
        << erro.what();
  }
}

TEST(ErrosDoBanco, ComandoComTabelaQueNaoExisteDizOSeuNome) {
  BancoTeste banco("WIN1252", false);
  fb::Transacao t = banco.Conexao().IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
  try {
    Comando comando(t, "SELECT * FROM EMP_GNRE", "a consulta Registro55");
    FAIL() << "sem erro";
  } catch (const fb::ErroBanco& erro) {
    const std::string texto = erro.what();
    EXPECT_NE(texto.find("Registro55"), std::string::npos) << texto;
    EXPECT_NE(texto.find("EMP_GNRE"), std::string::npos) << texto;
  }
}

TEST(ErrosDoBanco, ArquivoQueNaoEhBancoOuNaoExiste) {
  teste::PastaTemporaria pasta;
  const std::string texto = pasta.Arquivo("texto.fdb");
  teste::GravarArquivo(texto, std::string(20000, 'x'));
  for (const std::string& caminho : {texto, pasta.Arquivo("nao-existe.fdb")}) {
    fb::ParametrosConexao p;
    p.banco = caminho;
    p.usuario = "SYSDBA";
    try {
      fb::Conexao::Abrir(p);
      FAIL() << "sem erro para " << caminho;
    } catch (const fb::ErroBanco& erro) {
      EXPECT_NE(std::string(erro.what()).find(caminho), std::string::npos) << erro.what();
    }
  }
}

// A row that fails in the engine (a division by zero met while fetching) is an error naming
// the statement, never a row: the builders' loops would take it for one for ever.
TEST(ErrosDoBanco, LinhaQueFalhaNaLeituraEhErroENuncaLinha) {
  BancoTeste banco("WIN1252", false);
  fb::Transacao t = banco.Conexao().IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
  Comando comando(t,
                  "SELECT 10 / (2 - N) FROM (SELECT 1 AS N FROM RDB$DATABASE UNION ALL "
                  "SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE)",
                  "a consulta Registro50");
  Cursor cursor = comando.Abrir();
  ASSERT_TRUE(cursor.Proxima());
  EXPECT_EQ(cursor.Inteiro(0), 10);
  try {
    cursor.Proxima();
    FAIL() << "a segunda linha divide por zero";
  } catch (const fb::ErroBanco& erro) {
    EXPECT_NE(std::string(erro.what()).find("Falha ao ler as linhas de a consulta Registro50"),
              std::string::npos)
        << erro.what();
  }
  EXPECT_FALSE(cursor.Aberto());
  EXPECT_FALSE(cursor.Proxima());
}

// Long before its first row: a count over the cross join of a system table with itself four
// times, which would run for hours.
constexpr const char* kContagemSemFim =
    "SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D";

std::chrono::duration<double> Duracao(const std::function<void()>& acao) {
  const auto inicio = std::chrono::steady_clock::now();
  acao();
  return std::chrono::steady_clock::now() - inicio;
}

// A stop request cancels the statement working in the engine instead of letting it run to its
// end, and from then on no cursor of the connection reads another row.
TEST(Vigia, PedidoDeParadaCancelaOComandoEmAndamentoEAsLinhasSeguintes) {
  BancoTeste banco("WIN1252", false);
  banco.Desconectar();
  fb::Vigia vigia;
  fb::Conexao conexao = fb::Conexao::Abrir(banco.Parametros(), &vigia);
  fb::Transacao t = conexao.IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
  Comando curto(t, "SELECT 1 FROM RDB$DATABASE");
  Comando longo(t, kContagemSemFim, "a contagem");
  std::thread pedido([&vigia] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    vigia.Interromper();
  });
  const auto duracao = Duracao([&] {
    EXPECT_THROW(
        {
          Cursor cursor = longo.Abrir();
          cursor.Proxima();
        },
        fb::ErroBanco);
  });
  pedido.join();
  EXPECT_LT(duracao.count(), 10.0);
  EXPECT_FALSE(vigia.SemResposta());
  Cursor cursor = curto.Abrir();
  EXPECT_THROW(cursor.Proxima(), fb::OperacaoInterrompida);
}

// A call that goes unanswered past the limit has its connection cut: the call fails soon
// after the limit, and the Vigia names the database and the limit.
TEST(Vigia, ChamadaSemRespostaAlemDoLimiteCortaAConexao) {
  BancoTeste banco("WIN1252", false);
  banco.Desconectar();
  fb::Vigia vigia;
  fb::ParametrosConexao p = banco.Parametros();
  p.segundosSemResposta = 1;
  fb::Conexao conexao = fb::Conexao::Abrir(p, &vigia);
  fb::Transacao t = conexao.IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
  Comando campos(t, "SELECT RDB$FIELD_NAME FROM RDB$FIELDS", "a lista de campos");
  Cursor aberto = campos.Abrir();
  ASSERT_TRUE(aberto.Proxima());
  Comando longo(t, kContagemSemFim, "a contagem");
  const auto duracao = Duracao([&] {
    EXPECT_THROW(
        {
          Cursor cursor = longo.Abrir();
          cursor.Proxima();
        },
        fb::ErroBanco);
  });
  EXPECT_GE(duracao.count(), 1.0);
  EXPECT_LT(duracao.count(), 10.0);
  EXPECT_TRUE(vigia.SemResposta());
  EXPECT_FALSE(vigia.Interrompido());
  EXPECT_EQ(std::string(vigia.ErroSemResposta().what()),
            "O banco de dados " + banco.Caminho() + " não respondeu em 1 segundo.");
  // A cursor still open on the cut connection fails its next fetch.
  EXPECT_THROW(aberto.Proxima(), fb::ErroBanco);
  EXPECT_FALSE(aberto.Proxima());
}

// With the client shut down under it (as its own handler of Ctrl+C used to do from another
// thread), a fetch answers 0, the code of a row, and only the status tells the failure. In a
// process of its own, started afresh: the client cannot come back in the same process.
TEST(ErrosDoBancoDeathTest, LeituraComOClienteDesligadoEhErroENuncaLinha) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto ler_depois_de_desligar = [] {
    BancoTeste banco("WIN1252", false);
    fb::Transacao t = banco.Conexao().IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
    Comando campos(t, "SELECT RDB$FIELD_NAME FROM RDB$FIELDS", "a lista de campos");
    Cursor cursor = campos.Abrir();
    if (!cursor.Proxima()) std::_Exit(3);
    fb::DesligarCliente();
    int codigo = 2;  // no row, and no error either
    try {
      if (cursor.Proxima()) codigo = 1;  // the failure taken for a row
    } catch (const fb::ErroBanco& erro) {
      codigo = std::string(erro.what()).find("a lista de campos") != std::string::npos ? 0 : 4;
    }
    // Straight out: the objects of a client that is gone cannot be closed any more. The
    // database's folder goes first, as the test's objects would have removed it.
    std::error_code ec;
    std::filesystem::remove_all(banco.Pasta().Caminho(), ec);
    std::_Exit(codigo);
  };
  EXPECT_EXIT(ler_depois_de_desligar(), ::testing::ExitedWithCode(0), "");
}

TEST(Script, SeparaComandosForaDeAspasEComentarios) {
  const auto comandos = fb::SepararComandos(
      "-- comentário; com ponto e vírgula\n"
      "INSERT INTO T VALUES ('a;b', 'd''Oeste');\n"
      "/* bloco; */ UPDATE T SET X = 1 ;  \n");
  ASSERT_EQ(comandos.size(), 2u);
  EXPECT_EQ(comandos[0], "INSERT INTO T VALUES ('a;b', 'd''Oeste')");
  EXPECT_EQ(comandos[1], "UPDATE T SET X = 1");
}

}  // namespace
}  // namespace sintegra
