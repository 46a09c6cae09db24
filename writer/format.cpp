#include "writer/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>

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

void AcrescentarDigitosValor(std::string& saida, double valor, Padrao padrao) {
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

  // The double is exactly m * 2^e with a 53-bit m; m * escala stays below 2^63, so the
  // rounding is decided on the exact value with integer arithmetic alone.
  int expoente = 0;
  const double fracao = std::frexp(valor, &expoente);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fracao, 53));
  expoente -= 53;
  const std::uint64_t n = mantissa * escala;

  char buffer[400];
  std::string_view digitos;
  if (expoente >= 0) {
    // Whole numbers of 2^53 and above: the exact integer digits, then the decimals as zeros.
    auto [fim, erro] =
        std::to_chars(buffer, buffer + sizeof buffer - 4, valor, std::chars_format::fixed, 0);
    (void)erro;
    for (int i = 0; i < casas; ++i)
      *fim++ = '0';
    digitos = std::string_view(buffer, static_cast<std::size_t>(fim - buffer));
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
    auto [fim, erro] = std::to_chars(buffer, buffer + sizeof buffer, quociente);
    (void)erro;
    digitos = std::string_view(buffer, static_cast<std::size_t>(fim - buffer));
  }
  if (digitos.size() < minimo) saida.append(minimo - digitos.size(), '0');
  saida.append(digitos);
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
  std::string saida;
  AcrescentarDigitosValor(saida, valor, padrao);
  return saida;
}

Linha& Linha::Alfa(std::string_view s, int n) {
  AcrescentarDireita(texto_, s, n, ' ');
  return *this;
}

Linha& Linha::AlfaSemPontuacao(std::string_view s, int n) {
  return Alfa(RemoverPontuacao(s), n);
}

Linha& Linha::DigitosSemPontuacao(std::string_view s, int n) {
  AcrescentarZerosPrefixados(texto_, RemoverPontuacao(s), n);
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
  std::string digitos;
  AcrescentarDigitosValor(digitos, v, padrao);
  AcrescentarZerosPrefixados(texto_, digitos, n);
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
