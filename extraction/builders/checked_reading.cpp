/*
 * Reads columns of the current row through a LinhaLida and turns values the file cannot hold into
 * an ErroSintegra whose message names the value, the ERP column from the origin table and the
 * row's document. Each checked getter reads the raw value, tests it, and on failure calls Recusar,
 * which throws, so nothing invalid is ever returned. The free functions classify text without
 * throwing: LerInteiroDeTexto reports Numero, NaoEhNumero or GrandeDemais and writes `valor` only
 * on Numero.
 */
#include "extraction/builders/checked_reading.h"

#include <charconv>
#include <limits>
#include <utility>

#include "common/error.h"
#include "common/text.h"
#include "writer/format.h"

namespace sintegra {

// An empty text passes here, unlike in SoDigitos; callers that need a value test blankness
// separately.
bool SoDigitosEPontuacao(std::string_view texto) {
  for (char c : texto) {
    if ((c < '0' || c > '9') && !Pontuacao(c)) return false;
  }
  return true;
}

bool SoDigitos(std::string_view texto) {
  if (texto.empty()) return false;
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Only blanks are trimmed, not tabs: "  001 " becomes "001" and reads 1, while "" or "   " fail
// SoDigitos and give NaoEhNumero.
LeituraInteiro LerInteiroDeTexto(std::string_view texto, std::int32_t& valor) {
  std::string_view digitos = texto;
  while (!digitos.empty() && digitos.front() == ' ')
    digitos.remove_prefix(1);
  while (!digitos.empty() && digitos.back() == ' ')
    digitos.remove_suffix(1);
  // Digits only: a sign, a decimal point or a letter is not an order or document number.
  if (!SoDigitos(digitos)) return LeituraInteiro::NaoEhNumero;
  // Parsing into 64 bits first lets "2147483648" parse and then fail the 32-bit limit; a run of
  // digits too long even for 64 bits makes from_chars report out of range, which also lands on
  // GrandeDemais.
  std::int64_t lido = 0;
  const auto [fim, ec] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), lido);
  if (ec != std::errc() || fim != digitos.data() + digitos.size() ||
      lido > std::numeric_limits<std::int32_t>::max()) {
    return LeituraInteiro::GrandeDemais;
  }
  valor = static_cast<std::int32_t>(lido);
  return LeituraInteiro::Numero;
}

// Only a reference to the row is kept, so the LinhaLida must outlive this object.
LeituraVerificada::LeituraVerificada(const LinhaLida& q, Origens origens,
                                     std::function<std::string()> documento)
    : q_(q), origens_(origens), documento_(std::move(documento)) {}

// Linear search where the first matching entry wins; an unknown column names itself.
std::string_view LeituraVerificada::Origem(std::string_view coluna) const {
  for (const OrigemColuna& o : origens_) {
    if (o.coluna == coluna) return o.origem;
  }
  return coluna;
}

// With an empty `valor` and no document the message is just "recusa (origem)."; an empty function
// or an empty description leaves out the ", documento" part.
void LeituraVerificada::Recusar(std::string_view coluna, std::string_view recusa,
                                std::string_view valor) const {
  std::string mensagem(recusa);
  if (!valor.empty()) {
    mensagem += ": ";
    mensagem += valor;
  }
  mensagem += " (";
  mensagem += Origem(coluna);
  const std::string documento = documento_ ? documento_() : std::string();
  if (!documento.empty()) mensagem += ", " + documento;
  mensagem += ").";
  throw ErroSintegra(mensagem);
}

fb::DecimalExato LeituraVerificada::ValorExato(std::string_view coluna,
                                               std::string_view recusa) const {
  // The sign is taken from `unidades`, so zero passes and any negative amount is refused.
  const fb::DecimalExato valor = q_.Decimal(coluna);
  if (valor.unidades < 0) Recusar(coluna, recusa, valor.Texto());
  return valor;
}

double LeituraVerificada::Valor(std::string_view coluna, std::string_view recusa) const {
  return ValorExato(coluna, recusa).ParaDouble();
}

std::int32_t LeituraVerificada::Inteiro(std::string_view coluna, std::string_view recusa) const {
  const std::int64_t valor = q_.Inteiro(coluna);
  if (valor < 0) Recusar(coluna, recusa, std::to_string(valor));
  // A value above 2147483647 is refused with a fixed message, whatever `recusa` says.
  if (valor > std::numeric_limits<std::int32_t>::max()) {
    Recusar(coluna, "Número grande demais", std::to_string(valor));
  }
  return static_cast<std::int32_t>(valor);
}

std::int32_t LeituraVerificada::InteiroDeTexto(std::string_view coluna,
                                               std::string_view oQue) const {
  const std::string texto = q_.Texto(coluna);
  std::int32_t valor = 0;
  // Recusar never returns, so the refusing cases do not fall through into the next one.
  switch (LerInteiroDeTexto(texto, valor)) {
    case LeituraInteiro::NaoEhNumero:
      Recusar(coluna, std::string(oQue) + " não é um número inteiro", "\"" + texto + "\"");
    case LeituraInteiro::GrandeDemais:
      Recusar(coluna, std::string(oQue) + " grande demais", "\"" + texto + "\"");
    case LeituraInteiro::Numero:
      break;
  }
  return valor;
}

std::string LeituraVerificada::Numero(std::string_view coluna, std::string_view oQue) const {
  // No trimming here: " 12" is refused, and leading zeros such as "0012" are returned as stored.
  std::string texto = q_.Texto(coluna);
  if (!SoDigitos(texto)) {
    Recusar(coluna, std::string(oQue) + " não é um número inteiro", "\"" + texto + "\"");
  }
  return texto;
}

std::string LeituraVerificada::Digitos(std::string_view coluna, std::string_view oQue,
                                       bool obrigatorio) const {
  std::string texto = q_.Texto(coluna);
  if (!SoDigitosEPontuacao(texto)) {
    Recusar(coluna, std::string(oQue) + " não é um número", "\"" + texto + "\"");
  }
  // The blank test runs only after the characters pass, so "abc" reports "não é um número" rather
  // than "não informado".
  if (obrigatorio && Aparar(texto).empty())
    Recusar(coluna, std::string(oQue) + " não informado", {});
  return texto;
}

std::string LeituraVerificada::Texto(std::string_view coluna, std::string_view recusa) const {
  std::string texto = q_.Texto(coluna);
  // Blankness is judged on a trimmed copy, but the text is returned untrimmed.
  if (Aparar(texto).empty()) Recusar(coluna, recusa, {});
  return texto;
}

DataHora LeituraVerificada::Data(std::string_view coluna, std::string_view recusa) const {
  // NULL is tested first, because q_.Data alone would not show that the date is missing.
  if (q_.Nulo(coluna)) Recusar(coluna, recusa, {});
  return q_.Data(coluna);
}

}  // namespace sintegra
