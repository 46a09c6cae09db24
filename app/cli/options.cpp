/*
 * Reads the generation's command line with CLI11 into OpcoesLinhaDeComando, or into an
 * OpcaoRecusada whose message names the option and the value the user typed. Coded choices are
 * taken as text with their defaults and turned into values by the sintegra code readers through
 * Escolher, and the group list is read by LerGrupos. CLI11's own parse errors are reworded by
 * RecusaDaBiblioteca. After reading, MensagemDaRecusa adds the offending options to a refusal from
 * the field checks, and PrepararPastaDeSaida makes sure the output folder exists before the run.
 */
#include "app/cli/options.h"

#include <CLI/CLI.hpp>
#include <sstream>
#include <string_view>
#include <system_error>

namespace app {
namespace {

// Replaces `grupos` with exactly the listed groups, so a given --registros drops the default 50
// and 54 rather than adding to them. Entries are split on commas, trimmed of spaces and
// uppercased, so " 60m , 54" reads as 60M and 54. An empty entry (",," or a trailing comma) is
// skipped, and an empty list leaves no group and no refusal.
std::optional<std::string> LerGrupos(const std::string& lista, ConjuntoDeGrupos& grupos) {
  grupos = ConjuntoDeGrupos{};
  std::stringstream entrada(lista);
  std::string codigo;
  while (std::getline(entrada, codigo, ',')) {
    codigo.erase(0, codigo.find_first_not_of(' '));
    codigo.erase(codigo.find_last_not_of(' ') + 1);
    if (codigo.empty()) continue;
    for (char& c : codigo)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto grupo = GrupoDoCodigo(codigo);
    if (!grupo) {
      return "Registro desconhecido em --registros: \"" + codigo +
             "\". Use 50, 51, 53, 54, 55, 60M, 60A, 60I, 60D, 60R, 61, 61R ou 74.";
    }
    grupos.Incluir(*grupo);
  }
  return std::nullopt;
}

// The options that take a value, as the refusals name them.
constexpr const char* kOpcoesComValor[] = {
    "--inicio",     "--fim",         "--convenio",   "--natureza",
    "--finalidade", "--registros",   "--inventario", "--valor-inventario",
    "--posse",      "--responsavel", "--config",     "--saida",
};

// The option a parse error of the command line library is about ("--inicio: 1 required TEXT
// missing"), and whether it was given more than once, for a refusal in the users' words.
std::string RecusaDaBiblioteca(const std::string& erro, int argc, const char* const* argv) {
  // Example: `--inicio` as the last argument makes CLI11 report "--inicio: 1 required TEXT
  // missing"; the prefix matches, and the option is then counted in argv both as `--inicio` and as
  // `--inicio=...`.
  for (const char* opcao : kOpcoesComValor) {
    const std::string nome = opcao;
    if (erro.rfind(nome + ":", 0) != 0) continue;
    int vezes = 0;
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (arg == nome || arg.rfind(nome + "=", 0) == 0) ++vezes;
    }
    // More than one appearance, as in `--fim 01/01/2024 --fim 31/01/2024`, is reported as a
    // repeated option; a single appearance is reported as a missing value.
    if (vezes > 1) {
      return "A opção " + nome + " foi informada mais de uma vez. Use --help para ver as opções.";
    }
    return "A opção " + nome + " precisa de um valor. Use --help para ver as opções.";
  }
  // Any other library error, one naming no option of the list, gets the general refusal.
  return "Linha de comando inválida. Use --help para ver as opções.";
}

// `--inicio "31/02/2024"`: an option as the user gave it.
std::string OpcaoEValor(const char* opcao, const std::string& valor) {
  return std::string(opcao) + " \"" + valor + "\"";
}

// The operating system's reasons a folder cannot be had, in the words of the program's users.
std::string MotivoDaPasta(const std::error_code& erro) {
  // Comparisons with std::errc go through the generic error category, so the platform's own codes
  // for these conditions match too; any other code is shown by its number.
  if (erro == std::errc::permission_denied || erro == std::errc::operation_not_permitted) {
    return "sem permissão para criá-la";
  }
  if (erro == std::errc::not_a_directory || erro == std::errc::file_exists) {
    return "parte do caminho é um arquivo, não uma pasta";
  }
  if (erro == std::errc::read_only_file_system) return "o disco é somente leitura";
  if (erro == std::errc::no_space_on_device) return "não há espaço livre no disco";
  if (erro == std::errc::filename_too_long) return "o nome é longo demais";
  return "erro " + std::to_string(erro.value()) + " do sistema";
}

// How an option of codes is refused: "Convênio inválido em --convenio "4". Use 1, 2 ou 3."
struct RecusaDeCodigo {
  const char* oque;
  const char* opcao;
  const char* dica;
};

// Reads the code of an option into `destino`; the first option refused sets `recusa`, and the
// options after it are left alone.
template <class Escolha>
void Escolher(std::optional<Escolha> (*ler)(std::string_view), const std::string& valor,
              Escolha& destino, const RecusaDeCodigo& como, std::optional<std::string>& recusa) {
  // Once a refusal is set, each later call returns at once, so only the first invalid option in
  // the order of the calls in LerOpcoes is reported; a refused value leaves `destino` at its
  // default. Example: `--convenio 4 --posse 9` gives only `Convênio inválido em --convenio "4".
  // Use 1, 2 ou 3.`
  if (recusa) return;
  if (const auto escolha = ler(valor)) {
    destino = *escolha;
  } else {
    recusa = std::string(como.oque) + " em " + OpcaoEValor(como.opcao, valor) + ". " + como.dica;
  }
}

}  // namespace

