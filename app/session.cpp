#include "app/session.h"

#include <array>
#include <exception>

#include "app/connection_settings.h"
#include "common/error.h"
#include "extraction/builders/builders.h"
#include "extraction/dm_sintegra.h"
#include "extraction/firebird/watch.h"
#include "writer/sintegra_file.h"

namespace app {
namespace {

using sintegra::ArquivoSintegra;
using sintegra::ErroConexao;
using sintegra::ErroSintegra;
using sintegra::Geracao;
using sintegra::TDm_Sintegra;
using sintegra::VersaoValidador;

using Construtor = void (*)(TDm_Sintegra&, ArquivoSintegra&, const Geracao&);

// The builder of each group of the "Gerar registros" list, by its index there; the inventory,
// which also tells which products had a negative stock, is called on its own.
constexpr std::array<Construtor, kQuantidadeGrupos - 1> kConstrutores{
    sintegra::PreencherRegistro50,  sintegra::PreencherRegistro51,  sintegra::PreencherRegistro53,
    sintegra::PreencherRegistro54,  sintegra::PreencherRegistro55,  sintegra::PreencherRegistro60M,
    sintegra::PreencherRegistro60A, sintegra::PreencherRegistro60I, sintegra::PreencherRegistro60D,
    sintegra::PreencherRegistro60R, sintegra::PreencherRegistro61,  sintegra::PreencherRegistro61R,
};
static_assert(static_cast<int>(Grupo::R74) == kQuantidadeGrupos - 1);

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

// The run's steps: the records of each ticked group, then the file.
ResultadoGeracao Construir(TDm_Sintegra& dm, ArquivoSintegra& escritor,
                           const sintegra::fb::Vigia& vigia, const Geracao& contexto,
                           const Progresso& avisar) {
  const std::filesystem::path caminho = sintegra::CaminhoDoArquivo(contexto);

  avisar("Registros 10 e 11");
  sintegra::PreencherRegistro10(dm, escritor, contexto);
  sintegra::PreencherRegistro11(dm, escritor, contexto);
  std::vector<sintegra::EstoqueNegativo> estoque_negativo;
  for (int i = 0; i < kQuantidadeGrupos; ++i) {
    const auto grupo = static_cast<Grupo>(i);
    if (!contexto.Gerar(grupo)) continue;
    vigia.Verificar();
    avisar("Registros " + std::string(CodigoDoGrupo(grupo)));
    if (grupo == Grupo::R74) {
      estoque_negativo = sintegra::PreencherRegistro74(dm, escritor, contexto);
    } else {
      kConstrutores[i](dm, escritor, contexto);
    }
  }
  vigia.Verificar();
  avisar("Gravando o arquivo");
  // Checked at each step, at each row read (by the cursors) and at each line written.
  sintegra::ResumoDoArquivo resumo = sintegra::GravarArquivo(
      std::move(escritor), caminho, VersaoValidador::Versao524, [&vigia] { vigia.Verificar(); });
  return ResultadoGeracao{Utf8(caminho), std::move(resumo.LinhasPorTipo),
                          std::move(estoque_negativo)};
}

}  // namespace

struct Sessao::Estado {
  sintegra::fb::Vigia vigia;  // first in, last out: it watches the connection of dm
  std::unique_ptr<TDm_Sintegra> dm;
  std::string erro;
  bool conexao_falhou = false;
  bool inicio_falhou = false;
};

Sessao::Sessao(const std::filesystem::path& arquivo_ini) : estado_(std::make_unique<Estado>()) {
  const TDm conexoes(arquivo_ini);
  estado_->dm = std::make_unique<TDm_Sintegra>([conexoes] { return conexoes.MyDBBeforeConnect(); },
                                               /*log=*/nullptr,  // the front ends report the cause
                                               &estado_->vigia);
  try {
    estado_->dm->DataModuleCreate();
  } catch (const ErroConexao& e) {
    estado_->conexao_falhou = true;
    estado_->inicio_falhou = true;
    estado_->erro = e.Causa();
  } catch (const std::exception& e) {
    // Connected, but a statement of the module failed: the chains after it stay closed.
    estado_->inicio_falhou = true;
    estado_->erro = e.what();
    try {
      Relancar(estado_->vigia);
    } catch (const std::exception& causa) {
      estado_->erro = causa.what();
    }
  }
}

void Sessao::Interromper() {
  estado_->vigia.Interromper();
}

bool Sessao::Interrompida() const {
  return estado_->vigia.Interrompido();
}

Sessao::~Sessao() = default;

bool Sessao::Conectado() const {
  return !estado_->conexao_falhou && estado_->dm->Conectado();
}

bool Sessao::FalhaDeConexao() const {
  return estado_->conexao_falhou;
}

bool Sessao::FalhaNoInicio() const {
  return estado_->inicio_falhou;
}

const std::string& Sessao::ErroDeConexao() const {
  return estado_->erro;
}

// A header chain that did not open at start-up has nothing to show: the failure is known
// (FalhaNoInicio) and reported by the front end. An open chain is read as it is, errors
// included.
std::string Sessao::RazaoSocial() const {
  const sintegra::CadeiaConsulta& q = estado_->dm->Registro10;
  return q.Ativa() ? q.Texto("RAZAO_SOCIAL") : std::string();
}

std::string Sessao::Responsavel() const {
  const sintegra::CadeiaConsulta& q = estado_->dm->Registro11;
  return q.Ativa() ? q.Texto("NOME") : std::string();
}

void Sessao::VerificarInformante() const {
  sintegra::VerificarInformante(*estado_->dm);
}

ResultadoGeracao Sessao::Gerar(const Geracao& geracao, const Progresso& progresso) {
  const Progresso avisar = [&progresso](std::string_view etapa) {
    if (progresso) progresso(etapa);
  };
  TDm_Sintegra& dm = *estado_->dm;
  const sintegra::fb::Vigia& vigia = estado_->vigia;
  vigia.Verificar();
  if (!Conectado()) throw ErroSintegra("Sem conexão com o banco de dados.");
  try {
    // The records of this run alone, dropped with it.
    ArquivoSintegra escritor;
    return Construir(dm, escritor, vigia, geracao, avisar);
  } catch (...) {
    Relancar(vigia);
  }
}

}  // namespace app
