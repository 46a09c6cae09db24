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
  lista.Ordenar([data](const Registro& a, const Registro& b) { return AntesDe(a.*data, b.*data); });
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

void OrdenarRegistros51(Lista51& lista) {
  OrdenarPorData(lista, &Registro51::DataDocumento);
}

void OrdenarRegistros70(Lista70& lista) {
  OrdenarPorData(lista, &Registro70::DataDocumento);
}

void OrdenarRegistros71(Lista71& lista) {
  OrdenarPorData(lista, &Registro71::DataDocumento);
}

void OrdenarRegistros86(Lista86& lista) {
  OrdenarPorData(lista, &Registro86::DataRegistro);
}

// A million items are the common case: the number is read from its text once per record, not
// once per comparison.
void OrdenarRegistros54(Lista54& lista) {
  lista.OrdenarPorChave([](const Registro54& r) {
    return std::tuple(std::string_view(r.CPFCNPJ), std::string_view(r.Serie),
                      NumeroComoInteiro(r.Numero), r.NumeroItem);
  });
}

void OrdenarRegistros56(Lista56& lista) {
  lista.OrdenarPorChave([](const Registro56& r) {
    return std::tuple(std::string_view(r.Cnpj), std::string_view(r.Serie),
                      NumeroComoInteiro(r.Numero), r.NumeroItem);
  });
}

void OrdenarRegistros60M(Lista60M& lista) {
  lista.Ordenar([](const Registro60M& a, const Registro60M& b) {
    if (AntesDe(a.Emissao, b.Emissao)) return true;
    if (AntesDe(b.Emissao, a.Emissao)) return false;
    return a.CRZ < b.CRZ;
  });
}

void OrdenarRegistros75(Lista75& lista) {
  lista.Ordenar([](const Registro75& a, const Registro75& b) { return a.Codigo < b.Codigo; });
}

}  // namespace sintegra
