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

TEST_F(Consultas, Registro50AgrupaPorOperacaoEAliquotaEOrdenaPorDataENumero) {
  // 123 has two operation codes and two rates: three rows, each with the invoice total and
  // the sums of its own items. The model 65 purchase of the 31st stays out; 1002, issued on the
  // 31st and authorised in February, is January's. The rows of 123 come in the order of
  // operation code and rate.
  const auto linhas = Ler(consultas::TotaisDasNotas(), kJaneiro,
                          {"NUMERO", "NATUREZA_OPERACAO", "ALIQUOTA", "VALOR_TOTAL",
                           "VALOR_TOTAL_ALIQ", "BASE_CALCULO_ICMS", "TIPO"});
  EXPECT_EQ(linhas, (V{"123|1.102|7|300|100|100|ENTRADA   ", "123|1.102|18|300|100|100|ENTRADA   ",
                       "123|1.403|18|300|100|100|ENTRADA   ", "130|1.102|0|20|20|0|ENTRADA   ",
                       "1001|6.102|12|87.66|87.66|87.66|SAIDA     ",
                       "1002|6.102|12|35.8|35.8|0|SAIDA     "}));
}

TEST_F(Consultas, Registro50VendasPelaDataDeEmissaoComSituacoes) {
  // Every sale of the sales module is the company's own issue ("P").
  EXPECT_EQ(Ler(consultas::TotaisDasNotas(), kFevereiro,
                {"DATA_DOCUMENTO", "NUMERO", "CPFCNPJ", "INSCRICAO", "ESTADO", "MODELO", "SERIE",
                 "EMISSOR_DOCUMENTO", "COD_STATUS", "COD_CANCELAMENTO", "TIPO"}),
            (V{"01/02/2024 00:10:00|124|60316111000133|111222330112|SP|55|2|T|   |   |ENTRADA   ",
               "05/02/2024 09:00:00|1003|45789321000155|81234566|RJ|55|1|P|100|135|SAIDA     ",
               "06/02/2024 09:00:00|1004|45789321000155|81234566|RJ|55|1|P|110||SAIDA     ",
               "07/02/2024 11:00:00|1005|||  |55|1|P|0  ||LIXO_SAIDA",
               "10/02/2024 14:00:00|777|60316111000133|111222330112|SP|55|1|T|   |   |ENTRADA   ",
               "10/02/2024 15:00:00|777|12345678909||SP|55|1|P|100||SAIDA     "}));
}

TEST_F(Consultas, Registro51PorOperacaoSemModelo65EVendasSemCodigoDeCancelamento) {
  // One row per invoice and operation code, with the sums of its items; the model 65
  // purchase, which has no record 50, stays out.
  EXPECT_EQ(Ordenadas(Ler(consultas::IpiDasNotas(), kJaneiro,
                          {"NUMERO", "NATUREZA_OPERACAO", "BRANCO", "VALOR_ITENS", "IPI_ITENS"})),
            (V{"1001|6.102|  |87.66|0", "1002|6.102|  |35.8|0", "123|1.102|  |200|0",
               "123|1.403|  |100|0", "130|1.102|  |20|0"}));
  EXPECT_EQ(Ler(consultas::IpiDasNotas(), Periodo(Dia(5, 2, 2024), Dia(5, 2, 2024)),
                {"NUMERO", "COD_STATUS", "COD_CANCELAMENTO"}),
            (V{"1003|100|   "}));
}

TEST_F(Consultas, Registro53TrazASubstituicaoDaCompra) {
  EXPECT_EQ(
      Ordenadas(Ler(consultas::SubstituicaoDasNotas(), Periodo(Dia(15, 1, 2024), Dia(15, 1, 2024)),
                    {"NUMERO", "NATUREZA_OPERACAO", "BASE_CALCULO_ICMS_SUBSTITUIDA",
                     "VALOR_ICMS_SUBSTITUIDA", "BRANCOS"})),
      (V{"123|1.102|140|7.2| ", "123|1.403|140|7.2| "}));
}

TEST_F(Consultas, Registro54PorNumero) {
  auto itens = [](const std::string& numero) {
    return Ler(consultas::ItensDaNota(), kFevereiro,
               {"OPERACAO", "CPFCNPJ", "NUMERO", "NUMERO_ITEM", "CODIGO", "VALOR_IPI"},
               std::nullopt, numero);
  };
  EXPECT_EQ(Ordenadas(itens("124")),
            (V{"Entrada|60316111000133|124|10|1|0", "Entrada|60316111000133|124|1|1|0",
               "Entrada|60316111000133|124|2|1|0"}));
  // A purchase and a sale with the same number come together, each with its own party.
  EXPECT_EQ(Ordenadas(itens("777")),
            (V{"Entrada|60316111000133|777|1|1|0", "Saida  |12345678909|777|1|5|0.7"}));
  // The voided number 1005 has no items (its sale was discarded).
  EXPECT_TRUE(itens("1005").empty());
}

