// UTF-8 text read character by character, as every layer of the program reads it: the decoder
// that the conversion to Windows-1252 and the widths of the file's fields share, and the
// trimming of blanks around a value.
#ifndef KORVAN_COMMON_TEXT_H_
#define KORVAN_COMMON_TEXT_H_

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

// One character of a UTF-8 text as the whole writer reads it: its code point and how many
// bytes it takes. A byte that does not start a well-formed sequence (a stray continuation
// byte, an overlong form such as C0 AF, a surrogate, a sequence cut short) is one character
// of one byte on its own, with the code point kCaractereInvalido: it becomes one "?" in the
// file. The width of a field and the conversion to Windows-1252 both read text through this
// one decoder, so that a line measured as 126 characters is 126 bytes in the file.
inline constexpr char32_t kCaractereInvalido = 0xFFFFFFFF;
struct CaractereUtf8 {
  char32_t codigo;
  std::size_t bytes;
};
CaractereUtf8 LerCaractere(std::string_view texto, std::size_t i);

// The text without leading and trailing characters of code 32 or below (blanks and control
// characters), the trimming that the layout applies to some fields.
std::string_view Aparar(std::string_view texto);

}  // namespace sintegra

#endif  // KORVAN_COMMON_TEXT_H_
