/*
 * Checks the command line's reading of options, the window's run checks as the command line words
 * them, the preparation of the output folder and the help text. Ler puts a program name in front
 * and passes "/opt/korvan" as the executable's folder, so the defaults for the settings file and
 * the output folder resolve under it. LerOpcoes gives either OpcoesLinhaDeComando or an
 * OpcaoRecusada carrying the message the user sees. The checks of the values themselves (dates,
 * inventory, responsible person) run afterwards in LerGeracao, and MensagemDaRecusa adds to the
 * window's text the options and values it concerns.
 */
#include "app/cli/options.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "writer/tests/temp_dir.h"

namespace app {
namespace {

// args is taken by value so the program name can be inserted in front; the pointers are string
// literals, valid for the whole call.
std::variant<OpcoesLinhaDeComando, OpcaoRecusada> Ler(std::vector<const char*> args) {
  args.insert(args.begin(), "korvan-sintegra");
  return LerOpcoes(static_cast<int>(args.size()), args.data(), "/opt/korvan");
}

// With only the period given, every other field takes the window's default: groups 50 and 54, and
// the settings file and output folder inside the executable's folder.
TEST(LinhaDeComando, PadroesComoAJanela) {
  const auto lido = Ler({"--inicio", "01/03/2024", "--fim", "31/03/2024"});
  const auto& o = std::get<OpcoesLinhaDeComando>(lido);
  EXPECT_EQ(o.Campos.DataInicial, "01/03/2024");
  EXPECT_EQ(o.Campos.Convenio, CodigoConvenio::Alteracao7603);
  EXPECT_EQ(o.Campos.Natureza, CodigoNatureza::Totalidade);
  EXPECT_EQ(o.Campos.Finalidade, CodigoFinalidade::Normal);
  EXPECT_EQ(o.Campos.ValorInventario, ValorDoInventario::PrecoDeVenda);
  EXPECT_EQ(o.Campos.Posse, PosseDasMercadorias::DoInformanteEmSeuPoder);
  EXPECT_EQ(o.Campos.Grupos, (ConjuntoDeGrupos{Grupo::R50, Grupo::R54}));
  EXPECT_FALSE(o.ResponsavelInformado);
  EXPECT_FALSE(o.Verificar);
  EXPECT_EQ(o.Configuracao, std::filesystem::path("/opt/korvan/dbxconnections.ini"));
  EXPECT_EQ(o.Campos.Pasta, std::filesystem::path("/opt/korvan/Arquivos Sintegra"));
}

// Each coded option is given by its number; --registros ignores case ("60m" is R60M) and spaces
// after commas, and the order of the groups does not matter.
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
                         "/tmp/saida",
                         "--verificar"});
  const auto& o = std::get<OpcoesLinhaDeComando>(lido);
  EXPECT_EQ(o.Campos.Convenio, CodigoConvenio::Versao3199);
  EXPECT_EQ(o.Campos.Natureza, CodigoNatureza::InterestaduaisComOuSemSubstituicao);
  EXPECT_EQ(o.Campos.Finalidade, CodigoFinalidade::Desfazimento);
  EXPECT_EQ(o.Campos.Grupos, (ConjuntoDeGrupos{Grupo::R51, Grupo::R60M, Grupo::R61R, Grupo::R74}));
  EXPECT_EQ(o.Campos.DataInventario, "31/12/2023");
  EXPECT_EQ(o.Campos.ValorInventario, ValorDoInventario::UltimaCompra);
  EXPECT_EQ(o.Campos.Posse, PosseDasMercadorias::DeTerceirosEmPoderDoInformante);
  EXPECT_TRUE(o.ResponsavelInformado);
  EXPECT_EQ(o.Campos.Responsavel, "José");
  EXPECT_EQ(o.Configuracao, std::filesystem::path("/etc/k.ini"));
  EXPECT_EQ(o.Campos.Pasta, std::filesystem::path("/tmp/saida"));
  EXPECT_TRUE(o.Verificar);

  // No group at all is a valid run: records 10, 11 and 90 only.
  const auto vazio = Ler({"--inicio", "01/03/2024", "--fim", "31/03/2024", "--registros", ""});
  // An empty --registros is accepted and yields an empty set, not a refusal.
  EXPECT_TRUE(std::get<OpcoesLinhaDeComando>(vazio).Campos.Grupos.Vazio());
}