TEST_F(Consultas, Registro54LiteralDavaUmaLinhaNulaAoNumeroDescartado) {
  const auto literal =
      teste::Linhas(banco_->Conexao(), literal::Registro54(), kFevereiro, std::nullopt, "1005");
  ASSERT_EQ(literal.size(), 1u);
  EXPECT_EQ(literal[0][3], "1005");
  EXPECT_EQ(literal[0][7], "<NULL>") << "código do produto";
}

TEST_F(Consultas, Registro54PeriodoEhAUniaoDosNumeros) {
  const auto periodo =
      Ler(consultas::ItensDasNotas(), kFevereiro, {"NUMERO", "DATA", "NUMERO_ITEM", "OPERACAO"});
  // The rows of each invoice together, by number (as text); 1002, issued in January, is not
  // February's.
  EXPECT_EQ(
      std::vector<std::string>(periodo.begin(), periodo.begin() + 3),
      (V{"1003|05/02/2024|1|Saida  ", "1004|06/02/2024|1|Saida  ", "1007|12/02/2024|1|Saida  "}));
  EXPECT_EQ(
      Ordenadas(std::vector<std::string>(periodo.begin() + 3, periodo.begin() + 6)),
      (V{"124|01/02/2024|10|Entrada", "124|01/02/2024|1|Entrada", "124|01/02/2024|2|Entrada"}));
  EXPECT_EQ(std::vector<std::string>(periodo.begin() + 6, periodo.end()),
            (V{"777|10/02/2024|1|Entrada", "777|10/02/2024|1|Saida  "}));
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
  for (Consulta itens :
       {consultas::ItensDosCupons(), consultas::ResumoDiario(), consultas::ResumoMensal()}) {
    Leitura leitura = erp_->Ler(itens);
    leitura.Abrir(Periodo(Dia(29, 2, 2024), Dia(29, 2, 2024)));
    ASSERT_FALSE(leitura.Eof()) << itens.Nome;
    EXPECT_EQ(leitura.Inteiro("ECFI_QUANTIDADE"), 0);
    EXPECT_EQ(leitura.Texto("ECFI_COD_ITEM"), "5");
  }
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
          {"COD_ITEM", "QUANTIDADE", "VL_UNIT_ITEM_PV", "VL_UNIT_ITEM_PU", "VL_UNIT_ITEM_CC",
           "VL_UNIT_ITEM_UC", "VL_UNIT_ITEM_CM"}),
      (V{"1|16|17.9|17.9|11|11|11", "2|-4|8.49|5|4.5|5|5", "3|5|22.49|14|14|14|14",
         "5|15|13.9|9|9|9|9"}));
  EXPECT_EQ(
      Ler(consultas::Inventario(), Periodo(Dia(1, 3, 2024), Dia(31, 3, 2024), Dia(29, 2, 2024)),
          {"COD_ITEM", "QUANTIDADE", "VL_UNIT_ITEM_PU", "VL_UNIT_ITEM_CC", "VL_UNIT_ITEM_CM"}),
      (V{"1|20|12|11.5|11.2", "2|15|5|4.5|5", "3|4|14|14|14", "5|13|9|9|9"}));
}

TEST_F(Consultas, Registro75ProdutosMovidosPorCodigoERamo) {
  // By code, then purchases (1), sales (2) and point of sale (3); product 3, without ICMS row,
  // has rate 0.
  EXPECT_EQ(Ler(consultas::ProdutosMovidos(), kFevereiro,
                {"CODIGO", "ALIQUOTA_ICMS", "DESCRICAO", "UNIDADE", "NCM", "RAMO"}),
            (V{"1|18|Café Torrado e Moído 500g|UN|09012100|1",
               "1|18|Café Torrado e Moído 500g|UN|09012100|2",
               "1|18|Café Torrado e Moído 500g|UN|09012100|3",
               "2|7|Feijão Carioca 1kg|KG|07133399|2", "2|7|Feijão Carioca 1kg|KG|07133399|3",
               "3|0|Açúcar Cristal 5kg|UN||2", "3|0|Açúcar Cristal 5kg|UN||3",
               "5|18|Sabão em Pó 1kg|UN|34022000|2", "5|18|Sabão em Pó 1kg|UN|34022000|3"}));
}

TEST_F(Consultas, Registro75IMediasDasEntradasAntesDoInventario) {
  EXPECT_EQ(
      Ler(consultas::ProdutosDoInventario(),
          Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024), Dia(31, 1, 2024)),
          {"CODIGO", "ALIQUOTA_ICMS", "ALIQUOTA_IPI", "PERCENTUAL_REDUCAO", "BASE_SUBSTITUICAO"}),
      (V{"1|18|4|0|0", "2|7|0|0|0", "3|0|0|0|0", "5|18|0|5|70"}));
}

}  // namespace
}  // namespace sintegra
