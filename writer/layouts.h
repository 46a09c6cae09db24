// The line layout of every record type: each function turns one record into the text of its
// line, exactly as the format places the fields. The lines are checked and written by
// GravarArquivo; building them apart keeps every layout testable on its own.
#ifndef KORVAN_WRITER_LAYOUTS_H_
#define KORVAN_WRITER_LAYOUTS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "writer/records/ecf.h"
#include "writer/records/gnre.h"
#include "writer/records/header.h"
#include "writer/records/inventory.h"
#include "writer/records/invoice.h"
#include "writer/records/nfce.h"
#include "writer/records/other.h"
#include "writer/records/r88.h"

namespace sintegra {

// Records 10 and 11: the informant.
std::string LinhaRegistro10(const Registro10& r);
std::string LinhaRegistro11(const Registro11& r);

// Invoice totals: 50 (ICMS), 51 (IPI), 53 (tax substitution).
std::string LinhaRegistro50(const Registro50& r);
std::string LinhaRegistro51(const Registro51& r);
std::string LinhaRegistro53(const Registro53& r);

// Invoice items (54, with the vehicle complement 56) and the product table (75). Items above
// 990 are the special items (freight, insurance, other charges) and carry no product code.
std::string LinhaRegistro54(const Registro54& r);
std::string LinhaRegistro56(const Registro56& r);
std::string LinhaRegistro75(const Registro75& r);

// GNRE.
std::string LinhaRegistro55(const Registro55& r);

// Fiscal printers: the reduction Z, its analytic records and the monthly summary.
std::string LinhaRegistro60M(const Registro60M& r);
std::string LinhaRegistro60A(const Registro60A& r);
std::string LinhaRegistro60D(const Registro60D& r);
std::string LinhaRegistro60I(const Registro60I& r);
std::string LinhaRegistro60R(const Registro60R& r);

// Consumer documents per day (61) and per month and product (61R).
std::string LinhaRegistro61(const Registro61& r);
std::string LinhaRegistro61R(const Registro61R& r);

// Stock inventory.
std::string LinhaRegistro74(const Registro74& r);

// Transport (70, 71), communication services (76, 77) and exports (85, 86).
std::string LinhaRegistro70(const Registro70& r);
std::string LinhaRegistro71(const Registro71& r);
std::string LinhaRegistro76(const Registro76& r);
std::string LinhaRegistro77(const Registro77& r);
std::string LinhaRegistro85(const Registro85& r);
std::string LinhaRegistro86(const Registro86& r);

// The 88 family. 88SME and 88SMS declare a period without inbound or outbound movement for
// the informant of record 10. The lines of the state schemes 88SP02 (157 characters), 88SP03
// (144), 88STES (79) and 88STITNF (237) are not 126 characters long; each is held to the
// length of its own table.
std::string LinhaRegistro88Ean(const Registro88Ean& r);
std::string LinhaRegistro88EC(const Registro88EC& r);
std::string LinhaRegistro88SF(const Registro88SF& r);
std::string LinhaRegistro88SME(const Registro10& r10);
std::string LinhaRegistro88SMS(const Registro10& r10);
std::string LinhaRegistro88C(const Registro88C& r);
std::string LinhaRegistro88D(const Registro88D& r);
std::string LinhaRegistro88E(const Registro88E& r);
std::string LinhaRegistro88T(const Registro88T& r);
std::string LinhaRegistro88SP02(const Registro88SP02& r);
std::string LinhaRegistro88SP03(const Registro88SP03& r);
std::string LinhaRegistro88STES(const Registro88STES& r);
std::string LinhaRegistro88STITNF(const Registro88STITNF& r);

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
std::vector<std::string> LinhasRegistro90(const Registro10& r10,
                                          const std::vector<TotalRegistro90>& totais);

}  // namespace sintegra

#endif  // KORVAN_WRITER_LAYOUTS_H_
