// Owning lists of record objects, one per repeating record type of the file.
//
// A builder creates a record, fills it and hands it to Add; from then on the list owns it.
// The product lists (records 74, 75 and 88EAN) keep the first record of each code and drop a
// later one, looking codes up in a hash index so that adding n products costs n, not n².
#ifndef KORVAN_WRITER_RECORD_LIST_H_
#define KORVAN_WRITER_RECORD_LIST_H_

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/error.h"

namespace sintegra {

template <class T>
class TRegistros {
 public:
  using Registro = T;

  TRegistros() = default;
  TRegistros(const TRegistros&) = delete;
  TRegistros& operator=(const TRegistros&) = delete;
  TRegistros(TRegistros&&) noexcept = default;
  TRegistros& operator=(TRegistros&&) noexcept = default;

  // Appends the record and returns its index.
  int Add(std::unique_ptr<T> obj) {
    itens_.push_back(std::move(obj));
    return static_cast<int>(itens_.size()) - 1;
  }

  T& GetObject(int index) { return *itens_[Verificado(index)]; }
  const T& GetObject(int index) const { return *itens_[Verificado(index)]; }
  // Puts the record at the index; the record it replaces is freed.
  void SetObject(int index, std::unique_ptr<T> item) {
    itens_[Verificado(index)] = std::move(item);
  }
  T& Objects(int index) { return GetObject(index); }
  const T& Objects(int index) const { return GetObject(index); }

  int Count() const { return static_cast<int>(itens_.size()); }
  bool Vazia() const { return itens_.empty(); }
  // Frees every record.
  void Clear() { itens_.clear(); }

  // Sorts in place with a strict-weak-order "less" on records. Like the layout asks, the
  // order of records with equal keys is not defined.
  template <class Menor>
  void Sort(Menor menor) {
    std::sort(itens_.begin(), itens_.end(),
              [&menor](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                return menor(*a, *b);
              });
  }

  // Sorts in place by a key that `chave` computes once per record (a value ordered by its
  // operator<, such as a tuple). Worth it where the key is dear to compute, like a number
  // read from text. A list already in order, the common case, is only checked, in one pass
  // that holds two keys at a time.
  template <class Chave>
  void SortPorChave(Chave chave) {
    using K = std::decay_t<std::invoke_result_t<Chave&, const T&>>;
    if (EmOrdem(chave)) return;
    std::vector<K> chaves;
    chaves.reserve(itens_.size());
    for (const auto& item : itens_)
      chaves.push_back(chave(*item));
    std::vector<std::size_t> ordem(itens_.size());
    std::iota(ordem.begin(), ordem.end(), std::size_t{0});
    std::sort(ordem.begin(), ordem.end(),
              [&chaves](std::size_t a, std::size_t b) { return chaves[a] < chaves[b]; });
    std::vector<std::unique_ptr<T>> ordenados;
    ordenados.reserve(itens_.size());
    for (std::size_t i : ordem)
      ordenados.push_back(std::move(itens_[i]));
    itens_ = std::move(ordenados);
  }

  // Hands every record over to the caller and leaves the list empty: how records move from
  // one owning list to another.
  std::vector<std::unique_ptr<T>> ExtrairTodos() { return std::exchange(itens_, {}); }

  // Iteration over the records, for the line writers.
  class Iterador {
   public:
    using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
    explicit Iterador(Base base) : base_(base) {}
    T& operator*() const { return **base_; }
    T* operator->() const { return base_->get(); }
    Iterador& operator++() {
      ++base_;
      return *this;
    }
    bool operator==(const Iterador&) const = default;

   private:
    Base base_;
  };
  Iterador begin() const { return Iterador(itens_.cbegin()); }
  Iterador end() const { return Iterador(itens_.cend()); }

 protected:
  // Whether no record's key is smaller than the key of the record before it.
  template <class Chave>
  bool EmOrdem(Chave& chave) const {
    if (itens_.empty()) return true;
    auto anterior = chave(*itens_.front());
    for (std::size_t i = 1; i < itens_.size(); ++i) {
      auto atual = chave(*itens_[i]);
      if (atual < anterior) return false;
      anterior = std::move(atual);
    }
    return true;
  }

  std::size_t Verificado(int index) const {
    if (index < 0 || index >= Count()) {
      throw ErroSintegra("List index out of bounds (" + std::to_string(index) + ")");
    }
    return static_cast<std::size_t>(index);
  }

  std::vector<std::unique_ptr<T>> itens_;
};

// A list keyed by the product code of its records: Add keeps the first record of a code and
// frees a later one. `Chave` is the code's type and `Codigo` the member that holds it; codes
// are compared exactly (case, blanks and leading zeros count).
template <class T, class Chave, Chave T::*Codigo>
class TRegistrosPorCodigo : public TRegistros<T> {
  using Base = TRegistros<T>;

 public:
  // Appends the record and returns its index; when a record with the same code is already
  // listed, frees the new one and returns the index of the one that stays.
  int Add(std::unique_ptr<T> obj) {
    SincronizarIndice();
    auto [posicao, inserido] = indice_.try_emplace((*obj).*Codigo, Base::Count());
    if (!inserido) return posicao->second;
    return Base::Add(std::move(obj));
  }

  // Index of the first record with the code, or -1.
  int BuscarPorCodigo(const Chave& codigo) {
    SincronizarIndice();
    auto posicao = indice_.find(codigo);
    return posicao == indice_.end() ? -1 : posicao->second;
  }

  void SetObject(int index, std::unique_ptr<T> item) {
    Base::SetObject(index, std::move(item));
    indice_valido_ = false;
  }

  void Clear() {
    Base::Clear();
    indice_.clear();
    indice_valido_ = true;
  }

  template <class Menor>
  void Sort(Menor menor) {
    Base::Sort(menor);
    indice_valido_ = false;
  }

  template <class Extrair>
  void SortPorChave(Extrair chave) {
    Base::SortPorChave(chave);
    indice_valido_ = false;
  }

  std::vector<std::unique_ptr<T>> ExtrairTodos() {
    indice_.clear();
    indice_valido_ = true;
    return Base::ExtrairTodos();
  }

 private:
  // After a replacement or a sort the index is rebuilt, keeping for each code the first
  // position that holds it.
  void SincronizarIndice() {
    if (indice_valido_) return;
    indice_.clear();
    for (int i = 0; i < Base::Count(); ++i)
      indice_.try_emplace(Base::GetObject(i).*Codigo, i);
    indice_valido_ = true;
  }

  std::unordered_map<Chave, int> indice_;
  bool indice_valido_ = true;
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORD_LIST_H_
