// KorvanSintegra: the desktop window.
#include <QApplication>
#include <QIcon>
#include <iostream>

#include "app/session.h"
#include "app/window/banner.h"
#include "app/window/main_window.h"
#include "app/window/message_box.h"

int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvan Sintegra"));
  QApplication::setWindowIcon(QIcon(app::DesenharBanner(QSize(86, 86))));

  const std::filesystem::path pasta = app::PastaDoExecutavel();
  app::MensageiroQt mensageiro;

  // Start-up goes on without a database: the window shows, empty, and every run stops at its
  // first check. Support reads the real cause on standard error.
  app::Sessao sessao(pasta / "dbxconnections.ini");
  if (!sessao.Conectado()) {
    std::cerr << "Error Message: " << sessao.ErroDeConexao() << std::endl;
    mensageiro.Mostrar(nullptr, app::TipoCaixa::Erro, QApplication::applicationName(),
                       QStringLiteral("Error Message"));
  }

  app::TF_Sintegra janela(sessao, mensageiro, pasta / "Arquivos Sintegra");
  janela.show();
  return QApplication::exec();
}
