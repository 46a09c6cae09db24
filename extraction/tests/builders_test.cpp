// The builders on the small shop of the fixtures: each rule that decides what a record holds.
#include "extraction/builders/builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "extraction/tests/test_database.h"
#include "writer/layouts.h"
#include "writer/tests/line_helpers.h"

namespace sintegra {
namespace {

using teste::Dia;
using teste::Elemento;

// The product record of the code in a list of records 75.
const Registro75& Produto(const Lista75& lista, const std::string& codigo) {
  for (const Registro75& r : lista) {
    if (r.Codigo == codigo) return r;
  }
  throw std::runtime_error("produto " + codigo + " fora da lista");
}

// A run of the period with no group ticked: each test runs the builders it looks at.
Geracao Periodo(DataHora inicio, DataHora fim) {
  Geracao c = teste::Periodo(inicio, fim);
  c.Responsavel = "José da Conceição";
  return c;
}

template <class Lista, class Pred>
std::vector<const typename Lista::Registro*> Filtrar(const Lista& lista, Pred pred) {
  std::vector<const typename Lista::Registro*> achados;
  for (const auto& r : lista) {
    if (pred(r)) achados.push_back(&r);
  }
  return achados;
}

class Construtores : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    banco_ = std::make_unique<teste::BancoTeste>("WIN1252");
    banco_->Executar(teste::Fixture("loja.sql"));
    banco_->Executar(teste::Fixture("itens.sql"));
  }
  static void TearDownTestSuite() { banco_.reset(); }

  // The ERP database as a session opens it, after the company's tax regime has been set to
  // `crt`.
  std::unique_ptr<BancoDoErp> Banco(const std::string& crt = "3") {
    banco_->Executar("UPDATE ENT_DOC SET ENTDJ_CRT = '" + crt + "' WHERE ENTD_FKENT_ID = 1");
    return std::make_unique<BancoDoErp>([] { return banco_->Parametros(); });
  }

  static std::unique_ptr<teste::BancoTeste> banco_;
  ArquivoSintegra sintegra;
  const RegimeTributario normal = RegimeTributario::Normal;
};

std::unique_ptr<teste::BancoTeste> Construtores::banco_;

// The stock of the shop alone (without the numbering items of January), plus an active product
// without unit row and without any movement.
class Inventario : public Construtores {
 protected:
  static void SetUpTestSuite() {
    banco_ = std::make_unique<teste::BancoTeste>("WIN1252");
    banco_->Executar(teste::Fixture("loja.sql"));
    banco_->Executar(
        "INSERT INTO EMP_PRODUTO (PRD_ID, PRD_NOMECOMP, PRD_FKICM_ID, PRD_FKUND1_ID, "
        "PRD_FKSIT_ID, PRD_PCOVENDA_EMB1, PRD_CUSTOMEDIO, PRD_ESTOQUE_ANTERIOR) "
        "VALUES (6, 'Vassoura sem Unidade', 2, NULL, 1, 10, 6, 0)");
  }
};

TEST_F(Construtores, CabecalhoDoInformanteEDasOpcoesEORegime) {
  auto banco = Banco();
  Geracao c = Periodo(Dia(1, 3, 2024), Dia(31, 3, 2024));
  c.Finalidade = CodigoFinalidade::Desfazimento;
  c.Responsavel = "Maria Digitada";
  EXPECT_EQ(MontarCabecalho(*banco, c, sintegra.Registro10, sintegra.Registro11),
            RegimeTributario::Normal);
  const std::string l10 = LinhaRegistro10(sintegra.Registro10);
  EXPECT_EQ(l10.substr(2, 28), "11222333000181244318709118  ");
  EXPECT_EQ(l10.substr(l10.size() - 19), "2024030120240331335");
  EXPECT_EQ(sintegra.Registro11.Responsavel, "Maria Digitada");
  EXPECT_EQ(sintegra.Registro11.Endereco, "Avenida Júlio de Mesquita");
  EXPECT_EQ(sintegra.Registro11.Telefone, "1932345678");

  // What start-up shows of the company.
  const Informante informante = LerInformante(*banco);
  EXPECT_TRUE(informante.Encontrado && informante.ComEnderecoPrincipal);
  EXPECT_EQ(informante.RazaoSocial, "Mercantil Ipê Amarelo Ltda");
  EXPECT_EQ(informante.Responsavel, "José da Conceição");

  // The regime as the registration's CRT gives it.
  for (const auto& [crt, regime] :
       {std::pair{"1", RegimeTributario::SimplesNacional},
        std::pair{"2", RegimeTributario::SimplesNacionalExcessoDeSublimite},
        std::pair{"3", RegimeTributario::Normal}}) {
    ArquivoSintegra s;
    EXPECT_EQ(MontarCabecalho(*Banco(crt), c, s.Registro10, s.Registro11), regime) << crt;
  }
  Banco("3");
}

TEST_F(Construtores, Registro50InscricaoSituacaoEUmaLinhaPorCfopEAliquota) {
  auto banco = Banco();
  MontarTotaisDasNotas(NotasDoPeriodo::Ler(*banco, Periodo(Dia(1, 1, 2024), Dia(29, 2, 2024))),
                       normal, sintegra.Registros50);
  auto numero = [&](const std::string& n) {
    return Filtrar(sintegra.Registros50, [&](const Registro50& r) { return r.Numero == n; });
  };
  // Two operation codes and two rates: three rows, each with its own item's value.
  const auto compra = numero("123");
  ASSERT_EQ(compra.size(), 3u);
  for (const Registro50* r : compra) {
    EXPECT_EQ(r->ValorContabil, 100.0);
    EXPECT_EQ(r->Situacao, "N");
    EXPECT_EQ(r->Inscricao, "111222330112");
  }
  EXPECT_EQ(numero("1003").at(0)->Situacao, "S");  // cancelled wins over its status 100
  EXPECT_EQ(numero("1004").at(0)->Situacao, "2");  // denied
  EXPECT_EQ(numero("1005").at(0)->Situacao, "4");  // voided number of a discarded sale
  EXPECT_EQ(numero("1001").at(0)->Situacao, "N");
  const auto pessoa =
      Filtrar(sintegra.Registros50, [](const Registro50& r) { return r.CPFCNPJ == "12345678909"; });
  ASSERT_FALSE(pessoa.empty());
  EXPECT_EQ(pessoa[0]->Inscricao, "ISENTO");
  EXPECT_TRUE(numero("555").empty());  // consumer e-invoices go to record 61
  EXPECT_TRUE(numero("30001").empty());
}

