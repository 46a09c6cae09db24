#include "extraction/firebird/watch.h"

#include <ibase.h>

#include "extraction/firebird/api.h"
#include "extraction/firebird/connection.h"

namespace sintegra::fb {
namespace {

using Relogio = std::chrono::steady_clock;

// How often the thread looks at the call under way.
constexpr auto kIntervalo = std::chrono::milliseconds(200);
// A server that takes longer than this to give up a cancelled statement is not answering:
// its connection is cut.
constexpr auto kEsperaDoCancelamento = std::chrono::seconds(3);

void Cancelar(Firebird::IAttachment* anexo, int modo) {
  // Nothing under way to cancel is not a failure worth telling: the rows are checked anyway.
  detalhe::Status status;
  anexo->cancelOperation(&status, modo);
}

}  // namespace

Vigia::Vigia() : thread_([this] { Vigiar(); }) {}

Vigia::~Vigia() {
  {
    const std::lock_guard trava(mutex_);
    encerrar_ = true;
  }
  aviso_.notify_all();
  thread_.join();
  if (anexo_ != nullptr) anexo_->release();
}

void Vigia::Interromper() {
  interrompido_.store(true);
  aviso_.notify_all();
}

ServidorSemResposta Vigia::ErroSemResposta() const {
  const std::string segundos = detalhe::Segundos(limite_.count());
  if (!UsaServidor(banco_)) {
    return ServidorSemResposta("O banco de dados " + banco_ + " não respondeu em " + segundos +
                               ".");
  }
  return ServidorSemResposta("O servidor " + ServidorDoBanco(banco_) + " não respondeu em " +
                             segundos + " (banco de dados " + banco_ +
                             "). Verifique se o servidor Firebird está funcionando e se a rede "
                             "até ele está ligada.");
}

void Vigia::Vincular(Firebird::IAttachment* anexo, const std::string& banco,
                     std::chrono::seconds limite) {
  const std::lock_guard trava(mutex_);
  anexo->addRef();
  if (anexo_ != nullptr) anexo_->release();
  anexo_ = anexo;
  banco_ = banco;
  limite_ = limite;
}

void Vigia::Desvincular() {
  const std::lock_guard trava(mutex_);
  if (anexo_ != nullptr) anexo_->release();
  anexo_ = nullptr;
}

void Vigia::Vigiar() {
  std::unique_lock trava(mutex_);
  std::uint64_t observada = chamadas_.load(std::memory_order_acquire);
  Relogio::time_point desde = Relogio::now();  // when the call observed began, at the latest
  Relogio::time_point cancelada{};             // when the call under way was cancelled
  bool cancelou = false;
  bool cortou = false;
  while (!encerrar_) {
    aviso_.wait_for(trava, kIntervalo);
    if (encerrar_) break;
    const Relogio::time_point agora = Relogio::now();
    const std::uint64_t chamada = chamadas_.load(std::memory_order_acquire);
    if (chamada != observada) {
      observada = chamada;
      desde = agora;
      cancelou = cortou = false;
    }
    if (anexo_ == nullptr || chamada % 2 == 0 || cortou) continue;
    if (Interrompido() && !cancelou) {
      Cancelar(anexo_, fb_cancel_raise);
      cancelou = true;
      cancelada = agora;
    } else if (Interrompido() && agora - cancelada >= kEsperaDoCancelamento) {
      Cancelar(anexo_, fb_cancel_abort);
      cortou = true;
    } else if (limite_.count() > 0 && agora - desde >= limite_) {
      // Cancelling would need an answer from the server that is not answering: the client
      // side of the connection is closed, and the call fails at once.
      semResposta_.store(true);
      Cancelar(anexo_, fb_cancel_abort);
      cortou = true;
    }
  }
}

}  // namespace sintegra::fb
