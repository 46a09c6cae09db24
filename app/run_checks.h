// The run as the user filled it in, and the checks that read it into the request of a run
// before it starts. The window and the command line both fill CamposDaGeracao and call
// LerGeracao: a refusal carries the exact message, the caption and icon of its box, and the
// field that gets the focus.
#ifndef KORVAN_APP_RUN_CHECKS_H_
#define KORVAN_APP_RUN_CHECKS_H_

#include <chrono>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "app/record_groups.h"
#include "extraction/run_request.h"

namespace app {

using sintegra::CodigoConvenio;
using sintegra::CodigoFinalidade;
using sintegra::CodigoNatureza;
using sintegra::Geracao;
using sintegra::PosseDasMercadorias;
using sintegra::ValorDoInventario;

// The fields of a run: the dates and the name as typed, the choices as chosen.
struct CamposDaGeracao {
  std::string DataInicial;     // "dd/mm/yyyy"
  std::string DataFinal;       // "dd/mm/yyyy"
  std::string DataInventario;  // "dd/mm/yyyy", empty when none was given
  CodigoConvenio Convenio = CodigoConvenio::Alteracao7603;
  CodigoNatureza Natureza = CodigoNatureza::Totalidade;
  CodigoFinalidade Finalidade = CodigoFinalidade::Normal;
  ValorDoInventario ValorInventario = ValorDoInventario::PrecoDeVenda;
  PosseDasMercadorias Posse = PosseDasMercadorias::DoInformanteEmSeuPoder;
  // 50 and 54 are ticked on a first start.
  ConjuntoDeGrupos Grupos{Grupo::R50, Grupo::R54};
  std::string Responsavel;
  std::filesystem::path Pasta;  // where the file goes
};

enum class Campo { Responsavel, DataInicial, DataFinal, DataInventario, Posse };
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

inline constexpr const char* kMensagemInventarioSemData = "Preencha o campo de data do inventário!";
// The inventory's statement reads the movement up to the end of the inventory day, the day
// after it included: 31/12/9999 has no next day for the database.
inline constexpr const char* kMensagemInventarioForaDoAlcance =
    "Data do inventário inválida: use uma data até 30/12/9999.";
// The ERP's database keeps no holder nor owner of the goods: record 74 can only tell goods of
// the informant in its own hands.
inline constexpr const char* kMensagemPosseNaoSuportada =
    "Propriedade das mercadorias não suportada: o banco de dados do ERP não informa quem possui "
    "ou quem é o proprietário das mercadorias. Use \"1 - Mercadorias de propriedade do "
    "informante e em seu poder\".";

// Checks in the order the user meets them: the responsible name first (the dates are not
// looked at when it is missing), then the dates, then the inventory date and the ownership of
// the goods when the inventory is asked for. `hoje` is today's date; a final date of today is
// accepted.
std::variant<Geracao, Recusa> LerGeracao(const CamposDaGeracao& campos,
                                         std::chrono::year_month_day hoje);

// Today's date on the machine's clock, in its local time zone.
std::chrono::year_month_day Hoje();

}  // namespace app

#endif  // KORVAN_APP_RUN_CHECKS_H_
