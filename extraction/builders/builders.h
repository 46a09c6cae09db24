// The record builders: each reads its query chain for the run's period and fills the
// writer's records. The generation run calls them in the order of the "Gerar registros" list,
// after the two header builders.
#ifndef KORVAN_EXTRACTION_BUILDERS_BUILDERS_H_
#define KORVAN_EXTRACTION_BUILDERS_BUILDERS_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_time.h"
#include "extraction/builders/checked_reading.h"
#include "extraction/builders/negative_stock.h"
#include "extraction/dm_sintegra.h"
#include "extraction/query_chain.h"
#include "extraction/run_request.h"
#include "writer/sintegra_file.h"

namespace sintegra {

// The header records: the informant from the header queries read at start-up, and the
// header options of the run. A database without the company (no row in the header queries)
// or with its CNPJ, name, city or state empty ends the run with a message that names the
// table and the column.
void PreencherRegistro10(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);
void PreencherRegistro11(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);

// Invoice totals: purchases, sales and discarded sales of the period.
void PreencherRegistro50(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);
void PreencherRegistro51(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);
void PreencherRegistro53(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);

// Invoice items, and the products moved in the period unless the inventory supplies them.
void PreencherRegistro54(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);

// GNRE forms: every form stored, whatever its date.
void PreencherRegistro55(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);

// Fiscal printers: the reductions, totalizers and items of the period, one record per row.
void PreencherRegistro60M(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);
void PreencherRegistro60A(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);
void PreencherRegistro60I(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);
void PreencherRegistro60D(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);
void PreencherRegistro60R(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);

// Consumer e-invoices: per day, model, series and rate (61), per product and rate (61R, with
// the products sold at the point of sale unless the inventory supplies them).
void PreencherRegistro61(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);
void PreencherRegistro61R(TDm_Sintegra& dm, ArquivoSintegra& sintegra, const Geracao& c);

// The stock inventory at the inventory date, with the products of every active item. A
// product whose stock is below zero gets quantity and value zero; those products are
// returned, in the order of their records.
std::vector<EstoqueNegativo> PreencherRegistro74(TDm_Sintegra& dm, ArquivoSintegra& sintegra,
                                                 const Geracao& c);

// Whether the header queries read at start-up found the company: raises the message of the
// header builders when not, so that a front end can tell the cause before anything else.
void VerificarInformante(const TDm_Sintegra& dm);

// The company's tax regime (CRT) from the header query: "1" and "2" are the two regimes of
// the Simples Nacional, under which no ICMS is reported.
std::string RegimeTributario(const TDm_Sintegra& dm);

// The values of a chain's date markers: the start and the end of the period, in turn.
std::vector<ValorParametro> PeriodoRepetido(const Geracao& c, std::size_t marcadores);

// "nota de compra 1654 série 1 de 05/02/2024, CNPJ/CPF 60316111000133": the invoice of the
// current row of the record 50, 51 or 53 query, as the messages of bad data name it.
std::string DescricaoNota(const CadeiaConsulta& q);
// The invoice number of the current row of the record 50 query, refused unless it is digits.
std::string NumeroDaNota(const CadeiaConsulta& q);

// The product record 75 of the current row of a product query (columns CODIGO, ALIQUOTA_ICMS,
// DESCRICAO, UNIDADE, NCM, ALIQUOTA_IPI, PERCENTUAL_REDUCAO, BASE_SUBSTITUICAO), valid for the
// period of record 10. `consulta` says which query it is, for the message that refuses a
// negative rate or base.
enum class ConsultaProdutos {
  kMovidosNoPeriodo,  // Registro75: averages of the entries, sales and coupons of the period
  kInventario,        // Registro75I: averages of the entries before the inventory date
};
std::unique_ptr<Registro75> Produto75(const CadeiaConsulta& q, const Registro10& registro10,
                                      ConsultaProdutos consulta);

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_BUILDERS_BUILDERS_H_
