/*
 * Opens the session's ERP connection and its read-only transaction, rethrowing any std::exception
 * on the way as ErroConexao with what() as its cause.
 */
#include "extraction/erp_database.h"

#include <exception>

namespace sintegra {
namespace {

fb::Conexao Conectar(const BancoDoErp::Parametros& parametros, fb::Vigia* vigia) {
  try {
    return fb::Conexao::Abrir(parametros(), vigia);
  } catch (const std::exception& erro) {
    throw ErroConexao(erro.what());
  }
}

fb::Transacao SomenteLeitura(fb::Conexao& conexao) {
  try {
    return conexao.IniciarTransacao(fb::ModoTransacao::SomenteLeitura);
  } catch (const std::exception& erro) {
    throw ErroConexao(erro.what());
  }
}

}  // namespace

// Initialisation follows member order, so conexao_ exists before SomenteLeitura starts on it.
BancoDoErp::BancoDoErp(const Parametros& parametros, fb::Vigia* vigia)
    : conexao_(Conectar(parametros, vigia)), transacao_(SomenteLeitura(conexao_)) {}

}  // namespace sintegra