TEST_F(Construtores, RegimeDoSimplesZeraOIcms) {
  struct Caso {
    RegimeTributario regime;
    bool zera50;
    bool zera54;
  };
  auto banco = Banco();
  const Geracao c = Periodo(Dia(1, 1, 2024), Dia(31, 1, 2024));
  for (const Caso& caso : {Caso{RegimeTributario::SimplesNacional, true, true},
                           Caso{RegimeTributario::SimplesNacionalExcessoDeSublimite, false, true},
                           Caso{RegimeTributario::Normal, false, false}}) {
    ArquivoSintegra s;
    const auto numeros =
        MontarTotaisDasNotas(NotasDoPeriodo::Ler(*banco, c), caso.regime, s.Registros50);
    MontarItensDasNotas(NotasDoPeriodo::Ler(*banco, c), caso.regime, numeros, s.Registros54);
    const auto r50 =
        Filtrar(s.Registros50, [](const Registro50& r) { return r.Numero == "1001"; }).at(0);
    const int regime = static_cast<int>(caso.regime);
    EXPECT_EQ(r50->BasedeCalculo, caso.zera50 ? 0.0 : 87.66) << regime;
    EXPECT_EQ(r50->Aliquota, caso.zera50 ? 0.0 : 12.0) << regime;
    EXPECT_EQ(r50->Outras, caso.zera50 ? 87.66 : 0.0) << regime;
    const auto r54 =
        Filtrar(s.Registros54, [](const Registro54& r) { return r.Numero == "1001"; }).at(0);
    EXPECT_EQ(r54->BasedeCalculo, caso.zera54 ? 0.0 : 53.70) << regime;
    EXPECT_EQ(r54->ValorIpi, caso.zera54 ? 0.0 : 1.50) << regime;  // the invoice's IPI
    EXPECT_EQ(r54->Aliquota, caso.zera54 ? 0.0 : 12.0) << regime;
  }
}

TEST_F(Construtores, Registros51E53) {
  auto banco = Banco();
  const Geracao c = Periodo(Dia(1, 1, 2024), Dia(29, 2, 2024));
  MontarIpiDasNotas(NotasDoPeriodo::Ler(*banco, c), sintegra.Registros51);
  MontarSubstituicaoDasNotas(NotasDoPeriodo::Ler(*banco, c), sintegra.Registros53);
  // Record 51's sales carry no cancellation code: the cancelled invoice is normal there.
  const auto cancelada =
      Filtrar(sintegra.Registros51, [](const Registro51& r) { return r.Numero == "1003"; });
  ASSERT_EQ(cancelada.size(), 1u);
  EXPECT_EQ(cancelada[0]->Situacao, "N");
  // Only the invoices with a substitution base give a 53 (one per operation code of the
  // invoice); discarded sales never do.
  ASSERT_EQ(sintegra.Registros53.Quantidade(), 2);
  for (const Registro53& r : sintegra.Registros53) {
    EXPECT_EQ(r.Numero, "123");
    EXPECT_EQ(r.BaseST, 140.0);
    EXPECT_EQ(r.CodigoAntecipacao, "");
  }
}

