// The ERP database of a session: what the user sees when it cannot be opened, the readings of
// the statements (their markers bound from the request, the re-read, a statement the database
// refuses), and the markers every statement declares.
#include "extraction/erp_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "extraction/statements.h"
#include "extraction/tests/literal_statements.h"
#include "extraction/tests/test_database.h"

namespace sintegra {
namespace {

using teste::Dia;

class BancoDoErpTeste : public ::testing::Test {
 protected:
  void SetUp() override { banco_.Executar(teste::Fixture("loja.sql")); }

  teste::BancoTeste banco_;
};

TEST_F(BancoDoErpTeste, FalhaDeConexaoMostraErrorMessageEACausaSemSenha) {
  try {
    BancoDoErp banco([&] {
      fb::ParametrosConexao p = banco_.Parametros();
      p.banco = banco_.Pasta().Arquivo("NAO_EXISTE.FDB");
      p.senha = "s3nh4-que-nao-aparece";
      return p;
    });
    FAIL();
  } catch (const ErroConexao& erro) {
    EXPECT_STREQ(erro.what(), "Error Message");
    EXPECT_NE(erro.Causa().find("NAO_EXISTE.FDB"), std::string::npos) << erro.Causa();
    EXPECT_EQ(erro.Causa().find("s3nh4"), std::string::npos);
  }
  // The settings that cannot be had are a failed connection too.
  try {
    BancoDoErp banco([]() -> fb::ParametrosConexao { throw ErroSintegra("sem configuração"); });
    FAIL();
  } catch (const ErroConexao& erro) {
    EXPECT_EQ(erro.Causa(), "sem configuração");
  }
}

// A reading opened again with another request reads the rows of that one; a period without
// movement reads as NULLs, and a column the statement does not have is named.
TEST_F(BancoDoErpTeste, ReleituraPeriodoVazioEColunaQueNaoExiste) {
  BancoDoErp banco([&] { return banco_.Parametros(); });
  Leitura notas = banco.Ler(consultas::NotasDoPeriodo());
  EXPECT_TRUE(notas.Eof());  // not opened yet
  notas.Abrir(teste::Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024)));
  int fevereiro = 0;
  for (; !notas.Eof(); notas.Proxima())
    ++fevereiro;
  EXPECT_EQ(fevereiro, 14);  // 1002, issued on 31/01, is January's
  notas.Abrir(teste::Periodo(Dia(1, 1, 2020), Dia(31, 12, 2020)));
  EXPECT_TRUE(notas.Eof());
  EXPECT_EQ(notas.Texto("NUMERO"), "");
  EXPECT_EQ(notas.Decimal("VALOR_TOTAL"), fb::DecimalExato{});
  try {
    (void)notas.Texto("NUMERO_NOTA");
    FAIL();
  } catch (const fb::ErroBanco& erro) {
    EXPECT_STREQ(erro.what(), "A coluna NUMERO_NOTA não existe na consulta NotasDoPeriodo.");
  }
}

// Each column name is looked up once per statement and remembered: the value read stays that
// of the column named whatever the order of the reads, a column skipped on some rows, the
// case of the name or the buffer it comes in.
TEST_F(BancoDoErpTeste, ColunasLembradasEmQualquerOrdem) {
  BancoDoErp banco([&] { return banco_.Parametros(); });
  const Geracao fevereiro = teste::Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024));
  const std::vector<std::string> colunas = {"NUMERO", "SERIE", "CPFCNPJ", "NATUREZA_OPERACAO",
                                            "ESTADO", "RAMO",  "MODELO"};
  // The rows as a reading that is asked for one column alone gives them.
  std::vector<std::vector<std::string>> esperadas;
  for (std::size_t c = 0; c < colunas.size(); ++c) {
    Leitura so_uma = banco.Ler(consultas::NotasDoPeriodo());
    std::size_t linha = 0;
    for (so_uma.Abrir(fevereiro); !so_uma.Eof(); so_uma.Proxima(), ++linha) {
      if (c == 0) esperadas.emplace_back(colunas.size());
      esperadas.at(linha)[c] = so_uma.Texto(colunas[c]);
    }
  }
  ASSERT_GE(esperadas.size(), 3u);  // enough rows for the reads to come in every order

  Leitura notas = banco.Ler(consultas::NotasDoPeriodo());
  for (int vez = 0; vez < 2; ++vez) {  // opened again, the names are still remembered
    std::size_t linha = 0;
    for (notas.Abrir(fevereiro); !notas.Eof(); notas.Proxima(), ++linha) {
      for (std::size_t k = 0; k < colunas.size(); ++k) {
        const std::size_t c = (k + linha) % colunas.size();
        if (linha % 3 == 0 && c == 2) continue;
        std::string nome = colunas[c];  // a buffer of its own, freed after the read
        if (linha % 2 == 1) {
          std::transform(nome.begin(), nome.end(), nome.begin(),
                         [](unsigned char x) { return static_cast<char>(std::tolower(x)); });
        }
        EXPECT_EQ(notas.Texto(nome), esperadas[linha][c]) << nome << ", linha " << linha;
      }
    }
    EXPECT_EQ(linha, esperadas.size());
  }
}

