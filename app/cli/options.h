// The command line of korvan-sintegra: its options, read into a run description.
#ifndef KORVAN_APP_CLI_OPTIONS_H_
#define KORVAN_APP_CLI_OPTIONS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "app/run_options.h"

namespace app {

struct OpcoesLinhaDeComando {
  ParametrosGeracao Parametros;
  bool ResponsavelInformado = false;   // --responsavel given; otherwise the stored name
  std::filesystem::path Configuracao;  // dbxconnections.ini
  std::filesystem::path Saida;         // output folder
  bool Ajuda = false;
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

}  // namespace app

#endif  // KORVAN_APP_CLI_OPTIONS_H_
