/*
 * A QLineEdit with a dd/MM/yyyy input mask and a calendar action at its trailing end. The action,
 * Alt+Down and F4 all call AbrirCalendario. It shows a Brazilian Portuguese calendar inside a
 * modal menu under the field and writes the chosen day back in the same format. Texto gives an
 * empty string for a field with no digits, and DefinirTexto strips one leading "!" before setting
 * the text.
 */
#include "app/window/date_edit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace app {
namespace {

// One format reads the field's date and writes the chosen day back. It matches the mask's two, two
// and four digits.
const QString kFormato = QStringLiteral("dd/MM/yyyy");

// A small calendar page: the icon of the drop-down.
QIcon IconeCalendario() {
  // The icon is drawn once at 32×32 in fixed coordinates: a page, a header band, two rings and a
  // two-by-three grid of day squares.
  QPixmap folha(32, 32);
  folha.fill(Qt::transparent);
  QPainter p(&folha);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF pagina(3.5, 6.5, 25, 22);
  p.setPen(QPen(QColor(0x4a, 0x5a, 0x6a), 2));
  p.setBrush(Qt::white);
  p.drawRoundedRect(pagina, 3, 3);
  p.fillRect(QRectF(4.5, 7.5, 23, 6), QColor(0x1c, 0x6e, 0xa4));
  p.setPen(QPen(QColor(0x4a, 0x5a, 0x6a), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10, 3.5), QPointF(10, 9));
  p.drawLine(QPointF(22, 3.5), QPointF(22, 9));
  for (int linha = 0; linha < 2; ++linha) {
    for (int coluna = 0; coluna < 3; ++coluna) {
      p.fillRect(QRectF(8 + coluna * 6.5, 17 + linha * 5.5, 3.5, 3), QColor(0x4a, 0x5a, 0x6a));
    }
  }
  return QIcon(folha);
}

}  // namespace

CampoData::CampoData(QWidget* pai) : QLineEdit(pai) {
  // Blanks where nothing was typed, like the masked field the users know ("  /  /    ").
  setInputMask(QStringLiteral("99/99/9999; "));
  botao_ = addAction(IconeCalendario(), QLineEdit::TrailingPosition);
  botao_->setToolTip(QStringLiteral("Calendário (Alt+Seta para baixo)"));
  connect(botao_, &QAction::triggered, this, &CampoData::AbrirCalendario);
  // A fixed size in both directions keeps the field at sizeHint's width instead of stretching with
  // the layout.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CampoData::sizeHint() const {
  // A line edit's hint holds 17 letters besides its frame, margins and icon; a date needs its
  // ten characters and room for the cursor after them.
  const QFontMetrics medidas = fontMetrics();
  QSize tamanho = QLineEdit::sizeHint();
  // Worked example, with every character 7 pixels wide: the width changes by 11×7 − 17×7 = −42
  // pixels, so the field shrinks to fit one date.
  tamanho.rwidth() += medidas.horizontalAdvance(QStringLiteral("00/00/0000 ")) -
                      17 * medidas.horizontalAdvance(QLatin1Char('x'));
  return tamanho;
}

QString CampoData::Texto() const {
  const QString texto = text();
  // Under the mask an untouched field still holds slashes and blanks, so a digit is what shows the
  // user typed something. trimmed then drops the outer blanks of a half-typed date.
  for (QChar c : texto) {
    if (c.isDigit()) return texto.trimmed();
  }
  return QString();
}

void CampoData::DefinirTexto(const QString& texto) {
  QString data = texto;
  // Only one leading "!" is removed. Everything after it goes to setText and through the mask as
  // it stands.
  if (data.startsWith(QLatin1Char('!'))) data.remove(0, 1);
  setText(data);
}

void CampoData::keyPressEvent(QKeyEvent* evento) {
  const bool alt_baixo =
      evento->key() == Qt::Key_Down && evento->modifiers().testFlag(Qt::AltModifier);
  // F4 opens the calendar with any modifiers. Both keys are consumed here, so the line edit never
  // receives them.
  if (alt_baixo || evento->key() == Qt::Key_F4) {
    AbrirCalendario();
    return;
  }
  QLineEdit::keyPressEvent(evento);
}

void CampoData::AbrirCalendario() {
  // The menu lives on the stack, and exec blocks until it closes. When this returns, the menu, the
  // calendar it owns and the connections made with it as context are gone.
  QMenu menu(this);
  auto* calendario = new QCalendarWidget(&menu);
  // Month and day names in the users' language, whatever the desktop's.
  calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  calendario->setFirstDayOfWeek(Qt::Sunday);
  calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendario->setGridVisible(true);
  const QDate atual = QDate::fromString(Texto(), kFormato);
  // An empty, half-typed or impossible date fails to parse, and the calendar opens on today
  // instead.
  calendario->setSelectedDate(atual.isValid() ? atual : QDate::currentDate());
  auto* acao = new QWidgetAction(&menu);
  acao->setDefaultWidget(calendario);
  menu.addAction(acao);
  // A click and Enter (activated) share this handler. It sets the text through the mask and closes
  // the menu, which ends exec.
  auto escolher = [this, &menu](QDate data) {
    setText(data.toString(kFormato));
    menu.close();
  };
  connect(calendario, &QCalendarWidget::clicked, &menu, escolher);
  connect(calendario, &QCalendarWidget::activated, &menu, escolher);
  calendario->setFocus();
  // The menu opens just below the field's bottom-left corner, mapped to screen coordinates.
  menu.exec(mapToGlobal(QPoint(0, height())));
  // Focus returns to the field however the menu closed: a chosen day, Escape or a click outside
  // it.
  setFocus();
}

}  // namespace app
