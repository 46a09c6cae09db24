/*
 * Splits an SQL script into statements at semicolons outside quotes and comments, and runs each in
 * a fresh read-write transaction committed before the next; a failure rethrows with the
 * statement's first 200 characters appended.
 */
#include "extraction/firebird/script.h"

#include "extraction/firebird/error.h"

namespace sintegra::fb {
namespace {

bool SoBrancos(std::string_view texto) {
  return texto.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Callers ensure at least one non-blank character, through SoBrancos.
std::string Aparado(std::string_view texto) {
  const std::size_t inicio = texto.find_first_not_of(" \t\r\n");
  const std::size_t fim = texto.find_last_not_of(" \t\r\n");
  return std::string(texto.substr(inicio, fim - inicio + 1));
}

}  // namespace

std::vector<std::string> SepararComandos(std::string_view script) {
  std::vector<std::string> comandos;
  std::string atual;
  std::size_t i = 0;
  while (i < script.size()) {
    const char c = script[i];
    // A -- comment stops before its newline, which is kept and still separates words.
    if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
      while (i < script.size() && script[i] != '\n')
        ++i;
      continue;
    }
    if (c == '/' && i + 1 < script.size() && script[i + 1] == '*') {
      const std::size_t fim = script.find("*/", i + 2);
      i = fim == std::string_view::npos ? script.size() : fim + 2;
      atual += ' ';
      continue;
    }
    if (c == '\'' || c == '"') {
      // A quote inside is doubled ('d''Oeste'), which this loop reads as two strings.
      const std::size_t fim = script.find(c, i + 1);
      // An unclosed quote takes the rest of the script into the current statement.
      const std::size_t ate = fim == std::string_view::npos ? script.size() : fim + 1;
      atual.append(script.substr(i, ate - i));
      i = ate;
      continue;
    }
    if (c == ';') {
      if (!SoBrancos(atual)) comandos.push_back(Aparado(atual));
      atual.clear();
      ++i;
      continue;
    }
    atual += c;
    ++i;
  }
  if (!SoBrancos(atual)) comandos.push_back(Aparado(atual));
  return comandos;
}

void ExecutarScript(Conexao& conexao, std::string_view script) {
  for (const std::string& comando : SepararComandos(script)) {
    Transacao transacao = conexao.IniciarTransacao(ModoTransacao::LeituraEscrita);
    try {
      transacao.Executar(comando);
      transacao.Confirmar();
    } catch (const ErroBanco& erro) {
      // The open transaction is rolled back by its destructor as this exception leaves the loop.
      throw ErroBanco(std::string(erro.what()) + "\nNo comando: " + comando.substr(0, 200));
    }
  }
}

}  // namespace sintegra::fb
