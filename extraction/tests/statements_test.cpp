// Each statement of the program on a small shop whose rows hold the cases that matter: the
// UNION and the grouping, the authorisation date, the exclusions of model 65, the day figures
// of the consumer e-invoices, the inventory rules, fixed-width codes and NULLs.
#include <gtest/gtest.h>

#include <algorithm>

#include "extraction/dm_sintegra.h"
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
    dm_ = new TDm_Sintegra([] { return banco_->Parametros(); });
    dm_->DataModuleCreate();
  }
  static void TearDownTestSuite() {
    delete dm_;
    delete banco_;
  }

  // The chain re-read for the period: every pair of markers takes the first and last day.
  static void Periodo(CadeiaConsulta& cadeia, DataHora inicio, DataHora fim) {
    std::vector<ValorParametro> valores;
    for (std::size_t i = 0; i < cadeia.Parametros().size(); ++i) {
      valores.emplace_back(i % 2 == 0 ? inicio : fim);
    }
    cadeia.Abrir(valores);
  }

  // The rows of the chain from its current one to the end, the columns joined by "|".
  static std::vector<std::string> Ler(CadeiaConsulta& cadeia,
                                      std::initializer_list<const char*> colunas) {
    std::vector<std::string> linhas;
    while (!cadeia.Eof()) {
      std::string linha;
      for (const char* coluna : colunas) {
        if (!linha.empty() || coluna != *colunas.begin()) linha += '|';
        linha += cadeia.Texto(coluna);
      }
      linhas.push_back(linha);
      cadeia.Proximo();
    }
    return linhas;
  }

  static std::vector<std::string> Ordenadas(std::vector<std::string> linhas) {
    std::sort(linhas.begin(), linhas.end());
    return linhas;
  }

  static teste::BancoTeste* banco_;
  static TDm_Sintegra* dm_;
};

teste::BancoTeste* Consultas::banco_ = nullptr;
TDm_Sintegra* Consultas::dm_ = nullptr;

using V = std::vector<std::string>;

TEST_F(Consultas, Registro10TemUmaLinhaPorEnderecoDaEmpresa) {
  dm_->Registro10.Abrir();
  EXPECT_EQ(Ordenadas(Ler(dm_->Registro10, {"CNPJ", "INSCRICAO_ESTADUAL", "RAZAO_SOCIAL", "CIDADE",
                                            "ESTADO", "TIPO", "TELEFONE_FAX"})),
            (V{"11222333000181|244318709118|Mercantil Ipê Amarelo Ltda|Campinas|SP|3|1932345678",
               "11222333000181|244318709118|Mercantil Ipê Amarelo Ltda|Niterói|RJ|3|"}));
}

TEST_F(Consultas, Registro11SoOEnderecoPrincipal) {
  dm_->Registro11.Abrir();
  EXPECT_EQ(Ler(dm_->Registro11,
                {"ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CEP", "NOME", "TELEFONE"}),
            (V{"Avenida Júlio de Mesquita|1250|Sala 3|Cambuí|13025061|José da Conceição|"
               "1932345678"}));
}

TEST_F(Consultas, Registro50AgrupaPorOperacaoEAliquotaEOrdenaPorDataENumero) {
  Periodo(dm_->Registro50, Dia(1, 1, 2024), Dia(31, 1, 2024));
  // 123 has two operation codes and two rates: three rows, each with the invoice total. The
  // model 65 purchase of the 31st stays out; 1002, issued on the 31st, was authorised in
  // February.
  const auto linhas = Ler(dm_->Registro50, {"NUMERO", "NATUREZA_OPERACAO", "ALIQUOTA",
                                            "VALOR_TOTAL", "BASE_CALCULO_ICMS", "TIPO"});
  EXPECT_EQ(Ordenadas(linhas),
            (V{"1001|6.102|12|87.66|87.66|SAIDA     ", "123|1.102|18|300|100|ENTRADA   ",
               "123|1.102|7|300|100|ENTRADA   ", "123|1.403|18|300|100|ENTRADA   ",
               "130|1.102|0|20|0|ENTRADA   "}));
  ASSERT_EQ(linhas.size(), 5u);
  EXPECT_EQ(linhas[3].substr(0, 4), "130|");
  EXPECT_EQ(linhas[4].substr(0, 5), "1001|");
}

