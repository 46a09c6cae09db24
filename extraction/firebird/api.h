// Plumbing shared by the files of the layer (not part of its interface): the Firebird OO API,
// owning pointers for its reference-counted objects and the check of its status vector.
#ifndef KORVAN_EXTRACTION_FIREBIRD_API_H_
#define KORVAN_EXTRACTION_FIREBIRD_API_H_

#include <firebird/Interface.h>

#include <memory>
#include <string>
#include <string_view>

namespace sintegra::fb::detalhe {

Firebird::IMaster* Mestre();

// "1 segundo", "30 segundos": a time limit in the messages.
std::string Segundos(long long segundos);

// Owns one reference of a reference-counted Firebird object (attachment, statement, metadata).
struct LiberarReferencia {
  template <typename T>
  void operator()(T* objeto) const {
    objeto->release();
  }
};
template <typename T>
using Ref = std::unique_ptr<T, LiberarReferencia>;

// Owns a disposable Firebird object (status, parameter block builder).
struct Descartar {
  template <typename T>
  void operator()(T* objeto) const {
    objeto->dispose();
  }
};

// A status vector for a sequence of calls. `Verificar` turns a failure into ErroBanco whose
// text is `contexto` followed by the server's message.
class Status {
 public:
  Status();
  Firebird::CheckStatusWrapper* operator&() { return &wrapper_; }
  bool Falhou() const;
  // The server's message, one line per entry of the status vector.
  std::string Mensagem();
  void Verificar(std::string_view contexto);
  void Limpar() { wrapper_.init(); }

 private:
  std::unique_ptr<Firebird::IStatus, Descartar> status_;
  Firebird::CheckStatusWrapper wrapper_;
};

}  // namespace sintegra::fb::detalhe

#endif  // KORVAN_EXTRACTION_FIREBIRD_API_H_
