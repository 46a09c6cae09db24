// What the state's validator demands of a written file in its invoices, items, products and
// GNRE forms, checked on the file alone: the file checker's errors in those records (dates
// outside the period, 51/53/54 without their 50, a product without its 75 or a 75 no record
// cites...) and what it does not look at: two records 50 with the same summary key, two items
// 54 with the same document and item number, and the records 50 of each invoice adding up to
// the invoice's total to the cent.
#ifndef KORVAN_APP_TESTS_FILE_ACCEPTANCE_H_
#define KORVAN_APP_TESTS_FILE_ACCEPTANCE_H_

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app::teste {

// An invoice as the file's record 50 names it: party (14 digits), model (2) and number (6),
// the positions 3-16, 41-42 and 46-51 of the line.
std::string NotaNoArquivo(const std::string& cnpj, const std::string& modelo,
                          const std::string& numero);

// The problems of the file, one sentence each; empty when it is accepted. `totais`: the
// invoices' totals in cents (NotaNoArquivo), for the sums of their records 50; an invoice of
// the file not in it is not summed.
std::vector<std::string> ProblemasDoArquivo(const std::filesystem::path& arquivo,
                                            const std::map<std::string, std::int64_t>& totais);

}  // namespace app::teste

#endif  // KORVAN_APP_TESTS_FILE_ACCEPTANCE_H_