TEST_F(Consultas, Registro50VendasPelaDataDeAutorizacaoComSituacoes) {
  Periodo(dm_->Registro50, Dia(1, 2, 2024), Dia(29, 2, 2024));
  EXPECT_EQ(Ler(dm_->Registro50,
                {"DATA_DOCUMENTO", "NUMERO", "CPFCNPJ", "INSCRICAO", "ESTADO", "MODELO", "SERIE",
                 "EMISSOR_DOCUMENTO", "COD_STATUS", "COD_CANCELAMENTO", "TIPO"}),
            (V{"31/01/2024 23:50:00|1002|45789321000155|81234566|RJ|55|1|P|100||SAIDA     ",
               "01/02/2024 00:10:00|124|60316111000133|111222330112|SP|55|2|T|   |   |ENTRADA   ",
               "05/02/2024 09:00:00|1003|45789321000155|81234566|RJ|55|1|P|100|135|SAIDA     ",
               "06/02/2024 09:00:00|1004|45789321000155|81234566|RJ|55|1|P|110||SAIDA     ",
               "07/02/2024 11:00:00|1005|||  |55|1|P|0  ||LIXO_SAIDA",
               "10/02/2024 14:00:00|777|60316111000133|111222330112|SP|55|1|T|   |   |ENTRADA   ",
               "10/02/2024 15:00:00|777|12345678909||SP|55|1|P|100||SAIDA     "}));
}

TEST_F(Consultas, Registro51ComprasDeModelo65EVendasSemCodigoDeCancelamento) {
  Periodo(dm_->Registro51, Dia(1, 1, 2024), Dia(31, 1, 2024));
  EXPECT_EQ(Ordenadas(Ler(dm_->Registro51, {"NUMERO", "NATUREZA_OPERACAO", "BRANCO"})),
            (V{"1001|6.102|  ", "123|1.102|  ", "123|1.403|  ", "130|1.102|  ", "555|1.102|  "}));
  Periodo(dm_->Registro51, Dia(5, 2, 2024), Dia(5, 2, 2024));
  EXPECT_EQ(Ler(dm_->Registro51, {"NUMERO", "COD_STATUS", "COD_CANCELAMENTO"}),
            (V{"1003|100|   "}));
}

TEST_F(Consultas, Registro53TrazASubstituicaoDaCompra) {
  Periodo(dm_->Registro53, Dia(15, 1, 2024), Dia(15, 1, 2024));
  EXPECT_EQ(Ordenadas(Ler(dm_->Registro53,
                          {"NUMERO", "NATUREZA_OPERACAO", "BASE_CALCULO_ICMS_SUBSTITUIDA",
                           "VALOR_ICMS_SUBSTITUIDA", "BRANCOS"})),
            (V{"123|1.102|140|7.2| ", "123|1.403|140|7.2| "}));
}

TEST_F(Consultas, Registro54PorNumeroOrdenaItensComoTexto) {
  auto itens = [](const std::string& numero) {
    dm_->Registro54.Abrir(
        {Dia(1, 2, 2024), Dia(29, 2, 2024), numero, Dia(1, 2, 2024), Dia(29, 2, 2024), numero});
    return Ler(dm_->Registro54,
               {"OPERACAO", "CPFCNPJ", "NUMERO", "NUMERO_ITEM", "CODIGO", "VALOR_IPI"});
  };
  EXPECT_EQ(itens("124"),
            (V{"Entrada|60316111000133|124|1|1|0", "Entrada|60316111000133|124|10|1|0",
               "Entrada|60316111000133|124|2|1|0"}));
  // A purchase and a sale with the same number come together, each with its own party.
  EXPECT_EQ(Ordenadas(itens("777")),
            (V{"Entrada|60316111000133|777|1|1|0", "Saida  |12345678909|777|1|5|0.7"}));
  // The voided number 1005 has no items (its sale was discarded).
  EXPECT_TRUE(itens("1005").empty());
}

TEST_F(Consultas, Registro54LiteralDavaUmaLinhaNulaAoNumeroDescartado) {
  const auto literal = teste::Linhas(banco_->Conexao(), literal::Registro54(),
                                     {Dia(1, 2, 2024), Dia(29, 2, 2024), std::string("1005"),
                                      Dia(1, 2, 2024), Dia(29, 2, 2024), std::string("1005")});
  ASSERT_EQ(literal.size(), 1u);
  EXPECT_EQ(literal[0][3], "1005");
  EXPECT_EQ(literal[0][7], "<NULL>") << "código do produto";
}

