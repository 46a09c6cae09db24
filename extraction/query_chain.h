// A query chain: one statement of the ERP database with its parameter list, read by the
// builders one row at a time.
//
// The chain is a forward cursor over its open statement: it holds the current row only and
// fetches the next one when the builder moves, so that a month of items is never held twice
// (once here and once in the records). The protocol of a re-read:
//
//   chain.Abrir({inicio, fim, inicio, fim});   // closes, binds by position, opens, first row
//   while (!chain.Eof()) {
//     ... chain.Texto("NUMERO"), chain.Decimal("VALOR_TOTAL"), chain.Data("DATA_DOCUMENTO")
//     chain.Proximo();
//   }
//
// Columns are read by name: NULL reads as the empty text, 0 and the zero date; at the end of
// the rows (or on an empty result) every column reads as NULL. Reading a chain that is not
// open is an error.
#ifndef KORVAN_EXTRACTION_QUERY_CHAIN_H_
#define KORVAN_EXTRACTION_QUERY_CHAIN_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "extraction/firebird/statement.h"
#include "common/date_time.h"

namespace sintegra {

enum class TipoParametro { kData, kInteiroCurto, kTexto };

// A parameter of a chain's list. The name is a label: values are bound by position.
struct ParametroConsulta {
  std::string nome;
  TipoParametro tipo;
};

// A date for kData, a number for kInteiroCurto, a text for kTexto.
using ValorParametro = std::variant<DataHora, int, std::string>;

// Sets the statement's parameters by position, each as its value's type.
void VincularParametros(fb::Comando& comando, const std::vector<ValorParametro>& valores);

class CadeiaConsulta {
 public:
  CadeiaConsulta(std::string nome, std::vector<ParametroConsulta> parametros, std::string sql);
  CadeiaConsulta(const CadeiaConsulta&) = delete;
  CadeiaConsulta& operator=(const CadeiaConsulta&) = delete;

  const std::string& Nome() const { return nome_; }
  const std::vector<ParametroConsulta>& Parametros() const { return parametros_; }
  const std::string& Sql() const { return sql_; }

  // Wires the chain to the program's transaction (the data module does it once connected).
  // The statement is prepared at its first opening.
  void Ligar(fb::Transacao& transacao);

  // Closes the chain, binds `valores` by position (one per parameter of the list, of its
  // type; none at all leaves every parameter empty, so that the statement finds no period),
  // runs the statement and stands on its first row.
  void Abrir(const std::vector<ValorParametro>& valores = {});
  void Fechar();
  bool Ativa() const { return ativa_; }
  // True after the last row, on an empty result and on a closed chain.
  bool Eof() const;
  void Proximo();

  bool Nulo(std::string_view coluna) const;
  std::string Texto(std::string_view coluna) const;
  std::int64_t Inteiro(std::string_view coluna) const;
  // Amounts as the record objects carry them: the double nearest to the exact decimal.
  double Decimal(std::string_view coluna) const;
  fb::DecimalExato DecimalExato(std::string_view coluna) const;
  DataHora Data(std::string_view coluna) const;

  // Changes a text column of the current row in memory only (the window's edit of the
  // responsible person's name); the database is never written. The change lasts until the
  // chain moves or is opened again.
  void DefinirTexto(std::string_view coluna, std::string valor);

 private:
  std::size_t Coluna(std::string_view nome) const;
  const std::string* Editado(std::size_t coluna) const;
  [[noreturn]] void ErroEditado(std::size_t coluna, std::string_view tipo) const;

  std::string nome_;
  std::vector<ParametroConsulta> parametros_;
  std::string sql_;
  fb::Transacao* transacao_ = nullptr;
  std::optional<fb::Comando> comando_;
  std::optional<fb::Cursor> cursor_;
  bool ativa_ = false;
  std::map<std::size_t, std::string> editados_;
};

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_QUERY_CHAIN_H_
