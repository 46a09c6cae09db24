// CNPJ and CPF check digits, and the CNPJ field of the file that may hold a CPF.
#include "writer/check/tax_ids.h"

#include <gtest/gtest.h>

namespace sintegra {
namespace {

TEST(CnpjCpf, DigitosVerificadores) {
  for (const char* cnpj : {"11222333000181", "60316111000133", "00000000000191"})
    EXPECT_TRUE(CnpjValido(cnpj)) << cnpj;
  for (const char* cnpj : {"11222333000182", "11222333000191", "60316111000134",
                           "00000000000000",  // passes the arithmetic, all digits equal
                           "1122233300018", "112223330001810", "11.222.333/0001-81", ""})
    EXPECT_FALSE(CnpjValido(cnpj)) << cnpj;

  for (const char* cpf : {"12345678909", "00000000191"})
    EXPECT_TRUE(CpfValido(cpf)) << cpf;
  for (const char* cpf : {"12345678900", "12345678919",
                          "11111111111",  // passes the arithmetic, all digits equal
                          "00000000000", "1234567890", "123.456.789-09", ""})
    EXPECT_FALSE(CpfValido(cpf)) << cpf;
}

TEST(CnpjCpf, CampoQueGuardaCnpjOuCpf) {
  using S = SituacaoCnpjCpf;
  struct Caso {
    const char* campo;
    S esperada;
    const char* motivo;
  };
  const Caso casos[] = {
      {"11222333000181", S::cnpj_valido, ""},
      {"00012345678909", S::cpf_valido, ""},
      // Valid as a CNPJ and, read from its 4th digit, as a CPF too: a CNPJ.
      {"00000000000191", S::cnpj_valido, ""},
      {"00000000000000", S::zerado, ""},
      {"11222333000182", S::digito_invalido, "dígito verificador do CNPJ não confere"},
      {"00012345678900", S::digito_invalido,
       "dígito verificador não confere (nem como CNPJ nem como CPF)"},
      {"00011111111111", S::digito_invalido,
       "dígito verificador não confere (nem como CNPJ nem como CPF)"},
      {"11111111111111", S::digito_invalido, "CNPJ com todos os algarismos iguais"},
      {"12345678909", S::formato_invalido,
       "o CNPJ tem 14 algarismos, sem pontos, traços ou barras (o CPF vai com 000 à esquerda)"},
      {"123.456.789-09", S::formato_invalido,
       "o CNPJ tem 14 algarismos, sem pontos, traços ou barras (o CPF vai com 000 à esquerda)"},
      {"000123456789  ", S::formato_invalido,
       "o CNPJ tem 14 algarismos, sem pontos, traços ou barras (o CPF vai com 000 à esquerda)"},
  };
  for (const Caso& c : casos) {
    const S situacao = VerificarCnpjCpf(c.campo);
    EXPECT_EQ(situacao, c.esperada) << c.campo;
    EXPECT_EQ(MotivoCnpjCpf(situacao, c.campo), c.motivo) << c.campo;
  }
}

}  // namespace
}  // namespace sintegra
