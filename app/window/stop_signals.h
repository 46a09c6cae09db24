// How the window ends when it is not the user who closes it.
#ifndef KORVAN_APP_WINDOW_STOP_SIGNALS_H_
#define KORVAN_APP_WINDOW_STOP_SIGNALS_H_

#include <functional>

#include "app/stop_signals.h"

namespace app {

// From now on each request to end runs `ao_pedir` on the event loop's thread. Needs the
// application object.
void AoPedirEncerramento(const PedidosDeEncerramento& pedidos, std::function<void()> ao_pedir);

// When the display goes away (the X server dies, a remote session drops), the toolkit calls
// exit() from inside the event loop with the database still open, and the database client's
// own exit handler then waits for that attachment forever, at full CPU. While this object lives,
// such an exit ends the process at once: the database is only read, and a file being written is
// a temporary one, never the file of an earlier run. Create it after the database is opened, so
// that its exit handler runs before the client's; an ordinary end, after it is gone, is untouched.
class SaidaAbrupta {
 public:
  SaidaAbrupta();
  ~SaidaAbrupta();
  SaidaAbrupta(const SaidaAbrupta&) = delete;
  SaidaAbrupta& operator=(const SaidaAbrupta&) = delete;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_STOP_SIGNALS_H_
