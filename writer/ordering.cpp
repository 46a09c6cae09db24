#include "writer/ordering.h"

#include <charconv>
#include <compare>
#include <string_view>
#include <tuple>

namespace sintegra {
namespace {

// Dates are doubles: std::weak_order keeps the comparison a strict weak order even for a
// value that is not a number, which a plain "<" would not.
bool AntesDe(DataHora a, DataHora b) {
  return std::weak_order(a.Valor, b.Valor) < 0;
}

template <class Lista, class Registro = typename Lista::Registro>
void OrdenarPorData(Lista& lista, DataHora Registro::*data) {
  lista.Sort([data](const Registro& a, const Registro& b) { return AntesDe(a.*data, b.*data); });
}

}  // namespace

std::int64_t NumeroComoInteiro(std::string_view numero) {
  if (!numero.empty() && numero.front() == '+') {
    numero.remove_prefix(1);
    if (!numero.empty() && numero.front() == '-') return 0;  // "+-1" is not a number
  }
  std::int64_t valor = 0;
  const char* fim = numero.data() + numero.size();
  auto [resto, erro] = std::from_chars(numero.data(), fim, valor);
  if (erro != std::errc{} || resto != fim) return 0;
  return valor;
}

void OrdenarRegistros51(TRegistros51& lista) {
  OrdenarPorData(lista, &TRegistro51::DataDocumento);
}

void OrdenarRegistros70(TRegistros70& lista) {
  OrdenarPorData(lista, &TRegistro70::DataDocumento);
}

void OrdenarRegistros71(TRegistros71& lista) {
  OrdenarPorData(lista, &TRegistro71::DataDocumento);
}

void OrdenarRegistros86(TRegistros86& lista) {
  OrdenarPorData(lista, &TRegistro86::DataRegistro);
}

// A million items are the common case: the number is read from its text once per record, not
// once per comparison.
void OrdenarRegistros54(TRegistros54& lista) {
  lista.SortPorChave([](const TRegistro54& r) {
    return std::tuple(std::string_view(r.CPFCNPJ), std::string_view(r.Serie),
                      NumeroComoInteiro(r.Numero), r.NumeroItem);
  });
}

void OrdenarRegistros56(TRegistros56& lista) {
  lista.SortPorChave([](const TRegistro56& r) {
    return std::tuple(std::string_view(r.Cnpj), std::string_view(r.Serie),
                      NumeroComoInteiro(r.Numero), r.NumeroItem);
  });
}

void OrdenarRegistros60M(TRegistros60M& lista) {
  lista.Sort([](const TRegistro60M& a, const TRegistro60M& b) {
    if (AntesDe(a.Emissao, b.Emissao)) return true;
    if (AntesDe(b.Emissao, a.Emissao)) return false;
    return a.CRZ < b.CRZ;
  });
}

void OrdenarRegistros75(TRegistros75& lista) {
  lista.Sort([](const TRegistro75& a, const TRegistro75& b) { return a.Codigo < b.Codigo; });
}

}  // namespace sintegra
