#include "common/text.h"

namespace sintegra {
namespace {

bool Continuacao(unsigned char c, unsigned char menor = 0x80, unsigned char maior = 0xBF) {
  return c >= menor && c <= maior;
}

}  // namespace

// The well-formed sequences of UTF-8: the lead byte decides the length and the range of the
// second byte (which rules out overlong forms, surrogates and code points above U+10FFFF).
CaractereUtf8 LerCaractere(std::string_view texto, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(texto[i + k]); };
  const unsigned char c = byte(0);
  if (c < 0x80) return {c, 1};
  std::size_t n = 0;
  unsigned char menor = 0x80;
  unsigned char maior = 0xBF;
  char32_t codigo = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    codigo = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    codigo = c & 0x0F;
    if (c == 0xE0) menor = 0xA0;
    if (c == 0xED) maior = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    codigo = c & 0x07;
    if (c == 0xF0) menor = 0x90;
    if (c == 0xF4) maior = 0x8F;
  } else {
    return {kCaractereInvalido, 1};
  }
  if (i + n > texto.size() || !Continuacao(byte(1), menor, maior)) return {kCaractereInvalido, 1};
  codigo = (codigo << 6) | (byte(1) & 0x3F);
  for (std::size_t k = 2; k < n; ++k) {
    if (!Continuacao(byte(k))) return {kCaractereInvalido, 1};
    codigo = (codigo << 6) | (byte(k) & 0x3F);
  }
  return {codigo, n};
}

std::string_view Aparar(std::string_view texto) {
  std::size_t inicio = 0;
  std::size_t fim = texto.size();
  while (inicio < fim && static_cast<unsigned char>(texto[inicio]) <= 32)
    ++inicio;
  while (fim > inicio && static_cast<unsigned char>(texto[fim - 1]) <= 32)
    --fim;
  return texto.substr(inicio, fim - inicio);
}

}  // namespace sintegra
