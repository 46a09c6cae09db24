// Layouts of the transport (70, 71), communication service (76, 77) and export (85, 86)
// records.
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

// Checks the line builders for the transport records 70 and 71, the communication service records
// 76 and 77 and the export records 85 and 86. A fixture or the test itself fills a record, Campos
// builds the expected 126-position line field by field, and VerificarAjustes applies single
// changes to fresh fixtures. The cases show which fields are cut to their width and which lengthen
// the line to 127 instead. They also show how unset dates are written, which differs between
// fields of record 85.
Registro70 Conhecimento70() {
  Registro70 r;
  r.CPFCNPJ = "12.345.678/0001-90";
  // The registration loses its dots and is left-aligned with blanks.
  r.Inscricao = "123.456.789";
  r.DataDocumento = Dia(5);
  r.UF = "SP";
  // A one-digit model is zero-filled to 08.
  r.Modelo = "8";
  // The series takes one position and the subseries two, so UNICA becomes U and 123 becomes 12.
  r.Serie = "UNICA";
  r.SubSerie = "123";
  // The number keeps its last six digits, 234567.
  r.Numero = "1234567";
  r.Cfop = "5.353";
  // The value takes 13 positions, but base and ICMS take 14, so 500 is written 50000 with one more
  // leading zero in the latter.
  r.ValorContabil = 500;
  r.BasedeCalculo = 500;
  r.Icms = 60;
  r.Situacao = "N";
  return r;
}

TEST(Registro70, PosicoesDoLayout) {
  EXPECT_EQ(LinhaRegistro70(Conhecimento70()), Campos({{2, "70"},
                                                       {14, "12345678000190"},
                                                       {14, Esq("123456789", 14)},
                                                       {8, "20240305"},
                                                       {2, "SP"},
                                                       {2, "08"},
                                                       {1, "U"},
                                                       {2, "12"},
                                                       {6, "234567"},
                                                       {4, "5353"},
                                                       {13, "0000000050000"},
                                                       {14, "00000000050000"},
                                                       {14, "00000000006000"},
                                                       {14, Zeros(14)},
                                                       {14, Zeros(14)},
                                                       {1, "0"},  // empty freight code
                                                       {1, "N"}}));
  // Positions 46-51 are the zero-filled number. Position 125 is the freight code: a one-character
  // value lands there, while two characters lengthen the line.
  VerificarAjustes<Registro70>(Conhecimento70, LinhaRegistro70,
                               {
                                   {[](Registro70& r) { r.Numero = "12"; }, 46, 51, "000012"},
                                   {[](Registro70& r) { r.CifFobOutros = "2"; }, 125, 125, "2"},
                                   {[](Registro70& r) { r.CifFobOutros = "12"; }, 0, 0, "", 127},
                               });
}

Registro71 Carga71() {
  Registro71 r;
  // The CPFCNPJ is zero-filled to 14. The carrier's registration is never set and gives 14 blanks.
  r.CPFCNPJ = "1";
  r.DataDocumento = Dia(6);
  r.Modelo = "8";
  // The series takes one position, and the subseries, never set, gives two blanks.
  r.Serie = "1";
  r.Numero = "55";
  r.UF = "PR";
  r.CPFCNPJNF = "98.765.432/0001-10";
  r.InscricaoNF = "ISENTO";
  r.DataNF = Dia(4);
  r.ModeloNF = "55";
  // The note series takes three positions, so 1234 is cut to 123.
  r.SerieNF = "1234";
  r.NumeroNF = "42";
  // UFNF is written right after the document number, before the note's CNPJ.
  r.UFNF = "SP";
  // The note value takes 14 positions in cents: 1000 becomes 100000.
  r.ValorNF = 1000;
  return r;
}

TEST(Registro71, PosicoesDoLayout) {
  EXPECT_EQ(LinhaRegistro71(Carga71()), Campos({{2, "71"},
                                                {14, "00000000000001"},
                                                {14, Brancos(14)},
                                                {8, "20240306"},
                                                {2, "PR"},
                                                {2, "08"},
                                                {1, "1"},
                                                {2, "  "},
                                                {6, "000055"},
                                                {2, "SP"},
                                                {14, "98765432000110"},
                                                {14, "ISENTO        "},
                                                {8, "20240304"},
                                                {2, "55"},
                                                {3, "123"},
                                                {6, "000042"},
                                                {14, "00000000100000"},
                                                {12, Brancos(12)}}));
  // Although the note series is cut, a seven-digit note number is not, and the line grows to 127.
  VerificarAjustes<Registro71>(Carga71, LinhaRegistro71,
                               {
                                   {[](Registro71& r) { r.NumeroNF = "1234567"; }, 0, 0, "", 127},
                               });
}

