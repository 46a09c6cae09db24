// The builders on the small shop of the fixtures: each rule that decides what a record holds.
#include "extraction/builders/builders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "extraction/tests/test_database.h"
#include "writer/layouts.h"

namespace sintegra {
namespace {

using teste::Dia;

ContextoGeracao Periodo(TDateTime inicio, TDateTime fim) {
  ContextoGeracao c;
  c.DataInicial = inicio;
  c.DataFinal = fim;
  c.Responsavel = "José da Conceição";
  return c;
}

class Construtores : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    banco_ = std::make_unique<teste::BancoTeste>("WIN1252");
    banco_->Executar(teste::Fixture("loja.sql"));
    banco_->Executar(teste::Fixture("itens.sql"));
  }
  static void TearDownTestSuite() { banco_.reset(); }

  // A query module as the program opens it at start-up, after the company's tax regime has
  // been set to `regime`.
  std::unique_ptr<TDm_Sintegra> Modulo(const std::string& regime = "3") {
    banco_->Executar("UPDATE ENT_DOC SET ENTDJ_CRT = '" + regime + "' WHERE ENTD_FKENT_ID = 1");
    auto dm = std::make_unique<TDm_Sintegra>([] { return banco_->Parametros(); });
    dm->DataModuleCreate();
    return dm;
  }

  template <class Lista, class Pred>
  static std::vector<const typename Lista::Registro*> Filtrar(const Lista& lista, Pred pred) {
    std::vector<const typename Lista::Registro*> achados;
    for (const auto& r : lista) {
      if (pred(r)) achados.push_back(&r);
    }
    return achados;
  }

  static std::unique_ptr<teste::BancoTeste> banco_;
  TZurnSintegra sintegra;
};

std::unique_ptr<teste::BancoTeste> Construtores::banco_;

TEST_F(Construtores, CabecalhoDoInformanteEDasOpcoes) {
  auto dm = Modulo();
  ContextoGeracao c = Periodo(Dia(1, 3, 2024), Dia(31, 3, 2024));
  c.FinalidadeArquivo = "5";
  c.Responsavel = "Maria Digitada";
  PreencherRegistro10(*dm, sintegra, c);
  PreencherRegistro11(*dm, sintegra, c);
  const std::string l10 = LinhaRegistro10(sintegra.Registro10);
  EXPECT_EQ(l10.substr(2, 28), "11222333000181244318709118  ");
  EXPECT_EQ(l10.substr(l10.size() - 19), "2024030120240331335");
  EXPECT_EQ(sintegra.Registro11.Responsavel, "Maria Digitada");
  EXPECT_EQ(sintegra.Registro11.Endereco, "Avenida Júlio de Mesquita");
  EXPECT_EQ(sintegra.Registro11.Telefone, "1932345678");
}

TEST_F(Construtores, Registro50InscricaoSituacaoEUmaLinhaPorCfopEAliquota) {
  auto dm = Modulo();
  PreencherRegistro50(*dm, sintegra, Periodo(Dia(1, 1, 2024), Dia(29, 2, 2024)));
  auto numero = [&](const std::string& n) {
    return Filtrar(sintegra.Registros50, [&](const TRegistro50& r) { return r.Numero == n; });
  };
  // Two operation codes and two rates: three rows, each with the whole invoice value.
  const auto compra = numero("123");
  ASSERT_EQ(compra.size(), 3u);
  for (const TRegistro50* r : compra) {
    EXPECT_EQ(r->ValorContabil, 300.0);
    EXPECT_EQ(r->Situacao, "N");
    EXPECT_EQ(r->Inscricao, "111222330112");
  }
  EXPECT_EQ(numero("1003").at(0)->Situacao, "S");  // cancelled wins over its status 100
  EXPECT_EQ(numero("1004").at(0)->Situacao, "2");  // denied
  EXPECT_EQ(numero("1005").at(0)->Situacao, "4");  // voided number of a discarded sale
  EXPECT_EQ(numero("1001").at(0)->Situacao, "N");
  const auto pessoa = Filtrar(sintegra.Registros50,
                              [](const TRegistro50& r) { return r.CPFCNPJ == "12345678909"; });
  ASSERT_FALSE(pessoa.empty());
  EXPECT_EQ(pessoa[0]->Inscricao, "ISENTO");
  EXPECT_TRUE(numero("555").empty());  // consumer e-invoices go to record 61
  EXPECT_TRUE(numero("30001").empty());
}

