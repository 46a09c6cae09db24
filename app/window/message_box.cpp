#include "app/window/message_box.h"

#include <QDesktopServices>
#include <QLabel>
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
  if (!caixa.detalhes.isEmpty()) {
    quadro.setInformativeText(caixa.detalhes);
    // Wide enough for a file's path and the lines per record to read at a glance: a message
    // box would otherwise wrap them into a narrow column.
    if (auto* detalhes = quadro.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
      detalhes->setMinimumWidth(70 * detalhes->fontMetrics().averageCharWidth());
    }
  }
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
