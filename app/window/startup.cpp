#include "app/window/startup.h"

#include <QString>

#include "app/session.h"
#include "app/window/message_box.h"

namespace app {

void AvisarFalhaNoInicio(const Sessao& sessao, Mensageiro& mensageiro, const QString& titulo,
                         std::ostream& erros) {
  if (sessao.FalhaDeConexao() || !sessao.Conectado()) {
    erros << "Error Message: " << sessao.ErroDeConexao() << std::endl;
    mensageiro.Mostrar(nullptr, {TipoCaixa::Erro, titulo, QStringLiteral("Error Message")});
  } else if (!sessao.ErroDeConexao().empty()) {
    // Connected, but a query of the module failed: the groups that depend on it will fail too,
    // and the user is told why now.
    erros << sessao.ErroDeConexao() << std::endl;
    mensageiro.Mostrar(nullptr,
                       {TipoCaixa::Erro, titulo, QString::fromStdString(sessao.ErroDeConexao())});
  }
}

}  // namespace app
