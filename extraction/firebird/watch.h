// A connection watched from a thread of its own: a request to stop the work under way, and a
// server that stops answering.
//
// Firebird 3 has no time limit for a statement, and a server that is frozen (or a network that
// silently drops the connection) leaves a call waiting for ever. While a connection is linked
// to a Vigia, every call it makes to the database is timed; one that goes unanswered past the
// limit has its connection cut on the client side, so that the call fails at once. A request
// to stop cancels the statement under way in the engine (and, if the server does not let go
// within a few seconds, cuts the connection too); the rows that follow are never read.
#ifndef KORVAN_EXTRACTION_FIREBIRD_WATCH_H_
#define KORVAN_EXTRACTION_FIREBIRD_WATCH_H_

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "extraction/firebird/error.h"

namespace Firebird {
class IAttachment;
}  // namespace Firebird

namespace sintegra::fb {

// The work was asked to stop (Ctrl+C, the system shutting down).
class OperacaoInterrompida : public ErroBanco {
 public:
  OperacaoInterrompida() : ErroBanco("Operação interrompida.") {}
};

// The database did not answer a call within the limit of the settings.
class ServidorSemResposta : public ErroBanco {
 public:
  explicit ServidorSemResposta(const std::string& mensagem) : ErroBanco(mensagem) {}
};

class Vigia {
 public:
  Vigia();
  // Ends the watching thread. The connection must be unlinked first (Conexao does it).
  ~Vigia();
  Vigia(const Vigia&) = delete;
  Vigia& operator=(const Vigia&) = delete;

  // From any thread: the work stops at the next row it reads, and a call under way in the
  // engine is cancelled. Stays requested for the life of the object.
  void Interromper();
  bool Interrompido() const { return interrompido_.load(std::memory_order_relaxed); }
  // Throws OperacaoInterrompida once a stop was requested.
  void Verificar() const {
    if (Interrompido()) throw OperacaoInterrompida();
  }
  // True once a call went unanswered past the limit and its connection was cut; the message
  // names the server and the limit.
  bool SemResposta() const { return semResposta_.load(); }
  ServidorSemResposta ErroSemResposta() const;

  // For the layer: the connection opened with these settings is watched until Desvincular.
  // `limite` zero watches stop requests only.
  void Vincular(Firebird::IAttachment* anexo, const std::string& banco,
                std::chrono::seconds limite);
  void Desvincular();
  // Around every call to the database, never nested (cheap: one atomic increment each).
  void Inicio() { chamadas_.fetch_add(1, std::memory_order_release); }
  void Fim() { chamadas_.fetch_add(1, std::memory_order_release); }

 private:
  void Vigiar();

  std::atomic<bool> interrompido_{false};
  std::atomic<bool> semResposta_{false};
  std::atomic<std::uint64_t> chamadas_{0};  // odd while a call is under way
  std::mutex mutex_;
  std::condition_variable aviso_;
  Firebird::IAttachment* anexo_ = nullptr;  // one reference of our own while linked
  std::string banco_;
  std::chrono::seconds limite_{0};
  bool encerrar_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

// Marks one call to the database for the connection's Vigia, if it has one.
class ChamadaVigiada {
 public:
  explicit ChamadaVigiada(Vigia* vigia) : vigia_(vigia) {
    if (vigia_ != nullptr) vigia_->Inicio();
  }
  ~ChamadaVigiada() {
    if (vigia_ != nullptr) vigia_->Fim();
  }
  ChamadaVigiada(const ChamadaVigiada&) = delete;
  ChamadaVigiada& operator=(const ChamadaVigiada&) = delete;

 private:
  Vigia* vigia_;
};

}  // namespace sintegra::fb

#endif  // KORVAN_EXTRACTION_FIREBIRD_WATCH_H_
