// Every message box of the window goes through here, so that a test can read what would have
// been shown without a modal box stopping it.
#ifndef KORVAN_APP_WINDOW_MESSAGE_BOX_H_
#define KORVAN_APP_WINDOW_MESSAGE_BOX_H_

#include <QString>

class QWidget;

namespace app {

enum class TipoCaixa {
  Informacao,  // information icon
  Erro,        // error icon
  Simples,     // no icon, the program's name as caption
};

class Mensageiro {
 public:
  virtual ~Mensageiro() = default;
  // Shows the box and returns when the user has closed it. The text is the system's own, with
  // carriage returns where the message breaks lines.
  virtual void Mostrar(QWidget* dono, TipoCaixa tipo, const QString& titulo,
                       const QString& texto) = 0;
};

// The real boxes, modal over the window that owns them.
class MensageiroQt : public Mensageiro {
 public:
  void Mostrar(QWidget* dono, TipoCaixa tipo, const QString& titulo, const QString& texto) override;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_MESSAGE_BOX_H_
