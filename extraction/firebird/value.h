// Values as they travel between the program and Firebird: exact fixed-point amounts and the
// conversion of Firebird's dates and timestamps to the program's DataHora.
#ifndef KORVAN_EXTRACTION_FIREBIRD_VALUE_H_
#define KORVAN_EXTRACTION_FIREBIRD_VALUE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "common/date_time.h"

namespace sintegra::fb {

// An exact decimal: `unidades` times ten to the power `escala` (DECIMAL(18,4) arrives as
// unidades = 12345678, escala = -4 for 1234.5678).
struct DecimalExato {
  std::int64_t unidades = 0;
  int escala = 0;

  // The double nearest to the exact value (for the amounts of the record objects).
  double ParaDouble() const;
  // "1234.5678", "-0.5", "17": the exact value without trailing zeros after the point.
  std::string Texto() const;
  // Reads "1234.5678", "-12", "0,25" (a comma is accepted as the decimal point); nothing
  // else. Returns false when the text is not a number that fits in 18 digits.
  static bool Ler(std::string_view texto, DecimalExato& valor);

  friend bool operator==(const DecimalExato& a, const DecimalExato& b);
};

// Firebird keeps dates as days since 17/11/1858 and times in units of 1/10000 s.
inline constexpr int kDiasAte30Dez1899 = 15018;
inline constexpr std::uint32_t kFracoesPorDia = 864'000'000;

DataHora DataDeFirebird(std::int32_t dias);
DataHora DataHoraDeFirebird(std::int32_t dias, std::uint32_t fracoes);
// The calendar day of a value, as Firebird counts it.
std::int32_t DiasFirebird(DataHora data);
// The time of day of a value, in 1/10000 s (the sign of the value does not matter: -1.25 is
// six in the morning, as 1.25 is).
std::uint32_t FracoesFirebird(DataHora data);

}  // namespace sintegra::fb

#endif  // KORVAN_EXTRACTION_FIREBIRD_VALUE_H_
