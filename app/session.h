// One program's life with the ERP database: the connection made at start-up, the query
// module, the writer, and the generation run that the window and the command line share.
#ifndef KORVAN_APP_SESSION_H_
#define KORVAN_APP_SESSION_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/record_groups.h"
#include "app/run_checks.h"
#include "common/error.h"
#include "extraction/builders/negative_stock.h"

namespace app {

// What a finished run wrote.
struct ResultadoGeracao {
  std::string Caminho;                                              // full path of the file, UTF-8
  std::vector<std::pair<std::string, std::int64_t>> LinhasPorTipo;  // "10", "50", "60M"... "90"
  // The products of the inventory whose stock was below zero at the inventory date: their
  // records 74 carry quantity and value zero.
  std::vector<sintegra::EstoqueNegativo> EstoqueNegativo;
};

// Told which step the run is on ("Registros 54", "Gravando o arquivo"...), so that a user
// waiting on a large month sees it move. Called on the thread that runs the generation.
using Progresso = std::function<void(std::string_view etapa)>;

// The fixed prefix of every failed run's message.
inline constexpr const char* kPrefixoErroGeracao = "Erro ao gerar arquivo do sintegra!\rErro: ";

// What a run throws when it was asked to stop (Sessao::Interromper): no file was written and
// an earlier file of the period is as it was.
class GeracaoInterrompida : public sintegra::ErroSintegra {
 public:
  GeracaoInterrompida() : sintegra::ErroSintegra("Geração interrompida.") {}
};

class Sessao {
 public:
  // Connects with the settings of `arquivo_ini`. A failed connection does not throw: the
  // session exists without a database, `Conectado` is false, `ErroDeConexao` holds the cause
  // (never the password) for standard error.
  explicit Sessao(const std::filesystem::path& arquivo_ini);
  ~Sessao();
  Sessao(const Sessao&) = delete;
  Sessao& operator=(const Sessao&) = delete;

  bool Conectado() const;
  // The database could not be opened at all (as opposed to a statement that failed once
  // connected); the user sees "Error Message".
  bool FalhaDeConexao() const;
  // The start did not complete: the connection failed, or a statement of the query module
  // failed once connected (the chains after it stay closed).
  bool FalhaNoInicio() const;
  // The cause of a failed start (never the password), for standard error.
  const std::string& ErroDeConexao() const;

  // From any thread (the one that reads the requests to end): the start or the run under way
  // stops at the next row or step, a statement running in the database is cancelled, and the
  // run throws GeracaoInterrompida. Every later run stops at once as well.
  void Interromper();
  bool Interrompida() const;

  // The informant's company name and the responsible person, from the header queries read at
  // start-up; empty after a failed start (whose cause is ErroDeConexao) and when the
  // database has no company.
  std::string RazaoSocial() const;
  std::string Responsavel() const;

  // Raises the run's own message when the database read at start-up has no company (no row
  // of the header queries), so that a front end can give that cause before any other.
  void VerificarInformante() const;

  // The run: builds the records of the ticked groups for the period and writes the file
  // CaminhoDoArquivo(geracao). Failures raise an exception whose message is the one the user
  // sees after kPrefixoErroGeracao (a server that does not answer within the settings' limit
  // is named there).
  ResultadoGeracao Gerar(const sintegra::Geracao& geracao, const Progresso& progresso = {});

 private:
  struct Estado;
  std::unique_ptr<Estado> estado_;
};

// The folder of the running executable.
std::filesystem::path PastaDoExecutavel();

}  // namespace app

#endif  // KORVAN_APP_SESSION_H_
