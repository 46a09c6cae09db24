/*
 * Tests that LinhaRegistro10 and LinhaRegistro11 place each field at its layout positions in a
 * 126-position line. Punctuated numbers keep only their digits and are zero-filled on the left,
 * text is blank-filled on the right or cut, and positions count characters, so accented letters
 * take one position each. Overlong record 11 numbers lengthen the line.
 */
#include <gtest/gtest.h>

#include "line_helpers.h"
#include "writer/layouts.h"
#include "writer/text.h"

namespace sintegra {
namespace {

using teste::Pos;

// Fields carry punctuation and surrounding blanks, so each test checks the cleaning as well as the
// placement.
Registro10 Informante() {
  Registro10 r;
  r.CNPJ = "12.345.678/0001-90";
  r.Inscricao = " 123.456.789.012 ";
  r.RazaoSocial = "Comércio de Peças Ação Ltda";
  r.Cidade = "São Paulo";
  r.Estado = "SP";
  r.Telefone = "(11) 3333-4444";
  r.DataInicial = DataHora::DeData(2024, 3, 1);
  r.DataFinal = DataHora::DeData(2024, 3, 31);
  r.CodigoConvenio = "3";
  r.NaturezaInformacoes = "3";
  r.FinalidadeArquivo = "1";
  return r;
}

TEST(Registro10, PosicoesDoLayout) {
  const std::string linha = LinhaRegistro10(Informante());
  EXPECT_EQ(Comprimento(linha), 126u);
  EXPECT_EQ(Pos(linha, 1, 2), "10");
  EXPECT_EQ(Pos(linha, 3, 16), "12345678000190");
  // The blanks and dots are dropped: 12 digits, then 2 blanks to fill 14 positions.
  EXPECT_EQ(Pos(linha, 17, 30), "123456789012  ");
  // Text counts characters: 27 letters and spaces plus 8 blanks make the 35 positions of 31 to 65.
  EXPECT_EQ(Pos(linha, 31, 65), "Comércio de Peças Ação Ltda" + std::string(8, ' '));
  EXPECT_EQ(Pos(linha, 66, 95), "São Paulo" + std::string(21, ' '));
  EXPECT_EQ(Pos(linha, 96, 97), "SP");
  EXPECT_EQ(Pos(linha, 98, 107), "1133334444");
  EXPECT_EQ(Pos(linha, 108, 123), "2024030120240331");
  EXPECT_EQ(Pos(linha, 124, 126), "331");
}

TEST(Registro10, CamposCortadosOuPreenchidos) {
  struct Caso {
    void (*ajuste)(Registro10&);
    std::size_t de, ate;
    std::string esperado;
  };
  // Overlong values keep their leftmost characters: "São Paulo" becomes "Sã", and the 12 telephone
  // digits keep their first 10.
  const Caso casos[] = {
      {[](Registro10& r) { r.CNPJ = "1234"; }, 3, 16, "00000000001234"},
      {[](Registro10& r) { r.Inscricao = "1234567890123456"; }, 17, 30, "12345678901234"},
      {[](Registro10& r) { r.RazaoSocial = std::string(40, 'X'); }, 31, 65, std::string(35, 'X')},
      {[](Registro10& r) { r.RazaoSocial = ""; }, 31, 65, std::string(35, ' ')},
      {[](Registro10& r) { r.Estado = "São Paulo"; }, 96, 97, "Sã"},
      {[](Registro10& r) { r.Telefone = "(011) 93333-4444"; }, 98, 107, "0119333344"},
      {[](Registro10& r) { r.Telefone = ""; }, 98, 107, "0000000000"},
      {[](Registro10& r) { r.CodigoConvenio = ""; }, 124, 124, " "},
      {[](Registro10& r) { r.FinalidadeArquivo = "5 - Desfazimento"; }, 126, 126, "5"},
  };
  // Each case starts again from Informante, so only one field differs, and the line stays 126
  // positions whether the field was cut or filled.
  for (const Caso& caso : casos) {
    Registro10 r = Informante();
    caso.ajuste(r);
    const std::string linha = LinhaRegistro10(r);
    EXPECT_EQ(Comprimento(linha), 126u);
    EXPECT_EQ(Pos(linha, caso.de, caso.ate), caso.esperado);
  }
}

TEST(Registro11, PosicoesDoLayout) {
  Registro11 r;
  r.Endereco = "Avenida Paulista";
  r.Numero = "S/N";
  r.Complemento = "Conjunto 101";
  r.Bairro = "Bela Vista e Adjacências";
  r.Cep = "01310-100";
  r.Responsavel = "José da Conceição";
  r.Telefone = "(011) 93333-4444";
  const std::string linha = LinhaRegistro11(r);
  EXPECT_EQ(Comprimento(linha), 126u);
  EXPECT_EQ(Pos(linha, 1, 2), "11");
  EXPECT_EQ(Pos(linha, 3, 36), "Avenida Paulista" + std::string(18, ' '));
  // "S/N" has no digits, so the field is zero-filled like an empty one.
  EXPECT_EQ(Pos(linha, 37, 41), "00000");  // "S/N": no house number
  EXPECT_EQ(Pos(linha, 42, 63), "Conjunto 101" + std::string(10, ' '));
  EXPECT_EQ(Pos(linha, 64, 78), "Bela Vista e Ad");
  EXPECT_EQ(Pos(linha, 79, 86), "01310100");
  EXPECT_EQ(Pos(linha, 87, 114), "José da Conceição" + std::string(11, ' '));
  EXPECT_EQ(Pos(linha, 115, 126), "011933334444");

  r.Numero = "";
  r.Cep = "";
  const std::string vazia = LinhaRegistro11(r);
  EXPECT_EQ(Pos(vazia, 37, 41), "00000");
  EXPECT_EQ(Pos(vazia, 79, 86), "00000000");
}

// Record 10 cuts its telephone to 10 digits, but record 11 keeps every digit of telephone (12),
// number (5) and CEP (8), so one extra digit gives 127.
TEST(Registro11, NumerosLongosDemaisNaoSaoCortados) {
  Registro11 r;
  r.Telefone = "1234567890123";  // 13 digits
  EXPECT_EQ(Comprimento(LinhaRegistro11(r)), 127u);
  r = Registro11{};
  r.Numero = "123456";
  EXPECT_EQ(Comprimento(LinhaRegistro11(r)), 127u);
  r = Registro11{};
  r.Cep = "123456789";
  EXPECT_EQ(Comprimento(LinhaRegistro11(r)), 127u);
}

}  // namespace
}  // namespace sintegra
