// The command line of korvan-sintegra: its options, read into the fields of a run.
#ifndef KORVAN_APP_CLI_OPTIONS_H_
#define KORVAN_APP_CLI_OPTIONS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "app/run_checks.h"

namespace app {

struct OpcoesLinhaDeComando {
  CamposDaGeracao Campos;              // the output folder of --saida in Campos.Pasta
  bool ResponsavelInformado = false;   // --responsavel given; otherwise the stored name
  std::filesystem::path Configuracao;  // dbxconnections.ini
  bool Ajuda = false;
  bool Verificar = false;  // --verificar: the findings of the check of the written file
};

// A refused command line: the message to print (exit status 2).
struct OpcaoRecusada {
  std::string Mensagem;
};

// Reads the options. `pasta_do_programa` gives the defaults of --config and --saida.
std::variant<OpcoesLinhaDeComando, OpcaoRecusada> LerOpcoes(
    int argc, const char* const* argv, const std::filesystem::path& pasta_do_programa);

// The complete --help text.
std::string TextoDeAjuda();

// The window's message of a refused run, followed by the options and values it refers to:
// `Intervalo de datas inválido. (--inicio "31/02/2024")`.
std::string MensagemDaRecusa(const Recusa& recusa, const OpcoesLinhaDeComando& opcoes);

// Creates the output folder of --saida when missing. The message of an option refused when it
// cannot be had as a folder (a file of that name, no permission...); nothing when it is there.
std::optional<std::string> PrepararPastaDeSaida(const std::filesystem::path& pasta);

}  // namespace app

#endif  // KORVAN_APP_CLI_OPTIONS_H_