TEST_F(Construtores, ItensDeCadaNotaNumeradosNaOrdemDosNumerosGuardados) {
  auto banco = Banco();
  const Geracao c = Periodo(Dia(1, 1, 2024), Dia(10, 1, 2024));
  const std::vector<std::string> notas = NotasDosTotais(NotasDoPeriodo::Ler(*banco, c));
  MontarItensDasNotas(NotasDoPeriodo::Ler(*banco, c), normal, notas, sintegra.Registros54);
  std::vector<double> quantidades200;
  std::vector<std::tuple<std::string, int, double>> itens300;
  for (const Registro54& r : sintegra.Registros54) {
    if (r.Numero == "200") {
      EXPECT_EQ(r.NumeroItem, static_cast<int>(quantidades200.size()) + 1);
      quantidades200.push_back(r.Quantidade);
    } else if (r.Numero == "300") {
      itens300.emplace_back(r.CPFCNPJ + "/" + r.Serie, r.NumeroItem, r.Quantidade);
    }
  }
  // The stored order numbers read as numbers: 1, 2 ... 9, 10, 11, 12.
  EXPECT_EQ(quantidades200, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // A purchase and a sale sharing a number: each invoice with its own items, once, numbered
  // from 1, although the number of 301 comes between them.
  std::sort(itens300.begin(), itens300.end());
  EXPECT_EQ(itens300, (std::vector<std::tuple<std::string, int, double>>{
                          {"45789321000155/7", 1, 7},
                          {"45789321000155/7", 2, 8},
                          {"60316111000133/3", 1, 1},
                      }));

  // The invoices that record 50's builder hands over are those read alone.
  ArquivoSintegra com50;
  EXPECT_EQ(MontarTotaisDasNotas(NotasDoPeriodo::Ler(*banco, c), normal, com50.Registros50), notas);
  EXPECT_FALSE(com50.Registros50.Vazia());
}

TEST_F(Construtores, ProdutosDoPeriodoUmPorCodigo) {
  auto banco = Banco();
  const Geracao c = Periodo(Dia(1, 1, 2024), Dia(29, 2, 2024));
  MontarProdutosMovidos(*banco, c, NotasDoPeriodo::Ler(*banco, c), {"1", "2"},
                        sintegra.Registros75);
  // Product 1 was bought and sold: one record, the purchase's.
  EXPECT_EQ(
      Filtrar(sintegra.Registros75, [](const Registro75& r) { return r.Codigo == "1"; }).size(),
      1u);
  const Registro75& cafe = Produto(sintegra.Registros75, "1");
  EXPECT_EQ(cafe.Descricao, "Café Torrado e Moído 500g");
  EXPECT_EQ(cafe.DataInicial, Dia(1, 1, 2024));  // the period of the request
  EXPECT_EQ(cafe.DataFinal, Dia(29, 2, 2024));
}

TEST_F(Construtores, GnreSemCamposOpcionais) {
  auto banco = Banco();
  MontarGuiasGnre(*banco, Periodo(Dia(1, 2, 2024), Dia(31, 3, 2024)), sintegra.Registros55);
  ASSERT_EQ(sintegra.Registros55.Quantidade(), 2);  // paid in February and in March
  const Registro55& completa = Elemento(sintegra.Registros55, 0);
  EXPECT_EQ(completa.MesAno, "012024");
  EXPECT_EQ(completa.Numero, "870001");
  const std::string linha = LinhaRegistro55(Elemento(sintegra.Registros55, 1));
  EXPECT_EQ(linha.substr(16, 14), std::string(14, ' '));  // no registration, no ISENTO here
  EXPECT_EQ(linha.substr(30, 8), "20240308");             // paid
  EXPECT_EQ(linha.substr(42, 7), "0000000");              // no bank, no branch
  EXPECT_EQ(linha.substr(90, 36), "022024" + std::string(30, ' '));  // no agreement
}

TEST_F(Construtores, ImpressorasFiscaisUmRegistroPorLinha) {
  auto banco = Banco();
  // From the first day of February to the first of March: reductions "1" and "001", items of
  // both months.
  const Geracao c = Periodo(Dia(1, 2, 2024), Dia(1, 3, 2024));
  MontarReducoesZ(*banco, c, sintegra.Registros60M);
  MontarTotalizadoresParciais(*banco, c, sintegra.Registros60A);
  MontarItensEResumosDosCupons(
      *banco, c, {&sintegra.Registros60I, &sintegra.Registros60D, &sintegra.Registros60R});

  ASSERT_EQ(sintegra.Registros60M.Quantidade(), 3);
  for (const Registro60M& r : sintegra.Registros60M) {
    EXPECT_EQ(r.NumOrdem, 1);
    EXPECT_EQ(r.NumSerie, "BE091210100011204567");
    EXPECT_EQ(LinhaRegistro60M(r).substr(31, 5), "0012D");
  }
  const Registro60M& primeiro = Elemento(sintegra.Registros60M, 0);
  EXPECT_EQ(primeiro.Emissao, Dia(1, 2, 2024));
  EXPECT_EQ(primeiro.CooInicial, 100);
  EXPECT_EQ(primeiro.CRZ, 10);
  EXPECT_EQ(primeiro.ValorGT, 1000150.0);
  EXPECT_EQ(sintegra.Registros60A.Quantidade(), 1);

  // Three items, each of its own day and product: three 60I, 60D and 60R (the summing of the
  // summaries is shown on a fixture of its own).
  ASSERT_EQ(sintegra.Registros60I.Quantidade(), 3);
  ASSERT_EQ(sintegra.Registros60D.Quantidade(), 3);
  ASSERT_EQ(sintegra.Registros60R.Quantidade(), 3);
  const Registro60I& item = Elemento(sintegra.Registros60I, 0);
  EXPECT_EQ(item.Cupom, "000101");
  EXPECT_EQ(item.ModeloDoc, "2D");
  EXPECT_EQ(item.Quantidade, 3);
  EXPECT_EQ(item.Valor, 53.70);  // 3 x 17.90, the item's value
  EXPECT_EQ(item.ValorIcms, 9.67);
  EXPECT_EQ(Elemento(sintegra.Registros60D, 1).Quantidade, 0);  // a NULL quantity
  std::vector<std::string> meses;
  for (const Registro60R& r : sintegra.Registros60R)
    meses.push_back(r.MesAno + " " + r.Codigo + " " + r.Aliquota);
  EXPECT_EQ(meses, (std::vector<std::string>{"022024 1 1800", "022024 5 1800", "032024 5 1800"}));
}

// The ERP keeps order and document numbers as text: blanks around the digits are allowed,
// anything else is not a number.
TEST(NumeroGuardadoComoTexto, SoDigitosAte2147483647) {
  struct Caso {
    std::string texto;
    LeituraInteiro leitura;
    std::int32_t numero = 0;
  };
  for (const Caso& caso : {
           Caso{"001", LeituraInteiro::Numero, 1},
           Caso{" 7 ", LeituraInteiro::Numero, 7},
           Caso{"2147483647", LeituraInteiro::Numero, 2147483647},
           Caso{"A1", LeituraInteiro::NaoEhNumero},
           Caso{"", LeituraInteiro::NaoEhNumero},
           Caso{"-1", LeituraInteiro::NaoEhNumero},
           Caso{"1.5", LeituraInteiro::NaoEhNumero},
           Caso{"2147483648", LeituraInteiro::GrandeDemais},
       }) {
    std::int32_t numero = 0;
    EXPECT_EQ(LerInteiroDeTexto(caso.texto, numero), caso.leitura) << caso.texto;
    if (caso.leitura == LeituraInteiro::Numero) {
      EXPECT_EQ(numero, caso.numero) << caso.texto;
    }
  }
}

TEST_F(Construtores, Registro61UmPorDiaModeloSerieEAliquotaComOsNumerosDaSerie) {
  auto banco = Banco();
  MontarNfcePorDia(*banco, Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024)), normal,
                   sintegra.Registros61);
  // The 5th: two rates in the sales module, three at the point of sale; the 6th: one.
  ASSERT_EQ(sintegra.Registros61.Quantidade(), 6);
  const auto pdv_dia5 = Filtrar(sintegra.Registros61, [](const Registro61& r) {
    return r.Serie == "101" && r.Emissao == Dia(5, 2, 2024);
  });
  ASSERT_EQ(pdv_dia5.size(), 3u);
  // In the order of the rates; each with the amounts of its own items (the denied coupon in
  // none), all with the first and last number of the series that day.
  struct Figuras {
    double aliquota, valor, base, icms, isentas, outras;
  };
  const Figuras esperadas[] = {
      {0, 22.49, 0, 0, 22.49, 0}, {7, 8.49, 8.49, 0.59, 0, 0}, {18, 53.70, 53.70, 9.66, 0, 0.10}};
  for (std::size_t i = 0; i < pdv_dia5.size(); ++i) {
    const Registro61& r = *pdv_dia5[i];
    const Figuras& f = esperadas[i];
    SCOPED_TRACE(f.aliquota);
    EXPECT_EQ(r.Modelo, "65");
    EXPECT_EQ(r.NumOrdemInicial, 100001);
    EXPECT_EQ(r.NumOrdemFinal, 100003);
    EXPECT_EQ(r.Aliquota, f.aliquota);
    EXPECT_EQ(r.Valor, f.valor);
    EXPECT_EQ(r.BaseDeCalculo, f.base);
    EXPECT_EQ(r.ValorIcms, f.icms);
    EXPECT_EQ(r.Isentas, f.isentas);
    EXPECT_EQ(r.Outras, f.outras);
  }
  EXPECT_EQ(LinhaRegistro61(*pdv_dia5[0]).substr(30, 27), "2024020565101  100001100003");

  // Under the Simples Nacional the whole value goes to other values, without ICMS.
  ArquivoSintegra s;
  MontarNfcePorDia(*banco, Periodo(Dia(6, 2, 2024), Dia(6, 2, 2024)),
                   RegimeTributario::SimplesNacional, s.Registros61);
  ASSERT_EQ(s.Registros61.Quantidade(), 1);
  const Registro61& r = Elemento(s.Registros61, 0);
  EXPECT_EQ(r.BaseDeCalculo, 0);
  EXPECT_EQ(r.ValorIcms, 0);
  EXPECT_EQ(r.Aliquota, 0);
  EXPECT_EQ(r.Outras, 17.90);
  EXPECT_EQ(r.Valor, 17.90);
}

