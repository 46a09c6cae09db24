// Layouts of the invoice records 50, 51, 53, 54, 56 and 75, and of the GNRE 55.
#include <gtest/gtest.h>

#include "line_helpers.h"
#include "writer/layouts.h"

namespace sintegra {
namespace {

using teste::Ajuste;
using teste::Brancos;
using teste::Campos;
using teste::Dia;
using teste::Esq;
using teste::VerificarAjustes;
using teste::Zeros;

// Checks that the line builders for records 50, 51, 53, 54, 56, 75 and 55 put each field at its
// layout width and position. Each record has a fixture function that fills it with values chosen
// to exercise the formatting. A PosicoesDoLayout test compares the whole line with one that Campos
// builds from width and text pairs. VerificarAjustes then applies single changes to fresh copies
// of the fixture and checks the affected positions or the line length. An expected length of 127
// instead of 126 shows that a value too wide for its field was written in full rather than cut.
Registro50 Nota50() {
  Registro50 r;
  // The punctuation is stripped and the 11 digits are zero-filled on the left to 14, giving
  // 00012345678901. The state registration below also loses its dots and dash, but it is
  // left-aligned with blanks instead.
  r.CPFCNPJ = "123.456.789-01";
  r.Inscricao = "123.456.789-0";
  // Dia(5) is 5 March 2024, written as 20240305.
  r.DataDocumento = Dia(5);
  r.UF = "SP";
  r.Modelo = "1";
  r.Serie = "1";
  r.Numero = "1234567";
  r.Cfop = "5102 - Venda";
  r.EmissorDocumento = "P";
  // Money fields are whole cents in 13 zero-filled positions: 1234.5 becomes 123450, and 12.50
  // below becomes 1250.
  r.ValorContabil = 1234.5;
  r.BasedeCalculo = 12.50;
  r.Icms = 0.125;
  r.Isentas = 0;
  r.Outras = 1.005;
  // Rates take four positions with two implied decimals, so 7.5 becomes 0750. A rate of 100 would
  // need five positions and lengthens the line.
  r.Aliquota = 7.5;
  r.Situacao = "N";
  return r;
}

// The widths listed add up to 126, the length each line of these records has.
TEST(Registro50, PosicoesDoLayout) {
  EXPECT_EQ(LinhaRegistro50(Nota50()),
            Campos({{2, "50"},
                    {14, "00012345678901"},
                    {14, "1234567890    "},
                    {8, "20240305"},
                    {2, "SP"},
                    {2, "01"},
                    {3, "1  "},
                    {6, "234567"},  // the last six digits
                    {4, "5102"},    // "5102Venda" cut to four
                    {1, "P"},
                    {13, "0000000123450"},
                    {13, "0000000001250"},
                    {13, "0000000000013"},  // 0.125 rounds away from zero
                    {13, Zeros(13)},
                    {13, "0000000000100"},  // 1.005 is held as 1.00499...
                    {4, "0750"},
                    {1, "N"}}));
}

// Each case starts again from Nota50, so changes never add up. Where the expected range is 0 to 0,
// only the line length is checked.
TEST(Registro50, RegrasDosCampos) {
  // Positions are counted from 1: 17-30 is the state registration, 31-38 the date, 41-42 the
  // model, 46-51 the number, 52-55 the CFOP, 56 the issuer, 122-125 the rate and 126 the
  // situation. An unset date writes 18991230 rather than zeros. 1e11 in cents is 1e13, fourteen
  // digits for 13 positions, and a rate of 100 is 10000, five digits for four.
  VerificarAjustes<Registro50>(
      Nota50, LinhaRegistro50,
      {
          {[](Registro50& r) { r.Inscricao = "ISENTO"; }, 17, 30, "ISENTO        "},
          {[](Registro50& r) { r.Modelo = "55"; }, 41, 42, "55"},
          {[](Registro50& r) { r.Numero = "42"; }, 46, 51, "000042"},
          {[](Registro50& r) { r.Cfop = "5.102"; }, 52, 55, "5102"},
          {[](Registro50& r) { r.Aliquota = 18; }, 122, 125, "1800"},
          {[](Registro50& r) { r.Aliquota = 0; }, 122, 125, "0000"},
          {[](Registro50& r) { r.DataDocumento = {}; }, 31, 38, "18991230"},
          {[](Registro50& r) { r.EmissorDocumento = r.Situacao = ""; }, 56, 56, " "},
          {[](Registro50& r) { r.Situacao = ""; }, 126, 126, " "},
          // Zero-filled fields are never cut: a value too long makes the line too long.
          {[](Registro50& r) { r.CPFCNPJ = "123456789012345"; }, 0, 0, "", 127},
          {[](Registro50& r) { r.Modelo = "555"; }, 0, 0, "", 127},
          {[](Registro50& r) { r.ValorContabil = 1e11; }, 0, 0, "", 127},
          {[](Registro50& r) { r.Aliquota = 100; }, 0, 0, "", 127},
      });
}

Registro51 Nota51() {
  Registro51 r;
  r.CPFCNPJ = "12.345.678/0001-90";
  r.Inscricao = "ISENTO";
  r.DataDocumento = Dia(1);
  r.Estado = "RS";
  // The blanks around the series reach this record's line unchanged, while Nota53 uses the same
  // value to show the opposite.
  r.Serie = " 1 ";
  // The number is zero-filled to six: 42 becomes 000042.
  r.Numero = "42";
  r.CFOP = "1.102";
  r.ValorContabil = 100;
  r.ValorIpi = 10;
  // Outras and Isentas get different values, 2 and 3, so that the expected line can tell their
  // order apart.
  r.ValorOutras = 2;
  r.ValorIsentas = 3;
  r.Situacao = "S";
  return r;
}

TEST(Registro51, PosicoesDoLayout) {
  // Record 51 has no model field and ends with 20 blanks before the situation. Its four money
  // fields are in cents, so an IPI of 10 becomes 1000.
  EXPECT_EQ(LinhaRegistro51(Nota51()), Campos({{2, "51"},
                                               {14, "12345678000190"},
                                               {14, "ISENTO        "},
                                               {8, "20240301"},
                                               {2, "RS"},
                                               {3, " 1 "},  // series not trimmed
                                               {6, "000042"},
                                               {4, "1102"},
                                               {13, "0000000010000"},
                                               {13, "0000000001000"},
                                               {13, "0000000000300"},  // exempt before other values
                                               {13, "0000000000200"},
                                               {20, Brancos(20)},
                                               {1, "S"}}));
}

Registro53 Nota53() {
  Registro53 r;
  // A one-digit CPFCNPJ shows the zero filling reaching 13 zeros. Inscricao is never set and gives
  // 14 blanks.
  r.CPFCNPJ = "1";
  r.DataDocumento = Dia(31);
  r.Estado = "PR";
  r.Modelo = "55";
  r.Serie = " 1 ";
  r.Numero = "9";
  r.CFOP = "5.405";
  // 50.5 and 9.09 come out as 5050 and 909 cents.
  r.BaseST = 50.5;
  r.IcmsRetido = 9.09;
  r.Despesas = 1;
  r.Situacao = "N";
  return r;
}

TEST(Registro53, PosicoesDoLayout) {
  // The single blank after the CFOP and the one after the situation are positions the fixture
  // leaves empty, followed by 29 blanks to reach 126.
  EXPECT_EQ(LinhaRegistro53(Nota53()), Campos({{2, "53"},
                                               {14, "00000000000001"},
                                               {14, Brancos(14)},
                                               {8, "20240331"},
                                               {2, "PR"},
                                               {2, "55"},
                                               {3, "1  "},  // series trimmed in this record only
                                               {6, "000009"},
                                               {4, "5405"},
                                               {1, " "},
                                               {13, "0000000005050"},
                                               {13, "0000000000909"},
                                               {13, "0000000000100"},
                                               {1, "N"},
                                               {1, " "},
                                               {29, Brancos(29)}}));
}

Registro54 Item54() {
  Registro54 r;
  r.CPFCNPJ = "12.345.678/0001-90";
  r.Modelo = "55";
  r.Serie = "1";
  // Seven digits go into a six-position number, and record 54 keeps the last six, 234567.
  r.Numero = "1234567";
  r.CFOP = "5.102";
  r.CST = "000";
  // Item 7 is zero-filled to 007.
  r.NumeroItem = 7;
  r.Codigo = "ABC123";
  // The description is set only to check that record 54's line has no place for it.
  r.Descricao = "Não vai para o arquivo";
  // Quantity has three implied decimals in 11 positions, so 1.5 becomes 00000001500. The money
  // fields keep two decimals in 12 positions.
  r.Quantidade = 1.5;
  r.Valor = 10;
  r.ValorDescontoDespesa = 0.5;
  r.BasedeCalculo = 10;
  r.BaseST = 0;
  // 0.01 is one cent, written 000000000001.
  r.ValorIpi = 0.01;
  r.Aliquota = 18;
  return r;
}

TEST(Registro54, PosicoesDoLayout) {
  // Positions 35-37 hold the item number and 38-51 the product code, which the next test relies
  // on.
  EXPECT_EQ(LinhaRegistro54(Item54()), Campos({{2, "54"},
                                               {14, "12345678000190"},
                                               {2, "55"},
                                               {3, "1  "},
                                               {6, "234567"},
                                               {4, "5102"},
                                               {3, "000"},
                                               {3, "007"},
                                               {14, Esq("ABC123", 14)},
                                               {11, "00000001500"},
                                               {12, "000000001000"},
                                               {12, "000000000050"},
                                               {12, "000000001000"},
                                               {12, Zeros(12)},
                                               {12, "000000000001"},
                                               {4, "1800"}}));
}

TEST(Registro54, ItensEspeciaisEOutrasRegras) {
  // Item 1234 is cut to its first three digits, 123, and being above 990 also loses its code. A
  // code of 17 characters is cut to 14. A quantity of 1e8 is 1e11 thousandths, twelve digits for
  // 11 positions. A value of 1e10 is 1e12 cents, thirteen digits for 12. Both of these lengthen
  // the line to 127.
  VerificarAjustes<Registro54>(
      Item54, LinhaRegistro54,
      {
          // Items above 990 carry no product code; 990 itself still does.
          {[](Registro54& r) { r.NumeroItem = 990; }, 35, 51, "990" + Esq("ABC123", 14)},
          {[](Registro54& r) { r.NumeroItem = 991; }, 35, 51, "991" + Brancos(14)},
          {[](Registro54& r) { r.NumeroItem = 1234; }, 35, 51, "123" + Brancos(14)},
          {[](Registro54& r) { r.Codigo = "ABCDEFGHIJKLMNOPQ"; }, 38, 51, "ABCDEFGHIJKLMN"},
          {[](Registro54& r) { r.Quantidade = 1e8; }, 0, 0, "", 127},
          {[](Registro54& r) { r.Valor = 1e10; }, 0, 0, "", 127},
          {[](Registro54& r) { r.Aliquota = 100; }, 0, 0, "", 127},
      });
}

Registro56 Veiculo56() {
  Registro56 r;
  r.Cnpj = "12.345.678/0001-90";
  r.Modelo = "55";
  r.Serie = "1";
  r.Numero = "42";
  r.Cfop = "5.102";
  r.Cst = "000";
  // 991 is above the 990 limit that blanks the code in record 54.
  r.NumeroItem = 991;
  r.Codigo = "VEIC01";
  r.TipoOperacao = "1";
  r.CnpjConcessionaria = "98.765.432/0001-10";
  // Ipi is written as a rate: 5 becomes 0500 in four positions.
  r.Ipi = 5;
  // The hyphen is dropped, leaving the 17 characters the chassis field holds.
  r.Chassi = "9BW-ZZZ377VT004251";
  return r;
}

TEST(Registro56, PosicoesDoLayout) {
  EXPECT_EQ(LinhaRegistro56(Veiculo56()),
            Campos({{2, "56"},
                    {14, "12345678000190"},
                    {2, "55"},
                    {3, "1  "},
                    {6, "000042"},
                    {4, "5102"},
                    {3, "000"},
                    {3, "991"},
                    {14, Esq("VEIC01", 14)},  // the code stays whatever the item number
                    {1, "1"},
                    {14, "98765432000110"},
                    {4, "0500"},
                    {17, "9BWZZZ377VT004251"},
                    {39, Brancos(39)}}));
  // A seven-digit number is not reduced to its last six here. Neither an 18-character chassis nor
  // an IPI of 100 (10000, five digits) is cut. Each case lengthens the line to 127.
  VerificarAjustes<Registro56>(
      Veiculo56, LinhaRegistro56,
      {
          {[](Registro56& r) { r.Numero = "1234567"; }, 0, 0, "", 127},  // not cut here
          {[](Registro56& r) { r.Chassi = "9BWZZZ377VT0042510"; }, 0, 0, "", 127},
          {[](Registro56& r) { r.Ipi = 100; }, 0, 0, "", 127},
      });
}

Registro75 Produto75() {
  Registro75 r;
  r.DataInicial = Dia(1);
  r.DataFinal = Dia(31);
  r.Codigo = "123";
  r.NCM = "8471.30.12";
  // Leading and trailing blanks are removed before the text is left-aligned in 53 positions.
  r.Descricao = "  Parafuso sextavado ";
  r.Unidade = "UN";
  // The rates have different widths: IPI takes five positions (5 becomes 00500), ICMS four (18
  // becomes 1800) and the reduction five (33.33 becomes 03333), each with two implied decimals.
  r.AliquotaIpi = 5;
  r.AliquotaICMS = 18;
  r.Reducao = 33.33;
  r.BaseST = 0;
  return r;
}

TEST(Registro75, PosicoesDoLayout) {
  EXPECT_EQ(LinhaRegistro75(Produto75()),
            Campos({{2, "75"},
                    {8, "20240301"},
                    {8, "20240331"},
                    {14, Esq("123", 14)},
                    {8, "8471.30."},  // punctuation kept, cut to eight
                    {53, Esq("Parafuso sextavado", 53)},
                    {6, "UN    "},
                    {5, "00500"},
                    {4, "1800"},
                    {5, "03333"},
                    {13, Zeros(13)}}));
  // Positions 41-93 are the description: the 60 X's lose their leading blanks and are cut to 53.
  // Positions 3-18 are the two dates, each written 18991230 when unset. An IPI rate of 1000 is
  // 100000, six digits for five positions. An ICMS rate of 100 is five digits for four. A BaseST
  // of 1e11 is fourteen cent digits for 13.
  VerificarAjustes<Registro75>(
      Produto75, LinhaRegistro75,
      {
          {[](Registro75& r) { r.Descricao = "  " + std::string(60, 'X'); }, 41, 93,
           std::string(53, 'X')},
          {[](Registro75& r) { r.DataInicial = r.DataFinal = {}; }, 3, 18, "1899123018991230"},
          {[](Registro75& r) { r.AliquotaIpi = 1000; }, 0, 0, "", 127},
          {[](Registro75& r) { r.AliquotaICMS = 100; }, 0, 0, "", 127},
          {[](Registro75& r) { r.BaseST = 1e11; }, 0, 0, "", 127},
      });
}

Registro55 Guia55() {
  Registro55 r;
  r.CNPJ = "12.345.678/0001-90";
  r.DataPagamento = Dia(10);
  r.UF = "SC";
  r.UFFavorecida = "SP";
  // Bank and agency are integers zero-filled to three and four positions: 1 becomes 001 and 123
  // becomes 0123, while 1000 and 10000 are too wide for them.
  r.Banco = 1;
  r.Agencia = 123;
  r.Numero = "987654";
  r.Valor = 1500.75;
  // A five-character month and year is zero-filled on the left to 032024.
  r.MesAno = "32024";
  r.NumeroConvenio = "Protocolo 41/08";
  return r;
}

TEST(Registro55, PosicoesDoLayout) {
  // The eight positions after the value come from a date the fixture leaves unset, hence 18991230.
  EXPECT_EQ(LinhaRegistro55(Guia55()),
            Campos({{2, "55"},
                    {14, "12345678000190"},
                    {14, Brancos(14)},  // no "ISENTO" put in its place
                    {8, "20240310"},
                    {2, "SC"},
                    {2, "SP"},
                    {3, "001"},
                    {4, "0123"},
                    {20, Esq("987654", 20)},  // left-aligned, not zero-filled
                    {13, "0000000150075"},
                    {8, "18991230"},
                    {6, "032024"},
                    {30, Esq("Protocolo 41/08", 30)}}));
  VerificarAjustes<Registro55>(Guia55, LinhaRegistro55,
                               {
                                   {[](Registro55& r) { r.MesAno = "032024"; }, 91, 96, "032024"},
                                   {[](Registro55& r) { r.MesAno = "0320245"; }, 91, 96, "032024"},
                                   {[](Registro55& r) { r.Banco = 1000; }, 0, 0, "", 127},
                                   {[](Registro55& r) { r.Agencia = 10000; }, 0, 0, "", 127},
                                   {[](Registro55& r) { r.Valor = 1e11; }, 0, 0, "", 127},
                               });
}

}  // namespace
}  // namespace sintegra
