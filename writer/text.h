// UTF-8 text measured in characters. Every width of the SINTEGRA layout counts characters:
// "Ação" is four positions wide although it takes six bytes inside the program.
#ifndef KORVAN_WRITER_TEXT_H_
#define KORVAN_WRITER_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/text.h"

namespace sintegra {

// Number of characters of a text that is not all ASCII; see Comprimento.
std::size_t ComprimentoUtf8(std::string_view texto);

// Number of characters (code points) of a UTF-8 text, read with LerCaractere.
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

// Whether the text holds a control character: a byte below 0x20, DEL (0x7F), or one of the
// C1 controls U+0080 to U+009F. A line break or a NUL inside a field would split or shorten
// the line in the file.
inline bool TemControle(std::string_view texto) {
  // Eight bytes at a time first: a block without any byte below 0x20, DEL or 0xC2 (the lead
  // byte of U+0080 to U+00BF) holds no control character.
  constexpr std::uint64_t kUns = 0x0101010101010101ULL;
  constexpr std::uint64_t kAltos = 0x8080808080808080ULL;
  const auto zero = [](std::uint64_t x) { return (x - kUns) & ~x & kAltos; };
  const char* p = texto.data();
  std::size_t resta = texto.size();
  for (; resta >= 8; p += 8, resta -= 8) {
    std::uint64_t bloco;
    std::memcpy(&bloco, p, 8);
    const std::uint64_t suspeito = ((bloco - kUns * 0x20) & ~bloco & kAltos) |
                                   zero(bloco ^ (kUns * 0x7F)) | zero(bloco ^ (kUns * 0xC2));
    if (suspeito != 0) break;
  }
  for (std::size_t i = static_cast<std::size_t>(p - texto.data()); i < texto.size(); ++i) {
    const auto c = static_cast<unsigned char>(texto[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < texto.size() && static_cast<unsigned char>(texto[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(texto[i + 1]) <= 0x9F) {
      return true;
    }
  }
  return false;
}

// The text with each control character (see TemControle) turned into one space: one position
// in the file, as the character took.
std::string SemControles(std::string_view texto);

}  // namespace sintegra

#endif  // KORVAN_WRITER_TEXT_H_
