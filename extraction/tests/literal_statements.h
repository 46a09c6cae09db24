// The statements as the ERP's own reports word them: dates compared by casting the stored
// moment to a date, right joins to the authorisation returns with the invoice looked up among
// the returns again, the day of a consumer e-invoice taken apart with EXTRACT. Slow on a real
// month, and with the two faults the program's statements mend (the point-of-sale day figures
// repeated per authorisation moment; a row of NULLs for a return without its document). The
// tests run both forms on the same data and compare their rows; the benchmark times both.
#ifndef KORVAN_EXTRACTION_TESTS_LITERAL_STATEMENTS_H_
#define KORVAN_EXTRACTION_TESTS_LITERAL_STATEMENTS_H_

#include <string>

namespace sintegra::literal {

std::string Registro10();
std::string Registro11();
std::string Registro50();
std::string Registro51();
std::string Registro53();
std::string Registro54();
std::string Registro55();
std::string Registro60M();
std::string Registro60A();
std::string Registro60I();
std::string Registro60D();
std::string Registro60R();
std::string Registro61();
std::string Registro61R();
std::string Registro74();
std::string Registro75();
std::string Registro75I();

}  // namespace sintegra::literal

#endif  // KORVAN_EXTRACTION_TESTS_LITERAL_STATEMENTS_H_
