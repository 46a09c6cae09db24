// The connection settings of the ERP database: the section KORVANEMPRESARIAL of
// "dbxconnections.ini" (beside the executable, or the file the command line names).
//
// The section replaces the whole list of connection parameters: a key it does not carry takes
// the database layer's default (dialect 3, UTF8 attachment, no role), never a value built into
// the program. No password is built in; the password lives in this file only and is never
// logged, printed or shown.
#ifndef KORVAN_APP_CONNECTION_SETTINGS_H_
#define KORVAN_APP_CONNECTION_SETTINGS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extraction/firebird/connection.h"

namespace app {

inline constexpr const char* kArquivoConexoes = "dbxconnections.ini";
inline constexpr const char* kSecaoConexao = "KORVANEMPRESARIAL";

// The key=value lines of a section, in the order of the file.
class ListaParametros {
 public:
  void Adicionar(std::string chave, std::string valor);
  // The first value of `chave`, compared without case as Windows ini files are.
  std::optional<std::string> Valor(std::string_view chave) const;
  const std::vector<std::pair<std::string, std::string>>& Itens() const { return itens_; }

 private:
  std::vector<std::pair<std::string, std::string>> itens_;
};

// Reads section `secao` of `arquivo` (backslashes and blanks inside values are kept; lines
// that are not key=value are ignored, as Windows does). Raises ErroSintegra, with a message
// that names the file and what is wrong with it, when the file cannot be read, is a folder,
// is larger than 1 MiB, is not text (a NUL or another control character, UTF-16), has a
// line too long for the reader, has no such section or has it without keys.
ListaParametros LerSecao(const std::filesystem::path& arquivo,
                         std::string_view secao = kSecaoConexao);

// The connection the list describes (Database, User_Name, Password, Role, SQLDialect,
// ServerCharSet, and the time limits in seconds ConnectTimeout, 30 unless told otherwise, and
// ResponseTimeout, 300: the longest wait for a server's answer during a run; 0 is no limit;
// the old driver's other keys are ignored). Raises ErroSintegra without Database, with a
// SQLDialect other than 3 or with a time limit that is not a number of seconds; `arquivo`
// only names the file in the message.
sintegra::fb::ParametrosConexao ParametrosDaLista(const ListaParametros& lista,
                                                  const std::filesystem::path& arquivo);

// Where the connection settings are: they are read when the connection opens, not before,
// so that the settings file in force then is the one used.
class ConfiguracaoConexao {
 public:
  explicit ConfiguracaoConexao(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
  const std::filesystem::path& Arquivo() const { return arquivo_; }
  // Reads the file (see LerSecao and ParametrosDaLista).
  sintegra::fb::ParametrosConexao Parametros() const;

 private:
  std::filesystem::path arquivo_;
};

}  // namespace app

#endif  // KORVAN_APP_CONNECTION_SETTINGS_H_
