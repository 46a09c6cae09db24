// Amounts summed without rounding, for the records that summarise many rows of the ERP (a
// day's or a month's items of one product): each value is added as the exact decimal the
// database keeps, so that the summary carries the cents its items add up to and is rounded
// only when the file is written.
#ifndef KORVAN_EXTRACTION_BUILDERS_EXACT_SUM_H_
#define KORVAN_EXTRACTION_BUILDERS_EXACT_SUM_H_

#include <cstdint>

#include "extraction/firebird/value.h"

namespace sintegra {

class SomaExata {
 public:
  // Adds `valor` times `vezes` (a quantity times a unit price). False, and the sum unchanged,
  // when the result goes beyond the 64 bits the database keeps its decimals in: no amount of
  // the file comes near that, so the caller refuses the value as bad data.
  [[nodiscard]] bool Somar(const fb::DecimalExato& valor, std::int64_t vezes = 1);
  [[nodiscard]] bool Somar(const SomaExata& outra) { return Somar(outra.soma_); }

  const fb::DecimalExato& Valor() const { return soma_; }
  double ParaDouble() const { return soma_.ParaDouble(); }

 private:
  fb::DecimalExato soma_;
};

// `valor` times `vezes`, exact; false when it goes beyond 64 bits.
[[nodiscard]] bool MultiplicarExato(const fb::DecimalExato& valor, std::int64_t vezes,
                                    fb::DecimalExato& produto);

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_BUILDERS_EXACT_SUM_H_
