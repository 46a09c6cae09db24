// The type totals of record 90 for the records of a file, and whether the accountant's and the
// software house's lines are written: what the writing counts, kept apart so that the counting
// rules can be checked on their own.
#ifndef KORVAN_WRITER_CLOSING_TOTALS_H_
#define KORVAN_WRITER_CLOSING_TOTALS_H_

#include <vector>

#include "writer/layouts.h"
#include "writer/sintegra_file.h"

namespace sintegra {

// Only with a name: the accountant's (88EC) and the software house's (88SF) lines.
bool Informa88EC(const ArquivoSintegra& a);
bool Informa88SF(const ArquivoSintegra& a);

// The entries of record 90 for what the lists hold now, in the order of the format. In the
// grouped fiscal printer block (Versao524) the analytic records are counted where they hang,
// under their reduction, and those not yet placed in the flat lists.
std::vector<TotalRegistro90> TotaisRegistro90(const ArquivoSintegra& a, VersaoValidador versao);

}  // namespace sintegra

#endif  // KORVAN_WRITER_CLOSING_TOTALS_H_
