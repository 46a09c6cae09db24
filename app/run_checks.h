// The checks made before a run starts: each refusal carries the exact message, the caption and
// icon of its box, and the field that gets the focus.
#ifndef KORVAN_APP_RUN_CHECKS_H_
#define KORVAN_APP_RUN_CHECKS_H_

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/run_options.h"
#include "common/date_time.h"

namespace app {

enum class Campo { Responsavel, DataInicial, DataFinal, DataInventario };
enum class Icone { Informacao, Erro };

struct Recusa {
  std::string Mensagem;
  std::string Titulo;  // "Informação" or "Erro"
  Icone icone;
  Campo campo;  // the field that gets the focus
  // The fields whose values were refused, for the command line to name their options: an
  // unreadable final date puts the focus on the start date, yet it is the final date that
  // was refused.
  std::vector<Campo> valores;
};

// The period of a run, once its dates have been checked.
struct Periodo {
  sintegra::DataHora Inicio;
  sintegra::DataHora Fim;
  std::optional<sintegra::DataHora> Inventario;
};

inline constexpr const char* kMensagemInventarioSemData = "Preecha o campo de data do inventário !";
// The inventory's statement reads the movement up to the end of the inventory day, the day
// after it included: 31/12/9999 has no next day for the database.
inline constexpr const char* kMensagemInventarioForaDoAlcance =
    "Data do inventário inválida: use uma data até 30/12/9999.";

// Checks in the order the user meets them: the responsible name first (the dates are not
// looked at when it is missing), then the dates, then the inventory date when the inventory is
// asked for. `hoje` is today's date; a final date of today is accepted.
std::optional<Recusa> VerificarParametros(const ParametrosGeracao& parametros,
                                          std::chrono::year_month_day hoje);

// The dates of parameters that passed VerificarParametros.
Periodo PeriodoDe(const ParametrosGeracao& parametros);

// Today's date on the machine's clock, in its local time zone.
std::chrono::year_month_day Hoje();

// "Sintegra_" + start as DDMMYYYY + "_" + end as DDMMYYYY + ".txt".
std::string NomeDoArquivo(const Periodo& periodo);

}  // namespace app

#endif  // KORVAN_APP_RUN_CHECKS_H_
