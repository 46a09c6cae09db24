/*
 * Wraps the Firebird status vector: each Status owns a fresh IStatus from the master interface,
 * calls receive it through operator&, and Verificar turns a failed state into ErroBanco with the
 * context and the cleaned server message.
 */
#include "extraction/firebird/api.h"

#include "extraction/firebird/error.h"

namespace sintegra::fb::detalhe {

Firebird::IMaster* Mestre() {
  return Firebird::fb_get_master_interface();
}

std::string Segundos(long long segundos) {
  return std::to_string(segundos) + (segundos == 1 ? " segundo" : " segundos");
}

Status::Status() : status_(Mestre()->getStatus()), wrapper_(status_.get()) {}

bool Status::Falhou() const {
  return (wrapper_.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

std::string Status::Mensagem() {
  char buffer[2048];
  const unsigned tamanho =
      Mestre()->getUtilInterface()->formatStatus(buffer, sizeof buffer, &wrapper_);
  std::string texto(buffer, tamanho < sizeof buffer ? tamanho : sizeof buffer - 1);
  // Firebird marks the continuation lines with a leading "-".
  std::string limpo;
  std::size_t inicio = 0;
  // The <= also yields a last line without a trailing newline; e.g. "Erro\n-Tabela X" becomes
  // "Erro\nTabela X", and blank lines are dropped.
  while (inicio <= texto.size()) {
    std::size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string_view linha(texto.data() + inicio, fim - inicio);
    if (!linha.empty() && linha.front() == '-') linha.remove_prefix(1);
    if (!linha.empty()) {
      if (!limpo.empty()) limpo += '\n';
      limpo += linha;
    }
    inicio = fim + 1;
  }
  return limpo;
}

void Status::Verificar(std::string_view contexto) {
  if (!Falhou()) return;
  std::string mensagem(contexto);
  mensagem += ":\n";
  mensagem += Mensagem();
  // Reset before throwing, so a Status caught after the error can be reused.
  wrapper_.init();
  throw ErroBanco(mensagem);
}

}  // namespace sintegra::fb::detalhe
