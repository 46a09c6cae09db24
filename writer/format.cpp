#include "writer/format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "writer/text.h"

namespace sintegra {
namespace {

// The appenders behind both the primitives and the field kinds, so that a line is built in
// one buffer without a temporary string per field.

void AcrescentarDireita(std::string& saida, std::string_view s, int n, char c) {
  if (n <= 0) return;
  const std::size_t largura = static_cast<std::size_t>(n);
  const std::size_t comprimento = Comprimento(s);
  if (comprimento >= largura) {
    saida.append(PrimeirosCaracteres(s, largura));
  } else {
    saida.append(s);
    saida.append(largura - comprimento, c);
  }
}

void AcrescentarEsquerda(std::string& saida, std::string_view s, int n, char c) {
  if (n <= 0) return;
  const std::size_t largura = static_cast<std::size_t>(n);
  const std::size_t comprimento = Comprimento(s);
  if (comprimento >= largura) {
    saida.append(PrimeirosCaracteres(s, largura));
  } else {
    saida.append(largura - comprimento, c);
    saida.append(s);
  }
}

void AcrescentarZerosPrefixados(std::string& saida, std::string_view s, int n) {
  const std::size_t comprimento = Comprimento(s);
  if (n > 0 && comprimento < static_cast<std::size_t>(n)) {
    saida.append(static_cast<std::size_t>(n) - comprimento, '0');
  }
  saida.append(s);
}

bool Pontuacao(char c) {
  switch (c) {
    case ' ':
    case '(':
    case ')':
    case ',':
    case '-':
    case '.':
    case '/':
      return true;
    default:
      return false;
  }
}

void AcrescentarSemPontuacao(std::string& saida, std::string_view s) {
  for (char c : s) {
    if (!Pontuacao(c)) saida.push_back(c);
  }
}

std::string_view TextoInteiro(std::int64_t v, char (&buffer)[24]) {
  auto [fim, erro] = std::to_chars(buffer, buffer + sizeof buffer, v);
  (void)erro;  // 24 characters hold every 64-bit value
  return std::string_view(buffer, static_cast<std::size_t>(fim - buffer));
}

// Room for the digits of any amount: a double below 2^1024 has at most 309 integer digits.
constexpr std::size_t kDigitosValor = 400;

// Writes the digits of an amount (see DigitosValor) into `buffer` and returns how many.
std::size_t EscreverDigitosValor(double valor, Padrao padrao, char (&buffer)[kDigitosValor]) {
  int casas = 2;
  std::size_t minimo = 3;  // at least one integer digit and the decimals
  std::uint64_t escala = 100;
  if (padrao == Padrao::TresCasas) {
    casas = 3;
    minimo = 4;
    escala = 1000;
  } else if (padrao == Padrao::SemCasas) {
    casas = 0;
    minimo = 3;
    escala = 1;
  }
  if (!std::isfinite(valor)) valor = 0.0;
  valor = std::fabs(valor);

  // The double is exactly m * 2^e with m below 2^53, read straight from its bits; m * escala
  // stays below 2^63, so the rounding is decided on the exact value with integer arithmetic
  // alone.
  const auto bits = std::bit_cast<std::uint64_t>(valor);
  const auto campo_expoente = static_cast<int>(bits >> 52);  // the sign bit is clear
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int expoente = -1074;  // subnormal numbers
  if (campo_expoente != 0) {
    mantissa |= std::uint64_t{1} << 52;
    expoente = campo_expoente - 1075;
  }
  const std::uint64_t n = mantissa * escala;

  // Leading zeros up to the minimum number of digits, then the digits themselves.
  char* const inicio = buffer + minimo;
  char* fim = inicio;
  if (expoente >= 0) {
    // Whole numbers of 2^53 and above: the exact integer digits, then the decimals as zeros.
    fim = std::to_chars(inicio, buffer + kDigitosValor - 4, valor, std::chars_format::fixed, 0).ptr;
    for (int i = 0; i < casas; ++i)
      *fim++ = '0';
  } else {
    const int deslocamento = -expoente;
    std::uint64_t quociente = 0;
    if (deslocamento < 64) {
      quociente = n >> deslocamento;
      const std::uint64_t resto = n & ((std::uint64_t{1} << deslocamento) - 1);
      const std::uint64_t metade = std::uint64_t{1} << (deslocamento - 1);
      if (resto >= metade) ++quociente;  // ties go away from zero
    }
    // From a shift of 64 on, the value is below half a unit of the last decimal: zero.
    fim = std::to_chars(inicio, buffer + kDigitosValor, quociente).ptr;
  }
  const std::size_t tamanho = static_cast<std::size_t>(fim - inicio);
  if (tamanho >= minimo) {
    std::memmove(buffer, inicio, tamanho);
    return tamanho;
  }
  // Fewer digits than the minimum: shift them to the end of the minimum width.
  std::memmove(buffer + (minimo - tamanho), inicio, tamanho);
  std::memset(buffer, '0', minimo - tamanho);
  return minimo;
}

}  // namespace

std::string CompletarDireita(std::string_view s, int n, char c) {
  std::string saida;
  AcrescentarDireita(saida, s, n, c);
  return saida;
}

std::string CompletarEsquerda(std::string_view s, int n, char c) {
  std::string saida;
  AcrescentarEsquerda(saida, s, n, c);
  return saida;
}

std::string ZerosEsquerda(std::string_view s, int n) {
  std::string saida;
  AcrescentarEsquerda(saida, Aparar(s), n, '0');
  return saida;
}

std::string InteiroZeros(std::int64_t v, int n) {
  char buffer[24];
  return ZerosEsquerda(TextoInteiro(v, buffer), n);
}

std::string RemoverPontuacao(std::string_view s) {
  std::string saida;
  AcrescentarSemPontuacao(saida, s);
  return saida;
}

std::string PrefixarZeros(std::string_view s, int n) {
  std::string saida;
  AcrescentarZerosPrefixados(saida, s, n);
  return saida;
}

std::string Espacos(int n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : "";
}

std::string DigitosValor(double valor, Padrao padrao) {
  char buffer[kDigitosValor];
  return std::string(buffer, EscreverDigitosValor(valor, padrao, buffer));
}

Linha& Linha::Alfa(std::string_view s, int n) {
  AcrescentarDireita(texto_, s, n, ' ');
  return *this;
}

// The two kinds without punctuation strip the text straight into the line, then fill or cut
// what they appended: no text of their own per field.

Linha& Linha::AlfaSemPontuacao(std::string_view s, int n) {
  if (n <= 0) return *this;
  const std::size_t inicio = texto_.size();
  AcrescentarSemPontuacao(texto_, s);
  const std::string_view campo = std::string_view(texto_).substr(inicio);
  const std::size_t largura = static_cast<std::size_t>(n);
  const std::size_t comprimento = Comprimento(campo);
  if (comprimento >= largura) {
    texto_.resize(inicio + PosicaoDoCaractere(campo, largura));
  } else {
    texto_.append(largura - comprimento, ' ');
  }
  return *this;
}

Linha& Linha::DigitosSemPontuacao(std::string_view s, int n) {
  const std::size_t inicio = texto_.size();
  AcrescentarSemPontuacao(texto_, s);
  const std::size_t comprimento = Comprimento(std::string_view(texto_).substr(inicio));
  if (n > 0 && comprimento < static_cast<std::size_t>(n)) {
    texto_.insert(inicio, static_cast<std::size_t>(n) - comprimento, '0');
  }
  return *this;
}

Linha& Linha::TextoNumerico(std::string_view s, int n) {
  AcrescentarZerosPrefixados(texto_, s, n);
  return *this;
}

Linha& Linha::AlinhadoDireita(std::string_view s, int n) {
  AcrescentarEsquerda(texto_, s, n, '0');
  return *this;
}

Linha& Linha::UltimosDigitos(std::string_view s, int n) {
  AcrescentarZerosPrefixados(texto_, UltimosCaracteres(s, n > 0 ? n : 0), n);
  return *this;
}

Linha& Linha::Inteiro(std::int64_t v, int n) {
  char buffer[24];
  AcrescentarEsquerda(texto_, TextoInteiro(v, buffer), n, '0');
  return *this;
}

Linha& Linha::InteiroSemCorte(std::int64_t v, int n) {
  char buffer[24];
  AcrescentarZerosPrefixados(texto_, TextoInteiro(v, buffer), n);
  return *this;
}

Linha& Linha::Valor(double v, Padrao padrao, int n) {
  // Digits only, so bytes are characters: zero-filled here without measuring the text.
  char buffer[kDigitosValor];
  const std::size_t tamanho = EscreverDigitosValor(v, padrao, buffer);
  if (n > 0 && tamanho < static_cast<std::size_t>(n)) {
    texto_.append(static_cast<std::size_t>(n) - tamanho, '0');
  }
  texto_.append(buffer, tamanho);
  return *this;
}

Linha& Linha::Data(TDateTime data) {
  texto_.append(FormatarAAAAMMDD(data));
  return *this;
}

Linha& Linha::Literal(std::string_view s) {
  texto_.append(s);
  return *this;
}

Linha& Linha::Brancos(int n) {
  if (n > 0) texto_.append(static_cast<std::size_t>(n), ' ');
  return *this;
}

}  // namespace sintegra
