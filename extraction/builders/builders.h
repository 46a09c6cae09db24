// The record builders: each reads its statements for the request of the run, or takes what a
// shared reading holds (the invoices of the period, NotasDoPeriodo, for records 50, 51, 53, 54
// and the products moved), and fills the records of the file it is given. What one builder
// needs of another (the invoice numbers of record 50, the company's tax regime) is handed to it
// as an argument; no builder reads the records of the file. The run calls them in the order of
// the "Gerar registros" list, after the header and before the products.
#ifndef KORVAN_EXTRACTION_BUILDERS_BUILDERS_H_
#define KORVAN_EXTRACTION_BUILDERS_BUILDERS_H_

#include <exception>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "extraction/builders/checked_reading.h"
#include "extraction/builders/negative_stock.h"
#include "extraction/builders/period_invoices.h"
#include "extraction/erp_database.h"
#include "extraction/reading.h"
#include "extraction/run_request.h"
#include "writer/sintegra_file.h"

namespace sintegra {

// The company's tax regime (CRT of its registration): under the Simples Nacional no ICMS is
// reported; its regime "1" reports the whole invoice as other values.
enum class RegimeTributario {
  SimplesNacional,                    // "1"
  SimplesNacionalExcessoDeSublimite,  // "2"
  Normal,                             // anything else
};
inline bool SemIcms(RegimeTributario regime) {
  return regime != RegimeTributario::Normal;
}

// What start-up shows of the company: its name and the person responsible for the
// information, from the first rows of the header statements; empty when there is no row.
struct Informante {
  bool Encontrado = false;            // the company's row (ENT_IDCLASSE = 'LIC')
  bool ComEnderecoPrincipal = false;  // its main address
  std::string RazaoSocial;
  std::string Responsavel;
};
Informante LerInformante(BancoDoErp& banco);
// Raises the run's own message when the database has no company or no main address for it, so
// that a front end can give that cause before any other.
void VerificarInformante(const Informante& informante);

// The header records: the informant from the header statements (an informant with several
// addresses gives several rows, and the first one the database returns stands) and the
// header options of the request. A database without the company or with its CNPJ, name, city
// or state empty ends the run with a message that names the table and the column. Returns the
// company's tax regime.
RegimeTributario MontarCabecalho(BancoDoErp& banco, const Geracao& geracao, Registro10& r10,
                                 Registro11& r11);

// An invoice as its records find one another: purchase ("E") or sale ("S"), the party's tax
// id, the model, the series and the number, as one text. The validator ties each item 54 to
// its record 50 by these (and the operation code); two invoices that share a number are
// different invoices.
std::string ChaveDaNota(std::string_view ramo, std::string_view cpf_cnpj, std::string_view modelo,
                        std::string_view serie, std::string_view numero);

// Invoice totals: purchases, sales and discarded sales of the period (50, 51, 53), made of the
// invoices of the period as a grouping per invoice, operation code and rate. An invoice
// whose items have several operation codes (50 and 51) or ICMS rates (50) gives one record per
// combination, each with its items' own amounts and its share of the invoice's amounts, so
// that the records of the invoice add up to its totals to the cent as the file writes them.
// Record 50's builder returns the invoices of its records (ChaveDaNota), each once, in the
// order of the records, for the items; NotasDosTotais gives them alone when record 50 is not
// generated.
std::vector<std::string> MontarTotaisDasNotas(const NotasDoPeriodo& notas, RegimeTributario regime,
                                              Lista50& registros);
std::vector<std::string> NotasDosTotais(const NotasDoPeriodo& notas);
void MontarIpiDasNotas(const NotasDoPeriodo& notas, Lista51& registros);
void MontarSubstituicaoDasNotas(const NotasDoPeriodo& notas, Lista53& registros);

// The items (54) of the invoices `notas` (ChaveDaNota), taken from the invoices of the period:
// each invoice's items once, numbered from 1 in the order of their stored item numbers read as
// numbers. The items become records: the reading lets them go (the records of 50, 51 and 53
// are made before).
void MontarItensDasNotas(NotasDoPeriodo& lidas, RegimeTributario regime,
                         const std::vector<std::string>& notas, Lista54& registros);
inline void MontarItensDasNotas(NotasDoPeriodo&& lidas, RegimeTributario regime,
                                const std::vector<std::string>& notas, Lista54& registros) {
  MontarItensDasNotas(lidas, regime, notas, registros);
}

// GNRE forms paid in the period.
void MontarGuiasGnre(BancoDoErp& banco, const Geracao& geracao, Lista55& registros);

// Fiscal printers: the reductions and totalizers of the period, one record per row.
void MontarReducoesZ(BancoDoErp& banco, const Geracao& geracao, Lista60M& registros);
void MontarTotalizadoresParciais(BancoDoErp& banco, const Geracao& geracao, Lista60A& registros);

// The coupon items of the period, read once for every record made of them: one 60I per item,
// in the order the database returns them; one 60D per day, printer, product and tax situation
// and one 60R per month, product and situation, with quantity, value (quantity x unit price),
// base and ICMS summed, in the order of those keys. A list left null is not made (nor are the
// columns only it needs checked).
struct ListasDosCupons {
  Lista60I* itens = nullptr;
  Lista60D* por_dia = nullptr;
  Lista60R* por_mes = nullptr;
};
void MontarItensEResumosDosCupons(BancoDoErp& banco, const Geracao& geracao,
                                  const ListasDosCupons& listas);

// Consumer e-invoices: one 61 per day of authorisation, model, series and rate, with the
// amounts of its own items and the first and last number of the series that day; one 61R
// per month, product and rate, both modules summed. Under the Simples Nacional, which reports
// no rate, the rates of a key are one record.
void MontarNfcePorDia(BancoDoErp& banco, const Geracao& geracao, RegimeTributario regime,
                      Lista61& registros);
void MontarNfcePorProduto(BancoDoErp& banco, const Geracao& geracao, RegimeTributario regime,
                          Lista61R& registros);

// The products of the inventory for their records 75, made in the inventory's own reading:
// every active product, in the order of its id, with its ICMS rate and unit and the averages
// of its entries moved before the inventory date. A product whose values the file cannot hold
// keeps the refusal, raised when a record of the file cites it.
struct ProdutoDoInventario {
  std::string id;  // PRD_ID as digits
  std::unique_ptr<Registro75> registro;
  std::exception_ptr recusa;
};
using ProdutosDoInventario = std::vector<ProdutoDoInventario>;
ProdutoDoInventario LerProdutoDoInventario(const Leitura& leitura, const Geracao& geracao);

// The stock inventory at the inventory date of the request, with every active product, dated
// with that date. A product whose stock is below zero gets quantity and value zero; those
// products are returned, in the order of their records. The same reading gives the products
// of the inventory to `produtos`, when there is one.
std::vector<EstoqueNegativo> MontarInventario(BancoDoErp& banco, const Geracao& geracao,
                                              Lista74& registros,
                                              ProdutosDoInventario* produtos = nullptr);

// The product records 75, valid for the period: one per code of `codigos` (the product codes
// the records of the file cite, as they write them), none for any other product. The values of
// a code come from the first source that describes it, else from the product stored, without
// averages. A code that is no product stored ends the run with a message naming it.
// - With the inventory: the inventory's products as the inventory's reading made them, with
//   the averages of their entries before the inventory date (freed once used).
// - Without it: the products moved in the period (`notas`), by their purchases, else their
//   sales, else the point of sale's coupons, with the averages of that branch's items.
void MontarProdutosDoInventario(BancoDoErp& banco, const Geracao& geracao,
                                ProdutosDoInventario inventario,
                                const std::set<std::string>& codigos, Lista75& registros);
void MontarProdutosMovidos(BancoDoErp& banco, const Geracao& geracao, const NotasDoPeriodo& notas,
                           const std::set<std::string>& codigos, Lista75& registros);

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_BUILDERS_BUILDERS_H_
