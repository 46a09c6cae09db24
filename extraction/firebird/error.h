// Errors of the database layer. They are ErroSintegra too, so that a generation run that reads
// the ERP database reports them like any other failure, after its own prefix.
#ifndef KORVAN_EXTRACTION_FIREBIRD_ERROR_H_
#define KORVAN_EXTRACTION_FIREBIRD_ERROR_H_

#include <string>

#include "common/error.h"

namespace sintegra::fb {

// A failure of the database or of reading a value: the text says what was being done and, for
// database errors, carries the server's own message (which names the missing table, the
// unknown column, the refused login...). It never carries a password.
class ErroBanco : public ErroSintegra {
 public:
  explicit ErroBanco(const std::string& mensagem) : ErroSintegra(mensagem) {}
};

}  // namespace sintegra::fb

#endif  // KORVAN_EXTRACTION_FIREBIRD_ERROR_H_
