// The invoices of the file as the state's validator relates them, on the small shop with the
// invoices of March 2024 (notas.sql): records 50 and 51 of an invoice adding up to it, the
// period of a sale by its issue, the items of each invoice, purchases of model 65 and the
// products that the records cite.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "extraction/builders/builders.h"
#include "extraction/tests/test_database.h"
#include "writer/layouts.h"

namespace sintegra {
namespace {

using teste::Dia;

constexpr RegimeTributario kNormal = RegimeTributario::Normal;

class NotasDoArquivo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    banco_ = std::make_unique<teste::BancoTeste>("WIN1252");
    banco_->Executar(teste::Fixture("loja.sql"));
    banco_->Executar(teste::Fixture("notas.sql"));
  }
  static void TearDownTestSuite() { banco_.reset(); }

  void SetUp() override {
    erp_ = std::make_unique<BancoDoErp>([] { return banco_->Parametros(); });
  }

  static Geracao Mes(int mes, int ultimo_dia) {
    return teste::Periodo(Dia(1, mes, 2024), Dia(ultimo_dia, mes, 2024));
  }

  static std::unique_ptr<teste::BancoTeste> banco_;
  std::unique_ptr<BancoDoErp> erp_;
};

std::unique_ptr<teste::BancoTeste> NotasDoArquivo::banco_;

template <class Lista>
std::vector<const typename Lista::Registro*> DaNota(const Lista& lista, const std::string& numero) {
  std::vector<const typename Lista::Registro*> registros;
  for (const auto& r : lista) {
    if (r.Numero == numero) registros.push_back(&r);
  }
  return registros;
}

// Invoice 400: 33.33 of items (20.00 at 7% and 10.00 at 18% under 1.102, 3.33 under 2.102) in
// an invoice of 40.01 with 1.00 exempt. Each record has its items' value and its share of the
// 6.68 the items do not explain (20.00 + 4.00, 10.00 + 2.00, the last 4.01 takes what is left),
// and of the exempt amount (0.60, 0.30, the last 0.10): they add up to the invoice, and the
// base and ICMS are each record's items' own.
TEST_F(NotasDoArquivo, NotaDivididaSomaOsTotaisDaNotaAoCentavo) {
  ArquivoSintegra s;
  MontarTotaisDasNotas(NotasDoPeriodo::Ler(*erp_, Mes(3, 31)), kNormal, s.Registros50);
  std::vector<std::string> r50;
  for (const Registro50* r : DaNota(s.Registros50, "400")) {
    r50.push_back(r->Cfop + " " + std::to_string(r->Aliquota) + " " +
                  std::to_string(r->ValorContabil) + " " + std::to_string(r->Isentas) + " " +
                  std::to_string(r->BasedeCalculo) + " " + std::to_string(r->Icms));
  }
  EXPECT_EQ(r50, (std::vector<std::string>{
                     "1.102 7.000000 24.000000 0.600000 20.000000 1.400000",
                     "1.102 18.000000 12.000000 0.300000 10.000000 1.800000",
                     "2.102 18.000000 4.010000 0.100000 3.330000 0.600000",
                 }));

  // Record 51 per operation code: 30.00 and 3.33 of items. The IPI follows the items' own
  // (1.50 and 0), the 0.50 they do not explain shared as theirs.
  MontarIpiDasNotas(NotasDoPeriodo::Ler(*erp_, Mes(3, 31)), s.Registros51);
  std::vector<std::string> r51;
  for (const Registro51* r : DaNota(s.Registros51, "400")) {
    r51.push_back(r->CFOP + " " + std::to_string(r->ValorContabil) + " " +
                  std::to_string(r->ValorIpi) + " " + std::to_string(r->ValorIsentas));
  }
  EXPECT_EQ(r51, (std::vector<std::string>{"1.102 36.010000 2.000000 0.900000",
                                           "2.102 4.000000 0.000000 0.100000"}));

  // Invoice 800: its items have value zero; the first record takes the invoice's amounts.
  std::vector<std::string> zero;
  for (const Registro50* r : DaNota(s.Registros50, "800")) {
    zero.push_back(std::to_string(r->Aliquota) + " " + std::to_string(r->ValorContabil) + " " +
                   std::to_string(r->Isentas));
  }
  EXPECT_EQ(zero, (std::vector<std::string>{"7.000000 10.000000 4.000000",
                                            "18.000000 0.000000 0.000000"}));

  // Under the Simples Nacional each record's other amounts are its own total.
  ArquivoSintegra simples;
  MontarTotaisDasNotas(NotasDoPeriodo::Ler(*erp_, Mes(3, 31)), RegimeTributario::SimplesNacional,
                       simples.Registros50);
  std::vector<double> outras;
  for (const Registro50* r : DaNota(simples.Registros50, "400"))
    outras.push_back(r->Outras);
  EXPECT_EQ(outras, (std::vector<double>{24.00, 12.00, 4.01}));
}

// An invoice of one operation code and rate is written exactly as before the sharing.
TEST_F(NotasDoArquivo, NotaDeUmaCombinacaoComoAntes) {
  ArquivoSintegra s;
  MontarTotaisDasNotas(NotasDoPeriodo::Ler(*erp_, Mes(1, 31)), kNormal, s.Registros50);
  std::vector<std::string> linhas;
  for (const std::string numero : {"130", "1001"}) {
    for (const Registro50* r : DaNota(s.Registros50, numero))
      linhas.push_back(LinhaRegistro50(*r));
  }
  EXPECT_EQ(linhas, (std::vector<std::string>{
                        "5060316111000133111222330112  20240120SP551  0001301102T000000000200000"
                        "000000000000000000000000000000000000000000000000000000N",
                        "504578932100015581234566      20240120RJ551  0010016102P000000000876600"
                        "000000087660000000001052000000000000000000000000001200N",
                    }));
}

