/*
 * Runs `korvan-sintegra verificar`: the arguments are read into OpcoesDaVerificacao or refused,
 * then the named files are checked one at a time with sintegra::VerificarArquivo. Each file's
 * report is written as soon as it is checked, as grouped text or as one element of the JSON array
 * "arquivos", and its counts are added to a running total. A file whose check throws is reported
 * on `erros` and counted as unreadable, and the other files are still checked. The output closes
 * with a total line or the JSON totals.
 */
#include "app/cli/check_command.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "writer/verification/checker.h"
#include "writer/verification/report.h"

namespace app {
namespace {

struct OpcoesDaVerificacao {
  std::vector<std::string> arquivos;
  bool todas = false;
  bool json = false;
  bool ajuda = false;
};

constexpr const char* kVejaAAjuda = " Use korvan-sintegra verificar --help para ver as opções.";

// The options, or the message of a refused command line.
std::optional<std::string> LerOpcoesDaVerificacao(int argc, const char* const* argv,
                                                  OpcoesDaVerificacao& opcoes) {
  CLI::App cli;
  // Called without arguments, set_help_flag removes CLI11's built-in help flag, so -h/--help is an
  // ordinary flag and parse never throws for it; allow_extras keeps unknown options in remaining()
  // so the refusal below can name the first one.
  cli.set_help_flag();
  cli.allow_extras();
  cli.add_flag("-h,--help", opcoes.ajuda);
  cli.add_flag("--todas", opcoes.todas);
  cli.add_flag("--json", opcoes.json);
  cli.add_option("arquivos", opcoes.arquivos);
  try {
    // CLI11 takes argv[0] as the program name, here the word "verificar", so only what follows it
    // is parsed.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError&) {
    return std::string("Linha de comando inválida.") + kVejaAAjuda;
  }
  // Help is answered before the other checks: `verificar --help --xyz`, or `-h` with no file,
  // still shows the help.
  if (opcoes.ajuda) return std::nullopt;
  if (!cli.remaining().empty()) {
    return "Opção desconhecida: " + cli.remaining().front() + "." + kVejaAAjuda;
  }
  if (opcoes.arquivos.empty()) {
    return std::string("Informe o arquivo a verificar: korvan-sintegra verificar ARQUIVO...") +
           kVejaAAjuda;
  }
  return std::nullopt;
}

// Every line of `texto` indented by `margem`, for a JSON object placed inside another.
std::string Recuado(std::string_view texto, std::string_view margem) {
  // Each line gets the margin in front, empty middle lines included, but a final '\n' opens no
  // further line. Example with margin "  ": "{\n\"a\": 1\n}" becomes "  {\n  \"a\": 1\n  }", and
  // "" stays empty.
  std::string recuado;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find('\n', inicio);
    if (fim == std::string_view::npos) fim = texto.size();
    recuado += margem;
    recuado += texto.substr(inicio, fim - inicio);
    if (fim < texto.size()) recuado += '\n';
    inicio = fim + 1;
  }
  return recuado;
}

// The JSON of one file in the list "arquivos": its check, or why it could not be read.
std::string JsonDoArquivo(const std::string& nome, const sintegra::Verificacao* verificacao,
                          const std::string& falha) {
  if (verificacao == nullptr) {
    return "    {\"arquivo\": " + sintegra::TextoJson(nome) +
           ", \"falha\": " + sintegra::TextoJson(falha) + "}";
  }
  std::string objeto = sintegra::RelatorioJson(*verificacao, nome);
  // Drops one trailing newline, if there is one, so the separator the caller writes next (",\n" or
  // the closing of the array) follows the closing brace directly.
  if (!objeto.empty() && objeto.back() == '\n') objeto.pop_back();
  return Recuado(objeto, "    ");
}

// Closes the "arquivos" array that ExecutarVerificacao opens, adds the totals of the files read
// and their summary, and closes the root object.
std::string JsonDoTotal(const sintegra::Verificacao& total) {
  return "\n  ],\n"
         "  \"linhas\": " +
         std::to_string(total.linhas) +
         ",\n"
         "  \"erros\": " +
         std::to_string(total.erros) +
         ",\n"
         "  \"avisos\": " +
         std::to_string(total.avisos) +
         ",\n"
         "  \"resumo\": " +
         sintegra::TextoJson(sintegra::ResumoDaVerificacao(total)) + "\n}\n";
}

}  // namespace

