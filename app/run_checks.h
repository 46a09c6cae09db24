// The checks made before a run starts: each refusal carries the exact message, the caption and
// icon of its box, and the field that gets the focus.
#ifndef KORVAN_APP_RUN_CHECKS_H_
#define KORVAN_APP_RUN_CHECKS_H_

#include <chrono>
#include <optional>
#include <string>

#include "app/run_options.h"
#include "writer/date_time.h"

namespace app {

enum class Campo { Responsavel, DataInicial, DataFinal, DataInventario };
enum class Icone { Informacao, Erro };

struct Recusa {
  std::string Mensagem;
  std::string Titulo;  // "Informação" or "Erro"
  Icone icone;
  Campo campo;
};

// The period of a run, once its dates have been checked.
struct Periodo {
  sintegra::TDateTime Inicio;
  sintegra::TDateTime Fim;
  std::optional<sintegra::TDateTime> Inventario;
};

inline constexpr const char* kMensagemInventarioSemData = "Preecha o campo de data do inventário !";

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
