#include "writer/text.h"

namespace sintegra {
namespace {

bool Continuacao(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Length in bytes of the character that starts at `i`: the lead byte's length when its
// continuation bytes are all there, otherwise a single byte.
std::size_t TamanhoDoCaractere(std::string_view texto, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(texto[i]);
  std::size_t n = 1;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
  }
  if (i + n > texto.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if (!Continuacao(static_cast<unsigned char>(texto[i + k]))) return 1;
  }
  return n;
}

}  // namespace

std::size_t ComprimentoUtf8(std::string_view texto) {
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < texto.size(); i += TamanhoDoCaractere(texto, i))
    ++caracteres;
  return caracteres;
}

std::size_t PosicaoDoCaractere(std::string_view texto, std::size_t n) {
  std::size_t i = 0;
  for (; i < texto.size() && n > 0; --n) {
    if (static_cast<unsigned char>(texto[i]) < 0x80) {
      ++i;
    } else {
      i += TamanhoDoCaractere(texto, i);
    }
  }
  return i;
}

std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t n) {
  return texto.substr(0, PosicaoDoCaractere(texto, n));
}

std::string_view UltimosCaracteres(std::string_view texto, std::size_t n) {
  const std::size_t total = Comprimento(texto);
  if (total <= n) return texto;
  return texto.substr(PosicaoDoCaractere(texto, total - n));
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
