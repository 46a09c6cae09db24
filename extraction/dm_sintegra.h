// The query data module: the connection to the ERP database and every query chain that the
// builders read.
//
// Creation opens the connection and fifteen chains in a fixed order; Registro74 and
// Registro75I (the inventory) and Registro54Periodo (the items of a whole period in one
// pass) open when a builder first asks for them. The header chains Registro10 and Registro11
// keep the row read at creation as their current row for the life of the program (the window
// shows RAZAO_SOCIAL and edits NOME of that row in memory).
#ifndef KORVAN_EXTRACTION_DM_SINTEGRA_H_
#define KORVAN_EXTRACTION_DM_SINTEGRA_H_

#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "extraction/firebird/connection.h"
#include "extraction/firebird/error.h"
#include "extraction/query_chain.h"

namespace sintegra {

// The connection could not be opened. The message is the fixed "Error Message" that the user
// sees; the real cause (never the password) is in Causa() and was written to the log.
class ErroConexao : public fb::ErroBanco {
 public:
  explicit ErroConexao(std::string causa)
      : fb::ErroBanco("Error Message"), causa_(std::move(causa)) {}
  const std::string& Causa() const { return causa_; }

 private:
  std::string causa_;
};

class TDm_Sintegra {
 public:
  // Gives the connection parameters just before connecting (the settings file is read then);
  // it throws when they cannot be had.
  using AntesDeConectar = std::function<fb::ParametrosConexao()>;

  // `log` receives the cause of a failed connection (standard error unless told otherwise;
  // nothing when null). With `vigia`, the connection is watched by it (it must outlive the
  // module).
  explicit TDm_Sintegra(AntesDeConectar antesDeConectar, std::ostream* log = &std::cerr,
                        fb::Vigia* vigia = nullptr);
  TDm_Sintegra(const TDm_Sintegra&) = delete;
  TDm_Sintegra& operator=(const TDm_Sintegra&) = delete;
  ~TDm_Sintegra();

  // Connects and opens the fifteen chains. A failed connection raises ErroConexao and leaves
  // every chain closed; a statement that fails raises the database's error naming it, and
  // the chains after it stay closed. The connection is opened once: a second call only
  // opens the chains again.
  void DataModuleCreate();
  bool Conectado() const { return transacao_.has_value(); }

 private:
  // Declared before the chains, so that the chains close before the transaction ends and the
  // transaction ends before the connection is released.
  AntesDeConectar antesDeConectar_;
  std::ostream* log_;
  fb::Vigia* vigia_;
  std::optional<fb::Conexao> MyDB_;
  std::optional<fb::Transacao> transacao_;

 public:
  CadeiaConsulta Registro10;
  CadeiaConsulta Registro11;
  CadeiaConsulta Registro75;
  CadeiaConsulta Registro50;
  CadeiaConsulta Registro51;
  CadeiaConsulta Registro53;
  CadeiaConsulta Registro54;
  CadeiaConsulta Registro60M;
  CadeiaConsulta Registro60A;
  CadeiaConsulta Registro60I;
  CadeiaConsulta Registro60D;
  CadeiaConsulta Registro60R;
  CadeiaConsulta Registro55;
  CadeiaConsulta Registro75I;
  CadeiaConsulta Registro61;
  CadeiaConsulta Registro61R;
  CadeiaConsulta Registro74;
  // Parameters dataI, dataF, dataI, dataF.
  CadeiaConsulta Registro54Periodo;
};

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_DM_SINTEGRA_H_
