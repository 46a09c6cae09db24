/*
 * Paints the window's banner and icon with QPainter, so no image files are needed. Both pictures
 * start from a gradient on the three shared colours and carry the same ruled sheet. The banner
 * sizes everything from its height and the icon from its width, so each scales with the size asked
 * for. The banner then writes a bold title and a smaller subtitle to the right of the sheet.
 */
#include "app/window/banner.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/window/fonts.h"

namespace app {
namespace {

const QColor kAzulEscuro(0x0b, 0x3d, 0x5c);
const QColor kAzul(0x12, 0x6e, 0x82);
const QColor kVerde(0x2a, 0x9d, 0x8f);

// A sheet of fixed-width lines, the file the program makes.
void DesenharFolha(QPainter& p, const QRectF& folha) {
  QPainterPath contorno;
  // The corner radius is 8% of the sheet's width, so the curve keeps its proportion at any size.
  contorno.addRoundedRect(folha, folha.width() * 0.08, folha.width() * 0.08);
  p.fillPath(contorno, QColor(255, 255, 255, 235));
  // The pen thickness follows the sheet's height but never drops below one pixel, so a small icon
  // still shows its rows.
  p.setPen(QPen(kAzul, std::max(1.0, folha.height() / 30), Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 6; ++i) {
    // There are six rows, starting at 20% of the height and stepping by 12%, so the last one sits
    // at 80%.
    const qreal y = folha.top() + folha.height() * (0.2 + i * 0.12);
    // Every third row (i = 2 and i = 5) stops 35% short of the right edge instead of 12%, which
    // gives two shorter lines.
    const qreal fim = folha.right() - folha.width() * (i % 3 == 2 ? 0.35 : 0.12);
    p.drawLine(QPointF(folha.left() + folha.width() * 0.12, y), QPointF(fim, y));
  }
}

}  // namespace

QPixmap DesenharBanner(QSize tamanho) {
  QPixmap banner(tamanho);
  QPainter p(&banner);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(QPointF(0, 0), QSizeF(tamanho));

  QLinearGradient fundo(area.topLeft(), area.topRight());
  fundo.setColorAt(0.0, kAzulEscuro);
  fundo.setColorAt(0.6, kAzul);
  fundo.setColorAt(1.0, kVerde);
  p.fillRect(area, fundo);

  const qreal h = area.height();
  // Every measure comes from the height. For a 400×80 banner the sheet is about 46×58 pixels with
  // its corner at (28, 11).
  const QRectF folha(h * 0.35, h * 0.14, h * 0.58, h * 0.72);
  DesenharFolha(p, folha);

  QFont titulo = TahomaPixels(static_cast<int>(h * 0.36));
  titulo.setBold(true);
  p.setFont(titulo);
  p.setPen(Qt::white);
  // The title starts 0.3 heights past the sheet and sits at the bottom of a box ending at 62% of
  // the height. The subtitle's box starts at 64%, just below it.
  const QRectF texto(folha.right() + h * 0.3, 0, area.width(), h * 0.62);
  p.drawText(texto, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Korvan Sintegra"));

  p.setFont(TahomaPixels(static_cast<int>(h * 0.15)));
  p.setPen(QColor(0xd8, 0xf3, 0xef));
  p.drawText(QRectF(texto.left(), h * 0.64, area.width(), h * 0.3), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("Arquivo magnético do Convênio ICMS 57/95"));
  return banner;
}

QPixmap DesenharIcone(QSize tamanho) {
  QPixmap icone(tamanho);
  // The pixmap is cleared to transparent first, because the rounded frame leaves the corners
  // unpainted and they must show through.
  icone.fill(Qt::transparent);
  QPainter p(&icone);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(QPointF(0, 0), QSizeF(tamanho));
  QLinearGradient fundo(area.topLeft(), area.bottomRight());
  fundo.setColorAt(0.0, kAzulEscuro);
  fundo.setColorAt(1.0, kVerde);
  QPainterPath quadro;
  quadro.addRoundedRect(area, area.width() * 0.18, area.width() * 0.18);
  p.fillPath(quadro, fundo);
  const qreal w = area.width();
  DesenharFolha(p, QRectF(w * 0.24, w * 0.14, w * 0.52, w * 0.72));
  return icone;
}

}  // namespace app
