/*
 * Finds a record layout by its type text and tells a line's type from its first characters.
 * TipoDaLinha settles the families whose type runs past two characters (60, 61, 88) itself and
 * hands any other two-character prefix to LeiauteDoTipo. LeiauteDoTipo is a linear search of
 * kTodosOsLeiautes, so the array's order decides which of two layouts sharing a type is returned.
 */
#include "writer/record_fields.h"

#include <array>

namespace sintegra {
namespace {

// The 88 subtypes, each before any shorter one that starts it ("88EAN" and "88EC" before
// "88E").
constexpr std::array<const LeiauteRegistro*, 13> k88 = {
    &kLeiaute88STITNF, &kLeiaute88SP02, &kLeiaute88SP03, &kLeiaute88STES, &kLeiaute88Ean,
    &kLeiaute88SME,    &kLeiaute88SMS,  &kLeiaute88EC,   &kLeiaute88SF,   &kLeiaute88C,
    &kLeiaute88D,      &kLeiaute88E,    &kLeiaute88T,
};

}  // namespace

const LeiauteRegistro* LeiauteDoTipo(std::string_view tipo) {
  for (const LeiauteRegistro* leiaute : kTodosOsLeiautes) {
    if (leiaute->tipo == tipo) return leiaute;  // "90" finds the type-totals line first
  }
  return nullptr;
}

std::string_view TipoDaLinha(std::string_view linha) {
  if (linha.size() < 2) return {};
  const std::string_view dois = linha.substr(0, 2);
  if (dois == "60") {
    if (linha.size() < 3) return {};
    for (const LeiauteRegistro* leiaute :
         {&kLeiaute60M, &kLeiaute60A, &kLeiaute60D, &kLeiaute60I, &kLeiaute60R}) {
      if (leiaute->tipo[2] == linha[2]) return leiaute->tipo;
    }
    return {};
  }
  if (dois == "61") return linha.size() > 2 && linha[2] == 'R' ? kLeiaute61R.tipo : kLeiaute61.tipo;
  if (dois == "88") {
    for (const LeiauteRegistro* leiaute : k88) {
      if (linha.starts_with(leiaute->tipo)) return leiaute->tipo;
    }
    return {};
  }
  const LeiauteRegistro* leiaute = LeiauteDoTipo(dois);
  return leiaute != nullptr ? leiaute->tipo : std::string_view{};
}

std::span<const LeiauteRegistro* const> TodosOsLeiautes() {
  return kTodosOsLeiautes;
}

}  // namespace sintegra