// Sale 1700 was issued on 31/03 at 23:55 and authorised on 01/04: it is March's, dated 31/03,
// in 50, 51 and 54, and not April's. The sales module's invoices are the company's own ("P"),
// whatever type the ERP keeps.
TEST_F(NotasDoArquivo, VendaEmitidaNoUltimoDiaEAutorizadaNoSeguinte) {
  for (const auto& [periodo, esta] : {std::pair{Mes(3, 31), true}, std::pair{Mes(4, 30), false}}) {
    ArquivoSintegra s;
    const auto notas =
        MontarTotaisDasNotas(NotasDoPeriodo::Ler(*erp_, periodo), kNormal, s.Registros50);
    MontarIpiDasNotas(NotasDoPeriodo::Ler(*erp_, periodo), s.Registros51);
    MontarItensDasNotas(NotasDoPeriodo::Ler(*erp_, periodo), kNormal, notas, s.Registros54);
    const auto r50 = DaNota(s.Registros50, "1700");
    EXPECT_EQ(r50.size(), esta ? 1u : 0u);
    EXPECT_EQ(DaNota(s.Registros51, "1700").size(), esta ? 1u : 0u);
    EXPECT_EQ(DaNota(s.Registros54, "1700").size(), esta ? 1u : 0u);
    if (esta) {
      EXPECT_EQ(FormatarDDMMAAAA(r50[0]->DataDocumento), "31/03/2024");
      EXPECT_EQ(r50[0]->EmissorDocumento, "P");
    }
  }
}

// Invoices 500 of two suppliers: each keeps its own items, numbered from 1.
TEST_F(NotasDoArquivo, NotasDeOutraParteComOMesmoNumero) {
  ArquivoSintegra s;
  const Geracao marco = Mes(3, 31);
  MontarItensDasNotas(NotasDoPeriodo::Ler(*erp_, marco), kNormal,
                      NotasDosTotais(NotasDoPeriodo::Ler(*erp_, marco)), s.Registros54);
  std::vector<std::string> itens;
  for (const Registro54* r : DaNota(s.Registros54, "500"))
    itens.push_back(r->CPFCNPJ + " " + std::to_string(r->NumeroItem) + " " + r->Codigo);
  std::sort(itens.begin(), itens.end());
  EXPECT_EQ(itens, (std::vector<std::string>{"11444777000161 1 2", "11444777000161 2 5",
                                             "60316111000133 1 1"}));
}

// Purchase 600 of model 65 has no record 50, and so none of 51, 53 and 54.
TEST_F(NotasDoArquivo, CompraDeModelo65ForaDe51_53E54) {
  ArquivoSintegra s;
  const Geracao marco = Mes(3, 31);
  MontarTotaisDasNotas(NotasDoPeriodo::Ler(*erp_, marco), kNormal, s.Registros50);
  MontarIpiDasNotas(NotasDoPeriodo::Ler(*erp_, marco), s.Registros51);
  MontarSubstituicaoDasNotas(NotasDoPeriodo::Ler(*erp_, marco), s.Registros53);
  MontarItensDasNotas(NotasDoPeriodo::Ler(*erp_, marco), kNormal,
                      NotasDosTotais(NotasDoPeriodo::Ler(*erp_, marco)), s.Registros54);
  EXPECT_TRUE(DaNota(s.Registros50, "600").empty());
  EXPECT_TRUE(DaNota(s.Registros51, "600").empty());
  EXPECT_TRUE(DaNota(s.Registros53, "600").empty());
  EXPECT_TRUE(DaNota(s.Registros54, "600").empty());
  EXPECT_FALSE(DaNota(s.Registros54, "400").empty());
}

// Product 7 has neither ICMS row nor unit row: its 75 has rate 0 and a blank unit. A code the
// movement does not describe takes the product's own row; only the codes asked get a 75, and
// a code that is no product ends the run naming it.
TEST_F(NotasDoArquivo, ProdutosDosCodigosCitados) {
  ArquivoSintegra s;
  MontarProdutosMovidos(*erp_, Mes(3, 31), NotasDoPeriodo::Ler(*erp_, Mes(3, 31)), {"3", "7"},
                        s.Registros75);
  std::vector<std::string> produtos;
  for (const Registro75& r : s.Registros75) {
    produtos.push_back(r.Codigo + "|" + std::to_string(r.AliquotaICMS) + "|" + r.Unidade + "|" +
                       r.Descricao);
  }
  // 3 moved in March only by the model 65 purchase, which the file leaves out: its own row.
  EXPECT_EQ(produtos, (std::vector<std::string>{"3|0.000000|UN|Açúcar Cristal 5kg",
                                                "7|0.000000||Vela Aromática"}));
  ArquivoSintegra nenhum;
  try {
    MontarProdutosMovidos(*erp_, Mes(3, 31), NotasDoPeriodo::Ler(*erp_, Mes(3, 31)), {"1", "99"},
                          nenhum.Registros75);
    ADD_FAILURE() << "o produto 99 não existe";
  } catch (const ErroSintegra& e) {
    EXPECT_NE(std::string(e.what()).find("código 99"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace sintegra
