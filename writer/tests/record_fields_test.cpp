// The tables of fields against the lines the writer makes: every layout builds a line of its
// table's length, and a line is told back to its table by its first characters.
#include "writer/record_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "writer/layouts.h"
#include "writer/text.h"

namespace sintegra {
namespace {

// Pairs a layout table with a function that builds the writer's line for it, so one loop can check
// each table's length and type recognition.
struct LinhaDoLeiaute {
  const LeiauteRegistro* leiaute;
  std::function<std::string()> linha;  // of an empty record
};

// Makes one case per table, mostly from default-constructed records. The lambdas run only inside
// the test, so each line is built when its case is checked.
std::vector<LinhaDoLeiaute> LinhasDeRegistrosVazios() {
  const Registro10 r10;
  // Record 90 lines are made from a list of per-type totals. The cases use only the first two
  // lines returned: index 0 for the type-totals table and index 1 for the grand-total table. The
  // lambdas capture the vector by copy, and at() throws if fewer lines come back, which fails the
  // test.
  const auto linhas90 = LinhasRegistro90(r10, {{"50", 1, true}, {"54", 3, true}, {"75", 2, false}});
  return {
      {&kLeiaute10, [] { return LinhaRegistro10({}); }},
      {&kLeiaute11, [] { return LinhaRegistro11({}); }},
      {&kLeiaute50, [] { return LinhaRegistro50({}); }},
      {&kLeiaute51, [] { return LinhaRegistro51({}); }},
      {&kLeiaute53, [] { return LinhaRegistro53({}); }},
      {&kLeiaute54, [] { return LinhaRegistro54({}); }},
      {&kLeiaute55, [] { return LinhaRegistro55({}); }},
      {&kLeiaute56, [] { return LinhaRegistro56({}); }},
      {&kLeiaute60M,
       [] {
         // Record 60M here, and record 74 below, are built with one field filled ("2D" and "1")
         // rather than from a fully empty record.
         Registro60M r;
         r.ModeloDoc = "2D";
         return LinhaRegistro60M(r);
       }},
      {&kLeiaute60A, [] { return LinhaRegistro60A({}); }},
      {&kLeiaute60D, [] { return LinhaRegistro60D({}); }},
      {&kLeiaute60I, [] { return LinhaRegistro60I({}); }},
      {&kLeiaute60R, [] { return LinhaRegistro60R({}); }},
      {&kLeiaute61, [] { return LinhaRegistro61({}); }},
      {&kLeiaute61R, [] { return LinhaRegistro61R({}); }},
      {&kLeiaute70, [] { return LinhaRegistro70({}); }},
      {&kLeiaute71, [] { return LinhaRegistro71({}); }},
      {&kLeiaute74,
       [] {
         Registro74 r;
         r.CodigoPosse = "1";
         return LinhaRegistro74(r);
       }},
      {&kLeiaute75, [] { return LinhaRegistro75({}); }},
      {&kLeiaute76, [] { return LinhaRegistro76({}); }},
      {&kLeiaute77, [] { return LinhaRegistro77({}); }},
      {&kLeiaute85, [] { return LinhaRegistro85({}); }},
      {&kLeiaute86, [] { return LinhaRegistro86({}); }},
      {&kLeiaute88Ean, [] { return LinhaRegistro88Ean({}); }},
      {&kLeiaute88EC, [] { return LinhaRegistro88EC({}); }},
      {&kLeiaute88SF, [] { return LinhaRegistro88SF({}); }},
      {&kLeiaute88SME, [] { return LinhaRegistro88SME({}); }},
      {&kLeiaute88SMS, [] { return LinhaRegistro88SMS({}); }},
      {&kLeiaute88C, [] { return LinhaRegistro88C({}); }},
      {&kLeiaute88D, [] { return LinhaRegistro88D({}); }},
      {&kLeiaute88E, [] { return LinhaRegistro88E({}); }},
      {&kLeiaute88T, [] { return LinhaRegistro88T({}); }},
      {&kLeiaute88SP02, [] { return LinhaRegistro88SP02({}); }},
      {&kLeiaute88SP03, [] { return LinhaRegistro88SP03({}); }},
      {&kLeiaute88STES, [] { return LinhaRegistro88STES({}); }},
      {&kLeiaute88STITNF, [] { return LinhaRegistro88STITNF({}); }},
      {&kLeiaute90, [=] { return linhas90.at(0); }},
      {&kLeiaute90TotalGeral, [=] { return linhas90.at(1); }},
  };
}

// For each case, the line must have the table's length, TipoDaLinha must read back the table's
// type, and LeiauteDoTipo must find a table with that type and the same length.
TEST(TabelasDeCampos, CadaLeiauteFazLinhasDoSeuComprimentoEReconheciveis) {
  std::set<const LeiauteRegistro*> vistos;
  for (const LinhaDoLeiaute& caso : LinhasDeRegistrosVazios()) {
    const LeiauteRegistro& leiaute = *caso.leiaute;
    // Adds the table's type to every failure message from this iteration.
    SCOPED_TRACE(std::string(leiaute.tipo));
    vistos.insert(&leiaute);
    const std::string linha = caso.linha();
    EXPECT_EQ(Comprimento(linha), leiaute.comprimento) << linha;
    EXPECT_EQ(TipoDaLinha(linha), leiaute.tipo);
    // ASSERT ends the test here, so the next line never dereferences a null pointer.
    ASSERT_NE(LeiauteDoTipo(leiaute.tipo), nullptr);
    EXPECT_EQ(LeiauteDoTipo(leiaute.tipo)->tipo, leiaute.tipo);
    // The grand-total line of record 90 also fits the type-totals table: "99" is one entry.
    EXPECT_EQ(LeiauteDoTipo(leiaute.tipo)->comprimento, leiaute.comprimento);
  }
  // Every table of the lookup is one the writer fills.
  EXPECT_EQ(vistos.size(), TodosOsLeiautes().size());
  for (const LeiauteRegistro* leiaute : TodosOsLeiautes())
    EXPECT_TRUE(vistos.count(leiaute)) << leiaute->tipo;
}

// Inicio and Fim give 1-based positions derived from the field widths, compared as "start-end"
// text. "Número" at 22-27 is 27 - 22 + 1 = 6 positions wide.
TEST(TabelasDeCampos, PosicoesDerivadasDasLarguras) {
  // Record 54 as the state's guide numbers it: the number at 22-27, the item at 35-37.
  const auto posicoes = [](const LeiauteRegistro& leiaute, std::string_view nome) {
    for (std::size_t i = 0; i < leiaute.campos.size(); ++i) {
      if (leiaute.campos[i].nome == nome) {
        return std::to_string(leiaute.Inicio(i)) + "-" + std::to_string(leiaute.Fim(i));
      }
    }
    // A name absent from the table yields "?", so the mismatch shows in the comparison.
    return std::string("?");
  };
  EXPECT_EQ(posicoes(kLeiaute54, "Número"), "22-27");
  EXPECT_EQ(posicoes(kLeiaute54, "Número do item"), "35-37");
  // A one-position field has its start equal to its end.
  EXPECT_EQ(posicoes(kLeiaute50, "Situação"), "126-126");
  EXPECT_EQ(posicoes(kLeiaute88STITNF, "Chave da NF-e"), "194-237");
  // The second-to-last field of record 50 has 2 decimals. Index 9 of record 54, its tenth field,
  // is a quantity with 3 decimals.
  EXPECT_EQ(kLeiaute50.campos[kLeiaute50.campos.size() - 2].decimais, 2);
  EXPECT_EQ(kLeiaute54.campos[9].conteudo, Conteudo::Quantidade);
  EXPECT_EQ(kLeiaute54.campos[9].decimais, 3);
}

// An empty result means no table matches: the line is too short, a 126-character line of type "52"
// has no table, and "60" and "88" need a known suffix. "61" alone is a complete type, while "88"
// alone names no table, so LeiauteDoTipo returns null.
TEST(TabelasDeCampos, TipoDeLinhasQueNaoSaoDoArquivo) {
  EXPECT_EQ(TipoDaLinha(""), "");
  EXPECT_EQ(TipoDaLinha("5"), "");
  EXPECT_EQ(TipoDaLinha("52" + std::string(124, ' ')), "");
  EXPECT_EQ(TipoDaLinha("60X"), "");
  EXPECT_EQ(TipoDaLinha("60"), "");
  EXPECT_EQ(TipoDaLinha("88XYZ"), "");
  EXPECT_EQ(TipoDaLinha("61"), "61");
  EXPECT_EQ(LeiauteDoTipo("88"), nullptr);
}

}  // namespace
}  // namespace sintegra
