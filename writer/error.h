// Errors raised while a SINTEGRA file is being built or written.
#ifndef KORVAN_WRITER_ERROR_H_
#define KORVAN_WRITER_ERROR_H_

#include <stdexcept>
#include <string>

namespace sintegra {

// Every failure of the writer is reported with a message meant for the user: the generation
// run shows it after its own prefix, so the text says what went wrong and where.
class ErroSintegra : public std::runtime_error {
 public:
  explicit ErroSintegra(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_ERROR_H_
