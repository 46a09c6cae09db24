#include "app/cli/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

std::variant<OpcoesLinhaDeComando, OpcaoRecusada> Ler(std::vector<const char*> args) {
  args.insert(args.begin(), "korvan-sintegra");
  return LerOpcoes(static_cast<int>(args.size()), args.data(), "/opt/korvan");
}

TEST(LinhaDeComando, PadroesComoAJanela) {
  const auto lido = Ler({"--inicio", "01/03/2024", "--fim", "31/03/2024"});
  const auto& o = std::get<OpcoesLinhaDeComando>(lido);
  EXPECT_EQ(o.Parametros.DataInicial, "01/03/2024");
  EXPECT_EQ(o.Parametros.CodigoConvenio, "3");
  EXPECT_EQ(o.Parametros.NaturezaInformacoes, "3");
  EXPECT_EQ(o.Parametros.FinalidadeArquivo, "1");
  EXPECT_EQ(o.Parametros.ValorInventario, 0);
  EXPECT_EQ(o.Parametros.Posse, "1");
  for (int i = 0; i < kQuantidadeGrupos; ++i) {
    const auto g = static_cast<Grupo>(i);
    EXPECT_EQ(o.Parametros.Gerar(g), g == Grupo::R50 || g == Grupo::R54) << i;
  }
  EXPECT_FALSE(o.ResponsavelInformado);
  EXPECT_EQ(o.Configuracao, std::filesystem::path("/opt/korvan/dbxconnections.ini"));
  EXPECT_EQ(o.Saida, std::filesystem::path("/opt/korvan/Arquivos Sintegra"));
}

TEST(LinhaDeComando, TodasAsOpcoes) {
  const auto lido = Ler({"--inicio",
                         "01/03/2024",
                         "--fim",
                         "31/03/2024",
                         "--convenio",
                         "1",
                         "--natureza",
                         "2",
                         "--finalidade",
                         "5",
                         "--registros",
                         "51, 60m,61R,74",
                         "--inventario",
                         "31/12/2023",
                         "--valor-inventario",
                         "4",
                         "--posse",
                         "3",
                         "--responsavel",
                         "José",
                         "--config",
                         "/etc/k.ini",
                         "--saida",
                         "/tmp/saida"});
  const auto& o = std::get<OpcoesLinhaDeComando>(lido);
  EXPECT_EQ(o.Parametros.CodigoConvenio, "1");
  EXPECT_EQ(o.Parametros.NaturezaInformacoes, "2");
  EXPECT_EQ(o.Parametros.FinalidadeArquivo, "5");
  EXPECT_TRUE(o.Parametros.Gerar(Grupo::R51) && o.Parametros.Gerar(Grupo::R60M) &&
              o.Parametros.Gerar(Grupo::R61R) && o.Parametros.Gerar(Grupo::R74));
  EXPECT_FALSE(o.Parametros.Gerar(Grupo::R50) || o.Parametros.Gerar(Grupo::R54));
  EXPECT_EQ(o.Parametros.DataInventario, "31/12/2023");
  EXPECT_EQ(o.Parametros.ValorInventario, 4);
  EXPECT_EQ(o.Parametros.Posse, "3");
  EXPECT_TRUE(o.ResponsavelInformado);
  EXPECT_EQ(o.Parametros.Responsavel, "José");
  EXPECT_EQ(o.Configuracao, std::filesystem::path("/etc/k.ini"));
  EXPECT_EQ(o.Saida, std::filesystem::path("/tmp/saida"));

  // No group at all is a valid run: records 10, 11 and 90 only.
  const auto vazio = Ler({"--inicio", "01/03/2024", "--fim", "31/03/2024", "--registros", ""});
  for (bool g : std::get<OpcoesLinhaDeComando>(vazio).Parametros.Grupos)
    EXPECT_FALSE(g);
}

TEST(LinhaDeComando, Recusas) {
  const struct {
    std::vector<const char*> args;
    const char* mensagem;
  } casos[] = {
      {{"--fim", "31/03/2024"}, "Informe o período com --inicio DD/MM/AAAA e --fim DD/MM/AAAA."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--convenio", "4"},
       "Convênio inválido: 4. Use 1, 2 ou 3."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--finalidade", "3"},
       "Finalidade inválida: 3. Use 1, 2 ou 5."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--valor-inventario", "5"},
       "Valor do inventário inválido: 5. Use um número de 0 a 4."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--registros", "50,62"},
       "Registro desconhecido em --registros: 62. Use 50, 51, 53, 54, 55, 60M, 60A, 60I, 60D, "
       "60R, 61, 61R ou 74."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--saída", "x"},
       "Opção desconhecida: --saída. Use --help para ver as opções."},
  };
  for (const auto& caso : casos) {
    const auto lido = Ler(caso.args);
    ASSERT_TRUE(std::holds_alternative<OpcaoRecusada>(lido)) << caso.mensagem;
    EXPECT_EQ(std::get<OpcaoRecusada>(lido).Mensagem, caso.mensagem);
  }
  EXPECT_TRUE(std::holds_alternative<OpcaoRecusada>(Ler({"--inicio"})));
}

TEST(LinhaDeComando, AjudaEmPortugues) {
  EXPECT_TRUE(std::get<OpcoesLinhaDeComando>(Ler({"--help"})).Ajuda);
  const std::string ajuda = TextoDeAjuda();
  for (const char* opcao :
       {"--inicio", "--fim", "--convenio", "--natureza", "--finalidade", "--registros",
        "--inventario", "--valor-inventario", "--posse", "--responsavel", "--config", "--saida"}) {
    EXPECT_NE(ajuda.find(opcao), std::string::npos) << opcao;
  }
}

}  // namespace
}  // namespace app
