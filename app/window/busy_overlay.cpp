#include "app/window/busy_overlay.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/window/fonts.h"

namespace app {
namespace {

// Black at 200 of 255: the window shows through faintly.
constexpr QColor kPreto(0, 0, 0, 200);

QFont FonteAguarde(int pixels, bool negrito) {
  QFont fonte = TahomaPixels(pixels);
  QStringList familias = fonte.families();
  familias.prepend(QStringLiteral("Microsoft PhagsPa"));
  fonte.setFamilies(familias);
  fonte.setBold(negrito);
  return fonte;
}

// The dim layer: black at 200 of 255 over whatever the window shows beneath.
class CamadaEscura : public QWidget {
 public:
  explicit CamadaEscura(QWidget* janela) : QWidget(janela) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kPreto); }
};

QLabel* Texto(const QString& texto, const QFont& fonte, QWidget* pai) {
  auto* rotulo = new QLabel(texto, pai);
  rotulo->setFont(fonte);
  rotulo->setAlignment(Qt::AlignCenter);
  // White in every state: the window beneath is disabled while the run works.
  QPalette paleta = rotulo->palette();
  paleta.setColor(QPalette::WindowText, Qt::white);
  rotulo->setPalette(paleta);
  return rotulo;
}

}  // namespace

TF_Loading::TF_Loading(QWidget* janela) : QWidget(janela) {
  setObjectName(QStringLiteral("F_Loading"));
  setAttribute(Qt::WA_TransparentForMouseEvents);

  msg_ = Texto(QStringLiteral("Aguarde . . ."), FonteAguarde(53, true), this);
  msg_->setObjectName(QStringLiteral("MSG"));
  etapa_ = Texto(QString(), FonteAguarde(18, false), this);
  etapa_->setObjectName(QStringLiteral("Etapa"));

  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addWidget(msg_);
  layout->addWidget(etapa_);
  layout->addStretch(1);
}

QString TF_Loading::Mensagem() const {
  return msg_->text();
}

QString TF_Loading::Etapa() const {
  return etapa_->text();
}

void TF_Loading::DefinirEtapa(const QString& etapa) {
  etapa_->setText(etapa);
}

Aguarde::Aguarde(QWidget* janela)
    : camada_(std::make_unique<CamadaEscura>(janela)),
      loading_(std::make_unique<TF_Loading>(janela)) {
  camada_->setObjectName(QStringLiteral("CamadaAguarde"));

  // The layer first, the words above it, both over the whole window.
  for (QWidget* camada : {camada_.get(), static_cast<QWidget*>(loading_.get())}) {
    camada->setGeometry(janela->rect());
    camada->raise();
    camada->show();
  }
  // Painted now, before the run's long work begins.
  janela->repaint();
}

Aguarde::~Aguarde() = default;

}  // namespace app
