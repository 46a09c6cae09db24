#include "app/window/message_box.h"

#include <QMessageBox>

namespace app {

void MensageiroQt::Mostrar(QWidget* dono, TipoCaixa tipo, const QString& titulo,
                           const QString& texto) {
  QMessageBox caixa(dono);
  caixa.setWindowTitle(titulo);
  // The system's messages break their lines with a carriage return.
  QString linhas = texto;
  linhas.replace(QLatin1String("\r\n"), QLatin1String("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  caixa.setText(linhas);
  caixa.setTextFormat(Qt::PlainText);
  switch (tipo) {
    case TipoCaixa::Informacao:
      caixa.setIcon(QMessageBox::Information);
      break;
    case TipoCaixa::Erro:
      caixa.setIcon(QMessageBox::Critical);
      break;
    case TipoCaixa::Simples:
      caixa.setIcon(QMessageBox::NoIcon);
      break;
  }
  caixa.setStandardButtons(QMessageBox::Ok);
  caixa.setWindowFlag(Qt::WindowStaysOnTopHint);
  caixa.exec();
}

}  // namespace app
