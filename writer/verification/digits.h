// The value of the digits of a numeric field, read eight at a time: an item line has a dozen
// amounts, and a large month a million item lines.
#ifndef KORVAN_WRITER_VERIFICATION_DIGITS_H_
#define KORVAN_WRITER_VERIFICATION_DIGITS_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sintegra {

// The number the text's characters make, every one of them an ASCII digit (checked before).
inline std::int64_t ValorDosAlgarismos(std::string_view algarismos) {
  std::int64_t n = 0;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= algarismos.size(); i += 8) {
      // The eight digits, the first in the lowest byte, combined in pairs, fours and eights.
      std::uint64_t v;
      std::memcpy(&v, algarismos.data() + i, 8);
      v -= 0x3030303030303030ULL;
      v = (v * 10) + (v >> 8);
      v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
           (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
          32;
      n = n * 100000000 + static_cast<std::int64_t>(v);
    }
  }
  for (; i < algarismos.size(); ++i)
    n = n * 10 + (algarismos[i] - '0');
  return n;
}

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_DIGITS_H_
