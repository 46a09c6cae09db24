// The summary records built from many rows of the ERP, on the April of the small shop
// (fixtures loja.sql and resumos.sql): one 60D per day, printer, product and tax situation and
// one 60R per month, product and situation, their figures summed from the items; one 61 per
// day, model, series and rate with its own figures; one 61R per month, product and rate with
// both modules summed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "extraction/builders/builders.h"
#include "extraction/tests/test_database.h"
#include "writer/layouts.h"
#include "writer/tests/line_helpers.h"

namespace sintegra {
namespace {

using teste::Dia;
using teste::Elemento;
using V = std::vector<std::string>;

// "53.70": an amount of a record as the file rounds it, to two decimals.
std::string Centavos(double valor) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.2f", valor);
  return texto;
}

// "2.008": an amount with the decimals it has.
std::string Exato(double valor) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%g", valor);
  return texto;
}

class Resumos : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    banco_ = std::make_unique<teste::BancoTeste>("WIN1252");
    banco_->Executar(teste::Fixture("loja.sql"));
    banco_->Executar(teste::Fixture("resumos.sql"));
  }
  static void TearDownTestSuite() { banco_.reset(); }

  static BancoDoErp Banco() {
    return BancoDoErp([] { return banco_->Parametros(); });
  }

  static std::unique_ptr<teste::BancoTeste> banco_;
  const Geracao abril = teste::Periodo(Dia(1, 4, 2024), Dia(30, 4, 2024));
};

std::unique_ptr<teste::BancoTeste> Resumos::banco_;

TEST_F(Resumos, Registro60DUmPorDiaEcfProdutoESituacaoComOsItensSomados) {
  BancoDoErp banco = Banco();
  Lista60D resumos;
  MontarItensEResumosDosCupons(banco, abril, {.por_dia = &resumos});
  V linhas;
  for (const Registro60D& r : resumos) {
    linhas.push_back(FormatarAAAAMMDD(r.Emissao) + " " + r.NumSerie.substr(0, 2) + " " + r.Codigo +
                     " " + r.StAliquota + " " + Exato(r.Quantidade) + " " + Exato(r.Valor) + " " +
                     Exato(r.BaseDeCalculo) + " " + Exato(r.ValorIcms));
  }
  // Ordered by day, printer, product and situation. Product 1 on printer A on the 2nd: two
  // coupons, 2 + 1 units at 17.90; on the 3rd, one more.
  // Product 5: two items of 1.004, whose exact sum the file rounds to 2.01 (each item alone
  // would be 1.00).
  EXPECT_EQ(linhas,
            (V{"20240402 BE 1 1800 3 53.7 53.7 9.66", "20240402 BE 2 0700 3 25.47 25.47 1.78",
               "20240402 BE 3 I 1 22.49 0 0", "20240402 BE 5 1800 2 2.008 2.008 0.36",
               "20240402 DR 1 1800 1 17.9 17.9 3.22", "20240403 BE 1 1800 1 17.9 17.9 3.22"}));
  const std::string linha = LinhaRegistro60D(Elemento(resumos, 3));
  EXPECT_EQ(linha.substr(45, 29),
            "0000000002000"
            "0000000000000201");  // quantity, value

  // A coupon item of 2 units: the item's value, not its unit price.
  Lista60I itens;
  MontarItensEResumosDosCupons(banco, abril, {.itens = &itens});
  const Registro60I* achado = nullptr;
  for (const Registro60I& r : itens) {
    if (r.Cupom == "000201" && r.Item == 1) achado = &r;
  }
  ASSERT_NE(achado, nullptr);
  const Registro60I& item = *achado;
  EXPECT_EQ(item.Quantidade, 2);
  EXPECT_EQ(item.Valor, 35.80);
  EXPECT_EQ(item.BaseDeCalculo, 35.80);
  EXPECT_EQ(LinhaRegistro60I(item).substr(69, 13), "0000000003580");
}

