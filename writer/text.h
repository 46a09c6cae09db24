// UTF-8 text measured in characters. Every width of the SINTEGRA layout counts characters:
// "Ação" is four positions wide although it takes six bytes inside the program.
#ifndef KORVAN_WRITER_TEXT_H_
#define KORVAN_WRITER_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sintegra {

// Whether every byte of the text is ASCII, so that bytes and characters are one and the same
// (most fields and lines of the file are). Inline and eight bytes at a time: every field of
// every line is measured.
inline bool SoAscii(std::string_view texto) {
  constexpr std::uint64_t kBitsAltos = 0x8080808080808080ULL;
  const char* p = texto.data();
  std::size_t resta = texto.size();
  for (; resta >= 8; p += 8, resta -= 8) {
    std::uint64_t bloco;
    std::memcpy(&bloco, p, 8);
    if (bloco & kBitsAltos) return false;
  }
  for (; resta > 0; ++p, --resta) {
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  }
  return true;
}

// Number of characters of a text that is not all ASCII; see Comprimento.
std::size_t ComprimentoUtf8(std::string_view texto);

// Number of characters (code points) of a UTF-8 text. A stray byte that is not part of a
// valid sequence counts as one character, as it will become one "?" in the file.
inline std::size_t Comprimento(std::string_view texto) {
  return SoAscii(texto) ? texto.size() : ComprimentoUtf8(texto);
}

// Byte offset at which the character of index `n` starts (the size of the text when it has
// `n` characters or fewer).
std::size_t PosicaoDoCaractere(std::string_view texto, std::size_t n);

// The first `n` characters of the text (all of it when shorter).
std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t n);

// The last `n` characters of the text (all of it when shorter).
std::string_view UltimosCaracteres(std::string_view texto, std::size_t n);

// The text without leading and trailing characters of code 32 or below (blanks and control
// characters), the trimming that the layout applies to some fields.
std::string_view Aparar(std::string_view texto);

}  // namespace sintegra

#endif  // KORVAN_WRITER_TEXT_H_
