/*
 * Builds SQL text and its marker list together, so that they always match. A text piece is refused
 * if it holds a "?", a Marcador piece adds a "?" and records its marker, and concatenation appends
 * both text and markers, which keeps markers in the order of the text. DeTextoPronto takes
 * finished SQL instead and assigns markers by counting each "?" character in it.
 */
#include "extraction/query.h"

#include <stdexcept>
#include <utility>

namespace sintegra {
namespace sql {

TrechoSql::TrechoSql(std::string_view texto) : texto_(texto) {
  if (texto.find('?') != std::string_view::npos) {
    throw std::logic_error("Marcador escrito como texto no SQL: " + texto_);
  }
}

TrechoSql::TrechoSql(Marcador marcador) : texto_("?"), marcadores_{marcador} {}

TrechoSql& TrechoSql::operator+=(const TrechoSql& outro) {
  texto_ += outro.texto_;
  marcadores_.insert(marcadores_.end(), outro.marcadores_.begin(), outro.marcadores_.end());
  return *this;
}

TrechoSql operator+(TrechoSql a, const TrechoSql& b) {
  a += b;
  return a;
}

TrechoSql operator+(TrechoSql a, Marcador b) {
  a += TrechoSql(b);
  return a;
}

}  // namespace sql

Consulta Consulta::DeTextoPronto(std::string nome, std::string sql,
                                 std::initializer_list<Marcador> ciclo) {
  Consulta consulta;
  consulta.Nome = std::move(nome);
  consulta.Sql = std::move(sql);
  std::size_t i = 0;
  for (char c : consulta.Sql) {
    if (c == '?' && ciclo.size() == 0) {
      throw std::logic_error("Marcador sem valor declarado na consulta " + consulta.Nome);
    }
    // Markers are handed out in turn. With ciclo {Inicio, Fim} and SQL holding four "?", i runs 0
    // to 3, giving Inicio, Fim, Inicio, Fim.
    if (c == '?') consulta.Marcadores.push_back(*(ciclo.begin() + i++ % ciclo.size()));
  }
  return consulta;
}

}  // namespace sintegra
