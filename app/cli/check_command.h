// `korvan-sintegra verificar ARQUIVO...`: the check of SINTEGRA files (this program's or
// another's) from the command line, for the accountant before sending a file and for scripts.
#ifndef KORVAN_APP_CLI_CHECK_COMMAND_H_
#define KORVAN_APP_CLI_CHECK_COMMAND_H_

#include <ostream>
#include <string>
#include <string_view>

namespace app {

// The first word of the command line that asks for the check instead of a generation.
inline constexpr std::string_view kComandoVerificar = "verificar";

// Exit statuses of the check.
inline constexpr int kVerificacaoSemErros = 0;  // no erro in any file (avisos do not count)
inline constexpr int kArquivoIlegivel = 1;      // a file could not be read; the others are checked
inline constexpr int kVerificacaoRecusada = 2;  // the command line was refused
inline constexpr int kVerificacaoComErros = 3;  // at least one erro, and every file read

// Runs the check with its arguments, `argv[0]` being the word "verificar": the report goes to
// `saida`, the files that cannot be read and a refused command line to `erros`. Returns the
// exit status.
int ExecutarVerificacao(int argc, const char* const* argv, std::ostream& saida,
                        std::ostream& erros);

// The complete text of `korvan-sintegra verificar --help`.
std::string TextoDeAjudaDaVerificacao();

}  // namespace app

#endif  // KORVAN_APP_CLI_CHECK_COMMAND_H_
