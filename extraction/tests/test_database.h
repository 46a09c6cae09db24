// Real Firebird databases for the tests: created in a private folder with the ERP schema (and,
// when asked, a fixture), opened by the embedded engine, removed at the end.
#ifndef KORVAN_EXTRACTION_TESTS_TEST_DATABASE_H_
#define KORVAN_EXTRACTION_TESTS_TEST_DATABASE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extraction/firebird/connection.h"
#include "extraction/query.h"
#include "extraction/reading.h"
#include "extraction/run_request.h"
#include "writer/tests/temp_dir.h"

namespace sintegra::teste {

// The text of a file of the tests' fixtures folder.
std::string Fixture(const std::string& nome);

class BancoTeste {
 public:
  // A new database whose text columns default to `charset`; with `esquema`, the ERP tables.
  explicit BancoTeste(const std::string& charset = "WIN1252", bool esquema = true);

  // How the program would reach it (embedded, attachment charset `charsetConexao`).
  fb::ParametrosConexao Parametros(const std::string& charsetConexao = "UTF8") const;
  fb::Conexao& Conexao() { return *conexao_; }
  const std::string& Caminho() const { return caminho_; }
  const PastaTemporaria& Pasta() const { return pasta_; }

  // Runs the statements of `script` (inserts, updates) in one transaction.
  void Executar(std::string_view script);
  // Closes the test's own attachment (for tests that need the file alone).
  void Desconectar() { conexao_.reset(); }
  // A copy of the file at `destino` with the statements of `ajustes` run on it, and how the
  // program reaches the copy: a case of bad data without making the whole fixture again. The
  // test's own attachment must be closed.
  fb::ParametrosConexao Copiar(const std::string& destino, std::string_view ajustes) const;

 private:
  PastaTemporaria pasta_;
  std::string caminho_;
  std::optional<fb::Conexao> conexao_;
};

using Linha = std::vector<std::string>;

// Every row of `sql` with `valores` bound by position, each column as text.
std::vector<Linha> Linhas(fb::Conexao& conexao, const std::string& sql,
                          const std::vector<ValorParametro>& valores = {});
// Every row of the statement with its markers bound from the request (see ValoresDosMarcadores).
std::vector<Linha> Linhas(fb::Conexao& conexao, const Consulta& consulta, const Geracao& geracao,
                          std::optional<std::chrono::year_month_day> dia = std::nullopt,
                          const std::optional<std::string>& numero = std::nullopt);
std::vector<Linha> Ordenadas(std::vector<Linha> linhas);
// The rows of the first that are not in the second (as multisets).
std::vector<Linha> Diferenca(std::vector<Linha> a, std::vector<Linha> b);

DataHora Dia(int dia, int mes, int ano);

// A request for the period, with the inventory of `inventario` when given, and no group
// ticked.
Geracao Periodo(DataHora inicio, DataHora fim, std::optional<DataHora> inventario = std::nullopt);

}  // namespace sintegra::teste

#endif  // KORVAN_EXTRACTION_TESTS_TEST_DATABASE_H_