TEST_F(Construtores, RegimeDoSimplesZeraOIcms) {
  struct Caso {
    std::string regime;
    bool zera50;
    bool zera54;
  };
  for (const Caso& caso :
       {Caso{"1", true, true}, Caso{"2", false, true}, Caso{"3", false, false}}) {
    auto dm = Modulo(caso.regime);
    TZurnSintegra s;
    const ContextoGeracao c = Periodo(Dia(1, 1, 2024), Dia(31, 1, 2024));
    PreencherRegistro50(*dm, s, c);
    PreencherRegistro54(*dm, s, c);
    const auto r50 =
        Filtrar(s.Registros50, [](const TRegistro50& r) { return r.Numero == "1001"; }).at(0);
    EXPECT_EQ(r50->BasedeCalculo, caso.zera50 ? 0.0 : 87.66) << caso.regime;
    EXPECT_EQ(r50->Aliquota, caso.zera50 ? 0.0 : 12.0) << caso.regime;
    EXPECT_EQ(r50->Outras, caso.zera50 ? 87.66 : 0.0) << caso.regime;
    const auto r54 =
        Filtrar(s.Registros54, [](const TRegistro54& r) { return r.Numero == "1001"; }).at(0);
    EXPECT_EQ(r54->BasedeCalculo, caso.zera54 ? 0.0 : 53.70) << caso.regime;
    EXPECT_EQ(r54->ValorIpi, caso.zera54 ? 0.0 : 1.50) << caso.regime;  // the invoice's IPI
    EXPECT_EQ(r54->Aliquota, caso.zera54 ? 0.0 : 12.0) << caso.regime;
  }
  Modulo("3");
}

TEST_F(Construtores, Registros51E53) {
  auto dm = Modulo();
  const ContextoGeracao c = Periodo(Dia(1, 1, 2024), Dia(29, 2, 2024));
  PreencherRegistro51(*dm, sintegra, c);
  PreencherRegistro53(*dm, sintegra, c);
  // Record 51's sales carry no cancellation code: the cancelled invoice is normal there.
  const auto cancelada =
      Filtrar(sintegra.Registros51, [](const TRegistro51& r) { return r.Numero == "1003"; });
  ASSERT_EQ(cancelada.size(), 1u);
  EXPECT_EQ(cancelada[0]->Situacao, "N");
  // Only the invoices with a substitution base give a 53 (one per operation code of the
  // invoice); discarded sales never do.
  ASSERT_EQ(sintegra.Registros53.Count(), 2);
  for (const TRegistro53& r : sintegra.Registros53) {
    EXPECT_EQ(r.Numero, "123");
    EXPECT_EQ(r.BaseST, 140.0);
    EXPECT_EQ(r.CodigoAntecipacao, "");
  }
}