std::string TextoDeAjudaDaVerificacao() {
  return R"(Uso: korvan-sintegra verificar ARQUIVO... [--todas] [--json]

Verifica arquivos SINTEGRA (gerados por este ou por outro programa) antes do envio ao
estado: a estrutura (tamanho das linhas, fins de linha, ordem dos registros, totais do
registro 90), os campos (números, datas, UF, CNPJ, CPF e inscrição estadual pelos dígitos
verificadores), o período do registro 10, os CFOP, as relações entre registros (51, 53 e 54
com o seu 50, os produtos com o seu 75, os analíticos do ECF com a sua redução Z) e os
valores. Cada regra tem um código (ESTR-..., CAMPO-..., PER-..., CFOP-..., REL-...,
VALOR-...) e uma gravidade:
  erro     o validador do estado recusa o arquivo;
  aviso    o validador adverte, ou o estado pode questionar o arquivo.

Opções:
  --todas        mostra todos os achados de cada regra (até 10000 por regra); sem ela, os
                 5 primeiros e o número das linhas dos seguintes
  --json         escreve o resultado em JSON, para scripts: um objeto com "arquivos" (para
                 cada arquivo: "arquivo", "linhas", "erros", "avisos", "resumo", "regras" e
                 "achados", ou "falha" quando não pôde ser lido) e os totais "linhas",
                 "erros", "avisos" e "resumo"
  -h, --help     mostra esta ajuda

Saída: os achados, um por linha, agrupados por regra (os erros primeiro), cada um com a
linha, o registro, o campo e as suas posições, o valor e o documento ou produto a corrigir
no ERP; por fim a linha "N linhas, E erros, A avisos". Com mais de um arquivo, o nome de
cada um vem antes dos seus achados, e uma linha de total fecha a saída.

Código de saída: 0 quando nenhum arquivo tem erro (avisos não contam); 3 quando há pelo
menos um erro; 1 quando um arquivo não pôde ser lido (a mensagem diz qual e por quê; os
outros são verificados assim mesmo); 2 quando a linha de comando foi recusada.
)";
}

int ExecutarVerificacao(int argc, const char* const* argv, std::ostream& saida,
                        std::ostream& erros) {
  OpcoesDaVerificacao opcoes;
  if (const auto recusa = LerOpcoesDaVerificacao(argc, argv, opcoes)) {
    erros << *recusa << '\n';
    return kVerificacaoRecusada;
  }
  if (opcoes.ajuda) {
    saida << TextoDeAjudaDaVerificacao();
    return kVerificacaoSemErros;
  }

  // Each file's report goes out once it is checked: a large one is not held with the next.
  const bool varios = opcoes.arquivos.size() > 1;
  sintegra::Verificacao total;
  std::size_t ilegiveis = 0;
  if (opcoes.json) saida << "{\n  \"arquivos\": [";
  for (std::size_t i = 0; i < opcoes.arquivos.size(); ++i) {
    const std::string& nome = opcoes.arquivos[i];
    std::optional<sintegra::Verificacao> verificacao;
    std::string falha;
    try {
      // Any std::exception thrown here counts the file as unreadable; the sums below run only when
      // the check returned.
      verificacao = sintegra::VerificarArquivo(std::filesystem::path(nome));
      total.linhas += verificacao->linhas;
      total.erros += verificacao->erros;
      total.avisos += verificacao->avisos;
    } catch (const std::exception& e) {
      falha = e.what();
      ++ilegiveis;
      erros << falha << '\n';
    }
    if (opcoes.json) {
      // The first element is preceded by a newline only and each later one by ",\n", which keeps
      // the array free of a trailing comma.
      saida << (i == 0 ? "\n" : ",\n")
            << JsonDoArquivo(nome, verificacao ? &*verificacao : nullptr, falha);
      continue;
    }
    // With several files each section starts with the file name, separated from the previous one
    // by a blank line; a single file gets no header.
    if (varios) saida << (i == 0 ? "" : "\n") << "Arquivo " << nome << ":\n";
    if (verificacao) {
      saida << sintegra::RelatorioAgrupado(*verificacao, {.todas = opcoes.todas});
    } else if (varios) {
      // The reason of an unreadable file is repeated under its header only when there are several
      // files; with one, `erros` already has it.
      saida << falha << '\n';
    }
  }

  if (opcoes.json) {
    saida << JsonDoTotal(total);
  } else if (varios) {
    // Example: 3 files with 1 unreadable print "Total de 2 arquivos: ..." followed by "; 1 arquivo
    // não pôde ser lido".
    const std::size_t lidos = opcoes.arquivos.size() - ilegiveis;
    saida << "\nTotal de " << lidos << (lidos == 1 ? " arquivo: " : " arquivos: ")
          << sintegra::ResumoDaVerificacao(total);
    if (ilegiveis > 0) {
      saida << "; " << ilegiveis
            << (ilegiveis == 1 ? " arquivo não pôde ser lido" : " arquivos não puderam ser lidos");
    }
    saida << '\n';
  }
  // An unreadable file outranks erros: a run with both exits with kArquivoIlegivel, not
  // kVerificacaoComErros.
  if (ilegiveis > 0) return kArquivoIlegivel;
  return total.erros > 0 ? kVerificacaoComErros : kVerificacaoSemErros;
}

}  // namespace app
