#include "extraction/builders/exact_sum.h"

namespace sintegra {
namespace {

// `unidades` expressed with `casas` more decimal places; false on overflow.
bool MaisCasas(std::int64_t unidades, int casas, std::int64_t& resultado) {
  for (; casas > 0; --casas) {
    if (__builtin_mul_overflow(unidades, std::int64_t{10}, &unidades)) return false;
  }
  resultado = unidades;
  return true;
}

}  // namespace

bool MultiplicarExato(const fb::DecimalExato& valor, std::int64_t vezes,
                      fb::DecimalExato& produto) {
  std::int64_t unidades = 0;
  if (__builtin_mul_overflow(valor.unidades, vezes, &unidades)) return false;
  produto = {unidades, valor.escala};
  return true;
}

bool SomaExata::Somar(const fb::DecimalExato& valor, std::int64_t vezes) {
  fb::DecimalExato parcela;
  if (!MultiplicarExato(valor, vezes, parcela)) return false;
  // Both on the finer of the two scales (a DECIMAL(18,4) column gives -4 every time).
  const int escala = parcela.escala < soma_.escala ? parcela.escala : soma_.escala;
  std::int64_t a = 0;
  std::int64_t b = 0;
  std::int64_t total = 0;
  if (!MaisCasas(soma_.unidades, soma_.escala - escala, a) ||
      !MaisCasas(parcela.unidades, parcela.escala - escala, b) ||
      __builtin_add_overflow(a, b, &total)) {
    return false;
  }
  soma_ = {total, escala};
  return true;
}

}  // namespace sintegra