TEST_F(Construtores, Registro61RMesDaAutorizacaoEProdutosDoPdv) {
  auto banco = Banco();
  // A period across the end of January whose documents were all authorised in February:
  // every record carries February, the month of its documents, not that of the period's
  // start. Product 1 at 18%, sold by both modules (2 and 3 units), is one record.
  Geracao c = Periodo(Dia(25, 1, 2024), Dia(5, 2, 2024));
  MontarNfcePorProduto(*banco, c, normal, sintegra.Registros61R);
  std::vector<std::string> linhas;
  for (const Registro61R& r : sintegra.Registros61R) {
    EXPECT_EQ(r.MesAno, "022024");
    linhas.push_back(r.Codigo + " " + std::to_string(r.Qtd) + " " + std::to_string(r.Aliquota));
  }
  EXPECT_EQ(linhas, (std::vector<std::string>{"1 5.000000 18.000000", "2 1.000000 7.000000",
                                              "3 2.000000 0.000000"}));

  // Under the Simples Nacional no base and no rate.
  ArquivoSintegra s;
  MontarNfcePorProduto(*banco, Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024)),
                       RegimeTributario::SimplesNacionalExcessoDeSublimite, s.Registros61R);
  ASSERT_GT(s.Registros61R.Quantidade(), 0);
  for (const Registro61R& r : s.Registros61R) {
    EXPECT_EQ(r.BaseDeCalculo, 0);
    EXPECT_EQ(r.Aliquota, 0);
    EXPECT_GT(r.Valor, 0);
  }
}

// The inventory of 31/01/2024 in the file of February: the stock and the values of that day,
// dated that day.
TEST_F(Inventario, DaDataAteALinha74) {
  auto banco = Banco();
  Geracao c = Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024));
  c.DataInventario = Dia(31, 1, 2024);
  c.ValorInventario = ValorDoInventario::CustoMedio;
  ProdutosDoInventario do_inventario;
  const std::vector<EstoqueNegativo> negativos =
      MontarInventario(*banco, c, sintegra.Registros74, &do_inventario);
  std::set<std::string> codigos;
  for (const Registro74& r : sintegra.Registros74)
    codigos.insert(r.Codigo);
  MontarProdutosDoInventario(*banco, c, std::move(do_inventario), codigos, sintegra.Registros75);

  std::vector<std::string> linhas;
  for (const Registro74& r : sintegra.Registros74)
    linhas.push_back(LinhaRegistro74(r));
  const std::string posse = "1" + std::string(14, '0') + std::string(61, ' ');
  auto linha = [&](const std::string& codigo, const std::string& quantidade,
                   const std::string& valor) {
    return "7420240131" + codigo + std::string(14 - codigo.size(), ' ') + quantidade + valor +
           posse;
  };
  EXPECT_EQ(linhas, (std::vector<std::string>{
                        // bought and sold: 10 + 11 - 5, the last entry's average cost
                        linha("1", "0000000016000", "0000000017600"),
                        // sold beyond the stock: -4, which the file cannot hold
                        linha("2", "0000000000000", "0000000000000"),
                        // nothing moved: the previous stock at the product's average cost
                        linha("3", "0000000005000", "0000000007000"),
                        // the greatest id is not the latest registered: the average cost
                        linha("5", "0000000015000", "0000000013500"),
                        // no movement, no stock: still inventoried
                        linha("6", "0000000000000", "0000000000000"),
                    }));
  // The product written as zero is listed with the stock the movement gives.
  ASSERT_EQ(negativos.size(), 1u);
  EXPECT_EQ(negativos[0].Codigo, "2");
  EXPECT_EQ(negativos[0].Quantidade, "-4");

  // Every product of the inventory has its 75: one without ICMS row (3) with rate 0, one
  // without unit row (6) with the unit blank.
  std::vector<std::string> produtos;
  for (const Registro75& r : sintegra.Registros75)
    produtos.push_back(r.Codigo);
  EXPECT_EQ(produtos, (std::vector<std::string>{"1", "2", "3", "5", "6"}));
  EXPECT_EQ(Produto(sintegra.Registros75, "3").AliquotaICMS, 0);
  EXPECT_EQ(Produto(sintegra.Registros75, "3").Unidade, "UN");
  EXPECT_EQ(Produto(sintegra.Registros75, "6").Unidade, "");
  const Registro75& cafe = Elemento(sintegra.Registros75, 0);
  EXPECT_EQ(cafe.AliquotaIpi, 4);  // the entries moved before the inventory date
  EXPECT_EQ(cafe.DataInicial, Dia(1, 2, 2024));
  EXPECT_EQ(cafe.DataFinal, Dia(29, 2, 2024));
}

