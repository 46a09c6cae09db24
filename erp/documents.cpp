/*
 * Builds CNPJ, CPF and state registration numbers by appending check digits computed from weighted
 * digit sums. SomaPonderada pairs leading digits with a weight list, Modulo11 turns the sum into a
 * digit, and each builder feeds the grown string back in, so a second check digit covers the
 * first.
 */
#include "erp/documents.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace sintegra::erp {
namespace {

int Digito(char c) {
  return c - '0';
}

// Reads only as many digits as there are weights, so the same string can be passed again after a
// digit is appended; every character read must be '0' to '9'.
int SomaPonderada(std::string_view digitos, const std::vector<int>& pesos) {
  int soma = 0;
  for (std::size_t i = 0; i < pesos.size(); ++i)
    soma += Digito(digitos[i]) * pesos[i];
  return soma;
}

// The usual modulo-11 digit: 0 when the remainder is 0 or 1, else 11 minus the remainder.
char Modulo11(int soma) {
  // E.g. a sum of 101 leaves 2 and gives '9'; a sum of 100 leaves 1 and gives '0'.
  const int resto = soma % 11;
  return static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
}

std::string Zeros(std::uint32_t numero, int largura) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*u", largura, numero);
  return std::string(buffer).substr(0, static_cast<std::size_t>(largura));
}

}  // namespace

std::string Cnpj(std::string_view base) {
  std::string cnpj(base);
  cnpj += Modulo11(SomaPonderada(cnpj, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  cnpj += Modulo11(SomaPonderada(cnpj, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  return cnpj;
}

std::string Cpf(std::string_view base) {
  std::string cpf(base);
  cpf += Modulo11(SomaPonderada(cpf, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
  cpf += Modulo11(SomaPonderada(cpf, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  return cpf;
}

std::string InscricaoEstadual(std::string_view uf, std::uint32_t numero) {
  if (uf == "SP") {
    // 8 digits, check digit, 2 digits, check digit; each digit is the last of the remainder.
    std::string ie = Zeros(numero % 100000000u, 8);
    ie += static_cast<char>('0' + SomaPonderada(ie, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10);
    ie += Zeros(numero % 97u, 2);
    ie += static_cast<char>('0' + SomaPonderada(ie, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10);
    return ie;
  }
  if (uf == "PR") {
    std::string ie = Zeros(numero % 100000000u, 8);
    ie += Modulo11(SomaPonderada(ie, {3, 2, 7, 6, 5, 4, 3, 2}));
    ie += Modulo11(SomaPonderada(ie, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
    return ie;
  }
  if (uf == "RJ") {
    std::string ie = Zeros(numero % 10000000u, 7);
    ie += Modulo11(SomaPonderada(ie, {2, 7, 6, 5, 4, 3, 2}));
    return ie;
  }
  if (uf == "SC") {
    std::string ie = Zeros(numero % 100000000u, 8);
    ie += Modulo11(SomaPonderada(ie, {9, 8, 7, 6, 5, 4, 3, 2}));
    return ie;
  }
  if (uf == "RS") {
    // Three digits of the municipality (001 to 467), six of the company, one check digit.
    std::string ie = Zeros(numero % 467u + 1, 3) + Zeros(numero % 1000000u, 6);
    ie += Modulo11(SomaPonderada(ie, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return ie;
  }
  // Only SP, PR, RJ, SC and RS have rules; any other state throws.
  throw std::invalid_argument("sem regra de inscrição estadual para " + std::string(uf));
}

}  // namespace sintegra::erp
