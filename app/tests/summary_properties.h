// What a written file must show of its fiscal printer, consumer e-invoice and inventory
// records, read back from the file as the state reads it: the checker's errors on those lines,
// and the properties of summaries the checker does not look at.
#ifndef KORVAN_APP_TESTS_SUMMARY_PROPERTIES_H_
#define KORVAN_APP_TESTS_SUMMARY_PROPERTIES_H_

#include <filesystem>
#include <string>
#include <vector>

namespace app::fixture {

// The problems of the file at `arquivo`, one sentence each; empty when everything holds:
// - no error of the file checker on a line of record 60, 61 or 74;
// - no two 60D of one day, printer, product and situation; no two 60R of one month, product
//   and situation; no two 61R of one month, product and rate; no two 61 of one day, model,
//   series and rate;
// - the base never above the value in 60D, 60I and 60R;
// - in 61, the ICMS that of its own base at its own rate (within half a percent and a cent:
//   each item's ICMS is rounded on its own);
// - every 74 dated `inventario` ("AAAAMMDD").
std::vector<std::string> ProblemasDosResumos(const std::filesystem::path& arquivo,
                                             const std::string& inventario);

}  // namespace app::fixture

#endif  // KORVAN_APP_TESTS_SUMMARY_PROPERTIES_H_