TEST_F(Inventario, ValoradoPelaColunaEscolhida) {
  auto banco = Banco();
  Geracao c = Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024));
  c.DataInventario = Dia(29, 2, 2024);
  // Product 1 on the 29th: 20 in stock; sale price 17.90, the last entry (777) priced 12.00,
  // accounting cost 11.50, purchase cost 12.30, average cost 11.20.
  struct Caso {
    ValorDoInventario escolha;
    double valor;
  };
  using V = ValorDoInventario;
  for (const Caso& caso :
       {Caso{V::PrecoDeVenda, 358.0}, Caso{V::CustoMedio, 224.0}, Caso{V::CustoUnitario, 240.0},
        Caso{V::CustoContabil, 230.0}, Caso{V::UltimaCompra, 246.0}}) {
    ArquivoSintegra s;
    c.ValorInventario = caso.escolha;
    MontarInventario(*banco, c, s.Registros74);
    const Registro74& cafe = Elemento(s.Registros74, 0);
    ASSERT_EQ(cafe.Codigo, "1");
    EXPECT_EQ(cafe.Quantidade, 20);
    EXPECT_EQ(cafe.ValorProduto, caso.valor) << static_cast<char>(caso.escolha);
    EXPECT_EQ(cafe.CodigoPosse, "1");
  }
}

// Bad data edited into copies of the shop: each value the file cannot hold ends the builder
// with a message that names the value, the column of the ERP's tables and the document.
class DadosInvalidos : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    modelo_ = std::make_unique<teste::BancoTeste>("WIN1252");
    modelo_->Executar(teste::Fixture("loja.sql"));
    modelo_->Desconectar();
  }
  static void TearDownTestSuite() { modelo_.reset(); }

  static std::unique_ptr<teste::BancoTeste> modelo_;
  teste::PastaTemporaria pasta_;
};

std::unique_ptr<teste::BancoTeste> DadosInvalidos::modelo_;

using Construtor = void (*)(BancoDoErp&, ArquivoSintegra&, const Geracao&);

// The builders as the run calls them, after the header (the header itself: nothing more).
constexpr RegimeTributario kNormal = RegimeTributario::Normal;
constexpr Construtor kCabecalho = [](BancoDoErp&, ArquivoSintegra&, const Geracao&) {};
constexpr Construtor k50 = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarTotaisDasNotas(NotasDoPeriodo::Ler(b, c), kNormal, s.Registros50);
};
constexpr Construtor k51 = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarIpiDasNotas(NotasDoPeriodo::Ler(b, c), s.Registros51);
};
constexpr Construtor k53 = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarSubstituicaoDasNotas(NotasDoPeriodo::Ler(b, c), s.Registros53);
};
constexpr Construtor k54 = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarItensDasNotas(NotasDoPeriodo::Ler(b, c), kNormal, NotasDosTotais(NotasDoPeriodo::Ler(b, c)),
                      s.Registros54);
};
constexpr Construtor k55 = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarGuiasGnre(b, c, s.Registros55);
};
constexpr Construtor k60M = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarReducoesZ(b, c, s.Registros60M);
};
constexpr Construtor k60I = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarItensEResumosDosCupons(b, c, {.itens = &s.Registros60I});
};
constexpr Construtor k60D = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarItensEResumosDosCupons(b, c, {.por_dia = &s.Registros60D});
};
constexpr Construtor k61 = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarNfcePorDia(b, c, kNormal, s.Registros61);
};
constexpr Construtor k61R = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarNfcePorProduto(b, c, kNormal, s.Registros61R);
};
constexpr Construtor k74 = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarInventario(b, c, s.Registros74);
};
constexpr Construtor k75 = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  MontarProdutosMovidos(b, c, NotasDoPeriodo::Ler(b, c), {"1", "2", "3", "5"}, s.Registros75);
};
// The products of the inventory, made in its reading: a value the file cannot hold is refused
// when the products are made, after the inventory's own records.
constexpr Construtor k75I = [](BancoDoErp& b, ArquivoSintegra& s, const Geracao& c) {
  ProdutosDoInventario produtos;
  MontarInventario(b, c, s.Registros74, &produtos);
  std::set<std::string> codigos;
  for (const Registro74& r : s.Registros74)
    codigos.insert(r.Codigo);
  MontarProdutosDoInventario(b, c, std::move(produtos), codigos, s.Registros75);
};

