// The statements as the ERP's own reports word them: dates compared by casting the stored
// moment to a date, right joins to the authorisation returns with the invoice looked up among
// the returns again, the day of a consumer e-invoice taken apart with EXTRACT. Slow on a real
// month, and with the two faults the program's statements mend (the point-of-sale day figures
// repeated per authorisation moment; a row of NULLs for a return without its document). The
// tests run both forms on the same data and compare their rows; the benchmark times both.
// Their markers take, one "?" after the other, the values that each statement's reports give
// them in turn (the period's start and end, the day's day, month and year...).
#ifndef KORVAN_EXTRACTION_TESTS_LITERAL_STATEMENTS_H_
#define KORVAN_EXTRACTION_TESTS_LITERAL_STATEMENTS_H_

#include "extraction/query.h"

namespace sintegra::literal {

Consulta Registro10();
Consulta Registro11();
Consulta Registro50();
Consulta Registro51();
Consulta Registro53();
Consulta Registro54();
Consulta Registro55();
Consulta Registro60M();
Consulta Registro60A();
Consulta Registro60I();
Consulta Registro60D();
Consulta Registro60R();
Consulta Registro61();
Consulta Registro61R();
Consulta Registro74();
Consulta Registro75();
Consulta Registro75I();

}  // namespace sintegra::literal

#endif  // KORVAN_EXTRACTION_TESTS_LITERAL_STATEMENTS_H_
