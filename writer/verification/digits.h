// The value of the digits of a numeric field, read eight at a time: an item line has a dozen
// amounts, and a large month a million item lines.
#ifndef KORVAN_WRITER_VERIFICATION_DIGITS_H_
#define KORVAN_WRITER_VERIFICATION_DIGITS_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sintegra {

// The number eight ASCII digits make, the first one in the lowest byte: combined in pairs,
// fours and eights.
inline std::uint64_t ValorDeOitoAlgarismos(std::uint64_t v) {
  v -= 0x3030303030303030ULL;
  v = (v * 10) + (v >> 8);
  return (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
          (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
         32;
}

// The value of the last `n` digits (1 to 8) before position `fim` (at least 8) of the text:
// the eight bytes that end there, those before the `n` taken for zeros.
inline std::int64_t UltimosAlgarismos(std::string_view texto, std::size_t fim, std::size_t n) {
  std::uint64_t v;
  std::memcpy(&v, texto.data() + fim - 8, 8);
  if (const unsigned antes = 8 * static_cast<unsigned>(8 - n); antes != 0)
    v = (v >> antes << antes) | (0x3030303030303030ULL >> (64 - antes));
  return static_cast<std::int64_t>(ValorDeOitoAlgarismos(v));
}

// The number the text's characters make, every one of them an ASCII digit (checked before),
// eighteen at most.
inline std::int64_t ValorDosAlgarismos(std::string_view algarismos) {
  std::int64_t n = 0;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    if (algarismos.size() >= 8) {
      constexpr std::int64_t kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
      for (; i + 8 <= algarismos.size(); i += 8)
        n = n * 100000000 + UltimosAlgarismos(algarismos, i + 8, 8);
      if (const std::size_t resta = algarismos.size() - i; resta > 0)
        n = n * kPotencias[resta] + UltimosAlgarismos(algarismos, algarismos.size(), resta);
      return n;
    }
  }
  for (; i < algarismos.size(); ++i)
    n = n * 10 + (algarismos[i] - '0');
  return n;
}

// The number of the numeric field at `inicio` (from 0), `largura` bytes wide, of a line that
// holds the whole field, every byte of it a digit (checked before). A field is read with the
// eight bytes that end it, and a wider one with the eight before them too: the line holds
// them, but at its very start.
inline std::int64_t ValorDoCampo(std::string_view linha, std::size_t inicio, std::size_t largura) {
  const std::size_t fim = inicio + largura;
  if constexpr (std::endian::native == std::endian::little) {
    if (largura >= 1 && largura <= 8 && fim >= 8) return UltimosAlgarismos(linha, fim, largura);
    if (largura > 8 && largura <= 16 && fim >= 16) {
      return UltimosAlgarismos(linha, fim - 8, largura - 8) * 100000000 +
             UltimosAlgarismos(linha, fim, 8);
    }
  }
  return ValorDosAlgarismos(std::string_view(linha.data() + inicio, largura));
}

// The same for a field whose place is known when the program is built: the choice of the
// reading is made then, and what is left is one or two reads of eight bytes.
template <std::size_t inicio, std::size_t largura>
std::int64_t ValorNaPosicao(std::string_view linha) {
  constexpr std::size_t fim = inicio + largura;
  if constexpr (std::endian::native == std::endian::little && largura >= 1 && largura <= 8 &&
                fim >= 8) {
    return UltimosAlgarismos(linha, fim, largura);
  } else if constexpr (std::endian::native == std::endian::little && largura > 8 && largura <= 16 &&
                       fim >= 16) {
    return UltimosAlgarismos(linha, fim - 8, largura - 8) * 100000000 +
           UltimosAlgarismos(linha, fim, 8);
  } else {
    return ValorDosAlgarismos(std::string_view(linha.data() + inicio, largura));
  }
}

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_DIGITS_H_
