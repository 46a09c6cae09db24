// UTF-8 text measured in characters. Every width of the SINTEGRA layout counts characters:
// "Ação" is four positions wide although it takes six bytes inside the program.
#ifndef KORVAN_WRITER_TEXT_H_
#define KORVAN_WRITER_TEXT_H_

#include <cstddef>
#include <string_view>

namespace sintegra {

// Number of characters (code points) of a UTF-8 text. A stray byte that is not part of a
// valid sequence counts as one character, as it will become one "?" in the file.
std::size_t Comprimento(std::string_view texto);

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
