// How records that belong to others are found: the vehicle complements 56 of each invoice
// item 54, and the analytic records 60A, 60D and 60I of each fiscal printer reduction 60M.
#ifndef KORVAN_WRITER_GROUPING_H_
#define KORVAN_WRITER_GROUPING_H_

#include <span>
#include <vector>

#include "writer/records/ecf.h"
#include "writer/records/invoice.h"

namespace sintegra {

// The complements of each item, looked up by CFOP, model, series, number (all as text) and
// item number; the tax id is not compared. A complement that matches several items follows
// each of them, one that matches none is not written. Reads the list as it stands: sort it
// first, and keep it unchanged while the index is in use.
class Complementos56 {
 public:
  explicit Complementos56(const Lista56& lista);

  // The complements of the item, in the order of the list.
  std::span<const Registro56* const> Do(const Registro54& item) const;

 private:
  std::vector<const Registro56*> por_item_;  // the list, stable-sorted by the match key
};

// Moves every record of the flat lists 60A, 60D and 60I, in list order, into the sub-list of
// its reduction: the first reduction added with the same serial number (as stored, blanks and
// case counting) and the same date value (time of day included). A record without its
// reduction is refused with its message ("Registro 60A sem registro 60M correspondente!"
// followed by the date and the serial number; 60A records are checked first, then 60D, then
// 60I) before anything is moved, so the flat lists then still own every record.
void AgruparRegistros60(Lista60M& mestres, Lista60A& registros60a, Lista60D& registros60d,
                        Lista60I& registros60i);

}  // namespace sintegra

#endif  // KORVAN_WRITER_GROUPING_H_
