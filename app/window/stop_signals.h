// The requests to end that come from outside the window: the desktop session closing or the
// system shutting down (SIGTERM, SIGHUP), Ctrl+C in the terminal that started the program
// (SIGINT). Without this the database engine takes them over: it shuts itself down and the
// program stays on the screen, unable to read the database, until it is killed.
#ifndef KORVAN_APP_WINDOW_STOP_SIGNALS_H_
#define KORVAN_APP_WINDOW_STOP_SIGNALS_H_

#include <QObject>
#include <functional>

namespace app {

class PedidosDeEncerramento : public QObject {
  Q_OBJECT

 public:
  // `ao_pedir` runs on the event loop's thread for each request. Create this before the
  // database is opened: the engine leaves alone the signals that the program already handles.
  explicit PedidosDeEncerramento(std::function<void()> ao_pedir);
  ~PedidosDeEncerramento() override;
  PedidosDeEncerramento(const PedidosDeEncerramento&) = delete;
  PedidosDeEncerramento& operator=(const PedidosDeEncerramento&) = delete;

 private:
  std::function<void()> ao_pedir_;
};

}  // namespace app

#endif  // KORVAN_APP_WINDOW_STOP_SIGNALS_H_
