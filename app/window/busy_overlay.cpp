/*
 * Puts the dim layer inside the window as a child widget. The constructor sets two white labels
 * between equal stretches, so they sit in the vertical middle. It then sizes the layer to the
 * window's rect, lifts it above its siblings, shows it and repaints the window. paintEvent only
 * fills the rect with translucent black; the labels draw over it.
 */
#include "app/window/busy_overlay.h"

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
  // The added family is tried first. The families already set stay behind it as fallbacks.
  familias.prepend(QStringLiteral("Microsoft PhagsPa"));
  fonte.setFamilies(familias);
  fonte.setBold(negrito);
  return fonte;
}

QLabel* Texto(const QString& texto, const QFont& fonte, QWidget* pai) {
  auto* rotulo = new QLabel(texto, pai);
  rotulo->setFont(fonte);
  rotulo->setAlignment(Qt::AlignCenter);
  // White in every state: the window beneath, and the overlay with it, is disabled while the
  // run works.
  QPalette paleta = rotulo->palette();
  paleta.setColor(QPalette::WindowText, Qt::white);
  rotulo->setPalette(paleta);
  return rotulo;
}

}  // namespace

SobreposicaoDeEspera::SobreposicaoDeEspera(QWidget* janela) : QWidget(janela) {
  setObjectName(QStringLiteral("sobreposicao_de_espera"));
  // The message keeps this fixed text. Only the step line below it changes, through DefinirEtapa.
  mensagem_ = Texto(QStringLiteral("Aguarde . . ."), FonteAguarde(53, true), this);
  etapa_ = Texto(QString(), FonteAguarde(18, false), this);

  auto* linhas = new QVBoxLayout(this);
  linhas->addStretch(1);
  linhas->addWidget(mensagem_);
  linhas->addWidget(etapa_);
  linhas->addStretch(1);

  // The size is taken once from the window's rect at construction.
  setGeometry(janela->rect());
  raise();
  show();
  // repaint paints at once instead of queuing an update, so the layer is on screen before the
  // caller's long work holds up the event loop.
  janela->repaint();
}

QString SobreposicaoDeEspera::Mensagem() const {
  return mensagem_->text();
}

QString SobreposicaoDeEspera::Etapa() const {
  return etapa_->text();
}

void SobreposicaoDeEspera::DefinirEtapa(const QString& etapa) {
  etapa_->setText(etapa);
}

void SobreposicaoDeEspera::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), kPreto);
}

}  // namespace app