// Every refused option is named with the value typed.
TEST(LinhaDeComando, Recusas) {
  // Each case is refused by LerOpcoes itself. Dates are still text at this stage, so "1/3/2024"
  // passes here; only the coded options, the groups, unknown, valueless and repeated options are
  // refused.
  const struct {
    std::vector<const char*> args;
    const char* mensagem;
  } casos[] = {
      {{"--fim", "31/03/2024"}, "Informe o período com --inicio DD/MM/AAAA e --fim DD/MM/AAAA."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--convenio", "4"},
       "Convênio inválido em --convenio \"4\". Use 1, 2 ou 3."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--natureza", "0"},
       "Natureza das operações inválida em --natureza \"0\". Use 1, 2 ou 3."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--finalidade", "3"},
       "Finalidade inválida em --finalidade \"3\". Use 1, 2 ou 5."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--valor-inventario", "5"},
       "Valor do inventário inválido em --valor-inventario \"5\". Use um número de 0 a 4."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--posse", "x"},
       "Propriedade das mercadorias inválida em --posse \"x\". Use 1, 2 ou 3."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--registros", "50,62"},
       "Registro desconhecido em --registros: \"62\". Use 50, 51, 53, 54, 55, 60M, 60A, 60I, "
       "60D, 60R, 61, 61R ou 74."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--saída", "x"},
       "Opção desconhecida: --saída. Use --help para ver as opções."},
      {{"--fim", "31/03/2024", "--inicio"},
       "A opção --inicio precisa de um valor. Use --help para ver as opções."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--registros"},
       "A opção --registros precisa de um valor. Use --help para ver as opções."},
      {{"--inicio", "1/3/2024", "--fim", "31/03/2024", "--fim", "30/03/2024"},
       "A opção --fim foi informada mais de uma vez. Use --help para ver as opções."},
  };
  // ASSERT ends the loop at the first case that is not refused and names it by its expected
  // message.
  for (const auto& caso : casos) {
    const auto lido = Ler(caso.args);
    ASSERT_TRUE(std::holds_alternative<OpcaoRecusada>(lido)) << caso.mensagem;
    EXPECT_EQ(std::get<OpcaoRecusada>(lido).Mensagem, caso.mensagem);
  }
}

