// korvan-gerar-banco: creates an ERP database with a demo company, for trying the program, for
// the tests and, with a large scale, for benchmarks.
#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/core_dump.h"
#include "common/date_time.h"
#include "erp/generator.h"
#include "extraction/firebird/client.h"

namespace {

constexpr const char* kUseAAjuda = " Use --help para ver as opções.";

// The options that take a value, as the refusals name them.
constexpr const char* kOpcoesComValor[] = {"--saida",   "--escala",  "--meses",  "--inicio",
                                           "--charset", "--semente", "--usuario"};

// A parse error of the command line library ("--saida: 1 required TEXT missing") in the
// words of the tool's users.
std::string RecusaDaBiblioteca(const std::string& erro, int argc, char** argv) {
  for (const char* opcao : kOpcoesComValor) {
    const std::string nome = opcao;
    if (erro.rfind(nome + ":", 0) != 0) continue;
    int vezes = 0;
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (arg == nome || arg.rfind(nome + "=", 0) == 0) ++vezes;
    }
    return "A opção " + nome +
           (vezes > 1 ? " foi informada mais de uma vez." : " precisa de um valor.") + kUseAAjuda;
  }
  return std::string("Linha de comando inválida.") + kUseAAjuda;
}

// A whole number from `minimo` to `maximo`, as typed in full.
std::optional<long long> Numero(const std::string& texto, long long minimo, long long maximo) {
  long long valor = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (texto.empty() || erro != std::errc{} || fim != texto.data() + texto.size() ||
      valor < minimo || valor > maximo) {
    return std::nullopt;
  }
  return valor;
}

std::string OpcaoEValor(const char* opcao, const std::string& valor) {
  return std::string(opcao) + " \"" + valor + "\"";
}

