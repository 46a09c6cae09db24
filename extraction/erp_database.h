// The ERP database of a session: the connection, opened read only, on which the readings of a
// run prepare their statements when their group runs.
#ifndef KORVAN_EXTRACTION_ERP_DATABASE_H_
#define KORVAN_EXTRACTION_ERP_DATABASE_H_

#include <functional>
#include <string>

#include "extraction/firebird/connection.h"
#include "extraction/firebird/error.h"
#include "extraction/reading.h"

namespace sintegra {

// The connection could not be opened. The message is the fixed "Error Message" that the user
// sees; the real cause (never the password) is in Causa(), for standard error.
class ErroConexao : public fb::ErroBanco {
 public:
  explicit ErroConexao(std::string causa)
      : fb::ErroBanco("Error Message"), causa_(std::move(causa)) {}
  const std::string& Causa() const { return causa_; }

 private:
  std::string causa_;
};

class BancoDoErp {
 public:
  // Gives the connection parameters just before connecting (the settings file is read then);
  // it throws when they cannot be had.
  using Parametros = std::function<fb::ParametrosConexao()>;

  // Connects and starts the read-only transaction of the session. Any failure, the settings'
  // included, raises ErroConexao with its cause. With `vigia`, the connection is watched by it
  // (it must outlive the database).
  explicit BancoDoErp(const Parametros& parametros, fb::Vigia* vigia = nullptr);
  BancoDoErp(const BancoDoErp&) = delete;
  BancoDoErp& operator=(const BancoDoErp&) = delete;

  // Prepares the statement for a reading (see Leitura).
  Leitura Ler(Consulta consulta) { return Leitura(transacao_, std::move(consulta), observador_); }

  // From now on, `observador` is told of every reading prepared (the plans the engine picks
  // for the run's statements are checked this way).
  void ObservarLeituras(ObservadorDeLeituras observador) { observador_ = std::move(observador); }

 private:
  // The connection first in and last out: the transaction ends before it is released.
  fb::Conexao conexao_;
  fb::Transacao transacao_;
  ObservadorDeLeituras observador_;
};

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_ERP_DATABASE_H_
