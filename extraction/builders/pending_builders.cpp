// Builders whose groups are not generated yet.
#include "extraction/builders/builders.h"
#include "writer/error.h"

namespace sintegra {
namespace {

// Every builder in this file ends here, so asking for any of these groups stops the generation
// with an ErroSintegra whose message names the group.
[[noreturn]] void Indisponivel(const char* grupo) {
  throw ErroSintegra(std::string("A geração dos registros ") + grupo +
                     " ainda não está disponível.");
}

}  // namespace

// Takes the same arguments as the other builders but reads none of them; the group name it passes,
// here 60M, is the one shown in the message.
void PreencherRegistro60M(TDm_Sintegra&, TZurnSintegra&, const ContextoGeracao&) {
  Indisponivel("60M");
}
void PreencherRegistro60A(TDm_Sintegra&, TZurnSintegra&, const ContextoGeracao&) {
  Indisponivel("60A");
}
void PreencherRegistro60I(TDm_Sintegra&, TZurnSintegra&, const ContextoGeracao&) {
  Indisponivel("60I");
}
void PreencherRegistro60D(TDm_Sintegra&, TZurnSintegra&, const ContextoGeracao&) {
  Indisponivel("60D");
}
void PreencherRegistro60R(TDm_Sintegra&, TZurnSintegra&, const ContextoGeracao&) {
  Indisponivel("60R");
}
void PreencherRegistro61(TDm_Sintegra&, TZurnSintegra&, const ContextoGeracao&) {
  Indisponivel("61");
}
void PreencherRegistro61R(TDm_Sintegra&, TZurnSintegra&, const ContextoGeracao&) {
  Indisponivel("61R");
}
void PreencherRegistro74(TDm_Sintegra&, TZurnSintegra&, const ContextoGeracao&) {
  Indisponivel("74");
}

}  // namespace sintegra
