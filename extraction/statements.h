// The SELECT statements the program runs on the ERP database, each with its markers (see
// query.h). "Registro50" and the like, the statements' names in messages, tell support which
// record a statement feeds.
//
// They are written so that Firebird can use the ERP's indexes: a period is compared with the
// stored timestamp as a half-open range (moment >= first day and moment < last day + 1) rather
// than by casting the column to a date, and tables that a filter makes mandatory are inner
// joined, starting from the table whose date index selects the period. The invoices of the
// period are read once for several records (NotasDoPeriodo): what only some of those records
// require is outer joined there, and the program applies each record's own conditions.
#ifndef KORVAN_EXTRACTION_STATEMENTS_H_
#define KORVAN_EXTRACTION_STATEMENTS_H_

#include "extraction/query.h"

namespace sintegra::consultas {

// The informant: its registration, name, city, state and tax regime (TIPO), one row per
// address (record 10).
Consulta Empresa();
// Its main address and the person responsible (record 11).
Consulta EnderecoDaEmpresa();
// The items of the purchases, sales and discarded sales of the period, read once for records
// 50, 51, 53, 54 and the products moved of 75, which are made of them in memory.
Consulta NotasDoPeriodo();
// The GNRE forms paid in the period (55).
Consulta GuiasGnre();
// The fiscal printers' reductions Z (60M), partial totalizers (60A), and coupon items, read
// once for 60I, 60D and 60R (the summaries are made of the items in memory).
Consulta ReducoesZ();
Consulta TotalizadoresParciais();
Consulta ItensDosCupons();
// Consumer e-invoices of the period per day, model, series and rate (61) and per month,
// product and rate (61R).
Consulta NfcePorDia();
Consulta NfcePorProduto();
// Every active product with its stock at the inventory date (74) and, in the same pass over
// the entries, its averages before that date for its record 75 (the 75 of the inventory).
Consulta Inventario();
// The products of the point of sale's coupons of the period with their averages (for the
// products moved of 75 that no invoice describes), and every product stored, without averages.
Consulta ProdutosDosCupons();
Consulta ProdutosCadastrados();

}  // namespace sintegra::consultas

#endif  // KORVAN_EXTRACTION_STATEMENTS_H_
