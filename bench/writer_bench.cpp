// How fast the writer formats and writes lines, against writing the same bytes with a plain
// buffered write. A real month holds hundreds of thousands of item lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "writer/format.h"
#include "writer/output_file.h"

namespace {

using sintegra::Linha;
using sintegra::Padrao;

constexpr int kLinhas = 1'000'000;

std::string Destino() {
  return (std::filesystem::temp_directory_path() / "korvan-bench-sintegra.txt").string();
}

// A line shaped like an invoice item: tax id, model, series, number, CFOP, CST, item,
// product code, quantity and six amounts.
std::string LinhaDeItem(int i) {
  const double base = 1000.0 + i * 0.37;
  return Linha("54")
      .DigitosSemPontuacao("12.345.678/0001-90", 14)
      .TextoNumerico("55", 2)
      .Alfa("1", 3)
      .UltimosDigitos(std::to_string(100000 + i / 8), 6)
      .AlfaSemPontuacao("5.102", 4)
      .Alfa("000", 3)
      .Inteiro(i % 8 + 1, 3)
      .Alfa(std::to_string(i % 5000), 14)
      .Valor(base / 100.0, Padrao::TresCasas, 11)
      .Valor(base, Padrao::DuasCasas, 12)
      .Valor(0, Padrao::DuasCasas, 12)
      .Valor(base, Padrao::DuasCasas, 12)
      .Valor(0, Padrao::DuasCasas, 12)
      .Valor(base * 0.1, Padrao::DuasCasas, 12)
      .Valor(18, Padrao::DuasCasas, 4)
      .Texto();
}

void FormatarEGravar(benchmark::State& state) {
  for (auto _ : state) {
    sintegra::ArquivoSintegra arquivo(Destino());
    for (int i = 0; i < kLinhas; ++i)
      arquivo.ValidarLinha(LinhaDeItem(i));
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

}  // namespace

BENCHMARK_MAIN();
