// KorvanSintegra: the desktop window.
#include <QApplication>
#include <QIcon>
#include <cstring>
#include <iostream>

#include "app/core_dump.h"
#include "app/session.h"
#include "app/window/banner.h"
#include "app/window/main_window.h"
#include "app/window/message_box.h"
#include "app/window/startup.h"
#include "app/window/stop_signals.h"
#include "extraction/firebird/client.h"

namespace {

constexpr const char* kAjuda =
    R"(Uso: KorvanSintegra

Abre a janela do Korvan Sintegra, que gera o arquivo SINTEGRA (Convênio ICMS 57/95) a partir
do banco de dados do ERP KorvanEmpresarial.

A conexão vem da seção [KORVANEMPRESARIAL] do arquivo dbxconnections.ini ao lado do programa
(Database, User_Name, Password, Role, SQLDialect, ServerCharSet, ConnectTimeout,
ResponseTimeout). Os arquivos gerados vão para
a pasta "Arquivos Sintegra" ao lado do programa, com o nome Sintegra_DDMMAAAA_DDMMAAAA.txt.

Quando o banco não abre, a janela mostra "Error Message" e a causa sai na saída de erros.
Para gerar sem janela, em scripts e tarefas agendadas, use korvan-sintegra (veja
korvan-sintegra --help).

Opções:
  -h, --help    mostra esta ajuda
)";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kAjuda;
      return 0;
    }
  }
  // The program holds the database password: no core file of it.
  app::ImpedirDespejoDeMemoria();
  // Before any thread starts: the application object and the database start their own.
  const app::PedidosDeEncerramento pedidos;

  QApplication aplicacao(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvan Sintegra"));
  QApplication::setWindowIcon(QIcon(app::DesenharIcone(QSize(64, 64))));

  const std::filesystem::path pasta = app::PastaDoExecutavel();
  app::MensageiroQt mensageiro;

  app::JanelaPrincipal* janela_aberta = nullptr;
  bool encerrar_antes_da_janela = false;
  app::AoPedirEncerramento(pedidos, [&janela_aberta, &encerrar_antes_da_janela] {
    if (janela_aberta != nullptr) {
      janela_aberta->EncerrarQuandoPuder();
      return;
    }
    encerrar_antes_da_janela = true;
    if (QWidget* caixa = QApplication::activeModalWidget()) caixa->close();
  });

  // Declared before the session: the Firebird client is shut down after it, before main returns.
  const sintegra::fb::ClienteFirebird cliente;
  // Start-up goes on without a database: the window shows, empty, and every run stops at its
  // first check.
  app::Sessao sessao(pasta / "dbxconnections.ini");
  const app::SaidaAbrupta saida_abrupta;
  app::AvisarFalhaNoInicio(sessao, mensageiro, QApplication::applicationName(), std::cerr);
  if (encerrar_antes_da_janela) return 0;

  app::JanelaPrincipal janela(sessao, mensageiro, pasta / "Arquivos Sintegra");
  janela_aberta = &janela;
  janela.show();
  const int status = QApplication::exec();
  janela_aberta = nullptr;
  return status;
}
