// Each statement of the program on a small shop whose rows hold the cases that matter: the
// UNION and the grouping, the authorisation date, the exclusions of model 65, the day figures
// of the consumer e-invoices, the inventory rules, fixed-width codes and NULLs.
#include <gtest/gtest.h>

#include <algorithm>

#include "extraction/erp_database.h"
#include "extraction/statements.h"
#include "extraction/tests/literal_statements.h"
#include "extraction/tests/test_database.h"

namespace sintegra {
namespace {

using teste::Dia;

class Consultas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    banco_ = new teste::BancoTeste("WIN1252");
    banco_->Executar(teste::Fixture("loja.sql"));
    erp_ = new BancoDoErp([] { return banco_->Parametros(); });
  }
  static void TearDownTestSuite() {
    delete erp_;
    delete banco_;
  }

  // The rows of the statement read for the request, the columns joined by "|".
  static std::vector<std::string> Ler(Consulta consulta, const Geracao& pedido,
                                      std::initializer_list<const char*> colunas,
                                      std::optional<std::chrono::year_month_day> dia = {},
                                      const std::optional<std::string>& numero = {}) {
    Leitura leitura = erp_->Ler(std::move(consulta));
    std::vector<std::string> linhas;
    for (leitura.Abrir(pedido, dia, numero); !leitura.Eof(); leitura.Proxima()) {
      std::string linha;
      for (const char* coluna : colunas) {
        if (coluna != *colunas.begin()) linha += '|';
        linha += leitura.Texto(coluna);
      }
      linhas.push_back(linha);
    }
    return linhas;
  }

  static std::vector<std::string> Ordenadas(std::vector<std::string> linhas) {
    std::sort(linhas.begin(), linhas.end());
    return linhas;
  }

  static teste::BancoTeste* banco_;
  static BancoDoErp* erp_;
};

teste::BancoTeste* Consultas::banco_ = nullptr;
BancoDoErp* Consultas::erp_ = nullptr;

using teste::Periodo;
const Geracao kCabecalho = Periodo(Dia(1, 1, 2024), Dia(1, 1, 2024));
const Geracao kJaneiro = Periodo(Dia(1, 1, 2024), Dia(31, 1, 2024));
const Geracao kFevereiro = Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024));

std::chrono::year_month_day DiaDe(int dia, int mes, int ano) {
  return std::chrono::year{ano} / mes / dia;
}

using V = std::vector<std::string>;

TEST_F(Consultas, Registro10TemUmaLinhaPorEnderecoDaEmpresa) {
  EXPECT_EQ(Ordenadas(Ler(consultas::Empresa(), kCabecalho,
                          {"CNPJ", "INSCRICAO_ESTADUAL", "RAZAO_SOCIAL", "CIDADE", "ESTADO", "TIPO",
                           "TELEFONE_FAX"})),
            (V{"11222333000181|244318709118|Mercantil Ipê Amarelo Ltda|Campinas|SP|3|1932345678",
               "11222333000181|244318709118|Mercantil Ipê Amarelo Ltda|Niterói|RJ|3|"}));
}

TEST_F(Consultas, Registro11SoOEnderecoPrincipal) {
  EXPECT_EQ(Ler(consultas::EnderecoDaEmpresa(), kCabecalho,
                {"ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CEP", "NOME", "TELEFONE"}),
            (V{"Avenida Júlio de Mesquita|1250|Sala 3|Cambuí|13025061|José da Conceição|"
               "1932345678"}));
}

TEST_F(Consultas, NotasDoPeriodoUmaLinhaPorItemDeCadaNotaEParte) {
  // Purchases by movement, sales by issue with their returns (1002, issued on 31/01, is
  // January's), discarded sales by their order number with their items and the sale's own
  // operation code, model 65 left out of them only; the party's main address outer joined
  // (1007's customer has none). Nothing grouped: the program groups them.
  EXPECT_EQ(
      Ordenadas(Ler(consultas::NotasDoPeriodo(), kFevereiro,
                    {"RAMO", "NUMERO", "MODELO", "NUMERO_ITEM", "CODIGO", "CPFCNPJ",
                     "ENDERECO_DA_PARTE", "NATUREZA_OPERACAO", "NATUREZA_DA_NOTA"})),
      (V{"D|1005|55||1|45789321000155|20|6.102|6.102", "D|1005|55||2|45789321000155|20|6.102|6.102",
         "E|124|55|10|1|60316111000133|10|1.102|", "E|124|55|1|1|60316111000133|10|1.102|",
         "E|124|55|2|1|60316111000133|10|1.102|", "E|777|55|1|1|60316111000133|10|1.102|",
         "S|1003|55|1|1|45789321000155|20|6.102|", "S|1004|55|1|1|45789321000155|20|6.102|",
         "S|1007|55|1|2|11222333000181||5.102|", "S|30001|65|1|1|12345678909|21|5.102|",
         "S|30001|65|2|3|12345678909|21|5.102|", "S|30002|65|1|1|12345678909|21|5.102|",
         "S|30003|65|1|5|12345678909|21|5.102|", "S|777|55|1|5|12345678909|21|5.102|"}));
}

