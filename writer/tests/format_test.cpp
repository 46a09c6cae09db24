/*
 * Checks the formatting primitives, which pad, cut and strip text by character, turn doubles into
 * rounded digit strings regardless of the process locale, and check Linha, which fills the fields
 * of a LeiauteRegistro one at a time. Each table builds its results inside the array initializer
 * and then compares them in a loop. UmCampo wraps a single field in a one-field layout, so the
 * text of the line is exactly that field. The last tests show that a layout used out of order, or
 * with the wrong kind of call for a field, throws std::logic_error instead of writing a line.
 */
#include "writer/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace sintegra {
namespace {

// Holds a result that has already been computed next to the expected text, so a table of them can
// be checked with a single loop.
struct CasoTexto {
  std::string obtido;
  std::string esperado;
};

TEST(Primitivas, CompletarECortar) {
  // Widths count characters rather than bytes: "Ação" gains two spaces to reach six.
  // CompletarEsquerda keeps the leftmost characters when cutting ("12345" becomes "123"),
  // InteiroZeros does the same with the digits of a number, and PrefixarZeros neither cuts nor
  // trims.
  const CasoTexto casos[] = {
      {CompletarDireita("ABC", 5, ' '), "ABC  "},
      {CompletarDireita("ABCDEFG", 5, ' '), "ABCDE"},
      {CompletarDireita("", 3, ' '), "   "},
      {CompletarDireita(" A", 3, '*'), " A*"},             // never trimmed
      {CompletarDireita("Ação", 6, ' '), "Ação  "},        // widths count characters
      {CompletarDireita("Conceição", 7, ' '), "Conceiç"},  // cut between characters
      {CompletarEsquerda("12345", 3, '0'), "123"},         // the leftmost characters stay
      {CompletarEsquerda("7", 3, '0'), "007"},
      {CompletarEsquerda("É", 3, '0'), "00É"},
      {ZerosEsquerda("  12 \t", 4), "0012"},
      {ZerosEsquerda("12345", 3), "123"},
      {InteiroZeros(7, 3), "007"},
      {InteiroZeros(1234, 3), "123"},
      {InteiroZeros(-5, 3), "0-5"},
      {InteiroZeros(0, 2), "00"},
      {InteiroZeros(INT64_MIN, 20), "-9223372036854775808"},
      {PrefixarZeros("", 4), "0000"},
      {PrefixarZeros("12345", 3), "12345"},  // never cut
      {PrefixarZeros(" 12", 4), "0 12"},     // never trimmed
      {PrefixarZeros("ÁB", 4), "00ÁB"},
      {Espacos(3), "   "},
      {Espacos(0), ""},
      {Espacos(-2), ""},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(caso.obtido, caso.esperado);
}

// From the cases, the removed signs are the dot, slash, hyphen, comma, both parentheses and the
// space; semicolons, colons, underscores, asterisks and accented letters stay.
TEST(Primitivas, RemoverPontuacaoTiraSoOsSeteSinais) {
  EXPECT_EQ(RemoverPontuacao("12.345.678/0001-90"), "12345678000190");
  EXPECT_EQ(RemoverPontuacao("(11) 3333-4444"), "1133334444");
  EXPECT_EQ(RemoverPontuacao("S/N"), "SN");
  EXPECT_EQ(RemoverPontuacao("5102 - Venda"), "5102Venda");
  EXPECT_EQ(RemoverPontuacao("a,b;c:d_e*f"), "ab;c:d_e*f");
  EXPECT_EQ(RemoverPontuacao("Ação-Já"), "AçãoJá");
}

struct CasoValor {
  double valor;
  Padrao padrao;
  const char* digitos;
};

TEST(Valores, DigitosArredondadosMeioParaLongeDoZero) {
  const CasoValor casos[] = {
      {0, Padrao::DuasCasas, "000"},
      {0, Padrao::TresCasas, "0000"},
      {0, Padrao::SemCasas, "000"},
      {1234.5, Padrao::DuasCasas, "123450"},
      {-12.3, Padrao::DuasCasas, "1230"},  // the sign is dropped
      {-1234.56, Padrao::DuasCasas, "123456"},
      {0.125, Padrao::DuasCasas, "013"},  // an exact tie goes away from zero
      {-0.125, Padrao::DuasCasas, "013"},
      {0.375, Padrao::DuasCasas, "038"},
      {1.005, Padrao::DuasCasas, "100"},    // held as 1.00499..., below the tie
      {2.675, Padrao::DuasCasas, "267"},    // held as 2.67499...
      {0.0625, Padrao::TresCasas, "0063"},  // exact tie with three decimals
      {1.5, Padrao::TresCasas, "1500"},
      {2.5, Padrao::SemCasas, "003"},
      {3.5, Padrao::SemCasas, "004"},
      {0.4999999999999999, Padrao::SemCasas, "000"},
      {7, Padrao::SemCasas, "007"},
      {1234, Padrao::SemCasas, "1234"},
      {18, Padrao::DuasCasas, "1800"},
      {7.5, Padrao::DuasCasas, "750"},
      {0.001, Padrao::DuasCasas, "000"},
      {0.005, Padrao::DuasCasas, "001"},  // 0.005000000000000000104... is above the tie
      {1e-300, Padrao::DuasCasas, "000"},
      {10000000000.0, Padrao::DuasCasas, "1000000000000"},
      {9007199254740993.0, Padrao::DuasCasas, "900719925474099200"},  // 2^53 + 1 rounds to 2^53
      {1e20, Padrao::DuasCasas, "10000000000000000000000"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(DigitosValor(caso.valor, caso.padrao), caso.digitos) << caso.valor;
  }
}

TEST(Valores, NaoDependemDoLocaleDoProcesso) {
  // A locale with comma decimals and dot thousands must not change a single digit.
  const char* anterior = std::setlocale(LC_ALL, nullptr);
  // The string from setlocale may be overwritten by later setlocale calls, so it is copied before
  // the locale is changed.
  const std::string salvo = anterior ? anterior : "C";
  // Either locale uses a comma as its decimal point; if neither is installed, the original locale
  // is restored before skipping.
  if (!std::setlocale(LC_ALL, "pt_BR.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8")) {
    std::setlocale(LC_ALL, salvo.c_str());
    GTEST_SKIP() << "sem locale com vírgula decimal nesta máquina";
  }
  // Two decimals of 1234567.891 round to 123456789, with no thousands separator or comma coming
  // from the locale.
  EXPECT_EQ(DigitosValor(1234567.891, Padrao::DuasCasas), "123456789");
  EXPECT_EQ(DigitosValor(1.5, Padrao::TresCasas), "1500");
  // The original locale is restored so that later tests in the process are not affected.
  std::setlocale(LC_ALL, salvo.c_str());
}

// A line of one field, filled by `preencher`.
template <class Preencher>
std::string UmCampo(CampoLeiaute campo, Preencher preencher) {
  const CampoLeiaute campos[] = {campo};
  // An empty type and a total length equal to the field's width make the field the whole line.
  const LeiauteRegistro leiaute{"", campos, campo.largura};
  Linha linha(leiaute);
  preencher(linha);
  // Texto is called on an rvalue, so it can hand over the line's buffer.
  return std::move(linha).Texto();
}

// A few cases that are easy to miss: DigitosSemPontuacao does not cut 15 digits to fit 14
// positions; CodigoNumerico pads "51" on the right with spaces even in an N field, and writes " -
// " as zeros; Valor of 1e10 overflows 12 positions to 13; DataHora{} is written as 18991230.
TEST(CamposDaLinha, CadaTipoDeCampo) {
  using campo::N;
  using campo::X;
  const CasoTexto casos[] = {
      {UmCampo(X("x", 14), [](Linha& l) { l.Alfa("ISENTO"); }), "ISENTO        "},
      {UmCampo(X("x", 14), [](Linha& l) { l.AlfaSemPontuacao("123.456.789-0"); }),
       "1234567890    "},
      {UmCampo(N("n", 14), [](Linha& l) { l.DigitosSemPontuacao("123.456.789-01"); }),
       "00012345678901"},
      {UmCampo(N("n", 14), [](Linha& l) { l.DigitosSemPontuacao("123456789012345"); }),
       "123456789012345"},
      {UmCampo(N("n", 2), [](Linha& l) { l.TextoNumerico("1"); }), "01"},
      {UmCampo(X("x", 8), [](Linha& l) { l.TextoNumerico("8471.30"); }), "08471.30"},
      {UmCampo(N("n", 6), [](Linha& l) { l.UltimosDigitos("1234567"); }), "234567"},
      {UmCampo(N("n", 6), [](Linha& l) { l.UltimosDigitos("42"); }), "000042"},
      {UmCampo(N("n", 6), [](Linha& l) { l.AlinhadoDireita("32024"); }), "032024"},
      {UmCampo(N("n", 10), [](Linha& l) { l.DigitosCortados("(011) 93333-4444"); }), "0119333344"},
      {UmCampo(N("n", 4), [](Linha& l) { l.CodigoNumerico("5.102 - Venda"); }), "5102"},
      {UmCampo(N("n", 4), [](Linha& l) { l.CodigoNumerico("51"); }), "51  "},
      {UmCampo(N("n", 4), [](Linha& l) { l.CodigoNumerico(" - "); }), "0000"},
      {UmCampo(X("x", 4), [](Linha& l) { l.CodigoNumerico(""); }), "    "},
      {UmCampo(N("n", 3), [](Linha& l) { l.Inteiro(1234); }), "123"},
      {UmCampo(N("n", 3), [](Linha& l) { l.InteiroSemCorte(1234); }), "1234"},
      {UmCampo(campo::Valor("v", 13), [](Linha& l) { l.Valor(1234.5); }), "0000000123450"},
      {UmCampo(campo::Valor("v", 12), [](Linha& l) { l.Valor(1e10); }), "1000000000000"},
      {UmCampo(campo::Quantidade(11), [](Linha& l) { l.Valor(1.5); }), "00000001500"},
      {UmCampo(campo::Valor("v", 13), [](Linha& l) { l.Valor(-0.004); }), "0000000000000"},
      {UmCampo(campo::Data("d"), [](Linha& l) { l.Data(DataHora{}); }), "18991230"},
      {UmCampo(campo::Data("d"), [](Linha& l) { l.Data(DataHora::DeDataHora(2024, 3, 1, 86399)); }),
       "20240301"},
      {UmCampo(X("x", 1), [](Linha& l) { l.Literal("x"); }), "x"},
      {UmCampo(campo::Brancos(3), [](Linha& l) { l.Brancos(); }), "   "},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(caso.obtido, caso.esperado);
}

TEST(CamposDaLinha, ControlesViramEspacosNoTextoSemMudarALargura) {
  const auto alfa = [](const char* texto) {
    return UmCampo(campo::X("x", 8), [&](Linha& l) { l.Alfa(texto); });
  };
  EXPECT_EQ(alfa("Ana\r\nSil"), "Ana  Sil");
  EXPECT_EQ(alfa("A\tB\x1b\x7f"), "A B     ");
  // The two bytes of U+0085 are a single character and become a single space, so the width stays
  // at eight.
  EXPECT_EQ(alfa("C1\xc2\x85!"), "C1 !    ");  // U+0085 is one position, one space
  EXPECT_EQ(UmCampo(campo::X("x", 8), [](Linha& l) { l.Alfa(std::string_view("a\0b", 3)); }),
            "a b     ");
  // Literal replaces control characters as Alfa does.
  EXPECT_EQ(UmCampo(campo::X("x", 4), [](Linha& l) { l.Literal("2\nD\n"); }), "2 D ");
}

// Mistakes of a layout itself, which no data can cause.
TEST(CamposDaLinha, LeiauteErradoEhErroDeProgramacao) {
  // The type (2 positions) plus the numeric field (3) plus the text field (3) add up to the 8
  // positions of the layout.
  const CampoLeiaute dois[] = {campo::Tipo(), campo::N("Número", 3), campo::X("Nome", 3)};
  const LeiauteRegistro leiaute{"99", dois, 8};
  // The logic_error cases are: text in an N field, Brancos on a field that is not blank, Texto
  // before every field is filled, and one field too many. Only the complete, in-order call chain
  // on the last line produces a line.
  EXPECT_THROW(Linha(leiaute).Alfa("abc"), std::logic_error);  // text in a numeric field
  EXPECT_THROW(Linha(leiaute).Brancos(), std::logic_error);
  EXPECT_THROW((void)Linha(leiaute).Inteiro(1).Texto(), std::logic_error);  // one field short
  EXPECT_THROW(Linha(leiaute).Inteiro(1).Alfa("a").Alfa("b"), std::logic_error);
  EXPECT_EQ(Linha(leiaute).Inteiro(1).Alfa("a").Texto(), "99001a  ");
}

}  // namespace
}  // namespace sintegra