TEST_F(Consultas, Registro54PeriodoEhAUniaoDosNumeros) {
  Periodo(dm_->Registro54Periodo, Dia(1, 2, 2024), Dia(29, 2, 2024));
  const auto periodo = Ler(dm_->Registro54Periodo, {"NUMERO", "DATA", "NUMERO_ITEM", "OPERACAO"});
  // Grouped by number (as text), then date and stored item number (as text); the purchase
  // and the sale numbered 777 on the same day and item tie.
  EXPECT_EQ(std::vector<std::string>(periodo.begin(), periodo.end() - 2),
            (V{"1002|31/01/2024|1|Saida  ", "1003|05/02/2024|1|Saida  ",
               "1004|06/02/2024|1|Saida  ", "1007|12/02/2024|1|Saida  ", "124|01/02/2024|1|Entrada",
               "124|01/02/2024|10|Entrada", "124|01/02/2024|2|Entrada"}));
  EXPECT_EQ(Ordenadas(std::vector<std::string>(periodo.end() - 2, periodo.end())),
            (V{"777|10/02/2024|1|Entrada", "777|10/02/2024|1|Saida  "}));
}

TEST_F(Consultas, Registro55TodasAsGuiasComNulos) {
  dm_->Registro55.Abrir();
  ASSERT_FALSE(dm_->Registro55.Eof());
  EXPECT_EQ(dm_->Registro55.Decimal("GNRE_VALOR"), 1234.5678);
  EXPECT_EQ(FormatarMMAAAA(dm_->Registro55.Data("GNRE_MESANO")), "012024");
  dm_->Registro55.Proximo();
  EXPECT_EQ(dm_->Registro55.Inteiro("GNRE_COD_BANCO"), 0);
  EXPECT_EQ(dm_->Registro55.Texto("GNRE_INSCE"), "");
  EXPECT_EQ(dm_->Registro55.Texto("GNRE_NUM_CONV"), "");
  dm_->Registro55.Proximo();
  EXPECT_TRUE(dm_->Registro55.Eof());
}

TEST_F(Consultas, Registro60IncluiOsDoisExtremosDoPeriodo) {
  Periodo(dm_->Registro60M, Dia(1, 2, 2024), Dia(29, 2, 2024));
  EXPECT_EQ(Ler(dm_->Registro60M, {"ECFM_DATA_EMISSAO", "ECFM_NUM_ORDEM", "ECFM_VL_VENDA_BRUTA"}),
            (V{"01/02/2024|1|150", "29/02/2024|001|80"}));
  for (CadeiaConsulta* cadeia : {&dm_->Registro60I, &dm_->Registro60D, &dm_->Registro60R}) {
    Periodo(*cadeia, Dia(29, 2, 2024), Dia(29, 2, 2024));
    ASSERT_FALSE(cadeia->Eof());
    EXPECT_EQ(cadeia->Inteiro("ECFI_QUANTIDADE"), 0);
    EXPECT_EQ(cadeia->Texto("ECFI_COD_ITEM"), "5");
  }
  Periodo(dm_->Registro60A, Dia(1, 2, 2024), Dia(1, 2, 2024));
  EXPECT_EQ(Ler(dm_->Registro60A, {"ECFA_SIT_ALIQUOTA_ICMS", "ECFA_VL_TOTALIZADOR_PARCIAL"}),
            (V{"1800|150"}));
}

std::vector<ValorParametro> DiaDoRegistro61(int dia, int mes, int ano) {
  std::vector<ValorParametro> valores;
  for (int i = 0; i < 14; ++i) {
    valores.emplace_back(dia);
    valores.emplace_back(mes);
    valores.emplace_back(ano);
  }
  return valores;
}

