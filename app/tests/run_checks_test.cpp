#include "app/run_checks.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using std::chrono::year;
constexpr std::chrono::year_month_day kHoje = year{2024} / 3 / 20;

ParametrosGeracao Validos() {
  ParametrosGeracao p;
  p.Responsavel = "Maria";
  p.DataInicial = "01/03/2024";
  p.DataFinal = "20/03/2024";
  return p;
}

TEST(VerificarParametros, CadaRecusaComMensagemTituloECampo) {
  struct Caso {
    const char* nome;
    void (*ajuste)(ParametrosGeracao&);
    const char* mensagem;
    const char* titulo;
    Campo campo;
  };
  const Caso casos[] = {
      {"sem responsável, mesmo com datas inválidas",
       [](ParametrosGeracao& p) {
         p.Responsavel = "";
         p.DataInicial = "31/02/2024";
       },
       "Informe o nome do responsável", "Informação", Campo::Responsavel},
      {"responsável só com brancos", [](ParametrosGeracao& p) { p.Responsavel = "   "; },
       "Informe o nome do responsável", "Informação", Campo::Responsavel},
      {"início depois do fim",
       [](ParametrosGeracao& p) {
         p.DataInicial = "21/03/2024";
         p.DataFinal = "20/03/2024";
       },
       "Data Final não pode ser menor que a inicial", "Erro", Campo::DataFinal},
      {"fim amanhã", [](ParametrosGeracao& p) { p.DataFinal = "21/03/2024"; },
       "Data Final não pode ser maior que a data atual", "Erro", Campo::DataFinal},
      {"início amanhã com fim hoje", [](ParametrosGeracao& p) { p.DataInicial = "21/03/2024"; },
       "Data Final não pode ser menor que a inicial", "Erro", Campo::DataFinal},
      {"data que não existe", [](ParametrosGeracao& p) { p.DataInicial = "31/02/2024"; },
       "Intervalo de datas inválido.", "Erro", Campo::DataInicial},
      {"data final vazia", [](ParametrosGeracao& p) { p.DataFinal = ""; },
       "Intervalo de datas inválido.", "Erro", Campo::DataInicial},
      {"inventário sem data", [](ParametrosGeracao& p) { p.Marcar(Grupo::R74, true); },
       "Preecha o campo de data do inventário !", "Informação", Campo::DataInventario},
      {"inventário com data inválida",
       [](ParametrosGeracao& p) {
         p.Marcar(Grupo::R74, true);
         p.DataInventario = "32/12/2023";
       },
       "Data do inventário inválida.", "Erro", Campo::DataInventario},
      {"inventário no último dia que o banco guarda",
       [](ParametrosGeracao& p) {
         p.Marcar(Grupo::R74, true);
         p.DataInventario = "31/12/9999";
       },
       "Data do inventário inválida: use uma data até 30/12/9999.", "Erro", Campo::DataInventario},
  };
  for (const Caso& caso : casos) {
    ParametrosGeracao p = Validos();
    caso.ajuste(p);
    const auto recusa = VerificarParametros(p, kHoje);
    ASSERT_TRUE(recusa.has_value()) << caso.nome;
    EXPECT_EQ(recusa->Mensagem, caso.mensagem) << caso.nome;
    EXPECT_EQ(recusa->Titulo, caso.titulo) << caso.nome;
    EXPECT_EQ(recusa->campo, caso.campo) << caso.nome;
  }
}

TEST(VerificarParametros, DatasIguaisEFimHojeSaoAceitos) {
  ParametrosGeracao p = Validos();
  p.DataInicial = "20/03/2024";
  EXPECT_FALSE(VerificarParametros(p, kHoje));
  p.Marcar(Grupo::R74, true);
  p.DataInventario = "31/12/2023";  // before the period is fine
  EXPECT_FALSE(VerificarParametros(p, kHoje));
  p.DataInventario = "30/12/9999";
  EXPECT_FALSE(VerificarParametros(p, kHoje));
}

TEST(NomeDoArquivo, DatasComoDigitadas) {
  ParametrosGeracao p = Validos();
  p.DataInicial = "01/01/2024";
  p.DataFinal = "15/01/2024";
  EXPECT_EQ(NomeDoArquivo(PeriodoDe(p)), "Sintegra_01012024_15012024.txt");
  p.DataInicial = "1/3/2024";
  p.DataFinal = "31/3/2024";
  EXPECT_EQ(NomeDoArquivo(PeriodoDe(p)), "Sintegra_01032024_31032024.txt");
}

}  // namespace
}  // namespace app
