// The banner across the top of the main window, drawn by the program itself.
#ifndef KORVAN_APP_WINDOW_BANNER_H_
#define KORVAN_APP_WINDOW_BANNER_H_

#include <QPixmap>
#include <QSize>

namespace app {

QPixmap DesenharBanner(QSize tamanho);

}  // namespace app

#endif  // KORVAN_APP_WINDOW_BANNER_H_
