// Generator of ERP databases: the schema the program reads and a company with believable
// months of purchases, sales (with their authorisation returns, cancelled, denied and voided
// numbers and discarded sales), consumer e-invoices from the sales module and from the point
// of sale, two fiscal printers, GNRE forms and products with stock.
#ifndef KORVAN_ERP_GENERATOR_H_
#define KORVAN_ERP_GENERATOR_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "extraction/firebird/connection.h"

namespace sintegra::erp {

// The schema (tables, keys and indexes) as SQL.
std::string_view EsquemaErp();
void CriarEsquema(fb::Conexao& conexao);

struct OpcoesGerador {
  int escala = 1;  // 1: a small shop; 100: tens of thousands of invoices a month
  int meses = 3;   // months of movement
  int anoInicial = 2024;
  int mesInicial = 1;
  std::uint32_t semente = 57;  // the same seed gives the same company
  // false: the indexes keep the selectivity they got when they were created on empty tables,
  // as in an ERP database filled for years and never restored from a backup.
  bool estatisticas = true;
};

struct ResumoGeracao {
  long entidades = 0;
  long produtos = 0;
  long compras = 0;
  long itensCompra = 0;
  long vendas = 0;  // NF-e and NFC-e of the sales module
  long itensVenda = 0;
  long retornos = 0;
  long vendasDescartadas = 0;
  long cuponsPdv = 0;
  long itensPdv = 0;
  long reducoesEcf = 0;
  long itensEcf = 0;
  long gnre = 0;
};

// Progress messages in Portuguese, one per step.
using Progresso = std::function<void(const std::string&)>;

// Recomputes the selectivity of every index, as a restore does: the optimizer chooses its
// plans from it, and indexes created on empty tables would report nothing useful.
void AtualizarEstatisticas(fb::Conexao& conexao);

// Fills an empty database that already has the schema (and updates the index statistics,
// unless `opcoes.estatisticas` is false).
ResumoGeracao GerarEmpresa(fb::Conexao& conexao, const OpcoesGerador& opcoes,
                           const Progresso& progresso = {});

// Creates the database file `parametros.banco` with charset `charset`, the schema and the
// company. A failure after the database was created removes it before the error goes on.
ResumoGeracao CriarBancoErp(const fb::ParametrosConexao& parametros, std::string_view charset,
                            const OpcoesGerador& opcoes, const Progresso& progresso = {});

}  // namespace sintegra::erp

#endif  // KORVAN_ERP_GENERATOR_H_
