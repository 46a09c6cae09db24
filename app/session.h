// One program's life with the ERP database: the connection made at start-up with the company's
// name and responsible person read for the window, and the generation run that the window and
// the command line share.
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
#include "extraction/reading.h"
#include "writer/verification/findings.h"

namespace app {

// What a finished run wrote, and the check of the written file.
struct ResultadoGeracao {
  std::string Caminho;                                              // full path of the file, UTF-8
  std::vector<std::pair<std::string, std::int64_t>> LinhasPorTipo;  // "10", "50", "60M"... "90"
  // The products of the inventory whose stock was below zero at the inventory date: their
  // records 74 carry quantity and value zero.
  std::vector<sintegra::EstoqueNegativo> EstoqueNegativo;
  // The check of the file once written: its findings, with what only the run knows (the stock
  // below zero above) among them. Findings never undo the file: it is written all the same.
  sintegra::Verificacao Verificacao;
  // Why the written file could not be checked (it could not be read back); empty when it was.
  std::string FalhaDaVerificacao;
};

// Told which step the run is on ("Registros 54", "Gravando o arquivo"...), so that a user
// waiting on a large month sees it move. Called on the thread that runs the generation.
using Progresso = std::function<void(std::string_view etapa)>;

// The fixed prefix of every failed run's message. Messages break their lines with "\n"; the
// window's boxes and the terminal show them as they are.
inline constexpr const char* kPrefixoErroGeracao = "Erro ao gerar arquivo do sintegra!\nErro: ";

// How start-up went: the one state of the session's connection, and its cause when it failed
// (never the password).
struct EstadoDaConexao {
  enum class Situacao {
    Pronta,         // connected, the company read
    BancoNaoAbriu,  // the database could not be opened: the user sees "Error Message"
    LeituraFalhou,  // connected, but reading the company failed: the user sees the cause
  };
  Situacao situacao = Situacao::BancoNaoAbriu;
  std::string causa;
};

// What a run throws when it was asked to stop (Sessao::Interromper): no file was written and
// an earlier file of the period is as it was.
class GeracaoInterrompida : public sintegra::ErroSintegra {
 public:
  GeracaoInterrompida() : sintegra::ErroSintegra("Geração interrompida.") {}
};

class Sessao {
 public:
  // Connects with the settings of `arquivo_ini` and reads the company's name and responsible
  // person; every other statement is prepared when its group runs. A failed start does not
  // throw: the session exists, and its state tells what failed and why.
  explicit Sessao(const std::filesystem::path& arquivo_ini);
  ~Sessao();
  Sessao(const Sessao&) = delete;
  Sessao& operator=(const Sessao&) = delete;

  const EstadoDaConexao& Estado() const;
  // The database is open (reading the company may have failed).
  bool Conectado() const;
  // The database could not be opened at all.
  bool FalhaDeConexao() const;
  // The start did not complete: the database did not open, or reading the company failed.
  bool FalhaNoInicio() const;
  // The cause of a failed start, for standard error.
  const std::string& ErroDeConexao() const;

  // From any thread (the one that reads the requests to end): the start or the run under way
  // stops at the next row or step, a statement running in the database is cancelled, and the
  // run throws GeracaoInterrompida. Every later run stops at once as well.
  void Interromper();
  bool Interrompida() const;

  // The informant's company name and the responsible person, read at start-up; empty after a
  // failed start (whose cause is ErroDeConexao) and when the database has no company.
  std::string RazaoSocial() const;
  std::string Responsavel() const;

  // Raises the run's own message when the database read at start-up has no company (no row
  // of the header statements), so that a front end can give that cause before any other.
  void VerificarInformante() const;

  // The run: builds the records of the ticked groups for the period, writes the file
  // CaminhoDoArquivo(geracao) and checks it (the last step, "Verificando o arquivo", which a
  // request to end does not stop: the file is written by then). Failures raise an exception
  // whose message is the one the user sees after kPrefixoErroGeracao (a server that does not
  // answer within the settings' limit is named there).
  ResultadoGeracao Gerar(const sintegra::Geracao& geracao, const Progresso& progresso = {});

  // Tells `observador` of every statement the later runs prepare, with the engine's plan at
  // hand (see sintegra::Leitura::Plano). Nothing happens on a session whose database did not
  // open.
  void ObservarLeituras(sintegra::ObservadorDeLeituras observador);

 private:
  struct Dados;
  std::unique_ptr<Dados> dados_;
};

// The folder of the running executable.
std::filesystem::path PastaDoExecutavel();

}  // namespace app

#endif  // KORVAN_APP_SESSION_H_