// Lists each refused field, in the order of `recusa.valores`, as the option and value that set it.
// The entries are joined by ", " inside parentheses after the message; with no field the message
// stands alone. Example: {DataInicial, DataFinal} gives `... (--inicio "31/02/2024", --fim
// "31/01/2024")`.
std::string MensagemDaRecusa(const Recusa& recusa, const OpcoesLinhaDeComando& opcoes) {
  const CamposDaGeracao& p = opcoes.Campos;
  std::string lista;
  for (const Campo campo : recusa.valores) {
    std::string opcao;
    switch (campo) {
      case Campo::Responsavel:
        // When --responsavel was not given the value came from the database, so the text points to
        // the option instead of quoting an empty value.
        opcao = opcoes.ResponsavelInformado
                    ? OpcaoEValor("--responsavel", p.Responsavel)
                    : "o nome gravado no banco de dados está vazio: use --responsavel NOME";
        break;
      case Campo::DataInicial:
        opcao = OpcaoEValor("--inicio", p.DataInicial);
        break;
      case Campo::DataFinal:
        opcao = OpcaoEValor("--fim", p.DataFinal);
        break;
      case Campo::DataInventario:
        // An empty date means --inventario was not given, so the text says that the 74 group needs
        // it.
        opcao = p.DataInventario.empty() ? "o registro 74 pede --inventario DD/MM/AAAA"
                                         : OpcaoEValor("--inventario", p.DataInventario);
        break;
      case Campo::Posse:
        // Posse holds a value, not text; sintegra::Codigo turns it back into its code for the
        // message.
        opcao = OpcaoEValor("--posse", sintegra::Codigo(p.Posse));
        break;
    }
    lista += (lista.empty() ? "" : ", ") + opcao;
  }
  return lista.empty() ? recusa.Mensagem : recusa.Mensagem + " (" + lista + ")";
}

std::optional<std::string> PrepararPastaDeSaida(const std::filesystem::path& pasta) {
  std::error_code erro;
  // These error_code overloads do not throw; an existing folder is accepted without any attempt to
  // create it.
  if (std::filesystem::is_directory(pasta, erro)) return std::nullopt;
  const std::string nome = OpcaoEValor("--saida", pasta.string());
  if (std::filesystem::exists(pasta, erro)) {
    return "A pasta de saída " + nome + " é um arquivo, não uma pasta.";
  }
  // An error left by the queries above is cleared, so only the creation's own error is judged;
  // create_directories also makes any missing parent folders.
  erro.clear();
  std::filesystem::create_directories(pasta, erro);
  if (erro)
    return "A pasta de saída " + nome + " não pode ser criada: " + MotivoDaPasta(erro) + ".";
  return std::nullopt;
}

