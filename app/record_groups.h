// The record groups as the users and scripts name them: "50", "60M", "61R"... on the command
// line, "Gerar 50", "Gerar 61(NFC-e)"... in the window's list.
#ifndef KORVAN_APP_RECORD_GROUPS_H_
#define KORVAN_APP_RECORD_GROUPS_H_

#include <optional>
#include <string_view>

#include "extraction/run_request.h"

namespace app {

using sintegra::ConjuntoDeGrupos;
using sintegra::Grupo;
using sintegra::kQuantidadeGrupos;

// "50", "60M", "61R"...: the record type a group produces.
std::string_view CodigoDoGrupo(Grupo grupo);
// "Gerar 50", "Gerar 61(NFC-e)", "Gerar 74(Inventário)"...: the item of the window's list.
std::string_view TextoDoGrupo(Grupo grupo);
std::optional<Grupo> GrupoDoCodigo(std::string_view codigo);

}  // namespace app

#endif  // KORVAN_APP_RECORD_GROUPS_H_
