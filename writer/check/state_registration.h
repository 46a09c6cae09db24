// Whether a state registration (inscrição estadual) is right for its state: the length, the
// fixed start and the check digits each of the 27 states publishes for its numbers.
#ifndef KORVAN_WRITER_CHECK_STATE_REGISTRATION_H_
#define KORVAN_WRITER_CHECK_STATE_REGISTRATION_H_

#include <string>
#include <string_view>

namespace sintegra {

// The problems in the order they are looked for: the answer is the first one found.
enum class SituacaoInscricao {
  valida,
  isento,              // "ISENTO": a party without registration, accepted whatever the UF
  vazia,               // a blank field
  uf_desconhecida,     // not one of the 27 states (EX, abroad, takes only ISENTO)
  caractere_invalido,  // letters or symbols the registration cannot hold
  tamanho_invalido,    // a number of digits the state does not issue
  prefixo_invalido,    // digits the state fixes at the start are not there
  digito_invalido,     // a check digit does not match
  com_pontuacao,       // right digits, but with points, dashes, slashes or blanks among them
};

// Checks a registration of the state `uf` ("SP", "RJ"...) as the file's field holds it:
// left-aligned, blanks on the right. Only the digits count, besides "ISENTO" and the "P" of the
// rural producers of São Paulo; a value whose digits are right but that carries punctuation
// or blanks on the left or among its digits (which the validator refuses) is `com_pontuacao`.
// Allocates nothing: it is meant for every line of large files.
SituacaoInscricao VerificarInscricao(std::string_view uf, std::string_view inscricao);

inline bool InscricaoAceita(SituacaoInscricao situacao) {
  return situacao == SituacaoInscricao::valida || situacao == SituacaoInscricao::isento;
}

// The reason in Portuguese, naming the state's rule where it helps the user fix the number:
// "tamanho inválido para RJ (8 dígitos)", "dígito verificador não confere para SP". Empty for
// `valida` and `isento`.
std::string MotivoInscricao(SituacaoInscricao situacao, std::string_view uf);

}  // namespace sintegra

#endif  // KORVAN_WRITER_CHECK_STATE_REGISTRATION_H_