TEST_F(Resumos, Registro60RUmPorMesProdutoESituacao) {
  BancoDoErp banco = Banco();
  auto linhas = [&banco](const Geracao& c) {
    Lista60R resumos;
    MontarItensEResumosDosCupons(banco, c, {.por_mes = &resumos});
    V l;
    for (const Registro60R& r : resumos) {
      l.push_back(r.MesAno + " " + r.Codigo + " " + r.Aliquota + " " + Exato(r.Qtd) + " " +
                  Exato(r.Valor) + " " + Exato(r.BaseDeCalculo));
    }
    return l;
  };
  // Product 1 sold on two days and by two printers in April: one record.
  EXPECT_EQ(linhas(abril), (V{"042024 1 1800 5 89.5 89.5", "042024 2 0700 3 25.47 25.47",
                              "042024 3 I 1 22.49 0", "042024 5 1800 2 2.008 2.008"}));
  // A period of three months: each month its own records, in the order of the months. The
  // item of 29/02 has no quantity (NULL): nothing sold, its base kept as stored.
  EXPECT_EQ(linhas(teste::Periodo(Dia(1, 2, 2024), Dia(30, 4, 2024))),
            (V{"022024 1 1800 3 53.7 53.7", "022024 5 1800 0 0 13.9", "032024 5 1800 1 13.9 13.9",
               "042024 1 1800 5 89.5 89.5", "042024 2 0700 3 25.47 25.47", "042024 3 I 1 22.49 0",
               "042024 5 1800 2 2.008 2.008"}));
}

// The lines a list of records writes.
template <class Lista, class Linha>
V LinhasDe(const Lista& lista, Linha linha) {
  V linhas;
  for (const auto& r : lista)
    linhas.push_back(linha(r));
  return linhas;
}

// The items and both summaries come from one reading of the items: made together, each list
// has the very lines it has when made alone, in the same order.
TEST_F(Resumos, ItensEResumosNumaLeituraComoCadaUmSozinho) {
  BancoDoErp banco = Banco();
  struct Caso {
    Geracao periodo;
    std::size_t itens;
  };
  for (const auto& [c, quantos] :
       {Caso{abril, 8}, Caso{teste::Periodo(Dia(1, 2, 2024), Dia(30, 4, 2024)), 11}}) {
    ArquivoSintegra juntos, sozinhos;
    MontarItensEResumosDosCupons(
        banco, c, {&juntos.Registros60I, &juntos.Registros60D, &juntos.Registros60R});
    MontarItensEResumosDosCupons(banco, c, {.itens = &sozinhos.Registros60I});
    MontarItensEResumosDosCupons(banco, c, {.por_dia = &sozinhos.Registros60D});
    MontarItensEResumosDosCupons(banco, c, {.por_mes = &sozinhos.Registros60R});
    const V itens = LinhasDe(juntos.Registros60I, LinhaRegistro60I);
    EXPECT_EQ(itens.size(), quantos);
    EXPECT_EQ(itens, LinhasDe(sozinhos.Registros60I, LinhaRegistro60I));
    EXPECT_EQ(LinhasDe(juntos.Registros60D, LinhaRegistro60D),
              LinhasDe(sozinhos.Registros60D, LinhaRegistro60D));
    EXPECT_EQ(LinhasDe(juntos.Registros60R, LinhaRegistro60R),
              LinhasDe(sozinhos.Registros60R, LinhaRegistro60R));
  }
}

// "20240410 101 18 500-501 53.70 53.70 9.66 0.00 0.00": the figures of a record 61.
std::string Figuras(const Registro61& r) {
  return FormatarAAAAMMDD(r.Emissao) + " " + r.Serie + " " + Exato(r.Aliquota) + " " +
         std::to_string(r.NumOrdemInicial) + "-" + std::to_string(r.NumOrdemFinal) + " " +
         Centavos(r.Valor) + " " + Centavos(r.BaseDeCalculo) + " " + Centavos(r.ValorIcms) + " " +
         Centavos(r.Isentas) + " " + Centavos(r.Outras);
}

