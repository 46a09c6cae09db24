// While a run works, a dim black layer covers the main window and the white words
// "Aguarde . . ." float in its middle, with the step the run is on beneath them.
//
// The overlay is drawn inside the window rather than as windows of its own: it follows the
// window wherever the user put it, and it needs neither a compositing desktop for its
// transparency nor a window manager that lets a program place its windows (Wayland does not).
#ifndef KORVAN_APP_WINDOW_BUSY_OVERLAY_H_
#define KORVAN_APP_WINDOW_BUSY_OVERLAY_H_

#include <QWidget>

class QLabel;

namespace app {

// One overlay for the length of one run: the constructor covers the whole of `janela` and
// paints at once, before the run's long work begins; it goes with the object, on every path
// out of the run.
class SobreposicaoDeEspera : public QWidget {
  Q_OBJECT

 public:
  explicit SobreposicaoDeEspera(QWidget* janela);

  QString Mensagem() const;
  QString Etapa() const;
  void DefinirEtapa(const QString& etapa);

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  QLabel* mensagem_;
  QLabel* etapa_;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_BUSY_OVERLAY_H_
