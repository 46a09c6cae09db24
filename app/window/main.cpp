// KorvanSintegra: the desktop window.
#include <QApplication>
#include <QIcon>
#include <iostream>

#include "app/session.h"
#include "app/window/banner.h"
#include "app/window/main_window.h"
#include "app/window/message_box.h"
#include "app/window/startup.h"
#include "app/window/stop_signals.h"

int main(int argc, char** argv) {
  // Before any thread starts: the application object and the database start their own.
  app::PedidosDeEncerramento pedidos;

  QApplication aplicacao(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvan Sintegra"));
  QApplication::setWindowIcon(QIcon(app::DesenharIcone(QSize(64, 64))));

  const std::filesystem::path pasta = app::PastaDoExecutavel();
  app::MensageiroQt mensageiro;

  app::TF_Sintegra* janela_aberta = nullptr;
  bool encerrar_antes_da_janela = false;
  pedidos.AoPedir([&janela_aberta, &encerrar_antes_da_janela] {
    if (janela_aberta != nullptr) {
      janela_aberta->EncerrarQuandoPuder();
      return;
    }
    encerrar_antes_da_janela = true;
    if (QWidget* caixa = QApplication::activeModalWidget()) caixa->close();
  });

  // Start-up goes on without a database: the window shows, empty, and every run stops at its
  // first check.
  app::Sessao sessao(pasta / "dbxconnections.ini");
  const app::SaidaAbrupta saida_abrupta;
  app::AvisarFalhaNoInicio(sessao, mensageiro, QApplication::applicationName(), std::cerr);
  if (encerrar_antes_da_janela) return 0;

  app::TF_Sintegra janela(sessao, mensageiro, pasta / "Arquivos Sintegra");
  janela_aberta = &janela;
  janela.show();
  const int status = QApplication::exec();
  janela_aberta = nullptr;
  return status;
}