TEST_F(Consultas, Registro61UmaLinhaPorDiaModeloSerieEAliquotaComOsNumerosDoDia) {
  dm_->Registro61.Abrir(DiaDoRegistro61(5, 2, 2024));
  // Sales module: the day's figures cover every return of the day that is not model 55 (the
  // denied 30003 and the voided 30004 too); the point of sale's cover the authorised coupons
  // with their document, its total also the denied one.
  EXPECT_EQ(
      Ordenadas(Ler(dm_->Registro61, {"DATA_DOCUMENTO", "MODELO", "SERIE", "ALIQUOTA",
                                      "NUMERO_INICIAL", "NUMERO_FINAL", "VALOR_TOTAL",
                                      "BASE_CALCULO_ICMS", "VALOR_ICMS", "ISENTAS", "OUTRAS"})),
      (V{"05/02/2024|65|101|0|100001|100003|134.68|62.19|10.25|22.49|0.1",
         "05/02/2024|65|101|18|100001|100003|134.68|62.19|10.25|22.49|0.1",
         "05/02/2024|65|101|7|100001|100003|134.68|62.19|10.25|0|0.1",
         "05/02/2024|65|2|0|30001|30004|158.29|135.8|24.44|22.49|0.5",
         "05/02/2024|65|2|18|30001|30004|158.29|135.8|24.44|22.49|0.5"}));
  dm_->Registro61.Abrir(DiaDoRegistro61(6, 2, 2024));
  EXPECT_EQ(Ler(dm_->Registro61, {"SERIE", "ALIQUOTA", "NUMERO_INICIAL", "VALOR_TOTAL"}),
            (V{"101|18|100006|17.9"}));
  dm_->Registro61.Abrir(DiaDoRegistro61(7, 2, 2024));
  EXPECT_TRUE(dm_->Registro61.Eof());
}

TEST_F(Consultas, Registro61LiteralRepetiaODiaPorMomentoDeAutorizacao) {
  std::vector<ValorParametro> valores = DiaDoRegistro61(5, 2, 2024);
  const auto literal = teste::Linhas(banco_->Conexao(), literal::Registro61(), valores);
  std::vector<std::string> pdv;
  for (const auto& l : literal) {
    if (l[2] == "101") pdv.push_back(l[0] + "|" + l[11] + "|" + l[9]);
  }
  EXPECT_EQ(Ordenadas(pdv), (V{"05/02/2024 10:00:02|0|22.49", "05/02/2024 10:00:02|18|22.49",
                               "05/02/2024 11:00:02|18|0", "05/02/2024 15:00:02|7|0"}));
}

TEST_F(Consultas, Registro61RPorProdutoEAliquotaEmCadaModulo) {
  Periodo(dm_->Registro61R, Dia(1, 2, 2024), Dia(29, 2, 2024));
  // The coupon of the 20th has no answer yet (blank status) and stays out. Product 3 sold at
  // rate 0 by both modules gives the same row twice, which the UNION keeps once.
  const auto linhas = Ler(
      dm_->Registro61R, {"CODIGO_ITEM", "QUANTIDADE", "VALOR_BRUTO", "ICMS_BASE", "ALIQUOTA_ICMS"});
  EXPECT_EQ(Ordenadas(linhas),
            (V{"1|2|35.8|35.8|18", "1|4|71.6|71.6|18", "2|1|8.49|8.49|7", "3|1|22.49|0|0"}));
  EXPECT_TRUE(std::is_sorted(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
    return std::stoi(a) < std::stoi(b);
  }));
}

// The literal statement compares the three-character status with the number 103: one
// return still without an answer (blank status) anywhere in the table makes it fail, for any
// period. The status compared as text leaves that return out and reads the rest.
TEST_F(Consultas, Registro61RLiteralFalhavaComRetornoSemResposta) {
  const std::vector<ValorParametro> janeiro = {Dia(1, 1, 2024), Dia(31, 1, 2024), Dia(1, 1, 2024),
                                               Dia(31, 1, 2024)};
  EXPECT_THROW(teste::Linhas(banco_->Conexao(), literal::Registro61R(), janeiro), fb::ErroBanco);
  dm_->Registro61R.Abrir(janeiro);
  EXPECT_TRUE(dm_->Registro61R.Eof());
}

std::vector<ValorParametro> Inventario(DataHora data, std::size_t quantos) {
  return std::vector<ValorParametro>(quantos, data);
}

