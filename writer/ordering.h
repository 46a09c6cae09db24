// The orders in which the sorted record types are written. Each sort is in place and is
// left in the list; records with equal keys come out in no defined order.
#ifndef KORVAN_WRITER_ORDERING_H_
#define KORVAN_WRITER_ORDERING_H_

#include <cstdint>
#include <string_view>

#include "writer/records/ecf.h"
#include "writer/records/invoice.h"
#include "writer/records/other.h"

namespace sintegra {

// An invoice number as the item sort reads it: a whole decimal integer with an optional
// sign, "0099" and "99" alike; any other text, or a number beyond 64 bits, counts as 0.
std::int64_t NumeroComoInteiro(std::string_view numero);

// By date.
void OrdenarRegistros51(Lista51& lista);
void OrdenarRegistros70(Lista70& lista);
void OrdenarRegistros71(Lista71& lista);
void OrdenarRegistros86(Lista86& lista);  // by the date of the export registration

// Items and their complements by party, series, number (as an integer) and item; the texts
// compare character by character by code, so case counts.
void OrdenarRegistros54(Lista54& lista);
void OrdenarRegistros56(Lista56& lista);

// Reductions by day, then by reduction counter.
void OrdenarRegistros60M(Lista60M& lista);

// Products by code as text: 10 before 100 before 9.
void OrdenarRegistros75(Lista75& lista);

}  // namespace sintegra

#endif  // KORVAN_WRITER_ORDERING_H_
