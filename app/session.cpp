#include "app/session.h"

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/connection_settings.h"
#include "app/record_groups.h"
#include "app/written_file_check.h"
#include "common/text.h"
#include "extraction/builders/builders.h"
#include "extraction/erp_database.h"
#include "extraction/firebird/watch.h"
#include "writer/sintegra_file.h"

namespace app {
namespace {

using sintegra::ErroSintegra;
using sintegra::Geracao;
using Situacao = EstadoDaConexao::Situacao;

std::string Utf8(const std::filesystem::path& caminho) {
  const std::u8string texto = caminho.u8string();
  return std::string(texto.begin(), texto.end());
}

// A run's failure as the user must read it once the run was asked to stop, or once its
// server went silent: the error of the statement cancelled then would blame the database.
[[noreturn]] void Relancar(const sintegra::fb::Vigia& vigia) {
  if (vigia.Interrompido()) throw GeracaoInterrompida();
  if (vigia.SemResposta()) throw vigia.ErroSemResposta();
  throw;
}

// The product codes that the records of the file cite: items of invoices (54), of fiscal
// printers (60D, 60I, 60R), of consumer e-invoices (61R) and of the inventory (74).
std::set<std::string> CodigosDosProdutos(const sintegra::ArquivoSintegra& arquivo) {
  std::set<std::string> codigos;
  const auto incluir = [&codigos](const auto& lista) {
    for (const auto& r : lista)
      codigos.emplace(sintegra::Aparar(r.Codigo));
  };
  incluir(arquivo.Registros54);
  incluir(arquivo.Registros60D);
  incluir(arquivo.Registros60I);
  incluir(arquivo.Registros60R);
  incluir(arquivo.Registros61R);
  incluir(arquivo.Registros74);
  return codigos;
}

// The run: the header, each ticked group in the order of the list, the products, the file.
ResultadoGeracao Executar(sintegra::BancoDoErp& banco, const Geracao& pedido,
                          const sintegra::fb::Vigia& vigia, const Progresso& avisar) {
  ExecucaoDaGeracao execucao(banco, pedido);
  sintegra::ArquivoSintegra& arquivo = execucao.Arquivo;

  avisar("Registros 10 e 11");
  execucao.Regime =
      sintegra::MontarCabecalho(banco, pedido, arquivo.Registro10, arquivo.Registro11);
  for (const GrupoDeRegistros& grupo : GruposDeRegistros()) {
    if (!pedido.Gerar(grupo.grupo)) continue;
    // Past the invoices' groups, with the inventory (whose products do not come from the
    // movement), nothing needs the invoices of the period any more: they are let go.
    if (grupo.grupo > Grupo::R54 && pedido.Gerar(Grupo::R74)) execucao.NotasDoPeriodo.reset();
    vigia.Verificar();
    avisar("Registros " + std::string(grupo.codigo));
    grupo.construir(execucao);
  }

  // The products of the file: one record 75 per product code its records cite.
  vigia.Verificar();
  if (std::set<std::string> codigos = CodigosDosProdutos(arquivo); !codigos.empty()) {
    // With the inventory, the products take the inventory's values; without it, those of the
    // movement of the period.
    if (pedido.Gerar(Grupo::R74)) {
      sintegra::MontarProdutosDoInventario(banco, pedido, std::move(execucao.ProdutosDoInventario),
                                           codigos, arquivo.Registros75);
    } else {
      sintegra::MontarProdutosMovidos(banco, pedido, NotasLidas(execucao), codigos,
                                      arquivo.Registros75);
    }
  }
  // The invoices of the period are not held while the file is written.
  execucao.NotasDoPeriodo.reset();

  vigia.Verificar();
  avisar("Gravando o arquivo");
  const std::filesystem::path caminho = sintegra::CaminhoDoArquivo(pedido);
  // Checked at each line written too, and before the file takes its name.
  sintegra::ResumoDoArquivo resumo =
      sintegra::GravarArquivo(std::move(arquivo), caminho, sintegra::VersaoValidador::Versao524,
                              [&vigia] { vigia.Verificar(); });
  ResultadoGeracao resultado;
  resultado.Caminho = Utf8(caminho);
  resultado.LinhasPorTipo = std::move(resumo.LinhasPorTipo);
  resultado.EstoqueNegativo = std::move(execucao.EstoqueNegativo);

  // The file is written: from here on nothing undoes it, and nothing the check finds fails
  // the run.
  avisar("Verificando o arquivo");
  try {
    resultado.Verificacao =
        VerificarArquivoGerado(caminho, {resultado.EstoqueNegativo, pedido.DataInventario});
  } catch (const std::exception& e) {
    resultado.FalhaDaVerificacao = e.what();
  }
  return resultado;
}

}  // namespace

struct Sessao::Dados {
  sintegra::fb::Vigia vigia;  // first in, last out: it watches the connection of banco
  std::optional<sintegra::BancoDoErp> banco;
  EstadoDaConexao estado;
  sintegra::Informante informante;
};

Sessao::Sessao(const std::filesystem::path& arquivo_ini) : dados_(std::make_unique<Dados>()) {
  const ConfiguracaoConexao configuracao(arquivo_ini);
  try {
    dados_->banco.emplace([&configuracao] { return configuracao.Parametros(); }, &dados_->vigia);
  } catch (const sintegra::ErroConexao& e) {
    dados_->estado = {Situacao::BancoNaoAbriu, e.Causa()};
    return;
  }
  try {
    dados_->informante = sintegra::LerInformante(*dados_->banco);
    dados_->estado = {Situacao::Pronta, {}};
  } catch (const std::exception& e) {
    dados_->estado = {Situacao::LeituraFalhou, e.what()};
    try {
      Relancar(dados_->vigia);
    } catch (const std::exception& causa) {
      dados_->estado.causa = causa.what();
    }
  }
}

Sessao::~Sessao() = default;

void Sessao::Interromper() {
  dados_->vigia.Interromper();
}

bool Sessao::Interrompida() const {
  return dados_->vigia.Interrompido();
}

const EstadoDaConexao& Sessao::Estado() const {
  return dados_->estado;
}

bool Sessao::Conectado() const {
  return dados_->estado.situacao != Situacao::BancoNaoAbriu;
}

bool Sessao::FalhaDeConexao() const {
  return dados_->estado.situacao == Situacao::BancoNaoAbriu;
}

bool Sessao::FalhaNoInicio() const {
  return dados_->estado.situacao != Situacao::Pronta;
}

const std::string& Sessao::ErroDeConexao() const {
  return dados_->estado.causa;
}

std::string Sessao::RazaoSocial() const {
  return dados_->informante.RazaoSocial;
}

std::string Sessao::Responsavel() const {
  return dados_->informante.Responsavel;
}

void Sessao::VerificarInformante() const {
  // After a failed start there is nothing to tell but its cause (ErroDeConexao).
  if (dados_->estado.situacao == Situacao::Pronta) {
    sintegra::VerificarInformante(dados_->informante);
  }
}

void Sessao::ObservarLeituras(sintegra::ObservadorDeLeituras observador) {
  if (dados_->banco) dados_->banco->ObservarLeituras(std::move(observador));
}

ResultadoGeracao Sessao::Gerar(const Geracao& geracao, const Progresso& progresso) {
  const Progresso avisar = [&progresso](std::string_view etapa) {
    if (progresso) progresso(etapa);
  };
  const sintegra::fb::Vigia& vigia = dados_->vigia;
  vigia.Verificar();
  if (!Conectado()) throw ErroSintegra("Sem conexão com o banco de dados.");
  try {
    return Executar(*dados_->banco, geracao, vigia, avisar);
  } catch (...) {
    Relancar(vigia);
  }
}

}  // namespace app
