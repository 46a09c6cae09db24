// A date field typed as dd/mm/yyyy, with a calendar that drops down from the icon at its right
// end (or with Alt+Down and F4, as in a drop-down list).
#ifndef KORVAN_APP_WINDOW_DATE_EDIT_H_
#define KORVAN_APP_WINDOW_DATE_EDIT_H_

#include <QLineEdit>

class QAction;

namespace app {

class CampoData : public QLineEdit {
  Q_OBJECT

 public:
  explicit CampoData(QWidget* pai = nullptr);

  // The text as typed: "dd/mm/yyyy", or empty when no digit was typed. A date that does not
  // exist (31/02) or is half typed comes back as it stands; the run's checks refuse it.
  QString Texto() const;
  // Accepts "dd/mm/yyyy" and the "!dd/mm/yyyy" of a mask that keeps its literal blanks: the
  // leading "!" is the mask's, not part of the date.
  void DefinirTexto(const QString& texto);

  // Drops the calendar down under the field and waits for a day or for Escape.
  void AbrirCalendario();
  QAction* BotaoCalendario() const { return botao_; }

  // As wide as a whole date and the calendar icon, whatever the font.
  QSize sizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  QAction* botao_;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_DATE_EDIT_H_