TEST_F(DadosInvalidos, CadaValorRecusadoDizOValorAColunaEODocumento) {
  struct Caso {
    const char* ajuste;
    Construtor construtor;
    std::string mensagem;
  };
  const std::string ecf = "ECF BE091210100011204567 de 01/02/2024";
  const std::string compra777 = "nota de compra 777 série 1 de 10/02/2024, CNPJ/CPF 60316111000133";
  const Caso casos[] = {
      // Negative amounts, where the file has no sign.
      {"UPDATE EMP_ENTRADA SET NFE_VLRNF = -1531.24 WHERE NFE_ID = 4", k50,
       "Valor contábil negativo: -1531.24 (EMP_ENTRADA.NFE_VLRNF, " + compra777 + ")."},
      {"UPDATE EMP_NFSI SET NFSI_ICMS_BASE_CALCULO = -100 WHERE NFSI_ID = 6", k50,
       "Base de cálculo do ICMS negativa: -100 (soma de EMP_NFSI.NFSI_ICMS_BASE_CALCULO, nota "
       "de venda 777 série 1 de 10/02/2024, CNPJ/CPF 12345678909)."},
      {"UPDATE EMP_NFS SET NFS_IPI_VLR = -0.7 WHERE NFS_ID = 5", k51,
       "Valor do IPI negativo: -0.7 (EMP_NFS.NFS_IPI_VLR, nota de venda 777 série 1 de "
       "10/02/2024, CNPJ/CPF 12345678909)."},
      {"UPDATE EMP_ENTRADA SET NFE_ICMSSUBBASENF = -140 WHERE NFE_ID = 1", k53,
       "Base de cálculo do ICMS retido negativa: -140 (EMP_ENTRADA.NFE_ICMSSUBBASENF, nota de "
       "compra 123 série 1 de 15/01/2024, CNPJ/CPF 60316111000133)."},
      {"UPDATE EMP_ENTRADAI SET NFEI_PRDQTDEMOV = -5 WHERE NFEI_ID = 16", k54,
       "Quantidade negativa: -5 (EMP_ENTRADAI.NFEI_PRDQTDEMOV, item 1 da " + compra777 + ")."},
      {"UPDATE EMP_GNRE SET GNRE_COD_BANCO = -1 WHERE GNRE_ID = 1", k55,
       "Código do banco negativo: -1 (EMP_GNRE.GNRE_COD_BANCO, GNRE 870001, GNRE_ID 1)."},
      {"UPDATE EMP_ECF_MODELO SET ECFM_NUM_CRZ = -5 WHERE ECFM_ID = 1", k60M,
       "Contador de reduções Z negativo: -5 (EMP_ECF_MODELO.ECFM_NUM_CRZ, " + ecf + ")."},
      {"UPDATE EMP_ECF_ITENS SET ECFI_QUANTIDADE = -3 WHERE ECFI_ID = 1", k60D,
       "Quantidade negativa: -3 (EMP_ECF_ITENS.ECFI_QUANTIDADE, item 1 do cupom 000101 do " + ecf +
           ")."},
      {"UPDATE EMP_PDVI SET PDVI_PRD_VLR_TOTAL = -50 WHERE PDVI_PDV_ID = 5", k61,
       "Valor total negativo: -50 (soma de EMP_NFSI.NFSI_PRD_VLR_TOTAL ou de "
       "EMP_PDVI.PDVI_PRD_VLR_TOTAL, NFC-e de 06/02/2024, série 101)."},
      {"UPDATE EMP_PDVI SET PDVI_PRD_QTD_MOV = -9 WHERE PDVI_ID = 6", k61R,
       "Quantidade negativa: -4 (soma de EMP_NFSI.NFSI_PRD_QTD_MOV ou de "
       "EMP_PDVI.PDVI_PRD_QTD_MOV, NFC-e do produto 1 em 02/2024)."},
      {"UPDATE EMP_PRODUTO SET PRD_PCOVENDA_EMB1 = -17.9 WHERE PRD_ID = 1", k74,
       "Valor unitário do produto negativo: -17.9 (EMP_PRODUTO.PRD_PCOVENDA_EMB1, produto 1 no "
       "inventário de 31/01/2024)."},
      {"UPDATE EMP_ICMS SET ICM_ALQT = -7 WHERE ICM_ID = 3", k75,
       "Alíquota do ICMS negativa: -7 (EMP_ICMS.ICM_ALQT, produto 2)."},
      {"UPDATE EMP_ICMS SET ICM_ALQT = -7 WHERE ICM_ID = 3", k75I,
       "Alíquota do ICMS negativa: -7 (EMP_ICMS.ICM_ALQT, produto 2)."},
      // Letters or a sign in numeric fields.
      {"UPDATE EMP_NFS_RETORNO SET NFSR_NF_NUMERO = 'AB1654' WHERE NFSR_ID = 7", k50,
       "Número da nota não é um número inteiro: \"AB1654\" (EMP_NFS_RETORNO.NFSR_NF_NUMERO, "
       "nota de venda AB1654 série 1 de 10/02/2024, CNPJ/CPF 12345678909)."},
      {"UPDATE EMP_ENTRADA SET NFE_NF = -5 WHERE NFE_ID = 4", k54,
       "Número da nota não é um número inteiro: \"-5\" (EMP_ENTRADA.NFE_NF, nota de compra -5 "
       "série 1 de 10/02/2024, CNPJ/CPF 60316111000133)."},
      {"UPDATE EMP_NFSI SET NFSI_LKCFOP_NOME = 'VENDA' WHERE NFSI_ID = 6", k54,
       "CFOP não é um número: \"VENDA\" (EMP_NFSI.NFSI_LKCFOP_NOME, item 1 da nota de venda "
       "777 série 1 de 10/02/2024, CNPJ/CPF 12345678909)."},
      {"UPDATE EMP_ECF_ITENS SET ECFI_NUM_COO = '00A101' WHERE ECFI_ID = 1", k60I,
       "Número do cupom não é um número inteiro: \"00A101\" (EMP_ECF_ITENS.ECFI_NUM_COO, item 1 "
       "do cupom 00A101 do " +
           ecf + ")."},
      {"UPDATE EMP_ECF_MODELO SET ECFM_NUM_ORDEM = '-1' WHERE ECFM_ID = 1", k60M,
       "Número de ordem do ECF não é um número inteiro: \"-1\" (EMP_ECF_MODELO.ECFM_NUM_ORDEM, " +
           ecf + ")."},
      {"UPDATE ENT_END SET ENTE_CEP = '13O25061' WHERE ENTE_ID = 1", kCabecalho,
       "CEP da empresa não é um número: \"13O25061\" (ENT_END.ENTE_CEP)."},
      // Data the record needs and the database does not have.
      {"UPDATE ENT SET ENT_IDCLASSE = 'CLI' WHERE ENT_ID = 1", kCabecalho,
       "Empresa não encontrada no banco de dados: nenhuma linha da tabela ENT com ENT_IDCLASSE "
       "= 'LIC' tem documento (ENT_DOC) e endereço (ENT_END) com cidade (CID) e estado (UF)."},
      {"UPDATE ENT_END SET ENTE_TIPO = 3 WHERE ENTE_ID = 1", kCabecalho,
       "Endereço principal da empresa não encontrado: nenhuma linha da tabela ENT_END com "
       "ENTE_TIPO = 1 para a entidade de ENT_IDCLASSE = 'LIC' (ENT)."},
      {"UPDATE ENT SET ENT_CNPJCPF = NULL WHERE ENT_ID = 1", kCabecalho,
       "CNPJ da empresa não informado (ENT.ENT_CNPJCPF)."},
      {"UPDATE EMP_GNRE SET GNRE_DT_VENC = NULL WHERE GNRE_ID = 1", k55,
       "Data de vencimento da GNRE não informada (EMP_GNRE.GNRE_DT_VENC, GNRE 870001, GNRE_ID 1)."},
      {"UPDATE EMP_GNRE SET GNRE_MESANO = NULL WHERE GNRE_ID = 1", k55,
       "Mês de referência da GNRE não informado (EMP_GNRE.GNRE_MESANO, GNRE 870001, GNRE_ID 1)."},
  };
  int copia = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ajuste);
    const fb::ParametrosConexao p =
        modelo_->Copiar(pasta_.Arquivo("COPIA" + std::to_string(++copia) + ".FDB"), caso.ajuste);
    BancoDoErp banco([&p] { return p; });
    ArquivoSintegra sintegra;
    Geracao c = Periodo(Dia(1, 1, 2024), Dia(29, 2, 2024));
    c.DataInventario = Dia(31, 1, 2024);
    try {
      MontarCabecalho(banco, c, sintegra.Registro10, sintegra.Registro11);
      caso.construtor(banco, sintegra, c);
      ADD_FAILURE() << "o valor devia ser recusado";
    } catch (const ErroSintegra& e) {
      EXPECT_EQ(e.what(), caso.mensagem);
    }
  }
}

