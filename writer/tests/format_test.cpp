#include "writer/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

namespace sintegra {
namespace {

struct CasoTexto {
  std::string obtido;
  std::string esperado;
};

TEST(Primitivas, CompletarECortar) {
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
  const std::string salvo = anterior ? anterior : "C";
  if (!std::setlocale(LC_ALL, "pt_BR.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8")) {
    std::setlocale(LC_ALL, salvo.c_str());
    GTEST_SKIP() << "sem locale com vírgula decimal nesta máquina";
  }
  EXPECT_EQ(DigitosValor(1234567.891, Padrao::DuasCasas), "123456789");
  EXPECT_EQ(DigitosValor(1.5, Padrao::TresCasas), "1500");
  std::setlocale(LC_ALL, salvo.c_str());
}

TEST(CamposDaLinha, CadaTipoDeCampo) {
  const CasoTexto casos[] = {
      {Linha("").Alfa("ISENTO", 14).Texto(), "ISENTO        "},
      {Linha("").AlfaSemPontuacao("123.456.789-0", 14).Texto(), "1234567890    "},
      {Linha("").DigitosSemPontuacao("123.456.789-01", 14).Texto(), "00012345678901"},
      {Linha("").DigitosSemPontuacao("123456789012345", 14).Texto(), "123456789012345"},
      {Linha("").TextoNumerico("1", 2).Texto(), "01"},
      {Linha("").TextoNumerico("8471.30", 8).Texto(), "08471.30"},
      {Linha("").UltimosDigitos("1234567", 6).Texto(), "234567"},
      {Linha("").UltimosDigitos("42", 6).Texto(), "000042"},
      {Linha("").Inteiro(1234, 3).Texto(), "123"},
      {Linha("").InteiroSemCorte(1234, 3).Texto(), "1234"},
      {Linha("").Valor(1234.5, Padrao::DuasCasas, 13).Texto(), "0000000123450"},
      {Linha("").Valor(-12.3, Padrao::DuasCasas, 13).Texto(), "0000000001230"},
      {Linha("").Valor(1e10, Padrao::DuasCasas, 12).Texto(), "1000000000000"},  // left long
      {Linha("").Valor(1.5, Padrao::TresCasas, 11).Texto(), "00000001500"},
      {Linha("").Data(TDateTime{}).Texto(), "18991230"},
      {Linha("").Data(TDateTime::DeDataHora(2024, 3, 1, 86399)).Texto(), "20240301"},
      {Linha("60M").Brancos(2).Literal("x").Texto(), "60M  x"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(caso.obtido, caso.esperado);
}

}  // namespace
}  // namespace sintegra
