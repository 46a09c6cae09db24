// What a line of the file is, in the words the user finds it by in the ERP: "NF 10240 de
// 11.444.777/0001-61", "produto 18", "redução Z de 05/03/2024 do ECF BE0123".
#ifndef KORVAN_WRITER_VERIFICATION_SOURCE_TEXT_H_
#define KORVAN_WRITER_VERIFICATION_SOURCE_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "writer/verification/field_profiles.h"

namespace sintegra {

// A CNPJ field as people write it: "11.444.777/0001-61", a CPF (000 and a valid CPF)
// "123.456.789-01"; empty for zeros; the text as it is when it is not 14 digits.
std::string FormatarCnpjCpf(std::string_view campo);

// "dd/mm/aaaa" of an AAAAMMDD field; the text as it is when it is not eight digits.
std::string FormatarData(std::string_view aaaammdd);

// An amount in cents as people write it: 123456 gives "1.234,56".
std::string FormatarReais(std::int64_t centavos);

// A document number without the zeros on the left ("010240" gives "10240", "000000" "0").
std::string SemZerosAEsquerda(std::string_view numero);

// The text (Windows-1252 decoded, blanks around removed) of the named field of a line; empty
// when the line is too short for it.
std::string TextoDoCampo(const PerfilLeiaute& perfil, std::string_view linha,
                         std::string_view nome);

// What the line is, from its own fields; empty for lines that identify nothing.
std::string OrigemDaLinha(const PerfilLeiaute& perfil, std::string_view linha);

// "; o mesmo em mais 3 linhas da nota": what a finding about the first of several lines adds
// (nothing for one line).
std::string OMesmoEmMais(std::int64_t linhas, std::string_view singular, std::string_view plural);

// The same for a product code alone: "produto 18".
std::string OrigemDoProduto(std::string_view codigo);

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_SOURCE_TEXT_H_
