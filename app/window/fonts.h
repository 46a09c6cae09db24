// The window's typeface: Tahoma, as the program has always been drawn with, or a sans-serif of
// close width where the system has no Tahoma (most Linux desktops).
#ifndef KORVAN_APP_WINDOW_FONTS_H_
#define KORVAN_APP_WINDOW_FONTS_H_

#include <QFont>

namespace app {

// Tahoma in points, as the window's own text is sized.
QFont TahomaPontos(int pontos);
// Tahoma in pixels, as the check list and the button are sized.
QFont TahomaPixels(int pixels);

}  // namespace app

#endif  // KORVAN_APP_WINDOW_FONTS_H_
