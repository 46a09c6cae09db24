// How fast the tax ids of a file are checked: the file checker checks the CNPJ field and the
// state registration of every line of files of a million lines.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "writer/check/state_registration.h"
#include "writer/check/tax_ids.h"

namespace {

// Each benchmark builds this many fields before its timed loop, so the counters below report
// fields checked per second.
constexpr int kCampos = 1'000'000;

// Fields as the file holds them: 14 positions, left-aligned registrations.
std::string Campo(std::string valor) {
  // resize pads shorter values with spaces on the right and would cut longer ones to 14;
  // "240000048" (9 characters) gets five trailing spaces.
  valor.resize(14, ' ');
  return valor;
}

void CampoCnpjCpf(benchmark::State& state) {
  const char* amostra[] = {"11222333000181", "60316111000133", "00012345678909", "00000000000000",
                           "11222333000182"};
  std::vector<std::string> campos;
  for (int i = 0; i < kCampos; ++i)
    campos.emplace_back(amostra[i % 5]);
  for (auto _ : state) {
    int aceitos = 0;
    for (const std::string& campo : campos)
      aceitos += sintegra::CnpjCpfAceito(sintegra::VerificarCnpjCpf(campo));
    // Summing the results and passing the sum to DoNotOptimize keeps the compiler from dropping
    // the checks as unused work.
    benchmark::DoNotOptimize(aceitos);
  }
  // kIsIterationInvariantRate multiplies the count by the iterations run and divides by the
  // elapsed time.
  state.counters["campos/s"] = benchmark::Counter(static_cast<double>(kCampos),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(CampoCnpjCpf)->Unit(benchmark::kMillisecond)->UseRealTime();

void InscricaoDosEstados(benchmark::State& state) {
  const std::pair<const char*, const char*> amostra[] = {
      {"AC", "0100482300112"},  {"AL", "240000048"},   {"AP", "030123459"},
      {"AM", "999999990"},      {"BA", "123456748"},   {"CE", "060000015"},
      {"DF", "0730000100109"},  {"ES", "999999990"},   {"GO", "109876547"},
      {"MA", "120000385"},      {"MT", "00130000019"}, {"MS", "283120983"},
      {"MG", "0623079040081"},  {"PA", "159999995"},   {"PB", "060000015"},
      {"PR", "1234567850"},     {"PE", "032141840"},   {"PI", "012345679"},
      {"RJ", "99999993"},       {"RN", "200400401"},   {"RS", "2243658792"},
      {"RO", "00000000625213"}, {"RR", "240066281"},   {"SC", "251040852"},
      {"SP", "110042490114"},   {"SE", "271234563"},   {"TO", "29010227836"},
      {"SP", "ISENTO"},
  };
  // 28 pairs, so field i takes sample i % 28 and all the listed states appear in turn.
  constexpr int kAmostra = sizeof amostra / sizeof amostra[0];
  std::vector<std::pair<std::string, std::string>> campos;
  for (int i = 0; i < kCampos; ++i)
    campos.emplace_back(amostra[i % kAmostra].first, Campo(amostra[i % kAmostra].second));
  for (auto _ : state) {
    int aceitas = 0;
    for (const auto& [uf, inscricao] : campos)
      aceitas += sintegra::InscricaoAceita(sintegra::VerificarInscricao(uf, inscricao));
    benchmark::DoNotOptimize(aceitas);
  }
  state.counters["campos/s"] = benchmark::Counter(static_cast<double>(kCampos),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(InscricaoDosEstados)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
