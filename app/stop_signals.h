// The requests to end that come from outside the program: Ctrl+C in the terminal (SIGINT), the
// system shutting down or a scheduler stopping a task (SIGTERM), the terminal or the desktop
// session closing (SIGHUP); on Windows, the console's Ctrl+C, Ctrl+Break and close events.
//
// Left to their default they kill the program in the middle of a run. Left to the database
// client, which installs handlers of its own, they shut the engine down from another thread
// while the run is still using its connection. The program takes them itself instead: they are
// blocked in every thread (the database's own threads too, which must not be interrupted) and
// read from a descriptor, by the window's event loop or by a thread of the command line.
#ifndef KORVAN_APP_STOP_SIGNALS_H_
#define KORVAN_APP_STOP_SIGNALS_H_

#include <functional>
#include <thread>

namespace app {

// Construct this first thing in main, before any thread starts: threads inherit the blocked
// requests from the thread that starts them.
class PedidosDeEncerramento {
 public:
  PedidosDeEncerramento();
  ~PedidosDeEncerramento();
  PedidosDeEncerramento(const PedidosDeEncerramento&) = delete;
  PedidosDeEncerramento& operator=(const PedidosDeEncerramento&) = delete;

  // Readable when a request has come (Linux); -1 where requests come another way.
  int Descritor() const { return descritor_; }
  // Takes the requests that came; how many there were.
  int Ler() const;

 private:
  int descritor_ = -1;
};

// Runs `ao_pedir` on a thread of its own at each request to end, for as long as it lives.
// `ao_pedir` must be safe to call from that thread while the rest of the program works.
class AtendimentoDePedidos {
 public:
  AtendimentoDePedidos(const PedidosDeEncerramento& pedidos, std::function<void()> ao_pedir);
  ~AtendimentoDePedidos();
  AtendimentoDePedidos(const AtendimentoDePedidos&) = delete;
  AtendimentoDePedidos& operator=(const AtendimentoDePedidos&) = delete;

 private:
  std::function<void()> ao_pedir_;
  int encerrar_ = -1;  // written to end the thread (Linux)
  std::thread thread_;
};

}  // namespace app

#endif  // KORVAN_APP_STOP_SIGNALS_H_
