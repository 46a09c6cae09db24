#include "app/window/stop_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cstdlib>

#ifdef __linux__
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>
#endif

namespace app {

#ifdef __linux__

namespace {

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
  descritor_ = signalfd(-1, &sinais, SFD_CLOEXEC | SFD_NONBLOCK);
}

PedidosDeEncerramento::~PedidosDeEncerramento() {
  if (descritor_ != -1) ::close(descritor_);
}

void PedidosDeEncerramento::AoPedir(std::function<void()> ao_pedir) {
  if (descritor_ == -1) return;
  // Owned by the application object: it goes with the event loop it belongs to.
  auto* aviso =
      new QSocketNotifier(descritor_, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(aviso, &QSocketNotifier::activated, aviso,
                   [descritor = descritor_, ao_pedir = std::move(ao_pedir)] {
                     signalfd_siginfo sinal;
                     while (::read(descritor, &sinal, sizeof sinal) == sizeof sinal)
                       ao_pedir();
                   });
}

#else

// Windows ends a window program with a message to its window, which closes it as the close
// button does.
PedidosDeEncerramento::PedidosDeEncerramento() = default;
PedidosDeEncerramento::~PedidosDeEncerramento() = default;
void PedidosDeEncerramento::AoPedir(std::function<void()>) {}

#endif

namespace {

// Read by an exit handler, which can reach nothing else.
std::atomic<bool> g_saida_abrupta{false};

extern "C" void SairSemEsperarOBanco() {
  if (g_saida_abrupta.load()) std::_Exit(EXIT_FAILURE);
}

}  // namespace

SaidaAbrupta::SaidaAbrupta() {
  static const bool registrado = std::atexit(SairSemEsperarOBanco) == 0;
  g_saida_abrupta.store(registrado);
}

SaidaAbrupta::~SaidaAbrupta() {
  g_saida_abrupta.store(false);
}

}  // namespace app
