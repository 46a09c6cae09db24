#include "app/window/banner.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace app {

QPixmap DesenharBanner(QSize tamanho) {
  QPixmap banner(tamanho);
  QPainter p(&banner);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(QPointF(0, 0), QSizeF(tamanho));

  QLinearGradient fundo(area.topLeft(), area.topRight());
  fundo.setColorAt(0.0, QColor(0x0b, 0x3d, 0x5c));
  fundo.setColorAt(0.6, QColor(0x12, 0x6e, 0x82));
  fundo.setColorAt(1.0, QColor(0x2a, 0x9d, 0x8f));
  p.fillRect(area, fundo);

  // A sheet of fixed-width lines, the file the program makes.
  const qreal h = area.height();
  const QRectF folha(h * 0.35, h * 0.14, h * 0.58, h * 0.72);
  QPainterPath contorno;
  contorno.addRoundedRect(folha, 4, 4);
  p.fillPath(contorno, QColor(255, 255, 255, 235));
  p.setPen(QPen(QColor(0x12, 0x6e, 0x82), 2));
  for (int i = 0; i < 6; ++i) {
    const qreal y = folha.top() + folha.height() * (0.2 + i * 0.12);
    const qreal fim = folha.right() - folha.width() * (i % 3 == 2 ? 0.35 : 0.12);
    p.drawLine(QPointF(folha.left() + folha.width() * 0.12, y), QPointF(fim, y));
  }

  QFont titulo(QStringLiteral("Tahoma"));
  titulo.setPixelSize(static_cast<int>(h * 0.36));
  titulo.setBold(true);
  p.setFont(titulo);
  p.setPen(Qt::white);
  const QRectF texto(folha.right() + h * 0.3, 0, area.width(), h * 0.62);
  p.drawText(texto, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Korvan Sintegra"));

  QFont subtitulo(QStringLiteral("Tahoma"));
  subtitulo.setPixelSize(static_cast<int>(h * 0.15));
  p.setFont(subtitulo);
  p.setPen(QColor(0xd8, 0xf3, 0xef));
  p.drawText(QRectF(texto.left(), h * 0.64, area.width(), h * 0.3), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("Arquivo magnético do Convênio ICMS 57/95"));
  return banner;
}

}  // namespace app