// The run's checks are the window's; the command line adds the options and values they refer
// to around the window's own text.
TEST(LinhaDeComando, RecusaDaJanelaComAOpcaoEOValor) {
  // A fixed "today" keeps the results independent of the day the test runs: --fim 21/03/2024 is
  // the day after it and is refused as a future date.
  constexpr std::chrono::year_month_day kHoje = std::chrono::year{2024} / 3 / 20;
  // Each case reads its options, then LerGeracao must refuse them; `nome` is false only in the two
  // cases about the responsible person.
  const struct {
    std::vector<const char*> args;
    const char* mensagem;
    bool nome = true;  // --responsavel Maria added
  } casos[] = {
      {{"--inicio", "31/02/2024", "--fim", "20/03/2024"},
       "Intervalo de datas inválido. (--inicio \"31/02/2024\")"},
      {{"--inicio", "01/03/2024", "--fim", "20-03-2024"},
       "Intervalo de datas inválido. (--fim \"20-03-2024\")"},
      {{"--inicio", "21/03/2024", "--fim", "20/03/2024"},
       "Data Final não pode ser menor que a inicial (--inicio \"21/03/2024\", --fim "
       "\"20/03/2024\")"},
      {{"--inicio", "01/03/2024", "--fim", "21/03/2024"},
       "Data Final não pode ser maior que a data atual (--fim \"21/03/2024\")"},
      {{"--inicio", "01/03/2024", "--fim", "20/03/2024", "--registros", "74"},
       "Preencha o campo de data do inventário! (o registro 74 pede --inventario DD/MM/AAAA)"},
      {{"--inicio", "01/03/2024", "--fim", "20/03/2024", "--registros", "74", "--inventario",
        "29/02/2023"},
       "Data do inventário inválida. (--inventario \"29/02/2023\")"},
      // The inventory's statement reads up to the day after the inventory date.
      {{"--inicio", "01/03/2024", "--fim", "20/03/2024", "--registros", "74", "--inventario",
        "31/12/9999"},
       "Data do inventário inválida: use uma data até 30/12/9999. (--inventario "
       "\"31/12/9999\")"},
      // The ERP does not tell who holds or owns the goods: only the informant's own, in its hands.
      {{"--inicio", "01/03/2024", "--fim", "20/03/2024", "--registros", "74", "--inventario",
        "29/02/2024", "--posse", "2"},
       "Propriedade das mercadorias não suportada: o banco de dados do ERP não informa quem "
       "possui ou quem é o proprietário das mercadorias. Use \"1 - Mercadorias de propriedade "
       "do informante e em seu poder\". (--posse \"2\")"},
      {{"--inicio", "01/03/2024", "--fim", "20/03/2024", "--responsavel", " "},
       "Informe o nome do responsável (--responsavel \" \")",
       false},
      {{"--inicio", "01/03/2024", "--fim", "20/03/2024"},
       "Informe o nome do responsável (o nome gravado no banco de dados está vazio: use "
       "--responsavel NOME)",
       false},
  };
  for (const auto& caso : casos) {
    auto args = caso.args;
    // "Maria" goes after the case's own options so that the responsible person's check refuses
    // none of the other cases.
    if (caso.nome) args.insert(args.end(), {"--responsavel", "Maria"});
    const auto lido = Ler(args);
    const auto& opcoes = std::get<OpcoesLinhaDeComando>(lido);
    CamposDaGeracao p = opcoes.Campos;
    // Without --responsavel the run uses the name read from the database, empty here, which the
    // last case turns into a message pointing to --responsavel.
    if (!opcoes.ResponsavelInformado) p.Responsavel = "";  // as stored in the database
    const auto lida = LerGeracao(p, kHoje);
    const auto* recusa = std::get_if<Recusa>(&lida);
    ASSERT_TRUE(recusa != nullptr) << caso.mensagem;
    // The command line's wording appends the option and value in parentheses, e.g. (--inicio
    // "31/02/2024"); a period in the wrong order names both dates.
    EXPECT_EQ(MensagemDaRecusa(*recusa, opcoes), caso.mensagem);
  }
}

// PrepararPastaDeSaida returns nullopt when the folder exists or was made, and the user's message
// otherwise.
TEST(LinhaDeComando, PastaDeSaida) {
  sintegra::teste::PastaTemporaria pasta;
  // Missing folders are created, one inside the other.
  const std::filesystem::path nova = pasta.Caminho() / "Arquivos Sintegra" / "2024";
  EXPECT_EQ(PrepararPastaDeSaida(nova), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(nova));
  // A second call on the folder that now exists succeeds as well.
  EXPECT_EQ(PrepararPastaDeSaida(nova), std::nullopt);

  const std::string arquivo = pasta.Arquivo("saida.txt");
  sintegra::teste::GravarArquivo(arquivo, "não é uma pasta");
  // An existing file is refused as the output folder, and so is a path that has to pass through a
  // file.
  EXPECT_EQ(PrepararPastaDeSaida(arquivo),
            "A pasta de saída --saida \"" + arquivo + "\" é um arquivo, não uma pasta.");
  EXPECT_EQ(PrepararPastaDeSaida(arquivo + "/dentro"),
            "A pasta de saída --saida \"" + arquivo +
                "/dentro\" não pode ser criada: parte do caminho é um arquivo, não uma pasta.");
}

TEST(LinhaDeComando, AjudaEmPortugues) {
  // --help alone is accepted without a period and only sets Ajuda.
  EXPECT_TRUE(std::get<OpcoesLinhaDeComando>(Ler({"--help"})).Ajuda);
  const std::string ajuda = TextoDeAjuda();
  // The help text must name every option and the verificar command.
  for (const char* opcao :
       {"--inicio", "--fim", "--convenio", "--natureza", "--finalidade", "--registros",
        "--inventario", "--valor-inventario", "--posse", "--responsavel", "--config", "--saida",
        "--verificar", "verificar ARQUIVO"}) {
    EXPECT_NE(ajuda.find(opcao), std::string::npos) << opcao;
  }
}

}  // namespace
}  // namespace app
