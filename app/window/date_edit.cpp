#include "app/window/date_edit.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace app {

CampoData::CampoData(QWidget* pai) : QWidget(pai) {
  editor_ = new QLineEdit(this);
  editor_->setInputMask(QStringLiteral("99/99/9999;_"));
  botao_ = new QToolButton(this);
  botao_->setArrowType(Qt::DownArrow);
  botao_->setFocusPolicy(Qt::NoFocus);
  botao_->setToolTip(QStringLiteral("Calendário"));

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(editor_, 1);
  layout->addWidget(botao_);
  setFocusProxy(editor_);

  connect(botao_, &QToolButton::clicked, this, &CampoData::AbrirCalendario);
  connect(editor_, &QLineEdit::textChanged, this, &CampoData::TextoAlterado);
}

QString CampoData::Texto() const {
  const QString texto = editor_->text();
  for (QChar c : texto) {
    if (c.isDigit()) return texto;
  }
  return QString();
}

void CampoData::DefinirTexto(const QString& texto) {
  QString data = texto;
  if (data.startsWith(QLatin1Char('!'))) data.remove(0, 1);
  editor_->setText(data);
}

void CampoData::AbrirCalendario() {
  QMenu menu(this);
  auto* calendario = new QCalendarWidget(&menu);
  const QDate atual = QDate::fromString(Texto(), QStringLiteral("dd/MM/yyyy"));
  calendario->setSelectedDate(atual.isValid() ? atual : QDate::currentDate());
  calendario->setGridVisible(true);
  auto* acao = new QWidgetAction(&menu);
  acao->setDefaultWidget(calendario);
  menu.addAction(acao);
  connect(calendario, &QCalendarWidget::clicked, &menu, [this, &menu](QDate data) {
    editor_->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    menu.close();
  });
  connect(calendario, &QCalendarWidget::activated, &menu, [this, &menu](QDate data) {
    editor_->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    menu.close();
  });
  menu.exec(mapToGlobal(QPoint(0, height())));
  editor_->setFocus();
}

}  // namespace app
