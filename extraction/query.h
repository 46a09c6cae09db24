// A statement of the program as a value: its SQL and the ordered list of what each "?" marker
// of it takes. The markers are recorded as the SQL text is assembled, piece by piece: a piece
// of text cannot hold a "?" of its own, and the only way to put one in is a Marcador, which
// the piece records. Nobody counts markers by hand; a reading binds each one from the request.
#ifndef KORVAN_EXTRACTION_QUERY_H_
#define KORVAN_EXTRACTION_QUERY_H_

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sintegra {
namespace sql {

// What a marker of a statement takes.
enum class Marcador {
  Inicio,          // the first day of the period (a date)
  Fim,             // the last day of the period (a date)
  DataInventario,  // the day of the inventory (a date)
  Dia,             // day, month and year of the day a statement reads (small integers)
  Mes,
  Ano,
  NumeroDaNota,  // the number of one invoice, as text
};

// A piece of SQL with the markers it holds, in the order of the text.
class TrechoSql {
 public:
  TrechoSql() = default;
  // Text without markers: a "?" in it is refused (std::logic_error), a defect of the program.
  TrechoSql(std::string_view texto);  // NOLINT: pieces of text read as SQL
  TrechoSql(const char* texto) : TrechoSql(std::string_view(texto)) {}
  TrechoSql(const std::string& texto) : TrechoSql(std::string_view(texto)) {}
  // One marker: "?" in the text, recorded.
  TrechoSql(Marcador marcador);  // NOLINT

  TrechoSql& operator+=(const TrechoSql& outro);

  const std::string& Texto() const { return texto_; }
  const std::vector<Marcador>& Marcadores() const { return marcadores_; }

 private:
  std::string texto_;
  std::vector<Marcador> marcadores_;
};

TrechoSql operator+(TrechoSql a, const TrechoSql& b);
// Text and a marker: "CAST(" + Marcador::Inicio.
TrechoSql operator+(TrechoSql a, Marcador b);

}  // namespace sql

using sql::Marcador;

struct Consulta {
  // Names the statement in messages ("a consulta Registro50").
  std::string Nome;
  std::string Sql;
  std::vector<Marcador> Marcadores;

  Consulta(std::string nome, const sql::TrechoSql& trecho)
      : Nome(std::move(nome)), Sql(trecho.Texto()), Marcadores(trecho.Marcadores()) {}

  // A statement written elsewhere, whole, with its "?" markers in place (the ERP's reports):
  // the markers take `ciclo` in turn, one "?" after the other.
  static Consulta DeTextoPronto(std::string nome, std::string sql,
                                std::initializer_list<Marcador> ciclo);

 private:
  Consulta() = default;
};

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_QUERY_H_
