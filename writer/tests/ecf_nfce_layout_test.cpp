// Layouts of the fiscal printer records 60M, 60A, 60D, 60I and 60R, the consumer e-invoice
// records 61 and 61R, and the inventory record 74.
#include <gtest/gtest.h>

#include "line_helpers.h"
#include "writer/layouts.h"

namespace sintegra {
namespace {

using teste::Brancos;
using teste::Campos;
using teste::Esq;
using teste::VerificarAjustes;
using teste::Zeros;

// Every dated layout below expects this day as 20240305.
const DataHora kDia = DataHora::DeData(2024, 3, 5);
// The serial each 60 record is expected to show, left-aligned and blank-filled to 20 columns.
const std::string kSerie = Esq("BE0123", 20);

// Base reduction for the layout check and for each adjustment case below.
Registro60M Reducao() {
  Registro60M r;
  r.Emissao = kDia;
  r.NumSerie = " BE0123 ";
  r.NumOrdem = 1;
  r.ModeloDoc = "2D";
  r.CooInicial = 100;
  r.CooFinal = 250;
  r.CRZ = 45;
  r.CRO = 2;
  // 1234.5 is written as 123450, with two implied decimals zero-filled to 16 digits. 1e14 would
  // need 17 digits, and it lengthens the line to 127 instead of being cut.
  r.VendaBruta = 1234.5;
  r.ValorGT = 99999.99;
  return r;
}

// The field widths add up to the 126 columns of a line. An adjustment case with 0, 0 checks only
// the line's length; the other cases check the text between two columns counted from 1.
TEST(Registro60M, PosicoesDoLayout) {
  EXPECT_EQ(LinhaRegistro60M(Reducao()), Campos({{3, "60M"},
                                                 {8, "20240305"},
                                                 {20, kSerie},  // trimmed in the line
                                                 {3, "001"},
                                                 {2, "2D"},
                                                 {6, "000100"},
                                                 {6, "000250"},
                                                 {6, "000045"},
                                                 {3, "002"},
                                                 {16, "0000000000123450"},
                                                 {16, "0000000009999999"},
                                                 {37, Brancos(37)}}));
  // Counters are never cut and the model is copied as it is.
  VerificarAjustes<Registro60M>(Reducao, LinhaRegistro60M,
                                {
                                    {[](Registro60M& r) { r.ModeloDoc = ""; }, 0, 0, "", 124},
                                    {[](Registro60M& r) { r.ModeloDoc = "2D "; }, 0, 0, "", 127},
                                    {[](Registro60M& r) { r.NumOrdem = 1000; }, 0, 0, "", 127},
                                    {[](Registro60M& r) { r.CooFinal = 1000000; }, 0, 0, "", 127},
                                    {[](Registro60M& r) { r.VendaBruta = 1e14; }, 0, 0, "", 127},
                                });
}

// The comma is dropped from the rate, giving 1700.
Registro60A Totalizador() {
  Registro60A r;
  r.Emissao = kDia;
  r.NumSerie = "BE0123";
  r.StAliquota = "17,00";
  r.Valor = 100;
  return r;
}

TEST(Registro60A, PosicoesDoLayout) {
  EXPECT_EQ(LinhaRegistro60A(Totalizador()), Campos({{3, "60A"},
                                                     {8, "20240305"},
                                                     {20, kSerie},
                                                     {4, "1700"},
                                                     {12, "000000010000"},
                                                     {79, Brancos(79)}}));
  // A rate that is not a number, such as F, goes into columns 32 to 35 as text padded with blanks.
  // A Valor of 1e10 needs 13 digits in the 12 of the field.
  VerificarAjustes<Registro60A>(Totalizador, LinhaRegistro60A,
                                {
                                    {[](Registro60A& r) { r.StAliquota = "F"; }, 32, 35, "F   "},
                                    {[](Registro60A& r) { r.StAliquota = ""; }, 32, 35, "    "},
                                    {[](Registro60A& r) { r.Valor = 1e10; }, 0, 0, "", 127},
                                });
}

TEST(Registro60D, PosicoesDoLayout) {
  Registro60D r;
  r.Emissao = kDia;
  r.NumSerie = "BE0123";
  r.Codigo = "P1";
  // Quantities carry three implied decimals: 2 becomes 2000 in 13 columns.
  r.Quantidade = 2;
  r.Valor = 20;
  r.BaseDeCalculo = 20;
  // A point as separator gives the same 1800 as a comma.
  r.StAliquota = "18.00";
  r.ValorIcms = 3.6;
  EXPECT_EQ(LinhaRegistro60D(r), Campos({{3, "60D"},
                                         {8, "20240305"},
                                         {20, kSerie},
                                         {14, Esq("P1", 14)},
                                         {13, "0000000002000"},
                                         {16, "0000000000002000"},
                                         {16, "0000000000002000"},
                                         {4, "1800"},
                                         {13, "0000000000360"},
                                         {19, Brancos(19)}}));
}

Registro60I ItemDeCupom() {
  Registro60I r;
  r.Emissao = kDia;
  r.NumSerie = "BE0123";
  // Blanks around the model are trimmed to 2D, while 60M copies its model untrimmed.
  r.ModeloDoc = " 2D ";
  // The coupon number is a digit string zero-filled to six columns.
  r.Cupom = "123";
  r.Item = 4;
  r.Codigo = "P1";
  r.Quantidade = 1;
  r.Valor = 9.9;
  r.BaseDeCalculo = 9.9;
  // A rate code is kept as text, here T18 padded to four columns.
  r.StAliquota = "T18";
  r.ValorIcms = 1.78;
  return r;
}

TEST(Registro60I, PosicoesDoLayout) {
  EXPECT_EQ(LinhaRegistro60I(ItemDeCupom()), Campos({{3, "60I"},
                                                     {8, "20240305"},
                                                     {20, kSerie},
                                                     {2, "2D"},
                                                     {6, "000123"},
                                                     {3, "004"},
                                                     {14, Esq("P1", 14)},
                                                     {13, "0000000001000"},
                                                     {13, "0000000000990"},
                                                     {12, "000000000990"},
                                                     {4, "T18 "},
                                                     {12, "000000000178"},
                                                     {16, Brancos(16)}}));
  // A seven-digit coupon and a four-digit item are not cut: each lengthens the line by one.
  VerificarAjustes<Registro60I>(ItemDeCupom, LinhaRegistro60I,
                                {
                                    {[](Registro60I& r) { r.Cupom = "1234567"; }, 0, 0, "", 127},
                                    {[](Registro60I& r) { r.Item = 1000; }, 0, 0, "", 127},
                                });
}

Registro60R ResumoMensal() {
  Registro60R r;
  // Month without a leading zero; the layout fills it to 032024.
  r.MesAno = "32024";
  r.Codigo = "P1";
  r.Qtd = 10;
  r.Valor = 100;
  r.BaseDeCalculo = 100;
  r.Aliquota = "18,00";
  return r;
}

TEST(Registro60R, PosicoesDoLayout) {
  EXPECT_EQ(LinhaRegistro60R(ResumoMensal()), Campos({{3, "60R"},
                                                      {6, "032024"},
                                                      {14, Esq("P1", 14)},
                                                      {13, "0000000010000"},
                                                      {16, "0000000000010000"},
                                                      {16, "0000000000010000"},
                                                      {4, "1800"},
                                                      {54, Brancos(54)}}));
  // Unlike the 60M counters, a seven-character month-year is cut to its first six characters,
  // keeping the line at 126.
  VerificarAjustes<Registro60R>(ResumoMensal, LinhaRegistro60R,
                                {
                                    {[](Registro60R& r) { r.MesAno = "0320245"; }, 4, 9, "032024"},
                                });
}

Registro61 Consumidor() {
  Registro61 r;
  r.Emissao = kDia;
  r.Modelo = "65";
  r.Serie = "1";
  // Seven digits for a six-column field: the expected line keeps the rightmost six, unlike the
  // counters of 60M and 60I, which lengthen the line.
  r.NumOrdemInicial = 1234567;
  r.NumOrdemFinal = 42;
  r.Valor = 100;
  r.BaseDeCalculo = 100;
  r.ValorIcms = 17.5;
  // A numeric rate: 17.5 becomes 1750 with two implied decimals, so 100 would need five digits.
  r.Aliquota = 17.5;
  return r;
}

TEST(Registro61, PosicoesDoLayout) {
  // After the type come 28 blank columns, and after the series two more blanks. Two of the value
  // fields are zeros; the date, model, series, numbers, values and rate come from the record.
  EXPECT_EQ(LinhaRegistro61(Consumidor()), Campos({{2, "61"},
                                                   {28, Brancos(28)},
                                                   {8, "20240305"},
                                                   {2, "65"},
                                                   {3, "1  "},
                                                   {2, "  "},
                                                   {6, "234567"},  // the last six digits
                                                   {6, "000042"},
                                                   {13, "0000000010000"},
                                                   {13, "0000000010000"},
                                                   {12, "000000001750"},
                                                   {13, Zeros(13)},
                                                   {13, Zeros(13)},
                                                   {4, "1750"},
                                                   {1, " "}}));
  // An empty model is zero-filled in columns 39 and 40, and a long series is cut to its first
  // three characters. A three-character model, a 100 rate or a 1e10 tax value lengthens the line
  // to 127.
  VerificarAjustes<Registro61>(Consumidor, LinhaRegistro61,
                               {
                                   {[](Registro61& r) { r.Modelo = ""; }, 39, 40, "00"},
                                   {[](Registro61& r) { r.Serie = "12345"; }, 41, 43, "123"},
                                   {[](Registro61& r) { r.Modelo = "655"; }, 0, 0, "", 127},
                                   {[](Registro61& r) { r.Aliquota = 100; }, 0, 0, "", 127},
                                   {[](Registro61& r) { r.ValorIcms = 1e10; }, 0, 0, "", 127},
                               });
}

TEST(Registro61R, PosicoesDoLayout) {
  Registro61R r;
  r.MesAno = "32024";
  r.Codigo = "P1";
  r.Qtd = 3;
  r.Valor = 30;
  r.BaseDeCalculo = 30;
  // An integer rate gives 0700.
  r.Aliquota = 7;
  EXPECT_EQ(LinhaRegistro61R(r), Campos({{3, "61R"},
                                         {6, "032024"},
                                         {14, Esq("P1", 14)},
                                         {13, "0000000003000"},
                                         {16, "0000000000003000"},
                                         {16, "0000000000003000"},
                                         {4, "0700"},
                                         {54, Brancos(54)}}));
}

Registro74 Estoque() {
  Registro74 r;
  r.Data = DataHora::DeData(2023, 12, 31);
  r.Codigo = "123";
  r.Quantidade = 10.5;
  // Quantity at three implied decimals and product value at two both give 10500 in their 13
  // columns, from 10.5 and 105.
  r.ValorProduto = 105;
  // Copied as given into one column: empty shortens the line to 125, and two characters lengthen
  // it to 127.
  r.CodigoPosse = "1";
  return r;
}

TEST(Registro74, PosicoesDoLayout) {
  // Without a holder, the CNPJ columns are zeros and the registration and state columns are
  // blanks.
  EXPECT_EQ(LinhaRegistro74(Estoque()), Campos({{2, "74"},
                                                {8, "20231231"},
                                                {14, Esq("123", 14)},
                                                {13, "0000000010500"},
                                                {13, "0000000010500"},
                                                {1, "1"},
                                                {14, Zeros(14)},
                                                {14, Brancos(14)},
                                                {2, "  "},
                                                {45, Brancos(45)}}));
  // The code is cut to 14 characters in columns 11 to 24. A CNPJ is reduced to digits and
  // zero-filled to 14, so 12.345.678/01 gives four leading zeros. A quantity of 1e10 needs 14
  // digits in 13.
  VerificarAjustes<Registro74>(
      Estoque, LinhaRegistro74,
      {
          {[](Registro74& r) { r.Codigo = std::string(20, 'C'); }, 11, 24, std::string(14, 'C')},
          // The holder's state registration keeps its punctuation; its CNPJ is digits.
          {[](Registro74& r) { r.InscricaoPossuidor = "123.456.789"; }, 66, 79, "123.456.789   "},
          {[](Registro74& r) { r.CNPJPossuidor = "12.345.678/01"; }, 52, 65, "00001234567801"},
          {[](Registro74& r) { r.CNPJPossuidor = "12.345.678/0001-90"; }, 52, 65, "12345678000190"},
          {[](Registro74& r) { r.CodigoPosse = ""; }, 0, 0, "", 125},
          {[](Registro74& r) { r.CodigoPosse = "12"; }, 0, 0, "", 127},
          {[](Registro74& r) { r.Quantidade = 1e10; }, 0, 0, "", 127},
      });
}

}  // namespace
}  // namespace sintegra
