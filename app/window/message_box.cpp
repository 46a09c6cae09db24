#include "app/window/message_box.h"

#include <QMessageBox>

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

void MensageiroQt::Mostrar(QWidget* dono, const CaixaDeMensagem& caixa) {
  QMessageBox quadro(dono);
  quadro.setWindowTitle(caixa.titulo);
  quadro.setText(caixa.texto);
  quadro.setTextFormat(Qt::PlainText);
  quadro.setIcon(Icone(caixa.tipo));
  quadro.setStandardButtons(QMessageBox::Ok);
  quadro.setWindowFlag(Qt::WindowStaysOnTopHint);
  quadro.exec();
}

}  // namespace app
