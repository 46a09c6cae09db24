// The record groups of the "Gerar registros" list in one table: the code users and scripts
// name a group by ("50", "60M", "61R"...), the item of the window's list ("Gerar 50",
// "Gerar 61(NFC-e)"...) and the builder that the run calls for it.
#ifndef KORVAN_APP_RECORD_GROUPS_H_
#define KORVAN_APP_RECORD_GROUPS_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extraction/builders/builders.h"
#include "extraction/run_request.h"
#include "writer/sintegra_file.h"

namespace app {

using sintegra::ConjuntoDeGrupos;
using sintegra::Grupo;
using sintegra::kQuantidadeGrupos;

// A run in progress, as the builders of its groups share it: what they read with, what they
// fill, and what one group hands to a later one.
struct ExecucaoDaGeracao {
  ExecucaoDaGeracao(sintegra::BancoDoErp& banco, const sintegra::Geracao& pedido)
      : Banco(banco), Pedido(pedido) {}

  sintegra::BancoDoErp& Banco;
  const sintegra::Geracao& Pedido;
  // Read with the header records.
  sintegra::RegimeTributario Regime = sintegra::RegimeTributario::Normal;
  sintegra::ArquivoSintegra Arquivo;
  // The invoices of the period, read by the first group that needs them (see NotasLidas).
  std::optional<sintegra::NotasDoPeriodo> NotasDoPeriodo;
  // The invoices of record 50 (ChaveDaNota), for the items: from its builder, or taken from
  // the invoices of the period when record 50 is not generated.
  std::optional<std::vector<std::string>> NotasDoRegistro50;
  // The products the inventory found below zero.
  std::vector<sintegra::EstoqueNegativo> EstoqueNegativo;
  // The products of the inventory, for their records 75.
  sintegra::ProdutosDoInventario ProdutosDoInventario;
  // Whether the coupon items were read (for 60I, 60D and 60R at once).
  bool CuponsLidos = false;
};

// The invoices of the period of the run, read on the first call and kept for the next groups:
// records 50, 51, 53, 54 and the products moved come from one reading.
sintegra::NotasDoPeriodo& NotasLidas(ExecucaoDaGeracao& execucao);

struct GrupoDeRegistros {
  Grupo grupo;
  std::string_view codigo;  // "50", "60M", "61R"...
  std::string_view texto;   // "Gerar 50", "Gerar 61(NFC-e)", "Gerar 74(Inventário)"...
  void (*construir)(ExecucaoDaGeracao& execucao);
};

// Every group, in the order of the list.
const std::array<GrupoDeRegistros, kQuantidadeGrupos>& GruposDeRegistros();

std::string_view CodigoDoGrupo(Grupo grupo);
std::string_view TextoDoGrupo(Grupo grupo);
std::optional<Grupo> GrupoDoCodigo(std::string_view codigo);

}  // namespace app

#endif  // KORVAN_APP_RECORD_GROUPS_H_
