// The main of the test programs that open Firebird databases: runs the tests, then shuts the
// Firebird client down before returning, so that none of its threads is still ending while
// the process exits and the leak checker looks at every thread.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>

#include "extraction/firebird/client.h"

namespace {

std::ptrdiff_t ThreadsDoProcesso() {
  std::error_code erro;
  std::filesystem::directory_iterator tarefas("/proc/self/task", erro);
  if (erro) return -1;
  return std::distance(tarefas, std::filesystem::directory_iterator{});
}

// The client's shutdown waits for its threads to say they are done, not for them to be gone:
// a thread may still be on its way out (its thread-local storage being freed) when the
// shutdown returns. The leak checker, which stops and reads every thread at exit, must not
// meet one there, so the tests wait until the number of threads holds still for a moment
// (two seconds at most: a thread that never ends is not waited for).
void EsperarThreadsQueTerminam() {
  using namespace std::chrono_literals;
  const auto limite = std::chrono::steady_clock::now() + 2s;
  auto anterior = ThreadsDoProcesso();
  auto desde = std::chrono::steady_clock::now();
  while (anterior >= 0 && std::chrono::steady_clock::now() < limite &&
         std::chrono::steady_clock::now() - desde < 50ms) {
    std::this_thread::sleep_for(2ms);
    const auto agora = ThreadsDoProcesso();
    if (agora != anterior) desde = std::chrono::steady_clock::now();
    anterior = agora;
  }
}

}  // namespace

// At exit the leak checker also reads the dynamic thread-local blocks of the main thread. Once
// the client is shut down and the engine's plugin unloaded, that record has been seen to hold a
// range of memory that is no longer there (0x388 to somewhere above it), and the checker then
// dies on it instead of reporting: which programs meet it depends only on how they are laid
// out. Thread-local storage is therefore not taken as a root of what is reachable; that can
// only make the checker report more (an object held by a thread-local alone), never less.
extern "C" const char* __lsan_default_options() {
  return "use_tls=0";
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int resultado = RUN_ALL_TESTS();
  sintegra::fb::DesligarCliente();
  EsperarThreadsQueTerminam();
  return resultado;
}
