// While a run works, a dim black layer covers the main window and the white words
// "Aguarde . . ." float in its middle, with the step the run is on beneath them.
//
// Both are drawn inside the window rather than as windows of their own: they follow the window
// wherever the user put it, and they need neither a compositing desktop for their transparency
// nor a window manager that lets a program place its windows (Wayland does not).
#ifndef KORVAN_APP_WINDOW_BUSY_OVERLAY_H_
#define KORVAN_APP_WINDOW_BUSY_OVERLAY_H_

#include <QWidget>
#include <memory>

class QLabel;

namespace app {

// The busy form: transparent but for its text.
class TF_Loading : public QWidget {
  Q_OBJECT

 public:
  explicit TF_Loading(QWidget* janela);

  QString Mensagem() const;
  QString Etapa() const;
  void DefinirEtapa(const QString& etapa);

 private:
  QLabel* msg_;
  QLabel* etapa_;
};

// Both layers for the length of one run: built and shown by the constructor over the whole of
// `janela`, gone with the object on every path out of the run.
class Aguarde {
 public:
  explicit Aguarde(QWidget* janela);
  ~Aguarde();
  Aguarde(const Aguarde&) = delete;
  Aguarde& operator=(const Aguarde&) = delete;

  TF_Loading* Formulario() const { return loading_.get(); }
  QWidget* Camada() const { return camada_.get(); }

 private:
  std::unique_ptr<QWidget> camada_;
  std::unique_ptr<TF_Loading> loading_;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_BUSY_OVERLAY_H_
