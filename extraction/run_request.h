// What one generation run is asked to do, once the front end's checks have read it: dates as
// dates, the ticked record groups as a set, the header codes and the inventory options as the
// user's choices. Made by the window or the command line, it travels down to the statements
// and the builders as it is.
#ifndef KORVAN_EXTRACTION_RUN_REQUEST_H_
#define KORVAN_EXTRACTION_RUN_REQUEST_H_

#include <bitset>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/date_time.h"

namespace sintegra {

// The record groups of the "Gerar registros" list, in its order: the groups run in this
// order, whatever order the user ticked them in.
enum class Grupo { R50, R51, R53, R54, R55, R60M, R60A, R60I, R60D, R60R, R61, R61R, R74 };
inline constexpr int kQuantidadeGrupos = 13;

class ConjuntoDeGrupos {
 public:
  ConjuntoDeGrupos() = default;
  ConjuntoDeGrupos(std::initializer_list<Grupo> grupos) {
    for (Grupo g : grupos)
      Incluir(g);
  }
  static ConjuntoDeGrupos Todos() {
    ConjuntoDeGrupos todos;
    todos.bits_.set();
    return todos;
  }

  bool Contem(Grupo grupo) const { return bits_.test(static_cast<std::size_t>(grupo)); }
  void Incluir(Grupo grupo, bool incluir = true) {
    bits_.set(static_cast<std::size_t>(grupo), incluir);
  }
  bool Vazio() const { return bits_.none(); }
  friend bool operator==(const ConjuntoDeGrupos&, const ConjuntoDeGrupos&) = default;

 private:
  std::bitset<kQuantidadeGrupos> bits_;
};

// The choices of the header of the file (record 10) and of the inventory, each value the
// character that the file or the user gives it.
enum class CodigoConvenio : char {
  Versao3199 = '1',     // Convênio 57/95 Versão 31/99 Alt. 30/02
  Versao6902 = '2',     // Convênio 57/95 Versão 69/02 Alt. 142/02
  Alteracao7603 = '3',  // Convênio 57/95 Alt. 76/03
};
enum class CodigoNatureza : char {
  InterestaduaisSoSubstituicao = '1',
  InterestaduaisComOuSemSubstituicao = '2',
  Totalidade = '3',  // every operation of the informant
};
enum class CodigoFinalidade : char {
  Normal = '1',
  RetificacaoTotal = '2',
  Desfazimento = '5',
};
// Which unit value prices the inventory.
enum class ValorDoInventario : char {
  PrecoDeVenda = '0',
  CustoMedio = '1',
  CustoUnitario = '2',  // of the last entry
  CustoContabil = '3',  // of the last entry
  UltimaCompra = '4',   // the purchase cost of the last entry
};
// Who owns and who holds the goods of the inventory.
enum class PosseDasMercadorias : char {
  DoInformanteEmSeuPoder = '1',
  DoInformanteEmPoderDeTerceiros = '2',
  DeTerceirosEmPoderDoInformante = '3',
};

// The choice of a code as typed ("3"), nothing when it is not one of the choices.
std::optional<CodigoConvenio> ConvenioDoCodigo(std::string_view codigo);
std::optional<CodigoNatureza> NaturezaDoCodigo(std::string_view codigo);
std::optional<CodigoFinalidade> FinalidadeDoCodigo(std::string_view codigo);
std::optional<ValorDoInventario> ValorDoInventarioDoCodigo(std::string_view codigo);
std::optional<PosseDasMercadorias> PosseDoCodigo(std::string_view codigo);

// The code of a choice as the file writes it ("3").
template <class Escolha>
std::string Codigo(Escolha escolha) {
  return std::string(1, static_cast<char>(escolha));
}

struct Geracao {
  DataHora DataInicial;
  DataHora DataFinal;
  // With group 74 only: the day whose stock the inventory reports.
  std::optional<DataHora> DataInventario;

  CodigoConvenio Convenio = CodigoConvenio::Alteracao7603;
  CodigoNatureza Natureza = CodigoNatureza::Totalidade;
  CodigoFinalidade Finalidade = CodigoFinalidade::Normal;
  ValorDoInventario ValorInventario = ValorDoInventario::PrecoDeVenda;
  PosseDasMercadorias Posse = PosseDasMercadorias::DoInformanteEmSeuPoder;

  ConjuntoDeGrupos Grupos{Grupo::R50, Grupo::R54};
  // The person responsible for the information (record 11).
  std::string Responsavel;
  // The folder of the file; its name comes from the dates (NomeDoArquivo).
  std::filesystem::path Pasta;

  bool Gerar(Grupo grupo) const { return Grupos.Contem(grupo); }
};

// "Sintegra_" + start as DDMMYYYY + "_" + end as DDMMYYYY + ".txt".
std::string NomeDoArquivo(const Geracao& geracao);
// The file the run writes: the folder and the name.
std::filesystem::path CaminhoDoArquivo(const Geracao& geracao);

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_RUN_REQUEST_H_
