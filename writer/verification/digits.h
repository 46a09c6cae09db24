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

// The number the text's characters make, every one of them an ASCII digit (checked before),
// eighteen at most.
inline std::int64_t ValorDosAlgarismos(std::string_view algarismos) {
  std::int64_t n = 0;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    if (algarismos.size() >= 8) {
      for (; i + 8 <= algarismos.size(); i += 8) {
        std::uint64_t v;
        std::memcpy(&v, algarismos.data() + i, 8);
        n = n * 100000000 + static_cast<std::int64_t>(ValorDeOitoAlgarismos(v));
      }
      if (const std::size_t resta = algarismos.size() - i; resta > 0) {
        // The last eight digits of the field, the ones already counted turned into zeros.
        constexpr std::int64_t kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
        std::uint64_t v;
        std::memcpy(&v, algarismos.data() + algarismos.size() - 8, 8);
        const unsigned contados = 8 * static_cast<unsigned>(8 - resta);
        v = (v >> contados << contados) | (0x3030303030303030ULL >> (64 - contados));
        n = n * kPotencias[resta] + static_cast<std::int64_t>(ValorDeOitoAlgarismos(v));
      }
      return n;
    }
  }
  for (; i < algarismos.size(); ++i)
    n = n * 10 + (algarismos[i] - '0');
  return n;
}

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_DIGITS_H_
