#include "app/window/stop_signals.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>
#endif

namespace app {

#ifdef _WIN32

// Windows ends a window program with a message to its window, which closes it like the close
// button does.
PedidosDeEncerramento::PedidosDeEncerramento(std::function<void()> ao_pedir)
    : ao_pedir_(std::move(ao_pedir)) {}
PedidosDeEncerramento::~PedidosDeEncerramento() = default;

#else

namespace {

constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler can do almost nothing: it writes one byte into a socket that the event loop
// watches. The descriptor pair is the one piece of state a handler can reach, set once here.
int g_socketes[2] = {-1, -1};

extern "C" void AoReceberSinal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(g_socketes[0], &byte, 1);
}

}  // namespace

PedidosDeEncerramento::PedidosDeEncerramento(std::function<void()> ao_pedir)
    : ao_pedir_(std::move(ao_pedir)) {
  if (g_socketes[0] != -1 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_socketes) != 0) return;
  auto* aviso = new QSocketNotifier(g_socketes[1], QSocketNotifier::Read, this);
  connect(aviso, &QSocketNotifier::activated, this, [this] {
    char byte;
    [[maybe_unused]] const auto n = ::read(g_socketes[1], &byte, 1);
    ao_pedir_();
  });
  struct sigaction acao {};
  acao.sa_handler = AoReceberSinal;
  sigemptyset(&acao.sa_mask);
  acao.sa_flags = SA_RESTART;
  for (int sinal : kSinais)
    sigaction(sinal, &acao, nullptr);
}

PedidosDeEncerramento::~PedidosDeEncerramento() {
  struct sigaction padrao {};
  padrao.sa_handler = SIG_DFL;
  sigemptyset(&padrao.sa_mask);
  for (int sinal : kSinais)
    sigaction(sinal, &padrao, nullptr);
  if (g_socketes[0] != -1) {
    ::close(g_socketes[0]);
    ::close(g_socketes[1]);
    g_socketes[0] = g_socketes[1] = -1;
  }
}

#endif

}  // namespace app
