/*
 * Takes the requests to end away from their default handling and hands them to one callback. On
 * Linux, PedidosDeEncerramento blocks SIGTERM, SIGINT and SIGHUP in the calling thread and opens a
 * non-blocking signalfd for them. AtendimentoDePedidos starts a thread that polls that descriptor
 * together with an eventfd, drains the pending signals and calls the callback; its destructor
 * writes the eventfd to end the thread and joins it. On Windows the callback is reached by a
 * console control handler through a mutex-guarded static, and elsewhere both classes do nothing.
 * On Linux the PedidosDeEncerramento must outlive the AtendimentoDePedidos, because the thread
 * keeps a reference to it.
 */
#include "app/stop_signals.h"

#include <utility>

#ifdef __linux__
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#elif defined(_WIN32)
#include <windows.h>

#include <mutex>
#endif

namespace app {

#ifdef __linux__

namespace {

// The constructor uses this one set for both the mask and the signalfd, so every signal it blocks
// is also one it can read.
sigset_t Pedidos() {
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGTERM);
  sigaddset(&sinais, SIGINT);
  sigaddset(&sinais, SIGHUP);
  return sinais;
}

}  // namespace

PedidosDeEncerramento::PedidosDeEncerramento() {
  const sigset_t sinais = Pedidos();
  // Threads started from here on inherit the mask.
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
  // If signalfd fails, descritor_ is -1: the signals stay blocked, Ler returns 0 and
  // AtendimentoDePedidos starts no thread.
  descritor_ = signalfd(-1, &sinais, SFD_CLOEXEC | SFD_NONBLOCK);
}

PedidosDeEncerramento::~PedidosDeEncerramento() {
  if (descritor_ != -1) ::close(descritor_);
}

// Reads one signalfd_siginfo per pending signal until a read comes up short (the descriptor is
// non-blocking, so it stops once drained); SIGINT and SIGTERM pending together count as 2.
int PedidosDeEncerramento::Ler() const {
  int pedidos = 0;
  signalfd_siginfo sinal;
  while (descritor_ != -1 && ::read(descritor_, &sinal, sizeof sinal) == sizeof sinal)
    ++pedidos;
  return pedidos;
}

AtendimentoDePedidos::AtendimentoDePedidos(const PedidosDeEncerramento& pedidos,
                                           std::function<void()> ao_pedir)
    : ao_pedir_(std::move(ao_pedir)), encerrar_(eventfd(0, EFD_CLOEXEC)) {
  // Without both descriptors no thread starts, so the destructor has nothing to join and only
  // closes encerrar_ if it opened.
  if (pedidos.Descritor() == -1 || encerrar_ == -1) return;
  thread_ = std::thread([this, &pedidos] {
    pollfd vigiados[] = {{pedidos.Descritor(), POLLIN, 0}, {encerrar_, POLLIN, 0}};
    for (;;) {
      // An infinite timeout blocks until either descriptor is readable; an interrupted poll is
      // retried, while any other error ends the thread without calling ao_pedir_.
      if (::poll(vigiados, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // The stop event is tested before the requests, so once the destructor has written it, a
      // request arriving at the same moment is not acted on.
      if ((vigiados[1].revents & POLLIN) != 0) return;
      // ao_pedir_ runs only when at least one signal was actually read, not on a readiness that
      // leaves nothing to read.
      if ((vigiados[0].revents & POLLIN) != 0 && pedidos.Ler() > 0) ao_pedir_();
    }
  });
}

AtendimentoDePedidos::~AtendimentoDePedidos() {
  if (thread_.joinable()) {
    const std::uint64_t um = 1;
    // The eventfd only has to become readable; the write is retried when a signal interrupts it.
    while (::write(encerrar_, &um, sizeof um) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  // Closed after the join, so the thread never polls a closed descriptor.
  if (encerrar_ != -1) ::close(encerrar_);
}

#elif defined(_WIN32)

// The console runs its handler on a thread of its own; a window program gets a message to its
// window instead, which closes it as the close button does.
namespace {

// The handler finds the live callback here; ao_pedir is null while no AtendimentoDePedidos exists.
struct Atendente {
  std::mutex mutex;
  std::function<void()>* ao_pedir = nullptr;
};

// The console handler can reach nothing but what a function-local static gives it.
Atendente& AtendenteDoConsole() {
  static Atendente atendente;
  return atendente;
}

BOOL WINAPI AoEventoDoConsole(DWORD evento) {
  switch (evento) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: {
      Atendente& atendente = AtendenteDoConsole();
      const std::lock_guard trava(atendente.mutex);
      // FALSE passes the event on to the next handler in the chain when no callback is registered.
      if (atendente.ao_pedir == nullptr) return FALSE;
      (*atendente.ao_pedir)();
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

PedidosDeEncerramento::PedidosDeEncerramento() = default;
PedidosDeEncerramento::~PedidosDeEncerramento() = default;
// Requests reach the callback through the console handler, never through a descriptor, so there is
// nothing to read.
int PedidosDeEncerramento::Ler() const {
  return 0;
}

AtendimentoDePedidos::AtendimentoDePedidos(const PedidosDeEncerramento&,
                                           std::function<void()> ao_pedir)
    : ao_pedir_(std::move(ao_pedir)) {
  Atendente& atendente = AtendenteDoConsole();
  {
    const std::lock_guard trava(atendente.mutex);
    atendente.ao_pedir = &ao_pedir_;
  }
  SetConsoleCtrlHandler(AoEventoDoConsole, TRUE);
}

AtendimentoDePedidos::~AtendimentoDePedidos() {
  // The handler is removed first, and the pointer is then cleared under the lock, so a handler
  // already calling ao_pedir_ finishes before the member is destroyed.
  SetConsoleCtrlHandler(AoEventoDoConsole, FALSE);
  Atendente& atendente = AtendenteDoConsole();
  const std::lock_guard trava(atendente.mutex);
  atendente.ao_pedir = nullptr;
}

#else

// Here nothing catches the requests: they keep their default effect and the callback is never
// called.
PedidosDeEncerramento::PedidosDeEncerramento() = default;
PedidosDeEncerramento::~PedidosDeEncerramento() = default;
int PedidosDeEncerramento::Ler() const {
  return 0;
}
AtendimentoDePedidos::AtendimentoDePedidos(const PedidosDeEncerramento&,
                                           std::function<void()> ao_pedir)
    : ao_pedir_(std::move(ao_pedir)) {}
AtendimentoDePedidos::~AtendimentoDePedidos() = default;

#endif

}  // namespace app
