// The line layout of every record type: each function turns one record into the text of its
// line, exactly as the format places the fields. The lines are checked and written by
// GeraArquivo; building them apart keeps every layout testable on its own.
#ifndef KORVAN_WRITER_LAYOUTS_H_
#define KORVAN_WRITER_LAYOUTS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "writer/records/header.h"

namespace sintegra {

// Records 10 and 11: the informant.
std::string LinhaRegistro10(const TRegistro10& r);
std::string LinhaRegistro11(const TRegistro11& r);

// One entry of the type totals of record 90: the type code, its number of records, and
// whether the entry is written (a type can count in the grand total without an entry).
struct TotalRegistro90 {
  std::string Tipo;
  std::int64_t Quantidade = 0;
  bool Informar = false;
};

// The closing record 90: type-totals lines of nine entries each (none when no entry is
// written), then the grand-total line. Position 126 of every line holds the number of 90
// lines; the grand total counts every line of the file, records 10, 11 and 90 included.
std::vector<std::string> LinhasRegistro90(const TRegistro10& r10,
                                          const std::vector<TotalRegistro90>& totais);

}  // namespace sintegra

#endif  // KORVAN_WRITER_LAYOUTS_H_
