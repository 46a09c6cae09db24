// The requests to end that come from outside the window: the desktop session closing or the
// system shutting down (SIGTERM, SIGHUP), Ctrl+C in the terminal that started the program
// (SIGINT). Left to the database engine, they shut the engine down: a run under way fails and
// the window stays on the screen, unable to read the database.
#ifndef KORVAN_APP_WINDOW_STOP_SIGNALS_H_
#define KORVAN_APP_WINDOW_STOP_SIGNALS_H_

#include <QObject>
#include <functional>

namespace app {

class PedidosDeEncerramento : public QObject {
  Q_OBJECT

 public:
  // `ao_pedir` runs on the event loop's thread for each request. Create this after the
  // database is opened: the engine installs its own handlers then, and these replace them.
  explicit PedidosDeEncerramento(std::function<void()> ao_pedir);
  ~PedidosDeEncerramento() override;
  PedidosDeEncerramento(const PedidosDeEncerramento&) = delete;
  PedidosDeEncerramento& operator=(const PedidosDeEncerramento&) = delete;

 private:
  std::function<void()> ao_pedir_;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_STOP_SIGNALS_H_
