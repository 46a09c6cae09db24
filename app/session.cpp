#include "app/session.h"

#include <array>
#include <exception>

#include "app/connection_settings.h"
#include "extraction/builders/builders.h"
#include "extraction/dm_sintegra.h"
#include "writer/error.h"
#include "writer/zurn_sintegra.h"

namespace sintegra::app {
namespace {

using Construtor = void (*)(TDm_Sintegra&, TZurnSintegra&, const ContextoGeracao&);

// The builder of each group of the "Gerar registros" list, by its index there.
constexpr std::array<Construtor, kQuantidadeGrupos> kConstrutores{
    PreencherRegistro50,  PreencherRegistro51,  PreencherRegistro53,  PreencherRegistro54,
    PreencherRegistro55,  PreencherRegistro60M, PreencherRegistro60A, PreencherRegistro60I,
    PreencherRegistro60D, PreencherRegistro60R, PreencherRegistro61,  PreencherRegistro61R,
    PreencherRegistro74,
};

ContextoGeracao Contexto(const ParametrosGeracao& p, const Periodo& periodo) {
  ContextoGeracao c;
  c.DataInicial = periodo.Inicio;
  c.DataFinal = periodo.Fim;
  c.DataInventario = periodo.Inventario;
  c.CodigoConvenio = p.CodigoConvenio;
  c.NaturezaInformacoes = p.NaturezaInformacoes;
  c.FinalidadeArquivo = p.FinalidadeArquivo;
  c.Responsavel = p.Responsavel;
  c.ValorInventario = p.ValorInventario;
  c.GerarInventario = p.Gerar(Grupo::R74);
  return c;
}

std::string Utf8(const std::filesystem::path& caminho) {
  const std::u8string texto = caminho.u8string();
  return std::string(texto.begin(), texto.end());
}

// Empties the writer's lists when a run leaves, however it leaves: nothing of a failed run
// reaches the next one.
class ListasVaziasAoSair {
 public:
  explicit ListasVaziasAoSair(TZurnSintegra& sintegra) : sintegra_(sintegra) {}
  ~ListasVaziasAoSair() { sintegra_.LimparRegistros(); }
  ListasVaziasAoSair(const ListasVaziasAoSair&) = delete;
  ListasVaziasAoSair& operator=(const ListasVaziasAoSair&) = delete;

 private:
  TZurnSintegra& sintegra_;
};

}  // namespace

struct Sessao::Estado {
  std::unique_ptr<TDm_Sintegra> dm;
  std::string erro;
  bool conexao_falhou = false;
  TZurnSintegra sintegra;
};

Sessao::Sessao(const std::filesystem::path& arquivo_ini) : estado_(std::make_unique<Estado>()) {
  const TDm conexoes(arquivo_ini);
  estado_->dm =
      std::make_unique<TDm_Sintegra>([conexoes] { return conexoes.MyDBBeforeConnect(); });
  try {
    estado_->dm->DataModuleCreate();
  } catch (const ErroConexao& e) {
    estado_->conexao_falhou = true;
    estado_->erro = e.Causa();
  } catch (const std::exception& e) {
    // Connected, but a statement of the module failed: the chains after it stay closed.
    estado_->erro = e.what();
  }
}

Sessao::~Sessao() = default;

bool Sessao::Conectado() const { return !estado_->conexao_falhou && estado_->dm->Conectado(); }

bool Sessao::FalhaDeConexao() const { return estado_->conexao_falhou; }

const std::string& Sessao::ErroDeConexao() const { return estado_->erro; }

std::string Sessao::RazaoSocial() const {
  try {
    return estado_->dm->Registro10.Texto("RAZAO_SOCIAL");
  } catch (const std::exception&) {
    return {};
  }
}

std::string Sessao::Responsavel() const {
  try {
    return estado_->dm->Registro11.Texto("NOME");
  } catch (const std::exception&) {
    return {};
  }
}

ResultadoGeracao Sessao::Gerar(const ParametrosGeracao& parametros,
                               const std::filesystem::path& pasta, const Progresso& progresso) {
  auto avisar = [&progresso](std::string_view etapa) {
    if (progresso) progresso(etapa);
  };
  TZurnSintegra& sintegra = estado_->sintegra;
  TDm_Sintegra& dm = *estado_->dm;
  // Whatever an earlier run left, this one starts from empty lists and leaves none.
  sintegra.LimparRegistros();
  ListasVaziasAoSair limpar(sintegra);
  if (!Conectado()) throw ErroSintegra("Sem conexão com o banco de dados.");

  const Periodo periodo = PeriodoDe(parametros);
  const ContextoGeracao contexto = Contexto(parametros, periodo);
  sintegra.FileName = Utf8(pasta / NomeDoArquivo(periodo));
  sintegra.VersaoValidador = TVersaoValidador::vv524;

  avisar("Registros 10 e 11");
  PreencherRegistro10(dm, sintegra, contexto);
  PreencherRegistro11(dm, sintegra, contexto);
  for (int i = 0; i < kQuantidadeGrupos; ++i) {
    const auto grupo = static_cast<Grupo>(i);
    if (!parametros.Gerar(grupo)) continue;
    avisar("Registros " + std::string(CodigoDoGrupo(grupo)));
    kConstrutores[i](dm, sintegra, contexto);
  }
  avisar("Gravando o arquivo");
  sintegra.GeraArquivo();
  return ResultadoGeracao{sintegra.FileName, sintegra.LinhasPorTipo()};
}

}  // namespace sintegra::app
