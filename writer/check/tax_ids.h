// Check digits of the federal tax ids: CNPJ of companies, CPF of people, and the 14-digit
// CNPJ field of the SINTEGRA file, which holds either of them.
#ifndef KORVAN_WRITER_CHECK_TAX_IDS_H_
#define KORVAN_WRITER_CHECK_TAX_IDS_H_

#include <string>
#include <string_view>

namespace sintegra {

// A CNPJ of exactly 14 digits whose two check digits match. Numbers with all digits equal
// pass the arithmetic but were never issued: they are refused.
bool CnpjValido(std::string_view cnpj);

// A CPF of exactly 11 digits whose two check digits match; all digits equal are refused.
bool CpfValido(std::string_view cpf);

// What a CNPJ field of the file (14 positions, numeric) holds.
//
// The file has no separate CPF field: a person is written in the CNPJ field as the CPF with
// three zeros on the left, and the state's validator takes the CPF there. Nothing in the field
// tells which of the two it is, so the field is read as a CNPJ first and, when it is not a
// valid one and starts with "000", its last 11 digits are read as a CPF. A number valid both
// ways (a CNPJ starting with 000) is reported as a CNPJ; either reading accepts it.
//
// A field of zeros is how the file writes a party abroad or a person without CPF: it is
// `zerado`, neither valid nor invalid here, because only the record tells whether that is
// allowed (it is for the parties of the documents, not for the company that sends the file).
enum class SituacaoCnpjCpf {
  cnpj_valido,
  cpf_valido,
  zerado,
  formato_invalido,  // not 14 digits
  digito_invalido,   // 14 digits, neither a valid CNPJ nor "000" + a valid CPF
};

SituacaoCnpjCpf VerificarCnpjCpf(std::string_view campo);

inline bool CnpjCpfAceito(SituacaoCnpjCpf situacao) {
  return situacao == SituacaoCnpjCpf::cnpj_valido || situacao == SituacaoCnpjCpf::cpf_valido;
}

// The reason in Portuguese, for a message about the field: "dígito verificador não confere
// (nem CNPJ nem CPF)". Empty for the valid situations and for `zerado`, whose meaning depends
// on the record. Only called for a finding, so it may take its time.
std::string MotivoCnpjCpf(SituacaoCnpjCpf situacao, std::string_view campo);

}  // namespace sintegra

#endif  // KORVAN_WRITER_CHECK_TAX_IDS_H_
