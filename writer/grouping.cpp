#include "writer/grouping.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "common/error.h"

namespace sintegra {
namespace {

// --- 56 -----------------------------------------------------------------------------------

using ChaveItem =
    std::tuple<std::string_view, std::string_view, std::string_view, std::string_view, int>;

ChaveItem Chave(const Registro56& r) {
  return {r.Cfop, r.Modelo, r.Serie, r.Numero, r.NumeroItem};
}

ChaveItem Chave(const Registro54& r) {
  return {r.CFOP, r.Modelo, r.Serie, r.Numero, r.NumeroItem};
}

// --- 60 -----------------------------------------------------------------------------------

// A printer and day: the serial number as stored and the exact date value.
struct ChaveMestre {
  std::string_view serie;
  double emissao;

  bool operator==(const ChaveMestre&) const = default;
};

struct HashMestre {
  std::size_t operator()(const ChaveMestre& c) const {
    // 0.0 and -0.0 are the same date and must hash alike.
    const double emissao = c.emissao == 0.0 ? 0.0 : c.emissao;
    const std::size_t h = std::hash<std::string_view>{}(c.serie);
    return h ^ (std::hash<double>{}(emissao) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  }
};

using IndiceMestres = std::unordered_map<ChaveMestre, Registro60M*, HashMestre>;

// The reduction of every record of the list, in list order; the first record without one is
// refused.
template <class Lista>
std::vector<Registro60M*> Mestres(const IndiceMestres& indice, const Lista& lista,
                                  std::string_view tipo) {
  std::vector<Registro60M*> mestres;
  mestres.reserve(static_cast<std::size_t>(lista.Quantidade()));
  for (const auto& r : lista) {
    const auto achado = indice.find(ChaveMestre{r.NumSerie, r.Emissao.Valor});
    if (achado == indice.end()) {
      throw ErroSintegra("Registro " + std::string(tipo) + " sem registro 60M correspondente!\n" +
                         FormatarDDMMAAAA(r.Emissao) + " - " + r.NumSerie);
    }
    mestres.push_back(achado->second);
  }
  return mestres;
}

// Hands each record over to the sub-list of its reduction. Should an Add fail, the records
// not yet handed over are freed with `registros`: each record has one owner at every moment.
template <class Lista, class SubLista>
void Mover(Lista& lista, const std::vector<Registro60M*>& mestres, SubLista Registro60M::*sub) {
  auto registros = lista.ExtrairTodos();
  for (std::size_t k = 0; k < registros.size(); ++k) {
    (mestres[k]->*sub).Adicionar(std::move(registros[k]));
  }
}

}  // namespace

Complementos56::Complementos56(const Lista56& lista) {
  por_item_.reserve(static_cast<std::size_t>(lista.Quantidade()));
  for (const Registro56& r : lista)
    por_item_.push_back(&r);
  // Stable, so that the complements of one item keep the order of the list.
  std::stable_sort(por_item_.begin(), por_item_.end(),
                   [](const Registro56* a, const Registro56* b) { return Chave(*a) < Chave(*b); });
}

std::span<const Registro56* const> Complementos56::Do(const Registro54& item) const {
  if (por_item_.empty()) return {};
  struct Comparar {
    bool operator()(const Registro56* a, const ChaveItem& b) const { return Chave(*a) < b; }
    bool operator()(const ChaveItem& a, const Registro56* b) const { return a < Chave(*b); }
  };
  const auto [inicio, fim] =
      std::equal_range(por_item_.begin(), por_item_.end(), Chave(item), Comparar{});
  return {inicio, fim};
}

void AgruparRegistros60(Lista60M& mestres, Lista60A& registros60a, Lista60D& registros60d,
                        Lista60I& registros60i) {
  IndiceMestres indice;
  indice.reserve(static_cast<std::size_t>(mestres.Quantidade()));
  for (Registro60M& m : mestres)
    indice.try_emplace(ChaveMestre{m.NumSerie, m.Emissao.Valor}, &m);

  // Every record is checked before any is moved.
  const auto de60a = Mestres(indice, registros60a, "60A");
  const auto de60d = Mestres(indice, registros60d, "60D");
  const auto de60i = Mestres(indice, registros60i, "60I");

  Mover(registros60a, de60a, &Registro60M::Regs60A);
  Mover(registros60d, de60d, &Registro60M::Regs60D);
  Mover(registros60i, de60i, &Registro60M::Regs60I);
}

}  // namespace sintegra