TEST_F(Consultas, Registro74QuantidadeEUltimaEntradaNaDataDoInventario) {
  dm_->Registro74.Abrir(Inventario(Dia(31, 1, 2024), 3));
  // 1: last entry (the 31st) priced at 17.90, its costs NULL (average cost 11); stock
  //    10 + 11 entered - 5 sold.
  // 2: its entry was registered only in February: no entries count, stock 0 - 4 sold; the
  //    last entry by movement still prices it.
  // 3: nothing moved: previous stock, average cost everywhere.
  // 5: the greatest id is not the latest registered: average cost; 3 + 12 entered.
  EXPECT_EQ(Ler(dm_->Registro74, {"COD_ITEM", "QUANTIDADE", "VL_UNIT_ITEM_PV", "VL_UNIT_ITEM_PU",
                                  "VL_UNIT_ITEM_CC", "VL_UNIT_ITEM_UC", "VL_UNIT_ITEM_CM"}),
            (V{"1|16|17.9|17.9|11|11|11", "2|-4|8.49|5|4.5|5|5", "3|5|22.49|14|14|14|14",
               "5|15|13.9|9|9|9|9"}));
  dm_->Registro74.Abrir(Inventario(Dia(29, 2, 2024), 3));
  EXPECT_EQ(Ler(dm_->Registro74, {"COD_ITEM", "QUANTIDADE", "VL_UNIT_ITEM_PU", "VL_UNIT_ITEM_CC",
                                  "VL_UNIT_ITEM_CM"}),
            (V{"1|20|12|11.5|11.2", "2|15|5|4.5|5", "3|4|14|14|14", "5|13|9|9|9"}));
}

TEST_F(Consultas, Registro75ProdutosMovidosPorTipoDeEmissor) {
  Periodo(dm_->Registro75, Dia(1, 2, 2024), Dia(29, 2, 2024));
  // Product 3 has no ICMS row and is left out; sales and point of sale give the same row.
  EXPECT_EQ(Ordenadas(Ler(dm_->Registro75,
                          {"CODIGO", "ALIQUOTA_ICMS", "DESCRICAO", "UNIDADE", "NCM", "EMI"})),
            (V{"1|18|Café Torrado e Moído 500g|UN|09012100|P",
               "1|18|Café Torrado e Moído 500g|UN|09012100|T",
               "2|7|Feijão Carioca 1kg|KG|07133399|P", "5|18|Sabão em Pó 1kg|UN|34022000|P"}));
}

TEST_F(Consultas, Registro75LiteralDavaUmaLinhaNulaAosRetornosSemDocumento) {
  std::vector<ValorParametro> periodo;
  for (int i = 0; i < 3; ++i) {
    periodo.emplace_back(Dia(1, 2, 2024));
    periodo.emplace_back(Dia(29, 2, 2024));
  }
  Periodo(dm_->Registro75, Dia(1, 2, 2024), Dia(29, 2, 2024));
  std::vector<teste::Linha> nossas;
  while (!dm_->Registro75.Eof()) {
    teste::Linha linha;
    for (const char* c : {"CODIGO", "ALIQUOTA_ICMS", "DESCRICAO", "UNIDADE", "NCM", "ALIQUOTA_IPI",
                          "PERCENTUAL_REDUCAO", "BASE_SUBSTITUICAO", "EMI"}) {
      linha.push_back(dm_->Registro75.Nulo(c) ? "<NULL>" : dm_->Registro75.Texto(c));
    }
    nossas.push_back(linha);
    dm_->Registro75.Proximo();
  }
  const auto literal = teste::Linhas(banco_->Conexao(), literal::Registro75(), periodo);
  EXPECT_TRUE(teste::Diferenca(nossas, literal).empty());
  EXPECT_EQ(teste::Diferenca(literal, nossas),
            (std::vector<teste::Linha>{teste::Linha(9, "<NULL>")}));
}

TEST_F(Consultas, Registro75IMediasDasEntradasAntesDoInventario) {
  dm_->Registro75I.Abrir(Inventario(Dia(31, 1, 2024), 1));
  EXPECT_EQ(Ler(dm_->Registro75I, {"CODIGO", "ALIQUOTA_ICMS", "ALIQUOTA_IPI", "PERCENTUAL_REDUCAO",
                                   "BASE_SUBSTITUICAO"}),
            (V{"1|18|4|0|0", "2|7|0|0|0", "5|18|0|5|70"}));
}

}  // namespace
}  // namespace sintegra
