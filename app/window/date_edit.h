// A date field typed as dd/mm/yyyy, with a calendar that drops down from its button.
#ifndef KORVAN_APP_WINDOW_DATE_EDIT_H_
#define KORVAN_APP_WINDOW_DATE_EDIT_H_

#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace app {

class CampoData : public QWidget {
  Q_OBJECT

 public:
  explicit CampoData(QWidget* pai = nullptr);

  // The text as typed: "dd/mm/yyyy", or empty when nothing was typed. A date that does not
  // exist (31/02) comes back as typed; the run's checks refuse it.
  QString Texto() const;
  // Accepts "dd/mm/yyyy" and the "!dd/mm/yyyy" of a mask that keeps its literal blanks: the
  // leading "!" is the mask's, not part of the date.
  void DefinirTexto(const QString& texto);

  QLineEdit* Editor() const { return editor_; }

 signals:
  void TextoAlterado();

 private:
  void AbrirCalendario();

  QLineEdit* editor_;
  QToolButton* botao_;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_DATE_EDIT_H_
