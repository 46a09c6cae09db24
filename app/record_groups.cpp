#include "app/record_groups.h"

#include <array>

namespace app {
namespace {

struct DescricaoGrupo {
  std::string_view codigo;
  std::string_view texto;
};

constexpr std::array<DescricaoGrupo, kQuantidadeGrupos> kGrupos{{
    {"50", "Gerar 50"},
    {"51", "Gerar 51"},
    {"53", "Gerar 53"},
    {"54", "Gerar 54"},
    {"55", "Gerar 55"},
    {"60M", "Gerar 60M"},
    {"60A", "Gerar 60A"},
    {"60I", "Gerar 60I"},
    {"60D", "Gerar 60D"},
    {"60R", "Gerar 60R"},
    {"61", "Gerar 61(NFC-e)"},
    {"61R", "Gerar 61R(NFC-e)"},
    {"74", "Gerar 74(Inventário)"},
}};

}  // namespace

std::string_view CodigoDoGrupo(Grupo grupo) {
  return kGrupos[static_cast<int>(grupo)].codigo;
}

std::string_view TextoDoGrupo(Grupo grupo) {
  return kGrupos[static_cast<int>(grupo)].texto;
}

std::optional<Grupo> GrupoDoCodigo(std::string_view codigo) {
  for (int i = 0; i < kQuantidadeGrupos; ++i) {
    if (kGrupos[i].codigo == codigo) return static_cast<Grupo>(i);
  }
  return std::nullopt;
}

}  // namespace app
