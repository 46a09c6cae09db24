// How fast the writer formats and writes lines, against writing the same bytes with a plain
// buffered write. A real month holds hundreds of thousands of item lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "writer/format.h"
#include "writer/output_file.h"
#include "writer/sintegra_file.h"

namespace {

using sintegra::Linha;

constexpr int kLinhas = 1'000'000;

std::string Destino() {
  return (std::filesystem::temp_directory_path() / "korvan-bench-sintegra.txt").string();
}

// A line shaped like an invoice item: tax id, model, series, number, CFOP, CST, item,
// product code, quantity and six amounts.
std::string LinhaDeItem(int i) {
  const double base = 1000.0 + i * 0.37;
  return Linha(sintegra::kLeiaute54)
      .DigitosSemPontuacao("12.345.678/0001-90")
      .TextoNumerico("55")
      .Alfa("1")
      .UltimosDigitos(std::to_string(100000 + i / 8))
      .CodigoNumerico("5.102")
      .Alfa("000")
      .Inteiro(i % 8 + 1)
      .Alfa(std::to_string(i % 5000))
      .Valor(base / 100.0)
      .Valor(base)
      .Valor(0)
      .Valor(base)
      .Valor(0)
      .Valor(base * 0.1)
      .Valor(18)
      .Texto();
}

void FormatarEGravar(benchmark::State& state) {
  for (auto _ : state) {
    sintegra::ArquivoDeSaida arquivo(Destino());
    for (int i = 0; i < kLinhas; ++i)
      arquivo.GravarLinha(LinhaDeItem(i));
    arquivo.Concluir();
  }
  state.counters["linhas/s"] = benchmark::Counter(static_cast<double>(kLinhas),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FormatarEGravar)->Unit(benchmark::kMillisecond)->UseRealTime();

void EscritaSimplesDosMesmosBytes(benchmark::State& state) {
  std::vector<std::string> linhas;
  linhas.reserve(kLinhas);
  for (int i = 0; i < kLinhas; ++i)
    linhas.push_back(LinhaDeItem(i) + "\r\n");
  for (auto _ : state) {
    std::FILE* f = std::fopen(Destino().c_str(), "wb");
    std::vector<char> buffer(1 << 20);
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    for (const std::string& linha : linhas)
      std::fwrite(linha.data(), 1, linha.size(), f);
    std::fclose(f);
  }
  state.counters["linhas/s"] = benchmark::Counter(static_cast<double>(kLinhas),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(EscritaSimplesDosMesmosBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void FormatarSomente(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < kLinhas; ++i)
      benchmark::DoNotOptimize(LinhaDeItem(i));
  }
  state.counters["linhas/s"] = benchmark::Counter(static_cast<double>(kLinhas),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FormatarSomente)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kItens = 1'000'000;
constexpr int kProdutos = 5'000;

// A month as the builders leave it: a million invoice items already in the order of the
// file (party, series, number, item), and their products in the order first met.
void PreencherMes(sintegra::ArquivoSintegra& s) {
  s.Registro10.CNPJ = "12.345.678/0001-90";
  s.Registro10.Inscricao = "123456789012";
  for (int i = 0; i < kItens; ++i) {
    auto r = std::make_unique<sintegra::Registro54>();
    r->CPFCNPJ = "12.345.678/0001-90";
    r->Modelo = "55";
    r->Serie = "1";
    r->Numero = std::to_string(100000 + i / 8);
    r->CFOP = "5.102";
    r->CST = "000";
    r->NumeroItem = i % 8 + 1;
    r->Codigo = std::to_string((std::int64_t{i} * 7919) % kProdutos);
    const double base = 1000.0 + i * 0.37;
    r->Quantidade = base / 100.0;
    r->Valor = base;
    r->BasedeCalculo = base;
    r->ValorIpi = base * 0.1;
    r->Aliquota = 18;
    s.Registros54.Adicionar(std::move(r));
  }
  for (int p = 0; p < kProdutos; ++p) {
    auto r = std::make_unique<sintegra::Registro75>();
    r->Codigo = std::to_string((std::int64_t{p} * 7919) % kProdutos);
    r->NCM = "84713012";
    r->Descricao = "Produto de demonstração " + r->Codigo;
    r->Unidade = "UN";
    r->AliquotaICMS = 18;
    s.Registros75.Adicionar(std::move(r));
  }
}

constexpr int kLinhasDoMes = kItens + kProdutos + 2 + 2;  // with 10, 11 and two 90 lines

// The whole GravarArquivo: sorts (the items only checked), formats, checks, converts and writes
// every line, closes with record 90, makes the file durable and renames it, then frees the
// lists. Filling the lists is not timed.
void GravarArquivoUmMilhaoDeItens(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    sintegra::ArquivoSintegra s;
    PreencherMes(s);
    state.ResumeTiming();
    sintegra::GravarArquivo(std::move(s), Destino());
  }
  state.counters["linhas/s"] = benchmark::Counter(static_cast<double>(kLinhasDoMes),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(GravarArquivoUmMilhaoDeItens)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bytes of that very file written with a plain buffered write: the floor for the above.
void EscritaSimplesDoArquivoDoMes(benchmark::State& state) {
  std::string conteudo;
  {
    sintegra::ArquivoSintegra s;
    PreencherMes(s);
    sintegra::GravarArquivo(std::move(s), Destino());
    std::FILE* f = std::fopen(Destino().c_str(), "rb");
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      conteudo.append(buffer, n);
    std::fclose(f);
  }
  for (auto _ : state) {
    std::FILE* f = std::fopen(Destino().c_str(), "wb");
    std::vector<char> buffer(1 << 20);
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    std::fwrite(conteudo.data(), 1, conteudo.size(), f);
    std::fclose(f);
  }
  state.counters["linhas/s"] = benchmark::Counter(static_cast<double>(kLinhasDoMes),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(EscritaSimplesDoArquivoDoMes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
