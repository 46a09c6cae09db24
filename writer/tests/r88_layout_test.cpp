// Layouts of the 88 family.
#include <gtest/gtest.h>

#include "line_helpers.h"
#include "writer/layouts.h"

namespace sintegra {
namespace {

using teste::Brancos;
using teste::Campos;
using teste::Dia;
using teste::Esq;
using teste::VerificarAjustes;
using teste::Zeros;

// Checks the line builders of the 88 family: the 126-position records 88EAN, 88EC, 88SF, 88SME,
// 88SMS, 88C, 88D, 88E and 88T, and the state scheme records with lengths of their own (88SP02
// 157, 88SP03 144, 88STES 79, 88STITNF 237). Most tests fill a record in place and compare the
// whole line built by Campos. 88EAN and 88EC use fixture functions and add VerificarAjustes cases.
// For 88EAN, a bar-code version is derived from the code's length unless one is declared. The
// 88SME and 88SMS lines are built from a Registro10 and carry only its CNPJ and a fixed text.
Registro88Ean CodigoDeBarras() {
  Registro88Ean r;
  // The code is an integer zero-filled to 14 positions. A fifteen-digit code lengthens the line to
  // 127.
  r.Codigo = 789;
  // Widths count characters, so é takes one position and the description still fills 53.
  r.Descricao = "Café";
  r.Unidade = "KG";
  // The bar code is left-aligned in 14 positions.
  r.CodigoBarras = "7891234567895";
  return r;
}

TEST(Registro88Ean, PosicoesEVersao) {
  // Positions 6-7 hold the version checked below. With no version declared, lengths 8, 12 and 14
  // give 08, 12 and 14, and any other length, 10 or empty included, gives 13.
  EXPECT_EQ(LinhaRegistro88Ean(CodigoDeBarras()), Campos({{5, "88EAN"},
                                                          {2, "13"},
                                                          {14, "00000000000789"},
                                                          {53, Esq("Café", 53)},
                                                          {6, "KG    "},
                                                          {14, "7891234567895 "},
                                                          {32, Brancos(32)}}));
  // Without a declared version, the length of the bar code tells it.
  VerificarAjustes<Registro88Ean>(
      CodigoDeBarras, LinhaRegistro88Ean,
      {
          {[](Registro88Ean& r) { r.CodigoBarras = "12345678"; }, 6, 7, "08"},
          {[](Registro88Ean& r) { r.CodigoBarras = "123456789012"; }, 6, 7, "12"},
          {[](Registro88Ean& r) { r.CodigoBarras = "12345678901234"; }, 6, 7, "14"},
          {[](Registro88Ean& r) { r.CodigoBarras = "1234567890"; }, 6, 7, "13"},
          {[](Registro88Ean& r) { r.CodigoBarras = ""; }, 6, 7, "13"},
          {[](Registro88Ean& r) {
             // A declared version takes precedence over the length: Ean14 with an eight-character
             // code still writes 14.
             r.VersaoEan = VersaoEan::Ean14;
             r.CodigoBarras = "12345678";
           },
           6, 7, "14"},
          {[](Registro88Ean& r) { r.VersaoEan = VersaoEan::Ean8; }, 6, 7, "08"},
          {[](Registro88Ean& r) { r.VersaoEan = VersaoEan::Ean12; }, 6, 7, "12"},
          {[](Registro88Ean& r) { r.Codigo = 123456789012345; }, 0, 0, "", 127},
      });
}

Registro88EC Contabilista() {
  Registro88EC r;
  // The name fills 39 positions counted in characters.
  r.NomeContabilista = "Maria da Conceição";
  // The CPF keeps only its 11 digits.
  r.CPFContabilista = "123.456.789-01";
  // The CRC and the telephone keep their punctuation and are cut, to 10 characters (SP-123456/)
  // and 11 characters ((11)3333-44).
  r.CRCContabilista = "SP-123456/O";
  r.TelefoneContabilista = "(11)3333-4444";
  r.EmailContabilista = "maria@exemplo.com.br";
  // The flag takes one position. A value of 10 lengthens the line to 127.
  r.AlteraContabilista = 1;
  return r;
}

TEST(Registro88EC, PosicoesDoLayout) {
  EXPECT_EQ(LinhaRegistro88EC(Contabilista()), Campos({{4, "88EC"},
                                                       {39, Esq("Maria da Conceição", 39)},
                                                       {11, "12345678901"},
                                                       {10, "SP-123456/"},
                                                       {11, "(11)3333-44"},
                                                       {50, Esq("maria@exemplo.com.br", 50)},
                                                       {1, "1"}}));
  VerificarAjustes<Registro88EC>(
      Contabilista, LinhaRegistro88EC,
      {
          {[](Registro88EC& r) { r.AlteraContabilista = 10; }, 0, 0, "", 127},
      });
}

TEST(Registro88SF, PosicoesDoLayout) {
  Registro88SF r;
  // The name takes 35 positions. The 11 blanks after the CNPJ and the 50 after the telephone come
  // from fields this test does not set, and the final position writes 0.
  r.NomeEmpresa = "Korvan Sistemas";
  r.CNPJEmpresa = "12.345.678/0001-90";
  // The telephone is left-aligned in 11 positions.
  r.TelefoneEmpresa = "1133334444";
  EXPECT_EQ(LinhaRegistro88SF(r), Campos({{4, "88SF"},
                                          {35, Esq("Korvan Sistemas", 35)},
                                          {14, "12345678000190"},
                                          {11, Brancos(11)},
                                          {11, "1133334444 "},
                                          {50, Brancos(50)},
                                          {1, "0"}}));
}

TEST(Registro88SemMovimento, EntradasESaidas) {
  // Only the CNPJ of the record 10 reaches these lines, as digits only. The rest is a fixed text
  // left-aligned in 34 positions, then 73 blanks.
  Registro10 r10;
  r10.CNPJ = "12.345.678/0001-90";
  EXPECT_EQ(LinhaRegistro88SME(r10), Campos({{5, "88SME"},
                                             {14, "12345678000190"},
                                             {34, Esq("Sem Movimento de Entradas", 34)},
                                             {73, Brancos(73)}}));
  EXPECT_EQ(LinhaRegistro88SMS(r10), Campos({{5, "88SMS"},
                                             {14, "12345678000190"},
                                             {34, Esq("Sem Movimento de Saídas", 34)},
                                             {73, Brancos(73)}}));
}

TEST(Registro88C, PosicoesDoLayout) {
  Registro88C r;
  r.CPFCNPJ = "1";
  r.Modelo = "55";
  r.Serie = "1";
  // Seven digits are cut to the last six, 234567.
  r.Numero = "1234567";
  r.CFOP = "5.403";
  r.NumeroItem = 2;
  r.Codigo = "P1";
  // A quantity of 1 becomes 1000, with three implied decimals in 11 positions.
  r.Quantidade = 1;
  // Five money fields follow, each in cents over 12 positions. Their distinct values fix their
  // order in the line.
  r.BaseST = 100;
  r.ValorIcmsSTRepassar = 1;
  r.ValorIcmsSTComplementar = 2;
  r.BasedeCalculoRetencao = 3;
  r.ValorParcelaImpostoRetido = 4;
  EXPECT_EQ(LinhaRegistro88C(r), Campos({{3, "88C"},
                                         {14, "00000000000001"},
                                         {2, "55"},
                                         {3, "1  "},
                                         {6, "234567"},
                                         {4, "5403"},
                                         {3, "002"},
                                         {14, Esq("P1", 14)},
                                         {11, "00000001000"},
                                         {12, "000000010000"},
                                         {12, "000000000100"},
                                         {12, "000000000200"},
                                         {12, "000000000300"},
                                         {12, "000000000400"},
                                         {6, Brancos(6)}}));
}

TEST(Registro88D, PosicoesDoLayout) {
  Registro88D r;
  r.CPFCNPJ = "1";
  r.Inscricao = "ISENTO";
  r.UF = "SP";
  r.Modelo = "1";
  r.Serie = "1";
  // The number keeps its last six digits.
  r.Numero = "1234567";
  r.EmissorDocumento = "P";
  r.DataDocumento = Dia(1);
  r.DataSaidaEntrada = Dia(2);
  // For the pick-up place, CNPJ, state and registration are set. For the delivery place only the
  // state is set, so its CNPJ writes 14 zeros and its registration 14 blanks.
  r.CNPJLocalSaida = "12.345.678/0001-90";
  r.UFLocalSaida = "SP";
  r.IeLocalSaida = "123.456";
  r.UFLocalEntrega = "RJ";
  EXPECT_EQ(LinhaRegistro88D(r), Campos({{3, "88D"},
                                         {14, "00000000000001"},
                                         {14, "ISENTO        "},
                                         {2, "SP"},
                                         {2, "01"},
                                         {3, "1  "},
                                         {6, "234567"},
                                         {1, "P"},
                                         {8, "20240301"},
                                         {8, "20240302"},
                                         {14, "12345678000190"},
                                         {2, "SP"},
                                         {14, Esq("123456", 14)},
                                         {14, Zeros(14)},
                                         {2, "RJ"},
                                         {14, Brancos(14)},
                                         {5, Brancos(5)}}));
}

TEST(Registro88E, PosicoesDoLayout) {
  Registro88E r;
  r.CPFCNPJ = "1";
  // The registration keeps only its digits, 12, while the SEFAZ code S-9 keeps its hyphen.
  r.Inscricao = "1.2";
  r.CodigoInformate = "P1";
  r.CodigoSefaz = "S-9";
  EXPECT_EQ(LinhaRegistro88E(r), Campos({{3, "88E"},
                                         {14, "00000000000001"},
                                         {14, Esq("12", 14)},
                                         {14, Esq("P1", 14)},
                                         {14, Esq("S-9", 14)},
                                         {67, Brancos(67)}}));
}

TEST(Registro88T, PosicoesDoLayout) {
  Registro88T r;
  r.CPFCNPJ = "1";
  r.DataDocumento = Dia(5);
  r.UF = "SP";
  // A one-digit model is zero-filled to 08.
  r.Modelo = "8";
  r.Serie = "1";
  r.Numero = "42";
  r.EmissorDocumento = "P";
  r.CifFob = "1";
  r.CPFCNPJFrete = "98.765.432/0001-10";
  r.UFFrete = "PR";
  r.IeFrete = "ISENTO";
  r.Modal = 12;  // cut to one digit
  // Only plates 1 and 3 are set. Plate 2 gives seven blanks plus two for its state, and XYZ98765
  // is cut to its first seven characters.
  r.Placa1 = "ABC1D23";
  r.UFPlaca1 = "SP";
  r.Placa3 = "XYZ98765";
  r.UFPlaca3 = "RJ";
  EXPECT_EQ(LinhaRegistro88T(r), Campos({{3, "88T"},      {14, "00000000000001"},
                                         {8, "20240305"}, {2, "SP"},
                                         {2, "08"},       {3, "1  "},
                                         {6, "000042"},   {1, "P"},
                                         {1, "1"},        {14, "98765432000110"},
                                         {2, "PR"},       {14, "ISENTO        "},
                                         {1, "1"},        {7, "ABC1D23"},
                                         {2, "SP"},       {7, Brancos(7)},
                                         {2, "  "},       {7, "XYZ9876"},
                                         {2, "RJ"},       {28, Brancos(28)}}));
}

// The records of the state schemes have lengths of their own.

TEST(Registro88SP02, Tem157Posicoes) {
  Registro88SP02 r;
  r.DataEstoque = Dia(31);
  r.CodProduto = "P1";
  r.Descricao = "Café";
  r.UnidadeMedida = "KG";
  // Quantity keeps three decimals in 13 positions (2.5 becomes 2500), while unit value and total
  // keep two (10 becomes 1000, 25 becomes 2500).
  r.Quantidade = 2.5;
  r.ValorUnitario = 10;
  r.ValorTotal = 25;
  r.CodigoPosse = "1";
  r.Cnpj = "12.345.678/0001-90";
  r.Ie = "ISENTO";
  r.Uf = "MG";
  EXPECT_EQ(LinhaRegistro88SP02(r), Campos({{6, "88SP02"},
                                            {8, "20240331"},
                                            {14, Esq("P1", 14)},
                                            {53, Esq("Café", 53)},
                                            {6, "KG    "},
                                            {13, "0000000002500"},
                                            {13, "0000000001000"},
                                            {13, "0000000002500"},
                                            {1, "1"},
                                            {14, "12345678000190"},
                                            {14, "ISENTO        "},
                                            {2, "MG"}}));
}

TEST(Registro88SP03, Tem144Posicoes) {
  Registro88SP03 r;
  r.Cnpj = "1";
  // The registration loses its dot and is left-aligned with blanks.
  r.Ie = "123.456";
  r.DataRecebimento = Dia(5);
  r.Uf = "MG";
  r.Modelo = "55";
  r.Serie = "1";
  r.Numero = "42";
  r.Cfop = "1102";
  r.Emitente = "T";
  // Three values in 13 positions each are followed by two unset ones written as 13 zeros, then the
  // rate 18 as 1800.
  r.ValorTotal = 100;
  r.BaseCalculo = 100;
  r.ValorIcms = 18;
  r.Aliquota = 18;
  r.Situacao = "N";
  r.BeneficioFiscal = "0";
  // A second rate and the issue date follow the situation and benefit code, and the
  // micro-enterprise flag ends the line at 144.
  r.AliquotaInterna = 18;
  r.DataEmissao = Dia(4);
  r.MicroEmpresa = "N";
  EXPECT_EQ(LinhaRegistro88SP03(r), Campos({{6, "88SP03"},
                                            {14, "00000000000001"},
                                            {14, Esq("123456", 14)},
                                            {8, "20240305"},
                                            {2, "MG"},
                                            {2, "55"},
                                            {3, "1  "},
                                            {6, "000042"},
                                            {4, "1102"},
                                            {1, "T"},
                                            {13, "0000000010000"},
                                            {13, "0000000010000"},
                                            {13, "0000000001800"},
                                            {13, Zeros(13)},
                                            {13, Zeros(13)},
                                            {4, "1800"},
                                            {1, "N"},
                                            {1, "0"},
                                            {4, "1800"},
                                            {8, "20240304"},
                                            {1, "N"}}));
}

TEST(Registro88STES, Tem79Posicoes) {
  Registro88STES r;
  r.CNPJ = "12.345.678/0001-90";
  r.DataInventario = Dia(31);
  // The product code is zero-filled to 14 here (00000000000123), not left-aligned as in the
  // 126-position records.
  r.CodigoProduto = "123";
  r.Quantidade = 2.5;  // two decimals in this record
  // ICMS ST comes before the ICMS of the operation, each in cents over 12 positions.
  r.VlrICMSST = 10;
  r.VlrICMSOP = 18;
  EXPECT_EQ(LinhaRegistro88STES(r), Campos({{6, "88STES"},
                                            {14, "12345678000190"},
                                            {8, "20240331"},
                                            {14, "00000000000123"},
                                            {13, "0000000000250"},
                                            {12, "000000001000"},
                                            {12, "000000001800"}}));
}

TEST(Registro88STITNF, Tem237Posicoes) {
  Registro88STITNF r;
  r.CNPJ = "1";
  r.Modelo = "55";
  r.Serie = "1";
  // The number takes nine positions here: 42 becomes 000000042.
  r.Numero = "42";
  r.CFOP = "1403";
  r.CST = "060";
  r.NumeroItem = 3;
  r.DataEntrada = Dia(5);
  // The product code is zero-filled to 60 positions.
  r.CodigoProduto = "123";
  // A quantity of 2 becomes 200: two implied decimals in 11 positions.
  r.Quantidade = 2;
  r.VlrProduto = 20;
  r.ValorDesconto = 1;
  r.BaseICMSOP = 19;
  r.BaseICMSST = 25;
  // The two rates differ, 12 and 18, so the expected 1800 followed by 1200 pins which rate comes
  // first.
  r.AliquotaICMSST = 12;
  r.AliquotaICMSOP = 18;
  r.VlrIPI = 0;
  // The hyphen is dropped and the eight digits are zero-filled to 44.
  r.ChaveNFE = "3524-0312";
  EXPECT_EQ(LinhaRegistro88STITNF(r), Campos({{8, "88STITNF"},
                                              {14, "00000000000001"},
                                              {2, "55"},
                                              {3, "1  "},
                                              {9, "000000042"},
                                              {4, "1403"},
                                              {3, "060"},
                                              {3, "003"},
                                              {8, "20240305"},
                                              {60, Zeros(57) + "123"},
                                              {11, "00000000200"},
                                              {12, "000000002000"},
                                              {12, "000000000100"},
                                              {12, "000000001900"},
                                              {12, "000000002500"},
                                              {4, "1800"},  // operating rate first
                                              {4, "1200"},
                                              {12, Zeros(12)},
                                              {44, Zeros(36) + "35240312"}}));
}

}  // namespace
}  // namespace sintegra
