// korvan-sintegra: the generation run without a window, for scripts and scheduled tasks, and
// `korvan-sintegra verificar`, the check of SINTEGRA files.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "app/cli/check_command.h"
#include "app/cli/options.h"
#include "app/core_dump.h"
#include "app/run_checks.h"
#include "app/session.h"
#include "app/stop_signals.h"
#include "extraction/firebird/client.h"
#include "writer/verification/report.h"

namespace {

bool TerminalInterativo() {
#ifdef _WIN32
  return false;
#else
  return isatty(fileno(stderr)) != 0;
#endif
}

int Recusar(const std::string& mensagem) {
  std::cerr << mensagem << '\n';
  return 2;
}

// The exit status of a run that a request to end stopped, as shells give a program that
// Ctrl+C ended.
constexpr int kInterrompida = 130;

int Interrompida() {
  std::cerr << "Geração interrompida.\n";
  return kInterrompida;
}

// A request to end reaches the session once it exists; one that comes while it connects is
// kept for it.
class Parada {
 public:
  void Pedir() {
    const std::lock_guard trava(mutex_);
    pedida_ = true;
    if (sessao_ != nullptr) sessao_->Interromper();
  }
  // From the connected session on, requests go straight to it. True when one came before.
  bool Entregar(app::Sessao& sessao) {
    const std::lock_guard trava(mutex_);
    sessao_ = &sessao;
    if (pedida_) sessao.Interromper();
    return pedida_;
  }

 private:
  std::mutex mutex_;
  bool pedida_ = false;
  app::Sessao* sessao_ = nullptr;
};

// The check of the written file after the lines per type: its summary line, or with
// --verificar its findings grouped by rule and then the summary.
void MostrarVerificacao(const app::ResultadoGeracao& resultado, bool achados) {
  if (!resultado.FalhaDaVerificacao.empty()) {
    std::cout << "Verificação do arquivo não concluída: " << resultado.FalhaDaVerificacao << '\n';
    return;
  }
  const sintegra::Verificacao& v = resultado.Verificacao;
  if (achados) {
    std::cout << "Verificação do arquivo:\n" << sintegra::RelatorioAgrupado(v);
    return;
  }
  std::cout << "Verificação do arquivo: " << sintegra::ResumoDaVerificacao(v);
  if (v.erros + v.avisos > 0) std::cout << " (--verificar mostra os achados)";
  std::cout << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  // The check of files reads only the files given: no database, no password.
  if (argc > 1 && argv[1] == app::kComandoVerificar) {
    return app::ExecutarVerificacao(argc - 1, argv + 1, std::cout, std::cerr);
  }
  // The program holds the database password: no core file of it.
  app::ImpedirDespejoDeMemoria();
  // Before any thread starts: the database client starts its own.
  const app::PedidosDeEncerramento pedidos;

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
  app::CamposDaGeracao& campos = opcoes.Campos;

  // With the responsible name given, every field is checked before the database is opened;
  // otherwise the stored name is needed first.
  if (opcoes.ResponsavelInformado) {
    const auto lida = app::LerGeracao(campos, app::Hoje());
    if (const auto* recusa = std::get_if<app::Recusa>(&lida)) {
      return Recusar(app::MensagemDaRecusa(*recusa, opcoes));
    }
  }

  // In this order, they go in the reverse one: the requests stop being answered, the session
  // closes its connection, then the database client shuts down.
  const sintegra::fb::ClienteFirebird cliente;
  std::optional<app::Sessao> aberta;
  Parada parada;
  const app::AtendimentoDePedidos atendimento(pedidos, [&parada] { parada.Pedir(); });
  // A start that did not complete (the database not opened, or a statement of the query
  // module refused by it) is told as the window tells it, with its cause.
  app::Sessao& sessao = aberta.emplace(opcoes.Configuracao);
  if (parada.Entregar(sessao)) return Interrompida();
  if (sessao.FalhaNoInicio()) {
    std::cerr << "Error Message\n" << sessao.ErroDeConexao() << '\n';
    return 1;
  }
  if (!opcoes.ResponsavelInformado) {
    // Without the company in the database there is no stored name either: the company is the
    // cause to tell.
    try {
      sessao.VerificarInformante();
    } catch (const std::exception& e) {
      std::cerr << app::kPrefixoErroGeracao << e.what() << '\n';
      return 1;
    }
    campos.Responsavel = sessao.Responsavel();
  }
  const auto lida = app::LerGeracao(campos, app::Hoje());
  if (const auto* recusa = std::get_if<app::Recusa>(&lida)) {
    return Recusar(app::MensagemDaRecusa(*recusa, opcoes));
  }
  const app::Geracao& geracao = std::get<app::Geracao>(lida);
  if (const auto recusa = app::PrepararPastaDeSaida(geracao.Pasta)) return Recusar(*recusa);

  app::Progresso progresso;
  if (TerminalInterativo()) {
    progresso = [](std::string_view etapa) { std::cerr << etapa << "...\n"; };
  }
  try {
    const app::ResultadoGeracao resultado = sessao.Gerar(geracao, progresso);
    std::cout << "Arquivo gerado: " << resultado.Caminho << '\n';
    std::int64_t total = 0;
    for (const auto& [tipo, linhas] : resultado.LinhasPorTipo) {
      std::cout << "  registro " << tipo << std::string(tipo.size() < 5 ? 5 - tipo.size() : 0, ' ')
                << linhas << (linhas == 1 ? " linha\n" : " linhas\n");
      total += linhas;
    }
    std::cout << "  total" << std::string(9, ' ') << total << " linhas\n";
    MostrarVerificacao(resultado, opcoes.Verificar);
    // The file is written: what the check found is for the user to read, not a failed run.
    return 0;
  } catch (const app::GeracaoInterrompida&) {
    return Interrompida();
  } catch (const std::exception& e) {
    std::cerr << app::kPrefixoErroGeracao << e.what() << '\n';
    return 1;
  }
}
