#include "app/window/fonts.h"

#include <QStringList>

namespace app {
namespace {

// Liberation Sans has Arial's widths, the nearest to Tahoma's among the free fonts; DejaVu Sans
// is wider but is on every Linux desktop, and the window is laid out to hold it.
QFont Tahoma() {
  QFont fonte;
  fonte.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                     QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
  fonte.setStyleHint(QFont::SansSerif);
  return fonte;
}

}  // namespace

QFont TahomaPontos(int pontos) {
  QFont fonte = Tahoma();
  fonte.setPointSize(pontos);
  return fonte;
}

QFont TahomaPixels(int pixels) {
  QFont fonte = Tahoma();
  fonte.setPixelSize(pixels);
  return fonte;
}

}  // namespace app
