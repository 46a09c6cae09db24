// The banner across the top of the main window and the program's icon, drawn by the program
// itself.
#ifndef KORVAN_APP_WINDOW_BANNER_H_
#define KORVAN_APP_WINDOW_BANNER_H_

#include <QPixmap>
#include <QSize>

namespace app {

QPixmap DesenharBanner(QSize tamanho);
// The sheet of fixed-width lines alone, on the banner's colours: the window's icon.
QPixmap DesenharIcone(QSize tamanho);

}  // namespace app

#endif  // KORVAN_APP_WINDOW_BANNER_H_
