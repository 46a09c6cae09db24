// korvan-sintegra: the generation run without a window, for scripts and scheduled tasks.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "app/cli/options.h"
#include "app/run_checks.h"
#include "app/session.h"

namespace {

// The system's messages break their lines with a carriage return; a terminal wants line feeds.
std::string ParaTerminal(std::string texto) {
  for (char& c : texto) {
    if (c == '\r') c = '\n';
  }
  return texto;
}

bool TerminalInterativo() {
#ifdef _WIN32
  return false;
#else
  return isatty(fileno(stderr)) != 0;
#endif
}

int Recusar(const std::string& mensagem) {
  std::cerr << ParaTerminal(mensagem) << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path pasta = app::PastaDoExecutavel();
  auto lido = app::LerOpcoes(argc, argv, pasta);
  if (const auto* recusa = std::get_if<app::OpcaoRecusada>(&lido)) {
    return Recusar(recusa->Mensagem);
  }
  auto& opcoes = std::get<app::OpcoesLinhaDeComando>(lido);
  if (opcoes.Ajuda) {
    std::cout << app::TextoDeAjuda();
    return 0;
  }
  app::ParametrosGeracao& parametros = opcoes.Parametros;

  // With the responsible name given, every parameter is checked before the database is
  // opened; otherwise the stored name is needed first.
  if (opcoes.ResponsavelInformado) {
    if (const auto recusa = app::VerificarParametros(parametros, app::Hoje())) {
      return Recusar(app::MensagemDaRecusa(*recusa, opcoes));
    }
  }

  // A start that did not complete (the database not opened, or a statement of the query
  // module refused by it) is told as the window tells it, with its cause.
  app::Sessao sessao(opcoes.Configuracao);
  if (sessao.FalhaNoInicio()) {
    std::cerr << "Error Message\n" << ParaTerminal(sessao.ErroDeConexao()) << '\n';
    return 1;
  }
  if (!opcoes.ResponsavelInformado) {
    // Without the company in the database there is no stored name either: the company is the
    // cause to tell.
    try {
      sessao.VerificarInformante();
    } catch (const std::exception& e) {
      std::cerr << ParaTerminal(std::string(app::kPrefixoErroGeracao) + e.what()) << '\n';
      return 1;
    }
    parametros.Responsavel = sessao.Responsavel();
  }
  if (const auto recusa = app::VerificarParametros(parametros, app::Hoje())) {
    return Recusar(app::MensagemDaRecusa(*recusa, opcoes));
  }
  if (const auto recusa = app::PrepararPastaDeSaida(opcoes.Saida)) return Recusar(*recusa);

  app::Progresso progresso;
  if (TerminalInterativo()) {
    progresso = [](std::string_view etapa) { std::cerr << etapa << "...\n"; };
  }
  try {
    const app::ResultadoGeracao resultado = sessao.Gerar(parametros, opcoes.Saida, progresso);
    std::cout << "Arquivo gerado: " << resultado.Caminho << '\n';
    std::int64_t total = 0;
    for (const auto& [tipo, linhas] : resultado.LinhasPorTipo) {
      std::cout << "  registro " << tipo << std::string(tipo.size() < 5 ? 5 - tipo.size() : 0, ' ')
                << linhas << (linhas == 1 ? " linha\n" : " linhas\n");
      total += linhas;
    }
    std::cout << "  total" << std::string(9, ' ') << total << " linhas\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << ParaTerminal(std::string(app::kPrefixoErroGeracao) + e.what()) << '\n';
    return 1;
  }
}