TEST_F(Resumos, Registro61UmPorDiaModeloSerieEAliquotaComSeusValores) {
  BancoDoErp banco = Banco();
  Lista61 registros;
  MontarNfcePorDia(banco, abril, RegimeTributario::Normal, registros);
  V figuras;
  std::map<std::string, double> por_dia;
  for (const Registro61& r : registros) {
    EXPECT_EQ(r.Modelo, "65");
    figuras.push_back(Figuras(r));
    por_dia[FormatarAAAAMMDD(r.Emissao)] += r.Valor;
  }
  EXPECT_EQ(figuras,
            (V{// The sales module's, issued on 31/03 and authorised on 01/04: dated the 1st.
               "20240401 2 18 40-40 17.90 17.90 3.22 0.00 0.00",
               // The 10th: two series, two rates, four records. Each series has its first and
               // last number of the day (102: 9 and 10, compared as numbers) on both rates;
               // each rate its own items' amounts. The denied 502 is in none.
               "20240410 101 7 500-501 8.49 8.49 0.59 0.00 0.00",
               "20240410 101 18 500-501 53.70 53.70 9.66 0.00 0.00",
               "20240410 102 7 9-10 16.98 16.98 1.19 0.00 0.00",
               "20240410 102 18 9-10 17.90 17.90 3.22 0.00 0.00",
               // The 11th: the coupon's exempt amount once, with its untaxed items.
               "20240411 101 0 503-503 44.98 0.00 0.00 44.98 0.00",
               "20240411 101 12 503-503 8.49 8.49 1.02 0.00 0.00",
               "20240411 101 18 503-503 17.90 17.90 3.22 0.00 0.00"}));

  // The records of a day add up to the day's documents.
  for (const auto& linha :
       teste::Linhas(banco_->Conexao(),
                     "SELECT CAST(R.PDVR_DATA_AUTORIZACAO AS DATE), SUM(D.PDV_VLR_TOTAL_NF) "
                     "FROM EMP_PDV_RETORNO R JOIN EMP_PDV D ON D.PDV_ID = R.PDVR_FKPDV_ID "
                     "WHERE R.PDVR_RECIBO_CODSTATUS = '100' AND R.PDVR_DATA_AUTORIZACAO >= "
                     "'2024-04-01' GROUP BY 1")) {
    const std::string dia = linha[0].substr(6, 4) + linha[0].substr(3, 2) + linha[0].substr(0, 2);
    EXPECT_EQ(Centavos(por_dia[dia]), Centavos(std::stod(linha[1]))) << linha[0];
  }

  // Read one day at a time, the same records.
  V dia_a_dia;
  for (int dia = 1; dia <= 30; ++dia) {
    Lista61 do_dia;
    MontarNfcePorDia(banco, teste::Periodo(Dia(dia, 4, 2024), Dia(dia, 4, 2024)),
                     RegimeTributario::Normal, do_dia);
    for (const Registro61& r : do_dia)
      dia_a_dia.push_back(Figuras(r));
  }
  EXPECT_EQ(dia_a_dia, figuras);

  // Under the Simples Nacional no rate is reported: one record per day, model and series,
  // the whole value as other values.
  Lista61 simples;
  MontarNfcePorDia(banco, abril, RegimeTributario::SimplesNacional, simples);
  V figuras_simples;
  for (const Registro61& r : simples)
    figuras_simples.push_back(Figuras(r));
  EXPECT_EQ(figuras_simples, (V{"20240401 2 0 40-40 17.90 0.00 0.00 0.00 17.90",
                                "20240410 101 0 500-501 62.19 0.00 0.00 0.00 62.19",
                                "20240410 102 0 9-10 34.88 0.00 0.00 0.00 34.88",
                                "20240411 101 0 503-503 71.37 0.00 0.00 44.98 71.37"}));
}

TEST_F(Resumos, Registro61RUmPorMesProdutoEAliquotaComOsDoisModulos) {
  BancoDoErp banco = Banco();
  auto linhas = [&banco](const Geracao& c, RegimeTributario regime) {
    Lista61R registros;
    MontarNfcePorProduto(banco, c, regime, registros);
    V l;
    for (const Registro61R& r : registros) {
      l.push_back(r.MesAno + " " + r.Codigo + " " + Exato(r.Aliquota) + " " + Exato(r.Qtd) + " " +
                  Centavos(r.Valor) + " " + Centavos(r.BaseDeCalculo));
    }
    return l;
  };
  // Product 1 at 18%: the sales module's NFC-e and four coupons, one record.
  EXPECT_EQ(linhas(abril, RegimeTributario::Normal),
            (V{"042024 1 18 6 107.40 107.40", "042024 2 7 3 25.47 25.47", "042024 2 12 1 8.49 8.49",
               "042024 3 0 2 44.98 0.00"}));
  // Each month of the period its own records: February's product 3 was sold by both modules
  // at the same rate, one unit each.
  EXPECT_EQ(linhas(teste::Periodo(Dia(1, 2, 2024), Dia(30, 4, 2024)), RegimeTributario::Normal),
            (V{"022024 1 18 6 107.40 107.40", "022024 2 7 1 8.49 8.49", "022024 3 0 2 44.98 0.00",
               "042024 1 18 6 107.40 107.40", "042024 2 7 3 25.47 25.47", "042024 2 12 1 8.49 8.49",
               "042024 3 0 2 44.98 0.00"}));
  // Under the Simples Nacional no rate: product 2's two rates are one record.
  EXPECT_EQ(linhas(abril, RegimeTributario::SimplesNacional),
            (V{"042024 1 0 6 107.40 0.00", "042024 2 0 4 33.96 0.00", "042024 3 0 2 44.98 0.00"}));
}

}  // namespace
}  // namespace sintegra