// Statements are prepared when their group runs: a table the database lacks stops that
// statement, naming it and the table, and no other.
TEST_F(BancoDoErpTeste, TabelaAusenteDizQualConsulta) {
  banco_.Executar("DROP TABLE EMP_GNRE");
  BancoDoErp banco([&] { return banco_.Parametros(); });
  try {
    Leitura guias = banco.Ler(consultas::GuiasGnre());
    FAIL();
  } catch (const fb::ErroBanco& erro) {
    const std::string texto = erro.what();
    EXPECT_NE(texto.find("Registro55"), std::string::npos) << texto;
    EXPECT_NE(texto.find("EMP_GNRE"), std::string::npos) << texto;
  }
  Leitura empresa = banco.Ler(consultas::Empresa());
  empresa.Abrir();
  EXPECT_EQ(empresa.Texto("RAZAO_SOCIAL"), "Mercantil Ipê Amarelo Ltda");
}

// Each statement's markers as declared are the "?" of its text, and a reading binds each from
// the request: the period's start and end, the inventory date, the day, the invoice number.
TEST(Marcadores, CadaConsultaDeclaraOsSeusEAsValoresVemDoPedido) {
  using M = Marcador;
  const Consulta consultas[] = {
      consultas::Empresa(),           consultas::EnderecoDaEmpresa(),
      consultas::NotasDoPeriodo(),    consultas::GuiasGnre(),
      consultas::ReducoesZ(),         consultas::TotalizadoresParciais(),
      consultas::ItensDosCupons(),    consultas::NfcePorDia(),
      consultas::NfcePorProduto(),    consultas::Inventario(),
      consultas::ProdutosDosCupons(), consultas::ProdutosCadastrados(),
  };
  for (const Consulta& c : consultas) {
    EXPECT_EQ(static_cast<std::size_t>(std::count(c.Sql.begin(), c.Sql.end(), '?')),
              c.Marcadores.size())
        << c.Nome;
  }
  // A statement of one invoice takes its number.
  const Consulta por_numero("PorNumero", sql::TrechoSql("SELECT 1 FROM RDB$DATABASE WHERE CAST(") +
                                             M::Inicio + " AS DATE) <= CAST(" + M::Fim +
                                             " AS DATE) AND '777' = " + M::NumeroDaNota);
  EXPECT_EQ(por_numero.Marcadores, (std::vector<M>{M::Inicio, M::Fim, M::NumeroDaNota}));
  EXPECT_EQ(consultas::Inventario().Marcadores, std::vector<M>(6, M::DataInventario));

  const Geracao pedido = teste::Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024), Dia(31, 1, 2024));
  EXPECT_EQ(ValoresDosMarcadores(por_numero, pedido, std::nullopt, "777"),
            (std::vector<ValorParametro>{Dia(1, 2, 2024), Dia(29, 2, 2024), std::string("777")}));
  EXPECT_EQ(ValoresDosMarcadores(consultas::Inventario(), pedido),
            std::vector<ValorParametro>(6, Dia(31, 1, 2024)));
  EXPECT_EQ(consultas::NfcePorDia().Marcadores,
            (std::vector<M>{M::Inicio, M::Fim, M::Inicio, M::Fim}));
  // A statement of one day takes its day, month and year.
  const auto dia =
      ValoresDosMarcadores(literal::Registro61(), pedido, std::chrono::year{2024} / 2 / 5);
  ASSERT_EQ(dia.size(), 42u);
  EXPECT_EQ(std::vector<ValorParametro>(dia.begin(), dia.begin() + 3),
            (std::vector<ValorParametro>{5, 2, 2024}));
  // The statements of the ERP's reports, whole texts, take their markers in turn.
  EXPECT_EQ(literal::Registro74().Marcadores.size(), 20u);
  EXPECT_EQ(literal::Registro61().Marcadores.size(), 42u);

  // A value the request does not have is a defect the message names.
  try {
    ValoresDosMarcadores(consultas::Inventario(),
                         teste::Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024)));
    FAIL();
  } catch (const ErroSintegra& e) {
    EXPECT_STREQ(e.what(),
                 "A consulta Registro74 pede a data do inventário, que a leitura não tem.");
  }
  // A "?" written as text is refused where the statement is written.
  EXPECT_THROW(sql::TrechoSql("WHERE X = ?"), std::logic_error);
}

}  // namespace
}  // namespace sintegra