Registro76 Servico76() {
  Registro76 r;
  r.CPFCNPJ = "12.345.678/0001-90";
  r.Inscricao = "ISENTO";
  // Model and number are integers here: the model takes two positions and the number is
  // zero-filled to ten, so 123 becomes 0000000123.
  r.Modelo = 22;
  // The series is padded to two positions. SubSerie is never set and gives two blanks.
  r.Serie = "U";
  r.Numero = 123;
  r.Cfop = "5.303";
  // The revenue type is written as one digit: Propria 1, Terceiros 2, Ressarcimento 3, as the
  // cases below check at position 51.
  r.TipoReceita = TipoReceita::Terceiros;
  r.DataDocumento = Dia(5);
  r.Uf = "SP";
  r.ValorTotal = 100;
  r.BasedeCalculo = 100;
  // ICMS takes 12 positions in cents, while the rate is a whole number in two positions: 25 is
  // written 25, not 2500.
  r.Icms = 25;
  r.Aliquota = 25;
  r.Situacao = "N";
  return r;
}

TEST(Registro76, PosicoesDoLayout) {
  EXPECT_EQ(LinhaRegistro76(Servico76()), Campos({{2, "76"},
                                                  {14, "12345678000190"},
                                                  {14, "ISENTO        "},
                                                  {2, "22"},
                                                  {2, "U "},
                                                  {2, "  "},
                                                  {10, "0000000123"},
                                                  {4, "5303"},
                                                  {1, "2"},
                                                  {8, "20240305"},
                                                  {2, "SP"},
                                                  {13, "0000000010000"},
                                                  {13, "0000000010000"},
                                                  {12, "000000002500"},
                                                  {12, Zeros(12)},
                                                  {12, Zeros(12)},
                                                  {2, "25"},
                                                  {1, "N"}}));
  // Positions 31-32 are the model and 124-125 the rate. A model of 123 is cut to its first two
  // digits rather than lengthening the line, and a rate of 7 is zero-filled to 07.
  VerificarAjustes<Registro76>(
      Servico76, LinhaRegistro76,
      {
          {[](Registro76& r) { r.TipoReceita = TipoReceita::Propria; }, 51, 51, "1"},
          {[](Registro76& r) { r.TipoReceita = TipoReceita::Ressarcimento; }, 51, 51, "3"},
          {[](Registro76& r) { r.Modelo = 123; }, 31, 32, "12"},  // integers are cut
          {[](Registro76& r) { r.Aliquota = 7; }, 124, 125, "07"},
      });
}

TEST(Registro77, PosicoesDoLayout) {
  Registro77 r;
  r.CPFCNPJ = "1";
  r.Modelo = 22;
  r.Serie = "U";
  r.SubSerie = "A";
  // The number is zero-filled to ten positions.
  r.Numero = 123;
  r.Cfop = "5303";
  // The item number takes three positions, 001. The one-position 1 before it comes from a field
  // this test does not set.
  r.NumeroItem = 1;
  // The code is cut to 11 positions, dropping the final X.
  r.Codigo = "SERV0000001X";
  // Quantity has three implied decimals in 13 positions (1 becomes 1000). The money fields have
  // two decimals in 12 positions (50 becomes 5000).
  r.Quantidade = 1;
  r.ValorServico = 50;
  r.ValorDesconto = 5;
  r.BaseDeCalculo = 45;
  r.Aliquota = 25;
  // The CNPJ loses its punctuation to fill 14 positions, and the terminal number is then
  // zero-filled to ten.
  r.CNPJMF = "12.345.678/0001-90";
  r.NumeroTerminal = 7;
  EXPECT_EQ(LinhaRegistro77(r), Campos({{2, "77"},
                                        {14, "00000000000001"},
                                        {2, "22"},
                                        {2, "U "},
                                        {2, "A "},
                                        {10, "0000000123"},
                                        {4, "5303"},
                                        {1, "1"},
                                        {3, "001"},
                                        {11, "SERV0000001"},
                                        {13, "0000000001000"},
                                        {12, "000000005000"},
                                        {12, "000000000500"},
                                        {12, "000000004500"},
                                        {2, "25"},
                                        {14, "12345678000190"},
                                        {10, "0000000007"}}));
}