// An address without number is written as the state's guide asks: number zeroed, "s/n" in an
// empty complement.
TEST_F(DadosInvalidos, EnderecoSemNumero) {
  struct Caso {
    const char* ajuste;
    const char* complemento;
  };
  int copia = 0;
  for (const Caso& caso : {Caso{"UPDATE ENT_END SET ENTE_NO = 'S/N' WHERE ENTE_ID = 1", "Sala 3"},
                           Caso{"UPDATE ENT_END SET ENTE_NO = 'sn', ENTE_COMPL = NULL "
                                "WHERE ENTE_ID = 1",
                                "s/n"}}) {
    const fb::ParametrosConexao p =
        modelo_->Copiar(pasta_.Arquivo("SN" + std::to_string(++copia) + ".FDB"), caso.ajuste);
    BancoDoErp banco([&p] { return p; });
    ArquivoSintegra sintegra;
    MontarCabecalho(banco, Periodo(Dia(1, 2, 2024), Dia(29, 2, 2024)), sintegra.Registro10,
                    sintegra.Registro11);
    // Number and complement, one after the other in the line.
    const std::string complemento =
        caso.complemento + std::string(22 - std::strlen(caso.complemento), ' ');
    EXPECT_NE(LinhaRegistro11(sintegra.Registro11).find("00000" + complemento), std::string::npos)
        << caso.ajuste;
  }
}

}  // namespace
}  // namespace sintegra

namespace sintegra {
namespace {

// An invoice of 991 items: from item 991 on, the layout's special items, the item line carries
// no product code.
TEST(ItensEspeciais, Item991SemCodigoNoArquivo) {
  teste::BancoTeste banco("WIN1252");
  banco.Executar(teste::Fixture("loja.sql"));
  std::string itens =
      "INSERT INTO EMP_ENTRADA (NFE_ID, NFE_FKEMITENTE_ID, NFE_DTMOVIMENTO, NFE_MODELONF, "
      "NFE_SERIENF, NFE_NF, NFE_EMISSOR_DOCUMENTO, NFE_VLRNF) VALUES (900, 10, "
      "'2024-03-04 09:00:00', '55', 1, 900, 'T', 991);\n";
  for (int i = 1; i <= 991; ++i) {
    itens +=
        "INSERT INTO EMP_ENTRADAI (NFEI_ID, NFEI_NFE_ID, NFEI_FKPRD_ID, "
        "NFEI_PRD_NUMERO_ORDEM, NFEI_LKNAT_CODIGO, NFEI_PRDQTDEMOV, NFEI_VLRITEMNF) VALUES (" +
        std::to_string(9000 + i) + ", 900, 5, " + std::to_string(i) + ", '1.102', 1, 1);\n";
  }
  banco.Executar(itens);
  BancoDoErp erp([&] { return banco.Parametros(); });

  teste::PastaTemporaria pasta;
  ArquivoSintegra sintegra;
  const std::string arquivo = pasta.Arquivo("Sintegra_01032024_31032024.txt");
  const Geracao c = Periodo(Dia(1, 3, 2024), Dia(31, 3, 2024));
  MontarCabecalho(erp, c, sintegra.Registro10, sintegra.Registro11);
  MontarItensDasNotas(NotasDoPeriodo::Ler(erp, c), RegimeTributario::Normal,
                      NotasDosTotais(NotasDoPeriodo::Ler(erp, c)), sintegra.Registros54);
  GravarArquivo(std::move(sintegra), arquivo);

  std::vector<std::string> itens54;
  for (const auto& linha : teste::LinhasCrLf(teste::LerArquivo(arquivo))) {
    if (linha.rfind("54", 0) == 0) itens54.push_back(linha);
  }
  ASSERT_EQ(itens54.size(), 991u);
  EXPECT_EQ(itens54[989].substr(34, 17), "990" + std::string("5") + std::string(13, ' '));
  EXPECT_EQ(itens54[990].substr(34, 17), "991" + std::string(14, ' '));
}

}  // namespace
}  // namespace sintegra

