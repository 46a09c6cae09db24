#include "app/window/message_box.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace app {
namespace {

QMessageBox::Icon Icone(TipoCaixa tipo) {
  switch (tipo) {
    case TipoCaixa::Informacao:
      return QMessageBox::Information;
    case TipoCaixa::Erro:
      return QMessageBox::Critical;
    case TipoCaixa::Simples:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

RespostaDaCaixa MensageiroQt::Mostrar(QWidget* dono, const CaixaDeMensagem& caixa) {
  QMessageBox quadro(dono);
  quadro.setWindowTitle(caixa.titulo);
  quadro.setText(caixa.texto);
  quadro.setTextFormat(Qt::PlainText);
  if (!caixa.detalhes.isEmpty()) quadro.setInformativeText(caixa.detalhes);
  quadro.setIcon(Icone(caixa.tipo));
  QPushButton* ok = quadro.addButton(QMessageBox::Ok);
  if (!caixa.pasta.isEmpty()) {
    QPushButton* abrir = quadro.addButton(QStringLiteral("Abrir &pasta"), QMessageBox::ActionRole);
    abrir->setObjectName(QStringLiteral("abrir_pasta"));
    // Every button of a message box closes it; this one opens the folder and leaves the box
    // up, so that the user can still ask for the problems.
    QObject::disconnect(abrir, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(abrir, &QPushButton::clicked, &quadro,
                     [url = caixa.pasta] { QDesktopServices::openUrl(url); });
  }
  QPushButton* problemas = nullptr;
  if (caixa.ver_problemas) {
    problemas = quadro.addButton(QStringLiteral("&Ver problemas"), QMessageBox::ActionRole);
    problemas->setObjectName(QStringLiteral("ver_problemas"));
  }
  quadro.setDefaultButton(ok);
  quadro.setEscapeButton(ok);
  quadro.setWindowFlag(Qt::WindowStaysOnTopHint);
  quadro.exec();
  return problemas != nullptr && quadro.clickedButton() == problemas ? RespostaDaCaixa::VerProblemas
                                                                     : RespostaDaCaixa::Ok;
}

}  // namespace app
