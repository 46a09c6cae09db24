// The base of every error the program raises once work has begun: the database layer's, the
// writer's, the builders' refusals of bad data, the settings' and the run's own.
#ifndef KORVAN_COMMON_ERROR_H_
#define KORVAN_COMMON_ERROR_H_

#include <stdexcept>
#include <string>

namespace sintegra {

// The message is meant for the user: it says what went wrong and where, in Portuguese, with
// "\n" between its lines. The generation run shows it after its own prefix.
class ErroSintegra : public std::runtime_error {
 public:
  explicit ErroSintegra(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

}  // namespace sintegra

#endif  // KORVAN_COMMON_ERROR_H_
