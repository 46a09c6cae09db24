// The SELECT statements the program runs on the ERP database, one per query chain, with
// positional "?" markers in the order in which each chain lists its parameters.
//
// They are written so that Firebird can use the ERP's indexes: a period is compared with the
// stored timestamp as a half-open range (moment >= first day and moment < last day + 1) rather
// than by casting the column to a date, and tables that a filter makes mandatory are inner
// joined, starting from the table whose date index selects the period.
#ifndef KORVAN_EXTRACTION_STATEMENTS_H_
#define KORVAN_EXTRACTION_STATEMENTS_H_

#include <string>

namespace sintegra::consultas {

std::string Registro10();
std::string Registro11();
std::string Registro50();
std::string Registro51();
std::string Registro53();
std::string Registro54();
// The items of every invoice of the period in one pass: the columns of Registro54, ordered by
// number, date and stored item number, for a builder that groups them in memory.
std::string Registro54Periodo();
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

}  // namespace sintegra::consultas

#endif  // KORVAN_EXTRACTION_STATEMENTS_H_
