#include "writer/text.h"

namespace sintegra {

namespace {

std::size_t TamanhoDoCaractere(std::string_view texto, std::size_t i) {
  return LerCaractere(texto, i).bytes;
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

std::string SemControles(std::string_view texto) {
  std::string saida;
  saida.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const auto c = static_cast<unsigned char>(texto[i]);
    if (c < 0x20 || c == 0x7F) {
      saida.push_back(' ');
    } else if (c == 0xC2 && i + 1 < texto.size() &&
               static_cast<unsigned char>(texto[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(texto[i + 1]) <= 0x9F) {
      saida.push_back(' ');
      ++i;
    } else {
      saida.push_back(texto[i]);
    }
  }
  return saida;
}

}  // namespace sintegra
