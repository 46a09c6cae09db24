/*
 * Tests LerGeracao, which turns the form's text fields into either a Recusa (message, title and
 * the field at fault) or a Geracao, always against a fixed today. NomeDoArquivo is then checked on
 * accepted requests. Each refusal case starts from valid fields and changes one or two of them.
 * Cases with more than one fault show which check comes first.
 */
#include "app/run_checks.h"

#include <gtest/gtest.h>

#include <variant>

namespace app {
namespace {

using std::chrono::year;
// A fixed today keeps the "tomorrow" cases stable: 21/03/2024 is always after it.
constexpr std::chrono::year_month_day kHoje = year{2024} / 3 / 20;

// Fields that pass every check: the period runs from the first of the month to today.
CamposDaGeracao Validos() {
  CamposDaGeracao p;
  p.Responsavel = "Maria";
  p.DataInicial = "01/03/2024";
  p.DataFinal = "20/03/2024";
  return p;
}

// Gives back the refusal when LerGeracao refused, and nothing when it accepted.
std::optional<Recusa> Recusada(const CamposDaGeracao& campos) {
  const auto lida = LerGeracao(campos, kHoje);
  if (const auto* recusa = std::get_if<Recusa>(&lida)) return *recusa;
  return std::nullopt;
}

TEST(LerGeracao, CadaRecusaComMensagemTituloECampo) {
  struct Caso {
    const char* nome;
    void (*ajuste)(CamposDaGeracao&);
    const char* mensagem;
    const char* titulo;
    Campo campo;
  };
  const Caso casos[] = {
      {"sem responsável, mesmo com datas inválidas",
       [](CamposDaGeracao& p) {
         p.Responsavel = "";
         // An empty responsible together with an impossible date is refused for the responsible,
         // so that check runs before the dates.
         p.DataInicial = "31/02/2024";
       },
       "Informe o nome do responsável", "Informação", Campo::Responsavel},
      {"responsável só com brancos", [](CamposDaGeracao& p) { p.Responsavel = "   "; },
       "Informe o nome do responsável", "Informação", Campo::Responsavel},
      {"início depois do fim",
       [](CamposDaGeracao& p) {
         p.DataInicial = "21/03/2024";
         // A start after the end is laid on DataFinal, not on DataInicial.
         p.DataFinal = "20/03/2024";
       },
       "Data Final não pode ser menor que a inicial", "Erro", Campo::DataFinal},
      {"fim amanhã", [](CamposDaGeracao& p) { p.DataFinal = "21/03/2024"; },
       "Data Final não pode ser maior que a data atual", "Erro", Campo::DataFinal},
      {"início amanhã com fim hoje", [](CamposDaGeracao& p) { p.DataInicial = "21/03/2024"; },
       "Data Final não pode ser menor que a inicial", "Erro", Campo::DataFinal},
      {"data que não existe", [](CamposDaGeracao& p) { p.DataInicial = "31/02/2024"; },
       "Intervalo de datas inválido.", "Erro", Campo::DataInicial},
      {"data final vazia", [](CamposDaGeracao& p) { p.DataFinal = ""; },
       "Intervalo de datas inválido.", "Erro", Campo::DataInicial},
      {"inventário sem data", [](CamposDaGeracao& p) { p.Grupos.Incluir(Grupo::R74); },
       "Preencha o campo de data do inventário!", "Informação", Campo::DataInventario},
      {"inventário com data inválida",
       [](CamposDaGeracao& p) {
         p.Grupos.Incluir(Grupo::R74);
         // Day 32 does not exist, so the date fails to parse.
         p.DataInventario = "32/12/2023";
       },
       "Data do inventário inválida.", "Erro", Campo::DataInventario},
      {"inventário no último dia que o banco guarda",
       [](CamposDaGeracao& p) {
         p.Grupos.Incluir(Grupo::R74);
         // This date parses but is refused; the message puts the limit one day earlier, at
         // 30/12/9999.
         p.DataInventario = "31/12/9999";
       },
       "Data do inventário inválida: use uma data até 30/12/9999.", "Erro", Campo::DataInventario},
      {"inventário de mercadorias em poder de terceiros",
       [](CamposDaGeracao& p) {
         p.Grupos.Incluir(Grupo::R74);
         p.DataInventario = "31/12/2023";
         // Both ownerships other than the informant's own goods get the same refusal.
         p.Posse = PosseDasMercadorias::DoInformanteEmPoderDeTerceiros;
       },
       kMensagemPosseNaoSuportada, "Erro", Campo::Posse},
      {"inventário de mercadorias de terceiros",
       [](CamposDaGeracao& p) {
         p.Grupos.Incluir(Grupo::R74);
         p.DataInventario = "31/12/2023";
         p.Posse = PosseDasMercadorias::DeTerceirosEmPoderDoInformante;
       },
       kMensagemPosseNaoSuportada, "Erro", Campo::Posse},
  };
  for (const Caso& caso : casos) {
    CamposDaGeracao p = Validos();
    // Each adjustment changes a fresh copy of the valid fields, so no case carries faults over
    // from the one before.
    caso.ajuste(p);
    const auto recusa = Recusada(p);
    ASSERT_TRUE(recusa.has_value()) << caso.nome;
    EXPECT_EQ(recusa->Mensagem, caso.mensagem) << caso.nome;
    EXPECT_EQ(recusa->Titulo, caso.titulo) << caso.nome;
    EXPECT_EQ(recusa->campo, caso.campo) << caso.nome;
  }
  // The shared message is pinned once as literal text, since the cases compare against the
  // constant itself.
  EXPECT_EQ(std::string(kMensagemPosseNaoSuportada),
            "Propriedade das mercadorias não suportada: o banco de dados do ERP não informa quem "
            "possui ou quem é o proprietário das mercadorias. Use \"1 - Mercadorias de "
            "propriedade do informante e em seu poder\".");
}

// What passes the checks is the request of the run, its dates read once.
TEST(LerGeracao, AceitosViramOPedidoDaGeracao) {
  CamposDaGeracao p = Validos();
  // A start equal to the end is accepted as a one-day period.
  p.DataInicial = "20/03/2024";
  p.Convenio = CodigoConvenio::Versao6902;
  p.Finalidade = CodigoFinalidade::Desfazimento;
  p.ValorInventario = ValorDoInventario::UltimaCompra;
  p.Pasta = "/tmp/saida";
  // Without the inventory its date and the ownership are not looked at.
  p.DataInventario = "32/13/2023";
  p.Posse = PosseDasMercadorias::DeTerceirosEmPoderDoInformante;
  auto lida = LerGeracao(p, kHoje);
  ASSERT_TRUE(std::holds_alternative<Geracao>(lida));
  const Geracao& g = std::get<Geracao>(lida);
  EXPECT_EQ(g.DataInicial, sintegra::DataHora::DeData(2024, 3, 20));
  EXPECT_EQ(g.DataFinal, sintegra::DataHora::DeData(2024, 3, 20));
  EXPECT_FALSE(g.DataInventario.has_value());
  EXPECT_EQ(g.Convenio, CodigoConvenio::Versao6902);
  // Natureza is not among the fields set here, yet the request carries Totalidade.
  EXPECT_EQ(g.Natureza, CodigoNatureza::Totalidade);
  EXPECT_EQ(g.Finalidade, CodigoFinalidade::Desfazimento);
  EXPECT_EQ(g.ValorInventario, ValorDoInventario::UltimaCompra);
  // The groups were never set in the fields, yet the request holds 50 and 54.
  EXPECT_EQ(g.Grupos, (ConjuntoDeGrupos{Grupo::R50, Grupo::R54}));
  EXPECT_EQ(g.Responsavel, "Maria");
  // The name puts each date as ddmmyyyy, start then end, inside the chosen folder.
  EXPECT_EQ(sintegra::CaminhoDoArquivo(g),
            std::filesystem::path("/tmp/saida/Sintegra_20032024_20032024.txt"));

  p.Grupos.Incluir(Grupo::R74);
  p.Posse = PosseDasMercadorias::DoInformanteEmSeuPoder;
  // 30/12/9999 is also the last date the refusal case allows.
  for (const char* data : {"31/12/2023", "30/12/9999"}) {  // before the period is fine
    p.DataInventario = data;
    lida = LerGeracao(p, kHoje);
    ASSERT_TRUE(std::holds_alternative<Geracao>(lida)) << data;
    EXPECT_EQ(std::get<Geracao>(lida).DataInventario, sintegra::LerDataDDMMAAAA(data));
  }
}

TEST(NomeDoArquivo, DatasComoDigitadas) {
  CamposDaGeracao p = Validos();
  p.DataInicial = "01/01/2024";
  p.DataFinal = "15/01/2024";
  EXPECT_EQ(NomeDoArquivo(std::get<Geracao>(LerGeracao(p, kHoje))),
            "Sintegra_01012024_15012024.txt");
  // Day and month typed with one digit come out as two in the name.
  p.DataInicial = "1/3/2024";
  p.DataFinal = "20/3/2024";
  EXPECT_EQ(NomeDoArquivo(std::get<Geracao>(LerGeracao(p, kHoje))),
            "Sintegra_01032024_20032024.txt");
}

}  // namespace
}  // namespace app
