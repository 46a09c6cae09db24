// The arithmetic the check digits of tax ids are made of: weighted sums of digits and the
// usual modulus-11 digit. Shared by the federal ids and the state registrations.
#ifndef KORVAN_WRITER_CHECK_MODULO_H_
#define KORVAN_WRITER_CHECK_MODULO_H_

#include <initializer_list>

namespace sintegra::modulo {

// Sum of the digits starting at `algarismos` (characters '0' to '9'), each times its weight,
// the weights given left to right; as many digits as weights.
inline int SomaPonderada(const char* algarismos, std::initializer_list<int> pesos) {
  int soma = 0;
  for (int peso : pesos)
    soma += (*algarismos++ - '0') * peso;
  return soma;
}

// Sum of digits times the weights `primeiro`, `primeiro` - 1, ... down to 2, left to right: the
// most common weighting, over `primeiro` - 1 digits.
inline int SomaDecrescente(const char* algarismos, int primeiro) {
  int soma = 0;
  for (int peso = primeiro; peso >= 2; --peso)
    soma += (*algarismos++ - '0') * peso;
  return soma;
}

// The usual modulus-11 check digit: 11 minus the remainder, and 0 when that gives 10 or 11
// (remainders 1 and 0).
inline int Modulo11(int soma) {
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

inline int Valor(char algarismo) {
  return algarismo - '0';
}

}  // namespace sintegra::modulo

#endif  // KORVAN_WRITER_CHECK_MODULO_H_
