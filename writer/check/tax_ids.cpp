/*
 * Checks federal tax ids by two modulus-11 check digits each: 14 for the CNPJ, 11 for the CPF,
 * with numbers of one repeated digit refused. VerificarCnpjCpf reads the file's 14-digit field as
 * a CNPJ first and, only when it starts with 000, its last 11 digits as a CPF. MotivoCnpjCpf turns
 * that outcome into a Portuguese message.
 */
#include "writer/check/tax_ids.h"

#include "writer/check/modulo.h"

namespace sintegra {
namespace {

using modulo::Modulo11;
using modulo::SomaPonderada;
using modulo::Valor;

bool SoAlgarismos(std::string_view texto) {
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Reads the first character, so the text must not be empty; each caller checks the length first.
bool TodosIguais(std::string_view texto) {
  return texto.find_first_not_of(texto.front()) == std::string_view::npos;
}

}  // namespace

bool CnpjValido(std::string_view cnpj) {
  if (cnpj.size() != 14 || !SoAlgarismos(cnpj) || TodosIguais(cnpj)) return false;
  const char* d = cnpj.data();
  // The second sum covers 13 digits, including the first check digit.
  return Modulo11(SomaPonderada(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Valor(d[12]) &&
         Modulo11(SomaPonderada(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Valor(d[13]);
}

bool CpfValido(std::string_view cpf) {
  if (cpf.size() != 11 || !SoAlgarismos(cpf) || TodosIguais(cpf)) return false;
  const char* d = cpf.data();
  return Modulo11(SomaPonderada(d, {10, 9, 8, 7, 6, 5, 4, 3, 2})) == Valor(d[9]) &&
         Modulo11(SomaPonderada(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == Valor(d[10]);
}

SituacaoCnpjCpf VerificarCnpjCpf(std::string_view campo) {
  if (campo.size() != 14 || !SoAlgarismos(campo)) return SituacaoCnpjCpf::formato_invalido;
  if (CnpjValido(campo)) return SituacaoCnpjCpf::cnpj_valido;
  if (campo.starts_with("000")) {
    if (CpfValido(campo.substr(3))) return SituacaoCnpjCpf::cpf_valido;
    // All zeros reach here because both readings refuse a repeated digit.
    if (campo == "00000000000000") return SituacaoCnpjCpf::zerado;
  }
  return SituacaoCnpjCpf::digito_invalido;
}

std::string MotivoCnpjCpf(SituacaoCnpjCpf situacao, std::string_view campo) {
  switch (situacao) {
    case SituacaoCnpjCpf::formato_invalido:
      return "o CNPJ tem 14 algarismos, sem pontos, traços ou barras (o CPF vai com 000 à "
             "esquerda)";
    case SituacaoCnpjCpf::digito_invalido:
      // Such a field, as "11111111111111", fails only for its repeated digit.
      if (campo.size() == 14 && TodosIguais(campo)) return "CNPJ com todos os algarismos iguais";
      if (campo.starts_with("000"))
        return "dígito verificador não confere (nem como CNPJ nem como CPF)";
      return "dígito verificador do CNPJ não confere";
    case SituacaoCnpjCpf::cnpj_valido:
    case SituacaoCnpjCpf::cpf_valido:
    case SituacaoCnpjCpf::zerado:
      break;
  }
  return {};
}

}  // namespace sintegra