Registro85 Exportacao85() {
  Registro85 r;
  // The declaration keeps only its 11 digits.
  r.Declaracao = "1234567890-1";
  r.DataDeclaracao = Dia(1);
  r.NaturezaExportacao = "1";
  r.RegistroExportacao = "240012345001";
  // The bill number is left-aligned in 16 positions.
  r.Conhecimento = "CE123";
  r.DataConhecimento = Dia(3);
  // The bill type is zero-filled to two positions, 01.
  r.TipoConhecimento = "1";
  // The country code loses its dot and becomes 1058.
  r.Pais = "1.058";
  r.NumeroNotaFiscal = "42";
  r.DataNotaFiscal = Dia(2);
  r.Modelo = "1";
  // The series takes three positions, so 1234 is cut to 123.
  r.Serie = "1234";
  return r;
}

TEST(Registro85, PosicoesDoLayout) {
  // Two eight-position dates the fixture leaves unset are written as 00000000: the registration
  // date and the one after the country. The next unset date is written as 18991230.
  EXPECT_EQ(LinhaRegistro85(Exportacao85()), Campos({{2, "85"},
                                                     {11, "12345678901"},
                                                     {8, "20240301"},
                                                     {1, "1"},
                                                     {12, "240012345001"},
                                                     {8, "00000000"},  // registration not set
                                                     {16, Esq("CE123", 16)},
                                                     {8, "20240303"},
                                                     {2, "01"},
                                                     {4, "1058"},
                                                     {8, "00000000"},
                                                     {8, "18991230"},  // no zero rule here
                                                     {6, "000042"},
                                                     {8, "20240302"},
                                                     {2, "01"},
                                                     {3, "123"},
                                                     {19, Brancos(19)}}));
  // Positions 35-42 are the registration date and 59-66 the bill date. A set date is written as
  // year, month and day, while an unset one, or one whose Valor is -1, is written as zeros.
  VerificarAjustes<Registro85>(
      Exportacao85, LinhaRegistro85,
      {
          {[](Registro85& r) { r.DataRegistro = Dia(4); }, 35, 42, "20240304"},
          {[](Registro85& r) { r.DataRegistro.Valor = -1; }, 35, 42, "00000000"},
          {[](Registro85& r) { r.DataConhecimento = {}; }, 59, 66, "00000000"},
      });
}

TEST(Registro86, PosicoesDoLayout) {
  Registro86 r;
  r.RegistroExportacao = "240012345001";
  r.DataRegistro = Dia(10);
  r.CPFCNPJ = "12.345.678/0001-90";
  // The registration loses its dot and is left-aligned with blanks.
  r.Inscricao = "123.456";
  r.UF = "SP";
  r.NumeroNotaFiscal = "42";
  r.DataDocumento = Dia(9);
  r.Modelo = "1";
  r.Serie = "1";
  r.Codigo = "P1";
  // Quantity has three implied decimals in 11 positions (2.5 becomes 2500). Unit value and total
  // have two decimals in 12 positions (10 becomes 1000, 25 becomes 2500).
  r.Quantidade = 2.5;
  r.ValorUnitario = 10;
  r.ValorTotalProduto = 25;
  r.Relacionamento = "0";
  // The relationship code is the last field, followed by five blanks.
  EXPECT_EQ(LinhaRegistro86(r), Campos({{2, "86"},
                                        {12, "240012345001"},
                                        {8, "20240310"},
                                        {14, "12345678000190"},
                                        {14, Esq("123456", 14)},
                                        {2, "SP"},
                                        {6, "000042"},
                                        {8, "20240309"},
                                        {2, "01"},
                                        {3, "1  "},
                                        {14, Esq("P1", 14)},
                                        {11, "00000002500"},
                                        {12, "000000001000"},
                                        {12, "000000002500"},
                                        {1, "0"},
                                        {5, Brancos(5)}}));
}

}  // namespace
}  // namespace sintegra