TEST_F(Construtores, ItensNumeradosPorNumeroDeNota) {
  auto dm = Modulo();
  PreencherRegistro54(*dm, sintegra, Periodo(Dia(1, 1, 2024), Dia(10, 1, 2024)));
  std::vector<std::pair<std::string, int>> numeros;
  std::vector<double> quantidades200;
  std::vector<std::pair<int, double>> itens300;
  for (const TRegistro54& r : sintegra.Registros54) {
    if (r.Numero == "200") {
      EXPECT_EQ(r.NumeroItem, static_cast<int>(quantidades200.size()) + 1);
      quantidades200.push_back(r.Quantidade);
    } else if (r.Numero == "300") {
      itens300.emplace_back(r.NumeroItem, r.Quantidade);
    }
  }
  // The stored order numbers sort as text: 1, 10, 11, 12, 2 ... 9.
  EXPECT_EQ(quantidades200, (std::vector<double>{1, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A purchase and a sale sharing a number: one sequence by date, with each item keeping the
  // party and series of its own invoice; the number comes back after 301 and is added again.
  EXPECT_EQ(itens300,
            (std::vector<std::pair<int, double>>{{1, 1}, {2, 7}, {3, 8}, {1, 1}, {2, 7}, {3, 8}}));
  const auto venda = Filtrar(sintegra.Registros54, [](const TRegistro54& r) {
    return r.Numero == "300" && r.Quantidade == 7;
  });
  EXPECT_EQ(venda.at(0)->Serie, "7");
  EXPECT_EQ(venda.at(0)->CPFCNPJ, "45789321000155");

  // With the record 50 builder before it, the items follow the numbers of its list instead of
  // a second reading of the query: the same items, in the same order.
  auto itens = [](const TZurnSintegra& s) {
    std::vector<std::tuple<std::string, int, double>> v;
    for (const TRegistro54& r : s.Registros54)
      v.emplace_back(r.Numero, r.NumeroItem, r.Quantidade);
    return v;
  };
  TZurnSintegra com50;
  const ContextoGeracao c = Periodo(Dia(1, 1, 2024), Dia(10, 1, 2024));
  PreencherRegistro50(*dm, com50, c);
  ASSERT_FALSE(com50.Registros50.Vazia());
  PreencherRegistro54(*dm, com50, c);
  EXPECT_EQ(itens(com50), itens(sintegra));
}

TEST_F(Construtores, ProdutosDoPeriodoUmPorCodigoSalvoComInventario) {
  auto dm = Modulo();
  ContextoGeracao c = Periodo(Dia(1, 1, 2024), Dia(29, 2, 2024));
  PreencherRegistro10(*dm, sintegra, c);
  PreencherRegistro54(*dm, sintegra, c);
  // Product 1 was bought and sold: one record, the first row's.
  EXPECT_EQ(
      Filtrar(sintegra.Registros75, [](const TRegistro75& r) { return r.Codigo == "1"; }).size(),
      1u);
  const TRegistro75& cafe =
      sintegra.Registros75.GetObject(sintegra.Registros75.BuscarPorCodigo("1"));
  EXPECT_EQ(cafe.Descricao, "Café Torrado e Moído 500g");
  EXPECT_EQ(cafe.DataInicial, Dia(1, 1, 2024));  // the period of record 10
  EXPECT_EQ(cafe.DataFinal, Dia(29, 2, 2024));

  TZurnSintegra com_inventario;
  c.GerarInventario = true;
  PreencherRegistro54(*dm, com_inventario, c);
  EXPECT_GT(com_inventario.Registros54.Count(), 0);
  EXPECT_EQ(com_inventario.Registros75.Count(), 0);
}

TEST_F(Construtores, GnreSemCamposOpcionais) {
  auto dm = Modulo();
  PreencherRegistro55(*dm, sintegra, Periodo(Dia(1, 1, 2024), Dia(31, 1, 2024)));
  ASSERT_EQ(sintegra.Registros55.Count(), 2);  // every form, whatever its date
  const TRegistro55& completa = sintegra.Registros55.GetObject(0);
  EXPECT_EQ(completa.MesAno, "012024");
  EXPECT_EQ(completa.Numero, "870001");
  const std::string linha = LinhaRegistro55(sintegra.Registros55.GetObject(1));
  EXPECT_EQ(linha.substr(16, 14), std::string(14, ' '));  // no registration, no ISENTO here
  EXPECT_EQ(linha.substr(30, 8), "18991230");             // no payment date
  EXPECT_EQ(linha.substr(42, 7), "0000000");              // no bank, no branch
  EXPECT_EQ(linha.substr(90, 6), "121899");               // no reference month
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
  TDm_Sintegra dm([&] { return banco.Parametros(); });
  dm.DataModuleCreate();

  teste::PastaTemporaria pasta;
  TZurnSintegra sintegra;
  sintegra.FileName = pasta.Arquivo("Sintegra_01032024_31032024.txt");
  const ContextoGeracao c = Periodo(Dia(1, 3, 2024), Dia(31, 3, 2024));
  PreencherRegistro10(dm, sintegra, c);
  PreencherRegistro11(dm, sintegra, c);
  PreencherRegistro54(dm, sintegra, c);
  sintegra.GeraArquivo();

  std::vector<std::string> itens54;
  for (const auto& linha : teste::LinhasCrLf(teste::LerArquivo(sintegra.FileName))) {
    if (linha.rfind("54", 0) == 0) itens54.push_back(linha);
  }
  ASSERT_EQ(itens54.size(), 991u);
  EXPECT_EQ(itens54[989].substr(34, 17), "990" + std::string("5") + std::string(13, ' '));
  EXPECT_EQ(itens54[990].substr(34, 17), "991" + std::string(14, ' '));
}

}  // namespace
}  // namespace sintegra