namespace sintegra {
namespace {

// The returns keep the document numbers as text: the first and last numbers of a day are
// still compared as numbers, so a day that passes from 999 to 1000 begins at 999.
TEST(NumerosDoDia, ComparadosComoNumerosEmboraGuardadosComoTexto) {
  teste::BancoTeste banco("WIN1252");
  banco.Executar(teste::Fixture("loja.sql"));
  banco.Executar(
      "INSERT INTO EMP_PDV VALUES (91, 1, '2024-03-10 10:00:00', 'P', 10.00, 0);\n"
      "INSERT INTO EMP_PDVI (PDVI_ID, PDVI_PDV_ID, PDVI_FKPRD_ID, PDVI_PRD_QTD_MOV, "
      "PDVI_PRD_VLR_TOTAL, PDVI_ICMS_PER_ALQ) VALUES (91, 91, 1, 1, 10.00, 18);\n"
      "INSERT INTO EMP_PDV_RETORNO VALUES (91, 91, '2024-03-10 10:00:02', '65', '101', '999', "
      "NULL, '100');\n"
      "INSERT INTO EMP_PDV VALUES (92, 1, '2024-03-10 11:00:00', 'P', 20.00, 0);\n"
      "INSERT INTO EMP_PDVI (PDVI_ID, PDVI_PDV_ID, PDVI_FKPRD_ID, PDVI_PRD_QTD_MOV, "
      "PDVI_PRD_VLR_TOTAL, PDVI_ICMS_PER_ALQ) VALUES (92, 92, 1, 2, 20.00, 18);\n"
      "INSERT INTO EMP_PDV_RETORNO VALUES (92, 92, '2024-03-10 11:00:02', '65', '101', '1000', "
      "NULL, '100');\n"
      "INSERT INTO EMP_NFS (NFS_ID, NFS_FKCLIENTE_ID, NFS_PED_NUMERO, NFS_PED_DTEMISSAO, "
      "NFS_NF_DTEMISSAO, NFS_NF_MODELO, NFS_NF_SERIE, NFS_NF_TIPO, NFS_NF_STATUS, "
      "NFS_VLR_TOTAL_NF) VALUES (91, 21, 7091, '2024-03-10 09:00:00', '2024-03-10', '65', '2', "
      "'P', 'AUTORIZADA', 5.00);\n"
      "INSERT INTO EMP_NFSI (NFSI_ID, NFSI_NFS_ID, NFSI_FKPRD_ID, NFSI_PRD_NUMERO_ORDEM, "
      "NFSI_PRD_QTD_MOV, NFSI_PRD_VLR_TOTAL, NFSI_ICMS_PER_ALQ) VALUES (91, 91, 1, '1', 1, 5.00, "
      "18);\n"
      "INSERT INTO EMP_NFS_RETORNO VALUES (91, 91, 7091, '2024-03-10 09:00:05', '65', '2', '9', "
      "NULL, NULL, '100', NULL);\n"
      "INSERT INTO EMP_NFS (NFS_ID, NFS_FKCLIENTE_ID, NFS_PED_NUMERO, NFS_PED_DTEMISSAO, "
      "NFS_NF_DTEMISSAO, NFS_NF_MODELO, NFS_NF_SERIE, NFS_NF_TIPO, NFS_NF_STATUS, "
      "NFS_VLR_TOTAL_NF) VALUES (92, 21, 7092, '2024-03-10 09:30:00', '2024-03-10', '65', '2', "
      "'P', 'AUTORIZADA', 5.00);\n"
      "INSERT INTO EMP_NFSI (NFSI_ID, NFSI_NFS_ID, NFSI_FKPRD_ID, NFSI_PRD_NUMERO_ORDEM, "
      "NFSI_PRD_QTD_MOV, NFSI_PRD_VLR_TOTAL, NFSI_ICMS_PER_ALQ) VALUES (92, 92, 1, '1', 1, 5.00, "
      "18);\n"
      "INSERT INTO EMP_NFS_RETORNO VALUES (92, 92, 7092, '2024-03-10 09:30:05', '65', '2', '10', "
      "NULL, NULL, '100', NULL);\n");
  BancoDoErp erp([&] { return banco.Parametros(); });
  ArquivoSintegra sintegra;
  MontarNfcePorDia(erp, Periodo(Dia(10, 3, 2024), Dia(10, 3, 2024)), RegimeTributario::Normal,
                   sintegra.Registros61);
  std::vector<std::tuple<std::string, int, int>> numeros;
  for (const Registro61& r : sintegra.Registros61) {
    numeros.emplace_back(r.Serie, r.NumOrdemInicial, r.NumOrdemFinal);
  }
  std::sort(numeros.begin(), numeros.end());
  EXPECT_EQ(numeros,
            (std::vector<std::tuple<std::string, int, int>>{{"101", 999, 1000}, {"2", 9, 10}}));
}

}  // namespace
}  // namespace sintegra
