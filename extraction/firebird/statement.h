// Prepared statements with positional "?" parameters, and the cursor over their rows.
//
// Parameters are set by position, each with the type of the value given (the server converts
// it to the type of the marker). Result values are read by column as text, integer, exact
// decimal or date:
// - NULL reads as the empty text, 0, the zero decimal and the zero date (30/12/1899);
// - text is UTF-8 whatever the column's character set; a column without character set (NONE)
//   holds Windows-1252 bytes, as in old ERP databases;
// - a CHAR(n) value has exactly n characters, its trailing blanks kept.
#ifndef KORVAN_EXTRACTION_FIREBIRD_STATEMENT_H_
#define KORVAN_EXTRACTION_FIREBIRD_STATEMENT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_time.h"
#include "extraction/firebird/connection.h"
#include "extraction/firebird/value.h"
#include "extraction/firebird/watch.h"

namespace Firebird {
class IStatement;
class IResultSet;
}  // namespace Firebird

namespace sintegra::fb {

struct FormatoSaida;  // layout of a result row (internal)

// The rows of an open statement, fetched one at a time. Reading a column while no row is
// current gives the NULL values. The cursor must be closed (or destroyed) before its
// transaction ends.
class Cursor {
 public:
  Cursor(Cursor&&) noexcept;
  Cursor& operator=(Cursor&&) noexcept;
  ~Cursor();

  // Moves to the next row; false (and the cursor closes) after the last one. A failed fetch
  // raises ErroBanco naming the statement; on a watched connection a stop request raises
  // OperacaoInterrompida before the row is read.
  bool Proxima();
  bool Aberto() const { return resultado_ != nullptr; }
  bool TemLinha() const { return temLinha_; }
  void Fechar();

  std::size_t QuantidadeColunas() const;
  const std::string& NomeColuna(std::size_t coluna) const;
  // Position of a column by its name or alias (case-insensitive).
  std::optional<std::size_t> Indice(std::string_view nome) const;

  bool Nulo(std::size_t coluna) const;
  std::string Texto(std::size_t coluna) const;
  std::int64_t Inteiro(std::size_t coluna) const;
  DecimalExato Decimal(std::size_t coluna) const;
  DataHora Data(std::size_t coluna) const;

 private:
  friend class Comando;
  Cursor(Firebird::IResultSet* resultado, std::shared_ptr<FormatoSaida> formato,
         std::string contexto, Vigia* vigia);
  const unsigned char* Campo(std::size_t coluna) const;
  [[noreturn]] void ErroConversao(std::size_t coluna, std::string_view para) const;

  Firebird::IResultSet* resultado_ = nullptr;
  std::shared_ptr<FormatoSaida> formato_;
  std::vector<unsigned char> linha_;
  bool temLinha_ = false;
  std::string contexto_;
  Vigia* vigia_ = nullptr;  // the connection's, when it is watched
};

class Comando {
 public:
  // Prepares `sql` on the transaction's attachment. `nome` names the statement in errors
  // (the program's statement it runs, for example). The transaction must outlive the statement.
  Comando(Transacao& transacao, std::string_view sql, std::string nome = {});
  Comando(Comando&&) noexcept;
  Comando& operator=(Comando&&) noexcept;
  ~Comando();

  const std::string& Nome() const { return nome_; }
  std::size_t QuantidadeParametros() const;
  // How the engine will read the tables, as it explains its plan: one line per step, each
  // table with its access ("Full Scan", or the index and how it is walked).
  std::string Plano() const;

  void DefinirNulo(std::size_t posicao);
  void DefinirData(std::size_t posicao, DataHora data);  // the date part
  void DefinirDataHora(std::size_t posicao, DataHora dataHora);
  void DefinirInteiro(std::size_t posicao, std::int64_t valor);
  void DefinirDecimal(std::size_t posicao, DecimalExato valor);
  void DefinirTexto(std::size_t posicao, std::string_view utf8);
  // Bytes given to the server as they are, without character set: how a test or the
  // generator stores Windows-1252 text in a column without character set.
  void DefinirOctetos(std::size_t posicao, std::string_view bytes);
  // Every parameter back to NULL.
  void LimparParametros();

  // Runs a statement that returns no rows (INSERT, UPDATE, DDL).
  void Executar();
  // Runs the statement and returns the cursor over its rows, before the first one.
  Cursor Abrir();

 private:
  struct Parametro;
  struct Entrada;
  Parametro& Posicao(std::size_t posicao);
  const unsigned char* MontarEntrada();

  Firebird::IStatement* comando_ = nullptr;
  Transacao* transacao_ = nullptr;
  Vigia* vigia_ = nullptr;  // the connection's, when it is watched
  std::string nome_;
  std::vector<Parametro> parametros_;
  std::unique_ptr<Entrada> entrada_;
  std::shared_ptr<FormatoSaida> saida_;
};

}  // namespace sintegra::fb

#endif  // KORVAN_EXTRACTION_FIREBIRD_STATEMENT_H_
