#include "app/cli/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <initializer_list>
#include <sstream>

namespace app {
namespace {

bool UmDe(const std::string& valor, std::initializer_list<const char*> aceitos) {
  return std::any_of(aceitos.begin(), aceitos.end(), [&](const char* a) { return valor == a; });
}

std::optional<std::string> LerGrupos(const std::string& lista, ParametrosGeracao& p) {
  p.Grupos.fill(false);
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
      return "Registro desconhecido em --registros: " + codigo +
             ". Use 50, 51, 53, 54, 55, 60M, 60A, 60I, 60D, 60R, 61, 61R ou 74.";
    }
    p.Marcar(*grupo, true);
  }
  return std::nullopt;
}

}  // namespace

std::string TextoDeAjuda() {
  return R"(Uso: korvan-sintegra --inicio DD/MM/AAAA --fim DD/MM/AAAA [opções]

Gera o arquivo SINTEGRA (Convênio ICMS 57/95) do período a partir do banco de dados do
ERP KorvanEmpresarial, como o botão "Gerar" da janela do Korvan Sintegra.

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
                             acompanha os grupos 54, 61R e 74.

Inventário (grupo 74):
  --inventario DD/MM/AAAA    data do inventário (obrigatória com o grupo 74)
  --valor-inventario 0..4    valor do inventário por: 0 - Preço de Venda (padrão),
                             1 - Custo Médio, 2 - Custo Unitário, 3 - Custo Contábil,
                             4 - Última Compra
  --posse 1|2|3              propriedade das mercadorias (padrão: 1)

Outras opções:
  --responsavel NOME         responsável pelas informações (registro 11); padrão: o nome
                             gravado no banco de dados
  --config ARQUIVO.ini       configuração da conexão (padrão: dbxconnections.ini ao lado
                             do programa, seção KORVANEMPRESARIAL)
  --saida PASTA              pasta do arquivo gerado (padrão: "Arquivos Sintegra" ao lado
                             do programa); é criada se não existir
  -h, --help                 mostra esta ajuda

O arquivo se chama Sintegra_DDMMAAAA_DDMMAAAA.txt, com as datas inicial e final; um arquivo
anterior de mesmo nome é substituído só quando o novo fica completo.

Saída: o caminho do arquivo gerado e o número de linhas de cada tipo de registro.
Código de saída: 0 quando o arquivo foi gerado; 2 quando um parâmetro foi recusado (a mensagem
diz qual); 1 quando a geração falhou ou o banco de dados não pôde ser aberto.
)";
}

std::variant<OpcoesLinhaDeComando, OpcaoRecusada> LerOpcoes(
    int argc, const char* const* argv, const std::filesystem::path& pasta_do_programa) {
  OpcoesLinhaDeComando opcoes;
  ParametrosGeracao& p = opcoes.Parametros;
  std::string registros = "50,54";
  std::string valor_inventario = "0";
  std::string config;
  std::string saida;
  std::optional<std::string> responsavel;

  CLI::App cli;
  cli.set_help_flag();
  cli.allow_extras();
  cli.add_flag("-h,--help", opcoes.Ajuda);
  cli.add_option("--inicio", p.DataInicial);
  cli.add_option("--fim", p.DataFinal);
  cli.add_option("--convenio", p.CodigoConvenio);
  cli.add_option("--natureza", p.NaturezaInformacoes);
  cli.add_option("--finalidade", p.FinalidadeArquivo);
  cli.add_option("--registros", registros);
  cli.add_option("--inventario", p.DataInventario);
  cli.add_option("--valor-inventario", valor_inventario);
  cli.add_option("--posse", p.Posse);
  cli.add_option("--responsavel", responsavel);
  cli.add_option("--config", config);
  cli.add_option("--saida", saida);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return OpcaoRecusada{"Opção sem valor ou repetida (" + std::string(e.what()) +
                         "). Use --help para ver as opções."};
  }
  if (opcoes.Ajuda) return opcoes;
  if (!cli.remaining().empty()) {
    return OpcaoRecusada{"Opção desconhecida: " + cli.remaining().front() +
                         ". Use --help para ver as opções."};
  }

  if (p.DataInicial.empty() || p.DataFinal.empty()) {
    return OpcaoRecusada{"Informe o período com --inicio DD/MM/AAAA e --fim DD/MM/AAAA."};
  }
  if (!UmDe(p.CodigoConvenio, {"1", "2", "3"})) {
    return OpcaoRecusada{"Convênio inválido: " + p.CodigoConvenio + ". Use 1, 2 ou 3."};
  }
  if (!UmDe(p.NaturezaInformacoes, {"1", "2", "3"})) {
    return OpcaoRecusada{"Natureza das operações inválida: " + p.NaturezaInformacoes +
                         ". Use 1, 2 ou 3."};
  }
  if (!UmDe(p.FinalidadeArquivo, {"1", "2", "5"})) {
    return OpcaoRecusada{"Finalidade inválida: " + p.FinalidadeArquivo + ". Use 1, 2 ou 5."};
  }
  if (!UmDe(valor_inventario, {"0", "1", "2", "3", "4"})) {
    return OpcaoRecusada{"Valor do inventário inválido: " + valor_inventario +
                         ". Use um número de 0 a 4."};
  }
  p.ValorInventario = valor_inventario[0] - '0';
  if (!UmDe(p.Posse, {"1", "2", "3"})) {
    return OpcaoRecusada{"Propriedade das mercadorias inválida: " + p.Posse + ". Use 1, 2 ou 3."};
  }
  if (auto erro = LerGrupos(registros, p)) return OpcaoRecusada{*erro};

  opcoes.ResponsavelInformado = responsavel.has_value();
  if (responsavel) p.Responsavel = *responsavel;
  opcoes.Configuracao =
      config.empty() ? pasta_do_programa / "dbxconnections.ini" : std::filesystem::path(config);
  opcoes.Saida =
      saida.empty() ? pasta_do_programa / "Arquivos Sintegra" : std::filesystem::path(saida);
  return opcoes;
}

}  // namespace app
