// SQL scripts (the ERP schema, test fixtures) run statement by statement.
#ifndef KORVAN_EXTRACTION_FIREBIRD_SCRIPT_H_
#define KORVAN_EXTRACTION_FIREBIRD_SCRIPT_H_

#include <string>
#include <string_view>
#include <vector>

#include "extraction/firebird/connection.h"

namespace sintegra::fb {

// The statements of a script separated by ";" (outside quotes and comments), without their
// comments and surrounding blanks. Procedural blocks with inner ";" are not supported.
std::vector<std::string> SepararComandos(std::string_view script);

// Runs every statement of the script, each in its own transaction, so that a table created by
// one statement can be filled by the next. Stops at the first error, naming the statement.
void ExecutarScript(Conexao& conexao, std::string_view script);

}  // namespace sintegra::fb

#endif  // KORVAN_EXTRACTION_FIREBIRD_SCRIPT_H_