TEST_F(Consultas, Registro55AsGuiasPagasNoPeriodoComNulos) {
  Leitura guias = erp_->Ler(consultas::GuiasGnre());
  guias.Abrir(Periodo(Dia(1, 1, 2024), Dia(31, 3, 2024)));
  ASSERT_FALSE(guias.Eof());
  EXPECT_EQ(guias.Decimal("GNRE_VALOR").Texto(), "1234.5678");
  EXPECT_EQ(FormatarMMAAAA(guias.Data("GNRE_MESANO")), "012024");
  guias.Proxima();
  EXPECT_EQ(guias.Inteiro("GNRE_COD_BANCO"), 0);
  EXPECT_EQ(guias.Texto("GNRE_INSCE"), "");
  EXPECT_EQ(guias.Texto("GNRE_NUM_CONV"), "");
  guias.Proxima();
  EXPECT_TRUE(guias.Eof());
  // Paid on 09/02 and 08/03: none in January, one in February.
  guias.Abrir(kJaneiro);
  EXPECT_TRUE(guias.Eof());
  guias.Abrir(kFevereiro);
  ASSERT_FALSE(guias.Eof());
  EXPECT_EQ(guias.Inteiro("GNRE_ID"), 1);
  guias.Proxima();
  EXPECT_TRUE(guias.Eof());
}

TEST_F(Consultas, Registro60IncluiOsDoisExtremosDoPeriodo) {
  EXPECT_EQ(Ler(consultas::ReducoesZ(), kFevereiro,
                {"ECFM_DATA_EMISSAO", "ECFM_NUM_ORDEM", "ECFM_VL_VENDA_BRUTA"}),
            (V{"01/02/2024|1|150", "29/02/2024|001|80"}));
  // The item of the last day, its quantity NULL.
  Leitura itens = erp_->Ler(consultas::ItensDosCupons());
  itens.Abrir(Periodo(Dia(29, 2, 2024), Dia(29, 2, 2024)));
  ASSERT_FALSE(itens.Eof());
  EXPECT_EQ(itens.Inteiro("ECFI_QUANTIDADE"), 0);
  EXPECT_EQ(itens.Texto("ECFI_COD_ITEM"), "5");
  EXPECT_EQ(Ler(consultas::TotalizadoresParciais(), Periodo(Dia(1, 2, 2024), Dia(1, 2, 2024)),
                {"ECFA_SIT_ALIQUOTA_ICMS", "ECFA_VL_TOTALIZADOR_PARCIAL"}),
            (V{"1800|150"}));
}

TEST_F(Consultas, Registro61UmaLinhaPorDiaModeloSerieEAliquotaComSeusNumerosEValores) {
  // The whole month in one reading, in the order of day, model, series and rate. Each row
  // has the numbers and amounts of its own items: the authorised documents only (not the
  // denied 30003 and 100004, the voided 30004, nor the coupon of the 20th still without an
  // answer). A document's exempt amount goes once, to its lowest rate.
  EXPECT_EQ(Ler(consultas::NfcePorDia(), kFevereiro,
                {"DATA_DOCUMENTO", "MODELO", "SERIE", "ALIQUOTA", "NUMERO_INICIAL", "NUMERO_FINAL",
                 "VALOR_TOTAL", "BASE_CALCULO_ICMS", "VALOR_ICMS", "ISENTAS", "OUTRAS"}),
            (V{"05/02/2024|65|101|0|100001|100001|22.49|0|0|22.49|0",
               "05/02/2024|65|101|7|100003|100003|8.49|8.49|0.59|0|0",
               "05/02/2024|65|101|18|100001|100002|53.7|53.7|9.66|0|0.1",
               "05/02/2024|65|2|0|30001|30001|22.49|0|0|22.49|0",
               "05/02/2024|65|2|18|30001|30002|35.8|35.8|6.44|0|0.5",
               "06/02/2024|65|101|18|100006|100006|17.9|17.9|3.22|0|0"}));
}

TEST_F(Consultas, Registro61LiteralRepetiaODiaPorMomentoDeAutorizacao) {
  const auto literal =
      teste::Linhas(banco_->Conexao(), literal::Registro61(), kFevereiro, DiaDe(5, 2, 2024));
  std::vector<std::string> pdv;
  for (const auto& l : literal) {
    if (l[2] == "101") pdv.push_back(l[0] + "|" + l[11] + "|" + l[9]);
  }
  EXPECT_EQ(Ordenadas(pdv), (V{"05/02/2024 10:00:02|0|22.49", "05/02/2024 10:00:02|18|22.49",
                               "05/02/2024 11:00:02|18|0", "05/02/2024 15:00:02|7|0"}));
}

