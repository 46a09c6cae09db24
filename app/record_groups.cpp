/*
 * Ties each Grupo to its code, its list text and its builder in one table whose entries sit at the
 * index of their Grupo's value, so that lookups by group index the array directly. The builders
 * share one ExecucaoDaGeracao: the invoices of the period are read once through NotasLidas, record
 * 50 hands its invoice keys to 54, and 60I, 60D and 60R share a single coupon reading guarded by
 * CuponsLidos. The lookup by code scans the table.
 */
#include "app/record_groups.h"

namespace app {
namespace {

using sintegra::MontarGuiasGnre;
using sintegra::MontarInventario;
using sintegra::MontarIpiDasNotas;
using sintegra::MontarItensDasNotas;
using sintegra::MontarItensEResumosDosCupons;
using sintegra::MontarNfcePorDia;
using sintegra::MontarNfcePorProduto;
using sintegra::MontarReducoesZ;
using sintegra::MontarSubstituicaoDasNotas;
using sintegra::MontarTotaisDasNotas;
using sintegra::MontarTotalizadoresParciais;

// The coupon items feed 60I, 60D and 60R from one reading: the first of those groups the run
// reaches makes the records of every one of them that is ticked, and the others find theirs
// made.
void ItensEResumosDosCupons(ExecucaoDaGeracao& e) {
  // Set before the reading, so that whichever of 60D and 60R comes after the first in the table
  // returns here at once.
  if (e.CuponsLidos) return;
  e.CuponsLidos = true;
  sintegra::ListasDosCupons listas;
  sintegra::ArquivoSintegra& a = e.Arquivo;
  // Only the ticked groups get a list to fill in listas.
  if (e.Pedido.Gerar(Grupo::R60I)) listas.itens = &a.Registros60I;
  if (e.Pedido.Gerar(Grupo::R60D)) listas.por_dia = &a.Registros60D;
  if (e.Pedido.Gerar(Grupo::R60R)) listas.por_mes = &a.Registros60R;
  MontarItensEResumosDosCupons(e.Banco, e.Pedido, listas);
}

// The position of each entry must equal its Grupo's value, since CodigoDoGrupo and TextoDoGrupo
// index the array with it; NaOrdemDaLista checks this when compiling.
constexpr std::array<GrupoDeRegistros, kQuantidadeGrupos> kGrupos{{
    {Grupo::R50, "50", "Gerar 50",
     [](ExecucaoDaGeracao& e) {
       // The invoice keys of record 50 are kept so that the items of 54 cite the same invoices.
       e.NotasDoRegistro50 = MontarTotaisDasNotas(NotasLidas(e), e.Regime, e.Arquivo.Registros50);
     }},
    {Grupo::R51, "51", "Gerar 51",
     [](ExecucaoDaGeracao& e) { MontarIpiDasNotas(NotasLidas(e), e.Arquivo.Registros51); }},
    {Grupo::R53, "53", "Gerar 53",
     [](ExecucaoDaGeracao& e) {
       MontarSubstituicaoDasNotas(NotasLidas(e), e.Arquivo.Registros53);
     }},
    {Grupo::R54, "54", "Gerar 54",
     [](ExecucaoDaGeracao& e) {
       // 50 comes before 54 in the table, so the keys are missing here only when 50 is not ticked;
       // then they come straight from the invoices of the period.
       if (!e.NotasDoRegistro50) e.NotasDoRegistro50 = sintegra::NotasDosTotais(NotasLidas(e));
       MontarItensDasNotas(NotasLidas(e), e.Regime, *e.NotasDoRegistro50, e.Arquivo.Registros54);
     }},
    {Grupo::R55, "55", "Gerar 55",
     [](ExecucaoDaGeracao& e) { MontarGuiasGnre(e.Banco, e.Pedido, e.Arquivo.Registros55); }},
    {Grupo::R60M, "60M", "Gerar 60M",
     [](ExecucaoDaGeracao& e) { MontarReducoesZ(e.Banco, e.Pedido, e.Arquivo.Registros60M); }},
    {Grupo::R60A, "60A", "Gerar 60A",
     [](ExecucaoDaGeracao& e) {
       MontarTotalizadoresParciais(e.Banco, e.Pedido, e.Arquivo.Registros60A);
     }},
    {Grupo::R60I, "60I", "Gerar 60I", ItensEResumosDosCupons},
    {Grupo::R60D, "60D", "Gerar 60D", ItensEResumosDosCupons},
    {Grupo::R60R, "60R", "Gerar 60R", ItensEResumosDosCupons},
    {Grupo::R61, "61", "Gerar 61(NFC-e)",
     [](ExecucaoDaGeracao& e) {
       MontarNfcePorDia(e.Banco, e.Pedido, e.Regime, e.Arquivo.Registros61);
     }},
    {Grupo::R61R, "61R", "Gerar 61R(NFC-e)",
     [](ExecucaoDaGeracao& e) {
       MontarNfcePorProduto(e.Banco, e.Pedido, e.Regime, e.Arquivo.Registros61R);
     }},
    {Grupo::R74, "74", "Gerar 74(Inventário)",
     [](ExecucaoDaGeracao& e) {
       // The products below zero go to the run's result, and the inventory's products are kept for
       // the records 75.
       e.EstoqueNegativo =
           MontarInventario(e.Banco, e.Pedido, e.Arquivo.Registros74, &e.ProdutosDoInventario);
     }},
}};

// Example: with R51 placed first, kGrupos[0].grupo would have the value 1 and the static_assert
// would stop the build.
constexpr bool NaOrdemDaLista() {
  for (int i = 0; i < kQuantidadeGrupos; ++i) {
    if (static_cast<int>(kGrupos[i].grupo) != i) return false;
  }
  return true;
}
static_assert(NaOrdemDaLista(), "the table follows the order of Grupo");

}  // namespace

sintegra::NotasDoPeriodo& NotasLidas(ExecucaoDaGeracao& e) {
  // Read once per run; after NotasDoPeriodo is reset, the next call reads the invoices again.
  if (!e.NotasDoPeriodo) e.NotasDoPeriodo = sintegra::NotasDoPeriodo::Ler(e.Banco, e.Pedido);
  return *e.NotasDoPeriodo;
}

const std::array<GrupoDeRegistros, kQuantidadeGrupos>& GruposDeRegistros() {
  return kGrupos;
}

std::string_view CodigoDoGrupo(Grupo grupo) {
  // The index is the group's value, 0 for R50 up to 12 for R74.
  return kGrupos[static_cast<int>(grupo)].codigo;
}

std::string_view TextoDoGrupo(Grupo grupo) {
  return kGrupos[static_cast<int>(grupo)].texto;
}

std::optional<Grupo> GrupoDoCodigo(std::string_view codigo) {
  // The comparison is exact and case-sensitive: "60m" finds no group.
  for (const GrupoDeRegistros& g : kGrupos) {
    if (g.codigo == codigo) return g.grupo;
  }
  return std::nullopt;
}

}  // namespace app
