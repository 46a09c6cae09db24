// A reading: one statement of the program prepared on the ERP database, its markers bound from
// the request of the run, read one row at a time by a builder.
//
// The reading is a forward cursor over its open statement: it holds the current row only and
// fetches the next one when the builder moves, so that a month of items is never held twice
// (once here and once in the records). The statement is prepared once; Abrir binds and runs it
// again (the consumer e-invoices read one day at a time):
//
//   Leitura leitura = banco.Ler(consultas::NotasDoPeriodo());
//   for (leitura.Abrir(geracao); !leitura.Eof(); leitura.Proxima()) {
//     ... leitura.Texto("NUMERO"), leitura.Decimal("VALOR_TOTAL"), leitura.Data("DATA_DOCUMENTO")
//   }
//
// Columns are read by name: NULL reads as the empty text, 0 and the zero date; at the end of
// the rows (or on an empty result) every column reads as NULL. Each name is looked up among
// the statement's columns once: the reading remembers the names it was asked for, in the order
// the builder asks for them row after row, so that a month of rows pays one comparison of
// names per cell, not a search.
#ifndef KORVAN_EXTRACTION_READING_H_
#define KORVAN_EXTRACTION_READING_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/date_time.h"
#include "extraction/firebird/statement.h"
#include "extraction/query.h"
#include "extraction/run_request.h"

namespace sintegra {

// A value bound to a marker: a date, a small integer (day, month, year) or a text.
using ValorParametro = std::variant<DataHora, int, std::string>;

// Sets the statement's parameters by position, each as its value's type.
void VincularParametros(fb::Comando& comando, const std::vector<ValorParametro>& valores);

// The values of a statement's markers, in their order, taken from the request: the period, the
// inventory date, and the day (`dia`) or the invoice number (`numero`) of statements that read
// one of them. A marker whose value the request does not have raises ErroSintegra naming the
// statement.
std::vector<ValorParametro> ValoresDosMarcadores(
    const Consulta& consulta, const Geracao& geracao,
    std::optional<std::chrono::year_month_day> dia = std::nullopt,
    const std::optional<std::string>& numero = std::nullopt);

// A row whose columns are read by name, as the builders read them: the current row of a
// reading, or a row the program put together in memory from what it read (the totals of an
// invoice summed from its items). NULL reads as the empty text, 0 and the zero date.
class LinhaLida {
 public:
  virtual bool Nulo(std::string_view coluna) const = 0;
  virtual std::string Texto(std::string_view coluna) const = 0;
  virtual std::int64_t Inteiro(std::string_view coluna) const = 0;
  // The exact decimal of the column, as the database keeps it.
  virtual fb::DecimalExato Decimal(std::string_view coluna) const = 0;
  virtual DataHora Data(std::string_view coluna) const = 0;

 protected:
  LinhaLida() = default;
  LinhaLida(const LinhaLida&) = default;
  LinhaLida& operator=(const LinhaLida&) = default;
  ~LinhaLida() = default;
};

class Leitura;
// Told of each reading once its statement is prepared, before it is opened.
using ObservadorDeLeituras = std::function<void(const Leitura&)>;

class Leitura final : public LinhaLida {
 public:
  // Prepares the statement on the transaction (which must outlive the reading), then tells
  // `observador` of it when there is one. A statement the database refuses raises its error,
  // naming the statement.
  Leitura(fb::Transacao& transacao, Consulta consulta, const ObservadorDeLeituras& observador = {});
  Leitura(const Leitura&) = delete;
  Leitura& operator=(const Leitura&) = delete;

  const std::string& Nome() const { return consulta_.Nome; }
  const std::string& Sql() const { return consulta_.Sql; }
  const std::vector<Marcador>& Marcadores() const { return consulta_.Marcadores; }
  // The engine's plan for the statement (see fb::Comando::Plano).
  std::string Plano() const { return comando_.Plano(); }

  // Closes the rows of a former opening, binds the markers (see ValoresDosMarcadores), runs
  // the statement and stands on its first row.
  void Abrir(const Geracao& geracao, std::optional<std::chrono::year_month_day> dia = std::nullopt,
             const std::optional<std::string>& numero = std::nullopt);
  // The same, for a statement without markers.
  void Abrir() { Abrir(Geracao{}); }
  // True after the last row, on an empty result and before the first opening.
  bool Eof() const;
  void Proxima();

  bool Nulo(std::string_view coluna) const override;
  std::string Texto(std::string_view coluna) const override;
  std::int64_t Inteiro(std::string_view coluna) const override;
  fb::DecimalExato Decimal(std::string_view coluna) const override;
  DataHora Data(std::string_view coluna) const override;

 private:
  std::size_t Coluna(std::string_view nome) const;

  // A column name the builder asked for, with its position in the statement's row.
  struct ColunaLembrada {
    std::string nome;
    std::size_t posicao;
  };

  Consulta consulta_;
  fb::Comando comando_;
  std::optional<fb::Cursor> cursor_;
  // The names asked for, in the order of their first request, and where the next request is
  // expected: a cache of the lookups, hence mutable in the const reads.
  mutable std::vector<ColunaLembrada> lembradas_;
  mutable std::size_t esperada_ = 0;
};

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_READING_H_