std::string TextoDeAjuda() {
  return R"(Uso: korvan-sintegra --inicio DD/MM/AAAA --fim DD/MM/AAAA [opções]
     korvan-sintegra verificar ARQUIVO... [--todas] [--json]

Gera o arquivo SINTEGRA (Convênio ICMS 57/95) do período a partir do banco de dados do
ERP KorvanEmpresarial, como o botão "Gerar" da janela do Korvan Sintegra, e o verifica
depois de gravado. Com "verificar" como primeira palavra, só verifica arquivos SINTEGRA já
gravados, deste ou de outro programa (korvan-sintegra verificar --help).

Período:
  --inicio DD/MM/AAAA        data inicial do período (obrigatória)
  --fim DD/MM/AAAA           data final do período (obrigatória; não pode ser depois de hoje)

Cabeçalho do arquivo (registro 10):
  --convenio 1|2|3           1 - Convênio 57/95 Versão 31/99 Alt. 30/02
                             2 - Convênio 57/95 Versão 69/02 Alt. 142/02
                             3 - Convênio 57/95 Alt. 76/03 (padrão)
  --natureza 1|2|3           1 - Interestaduais - Somente operações sujeitas ao regime de
                                 Substituição Tributária
                             2 - Interestaduais - Operações com ou sem Substituição Tributária
                             3 - Totalidade das operações do informante (padrão)
  --finalidade 1|2|5         1 - Normal (padrão)
                             2 - Retificação Total de Arquivo
                             5 - Desfazimento de Arquivo

Registros:
  --registros LISTA          grupos de registros a gerar, separados por vírgula:
                             50, 51, 53, 54, 55, 60M, 60A, 60I, 60D, 60R, 61, 61R, 74
                             (padrão: 50,54). Os registros 10, 11 e 90 saem sempre; o 75
                             sai para cada produto citado nos registros 54, 60D, 60I,
                             60R, 61R e 74.

Inventário (grupo 74):
  --inventario DD/MM/AAAA    data do inventário (obrigatória com o grupo 74)
  --valor-inventario 0..4    valor do inventário por: 0 - Preço de Venda (padrão),
                             1 - Custo Médio, 2 - Custo Unitário, 3 - Custo Contábil,
                             4 - Última Compra
  --posse 1|2|3              propriedade das mercadorias (padrão: 1):
                             1 - Mercadorias de propriedade do informante e em seu poder
                             2 - Mercadorias de propriedade do informante em poder de terceiros
                             3 - Mercadorias de propriedade de terceiros em poder do informante
                             Com o grupo 74 só o 1 é aceito: o banco de dados do ERP não
                             informa quem possui ou quem é o proprietário das mercadorias.

Outras opções:
  --responsavel NOME         responsável pelas informações (registro 11); padrão: o nome
                             gravado no banco de dados
  --config ARQUIVO.ini       configuração da conexão (padrão: dbxconnections.ini ao lado
                             do programa, seção KORVANEMPRESARIAL)
  --saida PASTA              pasta do arquivo gerado (padrão: "Arquivos Sintegra" ao lado
                             do programa); é criada se não existir
  --verificar                mostra os achados da verificação do arquivo gerado, agrupados
                             por regra (sem ela, só a linha de resumo)
  -h, --help                 mostra esta ajuda

O arquivo se chama Sintegra_DDMMAAAA_DDMMAAAA.txt, com as datas inicial e final; um arquivo
anterior de mesmo nome é substituído só quando o novo fica completo.

Saída: o caminho do arquivo gerado, o número de linhas de cada tipo de registro e a linha
"Verificação do arquivo: N linhas, E erros, A avisos" da verificação do arquivo gravado
(as regras de korvan-sintegra verificar, mais o que só a geração sabe, como o estoque
negativo informado como zero no registro 74). Erros e avisos não impedem a gravação do
arquivo nem mudam o código de saída.
Código de saída: 0 quando o arquivo foi gerado, tenha a verificação achado erros ou não; 2
quando um parâmetro foi recusado (a mensagem diz qual); 1 quando a geração falhou ou o banco
de dados não pôde ser aberto; 130 quando a geração foi interrompida (Ctrl+C, SIGTERM ou
SIGHUP): ela para na próxima linha lida, diz "Geração interrompida.", não grava arquivo e
deixa o anterior como estava. Depois de gravado, o arquivo fica, e a verificação vai até o
fim.

Os limites de espera pelo servidor vêm do arquivo de configuração, em segundos:
ConnectTimeout (conexão, padrão 30) e ResponseTimeout (resposta durante a geração, padrão 300).
)";
}

