// korvan-gerar-banco: creates an ERP database with a demo company, for trying the program, for
// the tests and, with a large scale, for benchmarks.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "erp/generator.h"
#include "writer/date_time.h"

int main(int argc, char** argv) {
  CLI::App app{
      "Cria um banco de dados Firebird do ERP com uma empresa de demonstração: cadastros, "
      "compras, vendas com retornos de autorização, NFC-e, cupons fiscais, GNRE e estoque.\n"
      "A senha de um banco num servidor vem da variável de ambiente ISC_PASSWORD.",
      "korvan-gerar-banco"};
  // The tool speaks Portuguese like the programs it feeds.
  app.option_defaults()->group("Opções");
  app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
  app.get_formatter()->label("Usage", "Uso");
  app.get_formatter()->label("OPTIONS", "OPÇÕES");
  app.get_formatter()->label("REQUIRED", "OBRIGATÓRIA");
  app.get_formatter()->label("TEXT", "TEXTO");
  app.get_formatter()->label("INT", "NÚMERO");
  app.get_formatter()->label("UINT", "NÚMERO");
  std::string saida;
  sintegra::erp::OpcoesGerador opcoes;
  std::string inicio = "01/2024";
  std::string charset = "WIN1252";
  std::string usuario = "SYSDBA";
  bool substituir = false;
  app.add_option("--saida", saida,
                 "Banco a criar: caminho do arquivo (motor embutido) ou servidor:caminho")
      ->required();
  app.add_option("--escala", opcoes.escala,
                 "Tamanho da empresa: 1 = loja pequena; 100 = dezenas de milhares de notas por mês")
      ->check(CLI::Range(1, 1000));
  app.add_option("--meses", opcoes.meses, "Meses de movimento")->check(CLI::Range(1, 36));
  app.add_option("--inicio", inicio, "Primeiro mês do movimento, MM/AAAA");
  app.add_option("--charset", charset, "Conjunto de caracteres do banco (WIN1252, UTF8 ...)");
  app.add_option("--semente", opcoes.semente, "Semente dos dados (a mesma gera a mesma empresa)");
  app.add_option("--usuario", usuario, "Usuário do Firebird");
  app.add_flag("--substituir", substituir, "Apaga o arquivo local se ele já existir");
  CLI11_PARSE(app, argc, argv);

  if (inicio.size() != 7 || inicio[2] != '/' ||
      !sintegra::LerDataDDMMAAAA("01/" + inicio).has_value()) {
    std::cerr << "Mês inicial inválido: use MM/AAAA.\n";
    return 2;
  }
  opcoes.mesInicial = std::stoi(inicio.substr(0, 2));
  opcoes.anoInicial = std::stoi(inicio.substr(3));

  sintegra::fb::ParametrosConexao parametros;
  parametros.banco = saida;
  parametros.usuario = usuario;
  if (const char* senha = std::getenv("ISC_PASSWORD")) parametros.senha = senha;
  try {
    if (!sintegra::fb::UsaServidor(saida) && std::filesystem::exists(saida)) {
      if (!substituir) {
        std::cerr << "O arquivo " << saida << " já existe (use --substituir para recriá-lo).\n";
        return 2;
      }
      std::filesystem::remove(saida);
    }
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
    std::cerr << "Erro ao criar o banco: " << erro.what() << "\n";
    return 1;
  }
  return 0;
}