TEST_F(Consultas, Registro61RPorMesProdutoEAliquotaComOsDoisModulos) {
  // The coupon of the 20th has no answer yet (blank status) and stays out. Product 1 at 18%
  // (2 units in the sales module, 4 at the point of sale) is one row; so is product 3, sold
  // at rate 0 once by each module, two identical items that both count.
  EXPECT_EQ(
      Ler(consultas::NfcePorProduto(), kFevereiro,
          {"ANO", "MES", "CODIGO_ITEM", "QUANTIDADE", "VALOR_BRUTO", "ICMS_BASE", "ALIQUOTA_ICMS"}),
      (V{"2024|2|1|6|107.4|107.4|18", "2024|2|2|1|8.49|8.49|7", "2024|2|3|2|44.98|0|0"}));
}

// The literal statement compares the three-character status with the number 103: one
// return still without an answer (blank status) anywhere in the table makes it fail, for any
// period. The status compared as text leaves that return out and reads the rest.
TEST_F(Consultas, Registro61RLiteralFalhavaComRetornoSemResposta) {
  EXPECT_THROW(teste::Linhas(banco_->Conexao(), literal::Registro61R(), kJaneiro), fb::ErroBanco);
  EXPECT_TRUE(Ler(consultas::NfcePorProduto(), kJaneiro, {"CODIGO_ITEM"}).empty());
}

TEST_F(Consultas, Registro74QuantidadeEUltimaEntradaNaDataDoInventario) {
  // 1: last entry (the 31st) priced at 17.90, its costs NULL (average cost 11); stock
  //    10 + 11 entered - 5 sold.
  // 2: its entry was registered only in February: no entries count, stock 0 - 4 sold; the
  //    last entry by movement still prices it.
  // 3: nothing moved: previous stock, average cost everywhere.
  // 5: the greatest id is not the latest registered: average cost; 3 + 12 entered.
  EXPECT_EQ(
      Ler(consultas::Inventario(), Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024), Dia(31, 1, 2024)),
          {"CODIGO", "QUANTIDADE", "VL_UNIT_ITEM_PV", "VL_UNIT_ITEM_PU", "VL_UNIT_ITEM_CC",
           "VL_UNIT_ITEM_UC", "VL_UNIT_ITEM_CM"}),
      (V{"1|16|17.9|17.9|11|11|11", "2|-4|8.49|5|4.5|5|5", "3|5|22.49|14|14|14|14",
         "5|15|13.9|9|9|9|9"}));
  EXPECT_EQ(
      Ler(consultas::Inventario(), Periodo(Dia(1, 3, 2024), Dia(31, 3, 2024), Dia(29, 2, 2024)),
          {"CODIGO", "QUANTIDADE", "VL_UNIT_ITEM_PU", "VL_UNIT_ITEM_CC", "VL_UNIT_ITEM_CM"}),
      (V{"1|20|12|11.5|11.2", "2|15|5|4.5|5", "3|4|14|14|14", "5|13|9|9|9"}));
}

TEST_F(Consultas, Registro75ProdutosDosCuponsPorCodigo) {
  // The point of sale's products moved, by code; product 3, without ICMS row, has rate 0.
  EXPECT_EQ(
      Ler(consultas::ProdutosDosCupons(), kFevereiro,
          {"CODIGO", "ALIQUOTA_ICMS", "DESCRICAO", "UNIDADE", "NCM", "ALIQUOTA_IPI", "RAMO"}),
      (V{"1|18|Café Torrado e Moído 500g|UN|09012100|0|3", "2|7|Feijão Carioca 1kg|KG|07133399|0|3",
         "3|0|Açúcar Cristal 5kg|UN||0|3", "5|18|Sabão em Pó 1kg|UN|34022000|0|3"}));
}

// The products of the inventory in the inventory's own reading: the averages of the entries
// moved before the inventory date, not on it.
TEST_F(Consultas, Registro75IMediasDasEntradasAntesDoInventario) {
  EXPECT_EQ(
      Ler(consultas::Inventario(), Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024), Dia(31, 1, 2024)),
          {"CODIGO", "ALIQUOTA_ICMS", "ALIQUOTA_IPI", "PERCENTUAL_REDUCAO", "BASE_SUBSTITUICAO"}),
      (V{"1|18|4|0|0", "2|7|0|0|0", "3|0|0|0|0", "5|18|0|5|70"}));
}

}  // namespace
}  // namespace sintegra
