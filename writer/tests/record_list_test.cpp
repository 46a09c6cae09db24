#include "writer/record_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "writer/zurn_sintegra.h"

namespace sintegra {
namespace {

std::unique_ptr<TRegistro74> R74(const std::string& codigo, double quantidade = 0) {
  auto r = std::make_unique<TRegistro74>();
  r->Codigo = codigo;
  r->Quantidade = quantidade;
  return r;
}

TEST(Listas, AddGetSetComIndiceVerificado) {
  TRegistros50 lista;
  auto r = std::make_unique<TRegistro50>();
  r->Numero = "1";
  EXPECT_EQ(lista.Add(std::move(r)), 0);
  EXPECT_EQ(lista.Add(std::make_unique<TRegistro50>()), 1);  // identical records are all kept
  EXPECT_EQ(lista.Add(std::make_unique<TRegistro50>()), 2);
  EXPECT_EQ(lista.Count(), 3);
  EXPECT_EQ(lista.GetObject(0).Numero, "1");

  auto novo = std::make_unique<TRegistro50>();
  novo->Numero = "9";
  lista.SetObject(2, std::move(novo));
  EXPECT_EQ(lista.Objects(2).Numero, "9");

  for (int fora : {-1, 3}) {
    try {
      lista.GetObject(fora);
      FAIL() << fora;
    } catch (const ErroSintegra& e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(fora) + ")");
    }
  }
  EXPECT_THROW(lista.SetObject(3, std::make_unique<TRegistro50>()), ErroSintegra);
  lista.Clear();
  EXPECT_EQ(lista.Count(), 0);
}

TEST(Listas, ProdutoFicaComOPrimeiroDoCodigo) {
  TRegistros74 lista;
  EXPECT_EQ(lista.Add(R74("123", 1)), 0);
  EXPECT_EQ(lista.Add(R74("456", 2)), 1);
  EXPECT_EQ(lista.Add(R74("123", 99)), 0);  // refused: the first stays with its values
  EXPECT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista.GetObject(0).Quantidade, 1);
  EXPECT_EQ(lista.BuscarPorCodigo("456"), 1);
  EXPECT_EQ(lista.BuscarPorCodigo("789"), -1);

  // Codes compare exactly: leading zeros, case and blanks make other products.
  for (const char* outro : {"0123", "123 ", "a1", "A1"})
    lista.Add(R74(outro));
  EXPECT_EQ(lista.Count(), 6);

  // After a replacement the index follows the list.
  lista.SetObject(0, R74("999"));
  EXPECT_EQ(lista.BuscarPorCodigo("123"), -1);
  EXPECT_EQ(lista.Add(R74("999")), 0);
  EXPECT_EQ(lista.Add(R74("123")), 6);
}

TEST(Listas, CodigoEanComparaOs64Bits) {
  TRegistros88Ean lista;
  auto a = std::make_unique<TRegistro88Ean>();
  a->Codigo = 5;
  auto b = std::make_unique<TRegistro88Ean>();
  b->Codigo = 5 + (std::int64_t{1} << 32);
  auto c = std::make_unique<TRegistro88Ean>();
  c->Codigo = 5;
  lista.Add(std::move(a));
  lista.Add(std::move(b));
  EXPECT_EQ(lista.Add(std::move(c)), 0);
  EXPECT_EQ(lista.Count(), 2);
}

TEST(Listas, OrdenacaoNoLugar) {
  TRegistros75 lista;
  for (const char* codigo : {"9", "10", "100"}) {
    auto r = std::make_unique<TRegistro75>();
    r->Codigo = codigo;
    lista.Add(std::move(r));
  }
  lista.Sort([](const TRegistro75& a, const TRegistro75& b) { return a.Codigo < b.Codigo; });
  EXPECT_EQ(lista.GetObject(0).Codigo, "10");
  EXPECT_EQ(lista.GetObject(2).Codigo, "9");
  EXPECT_EQ(lista.BuscarPorCodigo("9"), 2);
}

TEST(Componente, EstadoInicialELimpeza) {
  TZurnSintegra sintegra;
  EXPECT_EQ(sintegra.VersaoValidador, TVersaoValidador::vv524);
  EXPECT_EQ(TZurnSintegra::Versao, "0.9.0a");
  EXPECT_TRUE(sintegra.FileName.empty());
  EXPECT_FALSE(sintegra.Informa88SME || sintegra.Informa88SMS || sintegra.Informa88EAN ||
               sintegra.Informa88C || sintegra.InformaSapiMG);

  sintegra.Registro10.CNPJ = "12345678000190";
  sintegra.Registros50.Add(std::make_unique<TRegistro50>());
  sintegra.Registros74.Add(R74("1"));
  auto m = std::make_unique<TRegistro60M>();
  m->Regs60A.Add(std::make_unique<TRegistro60A>());
  sintegra.Registros60M.Add(std::move(m));
  sintegra.LimparRegistros();
  EXPECT_EQ(
      sintegra.Registros50.Count() + sintegra.Registros74.Count() + sintegra.Registros60M.Count(),
      0);
  EXPECT_EQ(sintegra.Registro10.CNPJ, "12345678000190");
  EXPECT_EQ(sintegra.Registros74.Add(R74("1")), 0);  // the index was emptied too
}

}  // namespace
}  // namespace sintegra