int Recusar(const std::string& mensagem) {
  std::cerr << mensagem << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The password of a database behind a server is in memory: no core file of it.
  app::ImpedirDespejoDeMemoria();
  CLI::App app{
      "Cria um banco de dados Firebird do ERP com uma empresa de demonstração: cadastros, "
      "compras, vendas com retornos de autorização, NFC-e, cupons fiscais, GNRE e estoque.\n"
      "A senha de um banco num servidor vem da variável de ambiente ISC_PASSWORD.",
      "korvan-gerar-banco"};
  // The tool speaks Portuguese like the programs it feeds: the library's own checks and
  // messages are not used, each value is checked here.
  app.option_defaults()->group("Opções");
  app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
  app.get_formatter()->label("Usage", "Uso");
  app.get_formatter()->label("OPTIONS", "OPÇÕES");
  app.allow_extras();
  std::string saida;
  std::string escala = "1";
  std::string meses = "3";
  std::string inicio = "01/2024";
  std::string charset = "WIN1252";
  std::string semente = "57";
  std::string usuario = "SYSDBA";
  bool substituir = false;
  app.add_option("--saida", saida,
                 "Banco a criar (obrigatório): caminho do arquivo (motor embutido) ou "
                 "servidor:caminho")
      ->type_name("BANCO");
  app.add_option("--escala", escala,
                 "Tamanho da empresa, de 1 a 1000: 1 = loja pequena (padrão); 100 = dezenas de "
                 "milhares de notas por mês")
      ->type_name("NÚMERO");
  app.add_option("--meses", meses, "Meses de movimento, de 1 a 36 (padrão: 3)")
      ->type_name("NÚMERO");
  app.add_option("--inicio", inicio, "Primeiro mês do movimento (padrão: 01/2024)")
      ->type_name("MM/AAAA");
  app.add_option("--charset", charset,
                 "Conjunto de caracteres do banco (WIN1252, o padrão, UTF8 ...)")
      ->type_name("NOME");
  app.add_option("--semente", semente,
                 "Semente dos dados: a mesma gera a mesma empresa (padrão: 57)")
      ->type_name("NÚMERO");
  app.add_option("--usuario", usuario, "Usuário do Firebird (padrão: SYSDBA)")->type_name("NOME");
  app.add_flag("--substituir", substituir, "Apaga o arquivo local se ele já existir");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    return Recusar(RecusaDaBiblioteca(e.what(), argc, argv));
  }
  if (!app.remaining().empty()) {
    return Recusar("Opção desconhecida: " + app.remaining().front() + "." + kUseAAjuda);
  }
  if (saida.empty()) {
    return Recusar("Informe o banco a criar com --saida ARQUIVO (ou servidor:caminho).");
  }

  sintegra::erp::OpcoesGerador opcoes;
  const auto valor_escala = Numero(escala, 1, 1000);
  if (!valor_escala) {
    return Recusar("Escala inválida em " + OpcaoEValor("--escala", escala) +
                   ". Use um número de 1 a 1000.");
  }
  opcoes.escala = static_cast<int>(*valor_escala);
  const auto valor_meses = Numero(meses, 1, 36);
  if (!valor_meses) {
    return Recusar("Número de meses inválido em " + OpcaoEValor("--meses", meses) +
                   ". Use um número de 1 a 36.");
  }
  opcoes.meses = static_cast<int>(*valor_meses);
  const auto valor_semente = Numero(semente, 0, UINT32_MAX);
  if (!valor_semente) {
    return Recusar("Semente inválida em " + OpcaoEValor("--semente", semente) +
                   ". Use um número de 0 a 4294967295.");
  }
  opcoes.semente = static_cast<std::uint32_t>(*valor_semente);
  if (inicio.size() != 7 || inicio[2] != '/' ||
      !sintegra::LerDataDDMMAAAA("01/" + inicio).has_value()) {
    return Recusar("Mês inicial inválido em " + OpcaoEValor("--inicio", inicio) + ". Use MM/AAAA.");
  }
  opcoes.mesInicial = std::stoi(inicio.substr(0, 2));
  opcoes.anoInicial = std::stoi(inicio.substr(3));
  // The movement's documents reach into the day after their month (returns authorised the
  // next morning): the last month must leave the database a month of dates after it.
  if (opcoes.anoInicial * 12 + opcoes.mesInicial - 1 + opcoes.meses - 1 > 9999 * 12 + 10) {
    return Recusar("O movimento de " + OpcaoEValor("--meses", meses) + " a partir de " +
                   OpcaoEValor("--inicio", inicio) + " passa de 11/9999, o último mês que o " +
                   "banco de dados comporta.");
  }

  sintegra::fb::ParametrosConexao parametros;
  parametros.banco = saida;
  parametros.usuario = usuario;
  if (const char* senha = std::getenv("ISC_PASSWORD")) parametros.senha = senha;
  std::error_code erro_arquivo;
  if (!sintegra::fb::UsaServidor(saida) && std::filesystem::exists(saida, erro_arquivo)) {
    if (!substituir) {
      return Recusar("O arquivo " + saida + " já existe (use --substituir para recriá-lo).");
    }
    if (!std::filesystem::remove(saida, erro_arquivo)) {
      std::cerr << "Erro ao criar o banco: o arquivo " << saida
                << " não pôde ser apagado para ser criado de novo.\n";
      return 1;
    }
  }
  // Goes after the database it creates is closed, before main returns.
  const sintegra::fb::ClienteFirebird cliente;
  try {
    const auto comeco = std::chrono::steady_clock::now();
    const auto resumo = sintegra::erp::CriarBancoErp(
        parametros, charset, opcoes,
        [](const std::string& passo) { std::cout << passo << "...\n"; });
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - comeco).count();
    std::cout << "Banco criado: " << saida << " em " << segundos << " s\n"
              << "  entidades " << resumo.entidades << ", produtos " << resumo.produtos << "\n"
              << "  compras " << resumo.compras << " (" << resumo.itensCompra << " itens)\n"
              << "  vendas " << resumo.vendas << " (" << resumo.itensVenda << " itens), "
              << resumo.retornos << " retornos, " << resumo.vendasDescartadas
              << " vendas descartadas\n"
              << "  PDV " << resumo.cuponsPdv << " cupons (" << resumo.itensPdv << " itens)\n"
              << "  ECF " << resumo.reducoesEcf << " reduções (" << resumo.itensEcf
              << " itens), GNRE " << resumo.gnre << "\n";
  } catch (const std::exception& erro) {
    // The database begun is gone already: a half-made company would pass for a whole one.
    std::cerr << "Erro ao criar o banco: " << erro.what() << "\n";
    return 1;
  }
  return 0;
}