std::variant<OpcoesLinhaDeComando, OpcaoRecusada> LerOpcoes(
    int argc, const char* const* argv, const std::filesystem::path& pasta_do_programa) {
  OpcoesLinhaDeComando opcoes;
  CamposDaGeracao& p = opcoes.Campos;
  // Defaults are kept as the codes a user would type, so given and default values go through the
  // same readers and refusals below.
  std::string registros = "50,54";
  std::string convenio = "3";
  std::string natureza = "3";
  std::string finalidade = "1";
  std::string valor_inventario = "0";
  std::string posse = "1";
  std::string config;
  std::string saida;
  // Optional, so that `--responsavel ""` counts as given and is told apart from an absent option.
  std::optional<std::string> responsavel;

  CLI::App cli;
  // As in the check command: -h/--help becomes an ordinary flag, and unknown arguments wait in
  // remaining() for a refusal that names them.
  cli.set_help_flag();
  cli.allow_extras();
  cli.add_flag("-h,--help", opcoes.Ajuda);
  cli.add_option("--inicio", p.DataInicial);
  cli.add_option("--fim", p.DataFinal);
  cli.add_option("--convenio", convenio);
  cli.add_option("--natureza", natureza);
  cli.add_option("--finalidade", finalidade);
  cli.add_option("--registros", registros);
  cli.add_option("--inventario", p.DataInventario);
  cli.add_option("--valor-inventario", valor_inventario);
  cli.add_option("--posse", posse);
  cli.add_option("--responsavel", responsavel);
  cli.add_option("--config", config);
  cli.add_option("--saida", saida);
  cli.add_flag("--verificar", opcoes.Verificar);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return OpcaoRecusada{RecusaDaBiblioteca(e.what(), argc, argv)};
  }
  // Help is answered before any other check, even with unknown options or no dates.
  if (opcoes.Ajuda) return opcoes;
  if (!cli.remaining().empty()) {
    return OpcaoRecusada{"Opção desconhecida: " + cli.remaining().front() +
                         ". Use --help para ver as opções."};
  }

  // Only the presence of the dates is checked here; the dates themselves are judged later, with
  // the other fields, by LerGeracao.
  if (p.DataInicial.empty() || p.DataFinal.empty()) {
    return OpcaoRecusada{"Informe o período com --inicio DD/MM/AAAA e --fim DD/MM/AAAA."};
  }
  // Each choice one of its codes, or the option refused with its value.
  std::optional<std::string> recusa;
  Escolher(sintegra::ConvenioDoCodigo, convenio, p.Convenio,
           {"Convênio inválido", "--convenio", "Use 1, 2 ou 3."}, recusa);
  Escolher(sintegra::NaturezaDoCodigo, natureza, p.Natureza,
           {"Natureza das operações inválida", "--natureza", "Use 1, 2 ou 3."}, recusa);
  Escolher(sintegra::FinalidadeDoCodigo, finalidade, p.Finalidade,
           {"Finalidade inválida", "--finalidade", "Use 1, 2 ou 5."}, recusa);
  Escolher(sintegra::ValorDoInventarioDoCodigo, valor_inventario, p.ValorInventario,
           {"Valor do inventário inválido", "--valor-inventario", "Use um número de 0 a 4."},
           recusa);
  Escolher(sintegra::PosseDoCodigo, posse, p.Posse,
           {"Propriedade das mercadorias inválida", "--posse", "Use 1, 2 ou 3."}, recusa);
  // Coded options are refused before the group list, so with a bad --convenio and a bad
  // --registros only the convenio is reported.
  if (recusa) return OpcaoRecusada{*recusa};
  if (auto erro = LerGrupos(registros, p.Grupos)) return OpcaoRecusada{*erro};

  opcoes.ResponsavelInformado = responsavel.has_value();
  if (responsavel) p.Responsavel = *responsavel;
  // A given path is used as written, so a relative one is resolved from the current directory; the
  // default lies beside the program.
  opcoes.Configuracao =
      config.empty() ? pasta_do_programa / "dbxconnections.ini" : std::filesystem::path(config);
  // The folder is only named here; PrepararPastaDeSaida creates it once the run's fields are
  // accepted.
  p.Pasta = saida.empty() ? pasta_do_programa / "Arquivos Sintegra" : std::filesystem::path(saida);
  return opcoes;
}

}  // namespace app
