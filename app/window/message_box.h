// Every message box of the window goes through here, so that a test can read what would have
// been shown without a modal box stopping it.
#ifndef KORVAN_APP_WINDOW_MESSAGE_BOX_H_
#define KORVAN_APP_WINDOW_MESSAGE_BOX_H_

#include <QString>
#include <QUrl>
#include <utility>

class QWidget;

namespace app {

enum class TipoCaixa {
  Informacao,  // information icon
  Erro,        // error icon
  Simples,     // no icon, the program's name as caption
};

// What one box shows. The text is the system's own; its lines break with "\n".
struct CaixaDeMensagem {
  CaixaDeMensagem() = default;
  CaixaDeMensagem(TipoCaixa tipo_, QString titulo_, QString texto_)
      : tipo(tipo_), titulo(std::move(titulo_)), texto(std::move(texto_)) {}

  TipoCaixa tipo = TipoCaixa::Simples;
  QString titulo;
  QString texto;
  // Below the text, in smaller print: where the file went, its lines, the check's summary.
  QString detalhes;
  // A folder the box offers to open ("Abrir pasta"), the box staying up; none when empty.
  QUrl pasta;
  // The box offers "Ver problemas", which closes it and answers VerProblemas.
  bool ver_problemas = false;
};

// How the user closed a box.
enum class RespostaDaCaixa {
  Ok,
  VerProblemas,
};

class Mensageiro {
 public:
  virtual ~Mensageiro() = default;
  // Shows the box over `dono` (none at start-up, before the window exists) and returns when
  // the user has closed it.
  virtual RespostaDaCaixa Mostrar(QWidget* dono, const CaixaDeMensagem& caixa) = 0;
};

// The real boxes, modal over the window that owns them.
class MensageiroQt : public Mensageiro {
 public:
  RespostaDaCaixa Mostrar(QWidget* dono, const CaixaDeMensagem& caixa) override;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_MESSAGE_BOX_H_
