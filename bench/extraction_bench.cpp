// Timed runs on a large generated ERP database (korvan-gerar-banco --escala 100 --meses 1):
// how fast the layer reads rows, and the time of every statement of the program against the
// same statement as the ERP's reports word it.
//
//   extraction_bench BANCO.FDB [DD/MM/AAAA DD/MM/AAAA] [--sem-literais]
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "extraction/firebird/client.h"
#include "extraction/firebird/statement.h"
#include "extraction/reading.h"
#include "extraction/statements.h"
#include "extraction/tests/literal_statements.h"

namespace {

using sintegra::DataHora;
using sintegra::ValorParametro;
namespace fb = sintegra::fb;

double Segundos(const std::function<void()>& f) {
  const auto inicio = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// Runs the statement and reads every column of every row as text; returns the rows.
long Ler(fb::Transacao& t, const std::string& sql, const std::vector<ValorParametro>& valores,
         std::vector<std::string>* coluna = nullptr, std::size_t indice = 0) {
  fb::Comando comando(t, sql);
  sintegra::VincularParametros(comando, valores);
  fb::Cursor cursor = comando.Abrir();
  long linhas = 0;
  std::size_t bytes = 0;
  while (cursor.Proxima()) {
    for (std::size_t c = 0; c < cursor.QuantidadeColunas(); ++c)
      bytes += cursor.Texto(c).size();
    if (coluna != nullptr) coluna->push_back(cursor.Texto(indice));
    ++linhas;
  }
  if (bytes == 0 && linhas > 0) std::cerr << "";
  return linhas;
}

// Runs a statement with its markers bound from the request, as the program reads it.
long Ler(fb::Transacao& t, const sintegra::Consulta& consulta, const sintegra::Geracao& pedido,
         std::optional<std::chrono::year_month_day> dia = std::nullopt,
         const std::optional<std::string>& numero = std::nullopt,
         std::vector<std::string>* coluna = nullptr, std::size_t indice = 0) {
  return Ler(t, consulta.Sql, sintegra::ValoresDosMarcadores(consulta, pedido, dia, numero), coluna,
             indice);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "uso: extraction_bench BANCO.FDB [DD/MM/AAAA DD/MM/AAAA] [--sem-literais]\n";
    return 2;
  }
  fb::ParametrosConexao p;
  p.banco = argv[1];
  p.usuario = "SYSDBA";
  DataHora inicio = DataHora::DeData(2024, 1, 1);
  DataHora fim = DataHora::DeData(2024, 1, 31);
  bool literais = true;
  std::vector<std::string> datas;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--sem-literais") {
      literais = false;
    } else {
      datas.push_back(a);
    }
  }
  if (datas.size() == 2) {
    inicio = *sintegra::LerDataDDMMAAAA(datas[0]);
    fim = *sintegra::LerDataDDMMAAAA(datas[1]);
  }
  const fb::ClienteFirebird cliente;  // shut down after the connection is closed
  try {
    fb::Conexao conexao = fb::Conexao::Abrir(p);
    fb::Transacao t = conexao.IniciarTransacao(fb::ModoTransacao::SomenteLeitura);

    // Reading speed: every sales item with every column decoded to text, then typed.
    long linhas = 0;
    double s = Segundos([&] { linhas = Ler(t, "SELECT * FROM EMP_NFSI", {}); });
    std::printf(
        "leitura EMP_NFSI, todas as colunas como texto: %ld linhas em %.2f s = %.0f linhas/s\n",
        linhas, s, linhas / s);
    s = Segundos([&] {
      fb::Comando c(t,
                    "SELECT NFSI_ID, NFSI_FKPRD_ID, NFSI_PRD_NUMERO_ORDEM, NFSI_PRD_QTD_MOV, "
                    "NFSI_PRD_VLR_TOTAL, NFSI_ICMS_PER_ALQ FROM EMP_NFSI");
      fb::Cursor cursor = c.Abrir();
      double soma = 0;
      linhas = 0;
      while (cursor.Proxima()) {
        soma += static_cast<double>(cursor.Inteiro(0) + cursor.Inteiro(1)) +
                cursor.Decimal(3).ParaDouble() + cursor.Decimal(4).ParaDouble() +
                cursor.Decimal(5).ParaDouble() + static_cast<double>(cursor.Texto(2).size());
        ++linhas;
      }
      if (soma < 0) std::puts("");
    });
    std::printf("leitura EMP_NFSI, 6 colunas tipadas: %ld linhas em %.2f s = %.0f linhas/s\n",
                linhas, s, linhas / s);

    struct Caso {
      sintegra::Consulta nossa;
      sintegra::Consulta literal;
    };
    namespace q = sintegra::consultas;
    namespace l = sintegra::literal;
    sintegra::Geracao pedido;
    pedido.DataInicial = inicio;
    pedido.DataFinal = fim;
    pedido.DataInventario = fim;
    const std::vector<Caso> casos = {
        {q::Empresa(), l::Registro10()},
        {q::EnderecoDaEmpresa(), l::Registro11()},
        {q::GuiasGnre(), l::Registro55()},
        {q::ReducoesZ(), l::Registro60M()},
        {q::TotalizadoresParciais(), l::Registro60A()},
        {q::ItensDosCupons(), l::Registro60I()},
        {q::NfcePorProduto(), l::Registro61R()},
        {q::Inventario(), l::Registro74()},
    };
    std::printf("\n%-22s %10s %10s %12s %10s\n", "consulta", "linhas", "nossa (s)", "literal",
                "(s)");
    for (const Caso& caso : casos) {
      long nossas = 0, deles = -1;
      const double tn = Segundos([&] { nossas = Ler(t, caso.nossa, pedido); });
      double tl = 0;
      if (literais) tl = Segundos([&] { deles = Ler(t, caso.literal, pedido); });
      std::printf("%-22s %10ld %10.2f %12ld %10.2f\n", caso.nossa.Nome.c_str(), nossas, tn, deles,
                  tl);
      std::fflush(stdout);
    }

    // Record 61: the whole period in one statement; the literal statement reads one day (the
    // first) per statement.
    long l61 = 0;
    const double t61 = Segundos([&] { l61 = Ler(t, q::NfcePorDia(), pedido); });
    double t61l = 0;
    if (literais) t61l = Segundos([&] { Ler(t, l::Registro61(), pedido, inicio.Data()); });
    std::printf("%-22s %10ld %10.2f %12s %10.2f  (literal: só o primeiro dia)\n", "Registro61", l61,
                t61, "", t61l);

    // Records 50, 51, 53, 54 and the products moved by purchases and sales: one reading of the
    // invoices of the period; the rest of the products moved, those of the point of sale.
    for (const sintegra::Consulta& consulta : {q::NotasDoPeriodo(), q::ProdutosDosCupons()}) {
      long linhas_lidas = 0;
      const double tempo = Segundos([&] { linhas_lidas = Ler(t, consulta, pedido); });
      std::printf("%-22s %10ld %10.2f\n", consulta.Nome.c_str(), linhas_lidas, tempo);
    }
    t.Confirmar();
  } catch (const std::exception& erro) {
    std::cerr << "Erro: " << erro.what() << "\n";
    return 1;
  }
  return 0;
}
