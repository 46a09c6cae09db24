#include "app/window/stop_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cstdlib>

namespace app {

void AoPedirEncerramento(const PedidosDeEncerramento& pedidos, std::function<void()> ao_pedir) {
  if (pedidos.Descritor() == -1) return;
  // Owned by the application object: it goes with the event loop it belongs to.
  auto* aviso =
      new QSocketNotifier(pedidos.Descritor(), QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(aviso, &QSocketNotifier::activated, aviso,
                   [&pedidos, ao_pedir = std::move(ao_pedir)] {
                     for (int n = pedidos.Ler(); n > 0; --n)
                       ao_pedir();
                   });
}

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
