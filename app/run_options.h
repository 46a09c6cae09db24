// What one generation run is asked to do: the plain description that the window and the
// command line fill, and that the checks, the builders and the writer take.
#ifndef KORVAN_APP_RUN_OPTIONS_H_
#define KORVAN_APP_RUN_OPTIONS_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The record groups of the "Gerar registros" list, by their index there. The builders run in
// this order, whatever order the user ticked them in.
enum class Grupo {
  R50,
  R51,
  R53,
  R54,
  R55,
  R60M,
  R60A,
  R60I,
  R60D,
  R60R,
  R61,
  R61R,
  R74,
};
inline constexpr int kQuantidadeGrupos = 13;

// "50", "60M", "61R"...: the record type a group produces, as users and scripts name it.
std::string_view CodigoDoGrupo(Grupo grupo);
// "Gerar 50", "Gerar 61(NFC-e)", "Gerar 74(Inventário)"...: the item of the window's list.
std::string_view TextoDoGrupo(Grupo grupo);
std::optional<Grupo> GrupoDoCodigo(std::string_view codigo);

struct ParametrosGeracao {
  // Dates as typed, "dd/mm/yyyy"; the checks convert them.
  std::string DataInicial;
  std::string DataFinal;
  std::string DataInventario;  // empty when no inventory date was given

  // Header codes of record 10.
  std::string CodigoConvenio = "3";       // "1", "2" or "3"
  std::string NaturezaInformacoes = "3";  // "1", "2" or "3"
  std::string FinalidadeArquivo = "1";    // "1", "2" or "5"

  // Which unit value prices the inventory: 0 sale price, 1 average cost, 2 unit cost,
  // 3 accounting cost, 4 last purchase.
  int ValorInventario = 0;
  // Ownership chosen for the inventory ("1", "2" or "3"). Every record 74 is written as goods
  // of the informant in its own hands, whatever is chosen here.
  std::string Posse = "1";

  // Ticked groups, by index; 50 and 54 are ticked on a first start.
  std::array<bool, kQuantidadeGrupos> Grupos{true, false, false, true};

  // The person responsible for the information, as typed (record 11).
  std::string Responsavel;

  bool Gerar(Grupo grupo) const { return Grupos[static_cast<int>(grupo)]; }
  void Marcar(Grupo grupo, bool marcado) { Grupos[static_cast<int>(grupo)] = marcado; }
};

}  // namespace app

#endif  // KORVAN_APP_RUN_OPTIONS_H_
