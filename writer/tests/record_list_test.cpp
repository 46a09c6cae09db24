/*
 * Tests the record lists the writer fills. Records are moved in as unique_ptr and read back in
 * arrival order through Elemento or range-for. Record 50's list accepts repeated records. The
 * product lists refuse a code already present, returning false and keeping the first record.
 * Ordenar sorts in place, and the code check still holds afterwards.
 */
#include "writer/record_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "line_helpers.h"
#include "writer/sintegra_file.h"

namespace sintegra {
namespace {

using teste::Elemento;

// Only code and quantity are set; the quantity shows which of two records with one code was kept.
std::unique_ptr<Registro74> R74(const std::string& codigo, double quantidade = 0) {
  auto r = std::make_unique<Registro74>();
  r->Codigo = codigo;
  r->Quantidade = quantidade;
  return r;
}

template <class Lista>
std::vector<std::string> Codigos(const Lista& lista) {
  std::vector<std::string> codigos;
  for (const auto& r : lista)
    codigos.push_back(r.Codigo);
  return codigos;
}

TEST(Listas, RegistrosIguaisFicamTodosNaOrdemEmQueChegam) {
  Lista50 lista;
  EXPECT_TRUE(lista.Vazia());
  // Two records with the same empty number both go in, so the count is 3.
  for (const char* numero : {"1", "", ""}) {
    auto r = std::make_unique<Registro50>();
    r->Numero = numero;
    lista.Adicionar(std::move(r));
  }
  EXPECT_EQ(lista.Quantidade(), 3);
  EXPECT_FALSE(lista.Vazia());
  EXPECT_EQ(Elemento(lista, 0).Numero, "1");
}

TEST(Listas, ProdutoFicaComOPrimeiroDoCodigo) {
  Lista74 lista;
  EXPECT_TRUE(lista.Adicionar(R74("123", 1)));
  EXPECT_TRUE(lista.Adicionar(R74("456", 2)));
  EXPECT_FALSE(lista.Adicionar(R74("123", 99)));  // refused: the first stays with its values
  EXPECT_EQ(lista.Quantidade(), 2);
  EXPECT_EQ(Elemento(lista, 0).Quantidade, 1);

  // Codes compare exactly: leading zeros, case and blanks make other products.
  for (const char* outro : {"0123", "123 ", "a1", "A1"})
    EXPECT_TRUE(lista.Adicionar(R74(outro)));
  EXPECT_EQ(lista.Quantidade(), 6);
}

TEST(Listas, CodigoEanComparaOs64Bits) {
  Lista88Ean lista;
  // 5 and 5 + 2^32 share their low 32 bits, so both are kept only if all 64 bits are compared. The
  // third, another 5, is refused, leaving 2.
  for (std::int64_t codigo : {std::int64_t{5}, 5 + (std::int64_t{1} << 32), std::int64_t{5}}) {
    auto r = std::make_unique<Registro88Ean>();
    r->Codigo = codigo;
    lista.Adicionar(std::move(r));
  }
  EXPECT_EQ(lista.Quantidade(), 2);
}

// A sorted product list still keeps one record per code.
TEST(Listas, OrdenacaoNoLugar) {
  Lista75 lista;
  for (const char* codigo : {"9", "10", "100"}) {
    auto r = std::make_unique<Registro75>();
    r->Codigo = codigo;
    lista.Adicionar(std::move(r));
  }
  // Codes compare as strings, so "10" < "100" < "9".
  lista.Ordenar([](const Registro75& a, const Registro75& b) { return a.Codigo < b.Codigo; });
  EXPECT_EQ(Codigos(lista), (std::vector<std::string>{"10", "100", "9"}));
  // After sorting, a repeated "9" is still refused and the count stays 3.
  auto repetido = std::make_unique<Registro75>();
  repetido->Codigo = "9";
  EXPECT_FALSE(lista.Adicionar(std::move(repetido)));
  EXPECT_EQ(lista.Quantidade(), 3);
}

}  // namespace
}  // namespace sintegra
