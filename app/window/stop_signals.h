// How the program ends when it is not the user who closes the window.
#ifndef KORVAN_APP_WINDOW_STOP_SIGNALS_H_
#define KORVAN_APP_WINDOW_STOP_SIGNALS_H_

#include <functional>

namespace app {

// The requests to end that come from outside: the desktop session closing or the system
// shutting down (SIGTERM, SIGHUP), Ctrl+C in the terminal that started the program (SIGINT).
// Left to their default they kill the program mid-run; left to the database engine, which
// installs its own handlers, they shut the engine down under a run and leave the window on the
// screen unable to read the database.
//
// Construct this first thing in main, before any thread starts: the requests are then blocked
// in every thread of the program (the database's own threads too, which must not be
// interrupted) and read from a descriptor by the event loop instead.
class PedidosDeEncerramento {
 public:
  PedidosDeEncerramento();
  ~PedidosDeEncerramento();
  PedidosDeEncerramento(const PedidosDeEncerramento&) = delete;
  PedidosDeEncerramento& operator=(const PedidosDeEncerramento&) = delete;

  // From now on each request runs `ao_pedir` on the event loop's thread. Needs the application
  // object.
  void AoPedir(std::function<void()> ao_pedir);

 private:
  int descritor_ = -1;
};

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
