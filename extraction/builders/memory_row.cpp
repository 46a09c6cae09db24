/*
 * Reads rows built in memory and orders their cells. Each typed read on LinhaEmMemoria first finds
 * the column's index by name. It then asks the subclass's CelulaDe for that cell and converts it,
 * so a cell of another type reads as the default value. Comparar puts NULL first and compares the
 * other cells by the first cell's type. Texts are compared as if padded with blanks, and amounts
 * are brought to one scale before comparing.
 */
#include "extraction/builders/memory_row.h"

#include <charconv>
#include <cstdio>

#include "common/error.h"

namespace sintegra {
namespace {

// Blank-padded comparison of texts, byte by byte as unsigned characters.
int CompararTextos(std::string_view a, std::string_view b) {
  // The common prefix is compared first, and the first differing byte decides.
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // Only the longer text has a tail, and it is compared with blanks, so "AB" equals "AB  ". For
  // "AB" against "AB\t" the tab is below a blank, so `a` is the greater.
  const std::string_view resto = a.size() > n ? a.substr(n) : b.substr(n);
  const int sinal = a.size() > n ? 1 : -1;
  for (const char ch : resto) {
    const auto x = static_cast<unsigned char>(ch);
    if (x != ' ') return x < ' ' ? -sinal : sinal;
  }
  return 0;
}

// `unidades` with `casas` more decimal places; false when that leaves 64 bits (the value is
// then beyond any value of the other scale).
bool NaEscala(std::int64_t unidades, int casas, std::int64_t& resultado) {
  // Zero or negative `casas` leave the value unchanged.
  for (; casas > 0; --casas) {
    if (__builtin_mul_overflow(unidades, std::int64_t{10}, &unidades)) return false;
  }
  resultado = unidades;
  return true;
}

int CompararQuantias(const fb::DecimalExato& a, const fb::DecimalExato& b) {
  std::int64_t x = 0;
  std::int64_t y = 0;
  // Both amounts go to the finer scale: 1.5 (15, scale -1) against 1.50 (150, scale -2) gives 150
  // against 150, which are equal. A scaled value that overflows lies beyond every value of the
  // other scale, so its sign decides.
  if (!NaEscala(a.unidades, a.escala - b.escala, x)) return a.unidades < 0 ? -1 : 1;
  if (!NaEscala(b.unidades, b.escala - a.escala, y)) return b.unidades < 0 ? 1 : -1;
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace

int Comparar(const Celula& a, const Celula& b) {
  const bool a_nulo = a.tipo == Celula::Tipo::Nulo;
  const bool b_nulo = b.tipo == Celula::Tipo::Nulo;
  if (a_nulo || b_nulo) return a_nulo == b_nulo ? 0 : a_nulo ? -1 : 1;
  switch (a.tipo) {
    case Celula::Tipo::Texto:
      return CompararTextos(a.texto, b.texto);
    case Celula::Tipo::Quantia:
      return CompararQuantias(a.quantia, b.quantia);
    case Celula::Tipo::Data:
      return a.data < b.data ? -1 : b.data < a.data ? 1 : 0;
    case Celula::Tipo::Nulo:
      break;
  }
  return 0;
}

Celula LinhaEmMemoria::Coluna(std::string_view nome) const {
  for (std::size_t i = 0; i < nomes_.size(); ++i) {
    if (nomes_[i] == nome) return CelulaDe(i);
  }
  throw ErroSintegra("A coluna " + std::string(nome) + " não existe nas linhas feitas das notas.");
}

bool LinhaEmMemoria::Nulo(std::string_view coluna) const {
  return Coluna(coluna).tipo == Celula::Tipo::Nulo;
}

std::string LinhaEmMemoria::Texto(std::string_view coluna) const {
  const Celula c = Coluna(coluna);
  switch (c.tipo) {
    case Celula::Tipo::Texto:
      return std::string(c.texto);
    case Celula::Tipo::Quantia:
      return c.quantia.Texto();
    case Celula::Tipo::Data: {
      // Distinct moments give distinct texts.
      char texto[40];
      std::snprintf(texto, sizeof texto, "%.9f", c.data.Valor);
      return texto;
    }
    case Celula::Tipo::Nulo:
      break;
  }
  return {};
}

std::int64_t LinhaEmMemoria::Inteiro(std::string_view coluna) const {
  const Celula c = Coluna(coluna);
  if (c.tipo == Celula::Tipo::Quantia) {
    std::int64_t u = c.quantia.unidades;
    // Drops one digit per decimal place, truncating toward zero: 1299 at scale -2 reads as 12.
    for (int e = c.quantia.escala; e < 0; ++e)
      u /= 10;
    return u;
  }
  std::int64_t valor = 0;
  // Text that does not start with a number leaves the result at 0.
  if (c.tipo == Celula::Tipo::Texto)
    std::from_chars(c.texto.data(), c.texto.data() + c.texto.size(), valor);
  return valor;
}

fb::DecimalExato LinhaEmMemoria::Decimal(std::string_view coluna) const {
  const Celula c = Coluna(coluna);
  return c.tipo == Celula::Tipo::Quantia ? c.quantia : fb::DecimalExato{};
}

DataHora LinhaEmMemoria::Data(std::string_view coluna) const {
  const Celula c = Coluna(coluna);
  return c.tipo == Celula::Tipo::Data ? c.data : DataHora{};
}

}  // namespace sintegra
