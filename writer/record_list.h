// Owning lists of record objects, one per repeating record type of the file.
//
// A builder creates a record, fills it and hands it to Adicionar; from then on the list owns
// it. The product lists (records 74, 75 and 88EAN) keep the first record of each code and drop
// a later one, looking codes up in a hash index so that adding n products costs n, not n².
#ifndef KORVAN_WRITER_RECORD_LIST_H_
#define KORVAN_WRITER_RECORD_LIST_H_

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace sintegra {

template <class T>
class ListaDeRegistros {
 public:
  using Registro = T;

  ListaDeRegistros() = default;
  ListaDeRegistros(const ListaDeRegistros&) = delete;
  ListaDeRegistros& operator=(const ListaDeRegistros&) = delete;
  ListaDeRegistros(ListaDeRegistros&&) noexcept = default;
  ListaDeRegistros& operator=(ListaDeRegistros&&) noexcept = default;

  // Appends the record, identical ones included.
  void Adicionar(std::unique_ptr<T> registro) { itens_.push_back(std::move(registro)); }

  std::int64_t Quantidade() const { return static_cast<std::int64_t>(itens_.size()); }
  bool Vazia() const { return itens_.empty(); }

  // Sorts in place with a strict-weak-order "less" on records. Like the layout asks, the
  // order of records with equal keys is not defined.
  template <class Menor>
  void Ordenar(Menor menor) {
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
  void OrdenarPorChave(Chave chave) {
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

 private:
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

  std::vector<std::unique_ptr<T>> itens_;
};

// A list keyed by the product code of its records: Adicionar keeps the first record of a code
// and frees a later one. `Chave` is the code's type and `Codigo` the member that holds it;
// codes are compared exactly (case, blanks and leading zeros count).
template <class T, class Chave, Chave T::*Codigo>
class ListaPorCodigo : public ListaDeRegistros<T> {
  using Base = ListaDeRegistros<T>;

 public:
  // Appends the record unless a record with the same code is already listed; then the new
  // one is freed and the one listed stays. Whether the record was added.
  bool Adicionar(std::unique_ptr<T> registro) {
    if (!codigos_.insert((*registro).*Codigo).second) return false;
    Base::Adicionar(std::move(registro));
    return true;
  }

  std::vector<std::unique_ptr<T>> ExtrairTodos() {
    codigos_.clear();
    return Base::ExtrairTodos();
  }

 private:
  std::unordered_set<Chave> codigos_;
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORD_LIST_H_
