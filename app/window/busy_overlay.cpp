#include "app/window/busy_overlay.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace app {
namespace {

constexpr int kLargura = 703;
constexpr int kAltura = 638;
constexpr Qt::WindowFlags kFlagsCamada =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

// Centred on the screen, as the main window is.
void Centralizar(QWidget* w) {
  const QScreen* tela = QGuiApplication::primaryScreen();
  if (tela == nullptr) return;
  const QRect area = tela->availableGeometry();
  w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

}  // namespace

TF_Loading::TF_Loading(QWidget* dono) : QWidget(dono, kFlagsCamada) {
  setObjectName(QStringLiteral("F_Loading"));
  setFixedSize(kLargura, kAltura);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setEnabled(false);

  msg_ = new QLabel(QStringLiteral("Aguarde . . ."), this);
  msg_->setObjectName(QStringLiteral("MSG"));
  QFont fonte(QStringLiteral("Microsoft PhagsPa"));
  fonte.setPixelSize(53);
  fonte.setBold(true);
  msg_->setFont(fonte);
  msg_->setAlignment(Qt::AlignCenter);
  msg_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

  etapa_ = new QLabel(this);
  etapa_->setObjectName(QStringLiteral("Etapa"));
  QFont menor = fonte;
  menor.setPixelSize(18);
  menor.setBold(false);
  etapa_->setFont(menor);
  etapa_->setAlignment(Qt::AlignCenter);
  etapa_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addWidget(msg_);
  layout->addWidget(etapa_);
  layout->addStretch(1);
  Centralizar(this);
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
    : camada_(std::make_unique<QWidget>(nullptr, kFlagsCamada)),
      // Owned here, not by the window: it goes when the run ends, not with the window.
      loading_(std::make_unique<TF_Loading>(nullptr)) {
  // The dim layer: black, 200 of 255 opaque, so the window shows through faintly.
  camada_->setObjectName(QStringLiteral("CamadaAguarde"));
  camada_->setFixedSize(kLargura, kAltura);
  camada_->setEnabled(false);
  camada_->setAutoFillBackground(true);
  QPalette paleta = camada_->palette();
  paleta.setColor(QPalette::Window, Qt::black);
  camada_->setPalette(paleta);
  camada_->setWindowOpacity(200.0 / 255.0);
  Centralizar(camada_.get());
  if (janela != nullptr) loading_->setWindowTitle(janela->windowTitle());

  // Shown after the layer, the busy form lies above it.
  camada_->show();
  camada_->repaint();
  loading_->show();
  loading_->repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Aguarde::~Aguarde() = default;

}  // namespace app
