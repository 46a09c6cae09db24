// How fast a SINTEGRA file is checked, against reading and splitting its lines alone.
//
// The writer makes a valid file of one million lines shaped like a large month: invoices of
// ten items each (records 50 and 54) for some thousands of customers, the products of the
// items (75), and a fiscal printer day. Then, three times each in turn:
//   (a) the file read in pieces, split into lines, each line's layout told and its fields cut;
//   (b) the whole check (VerificarArquivo).
// It prints the lines per second of each run, the medians and the ratio of (b) to (a).
//
//   build/bin/verification_bench [pasta]                 (the file stays in the folder given)
//   build/bin/verification_bench --so-verificar ARQUIVO   (one check of a file, and the peak
//                                                          memory of the process)
//   build/bin/verification_bench --so-dividir ARQUIVO     (one reading and splitting alone:
//                                                          under valgrind --tool=callgrind the
//                                                          two give the ratio in instructions,
//                                                          which a busy machine does not blur)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "writer/sintegra_file.h"
#include "writer/verification/checker.h"
#include "writer/verification/reader.h"
#include "writer/verification/report.h"

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace {

using namespace sintegra;

constexpr int kProdutos = 5000;
constexpr int kClientes = 3000;
constexpr int kItensPorNota = 10;
constexpr int kNotas = 90454;  // with the products and the other lines: 1 000 000 lines

std::string ComDigitosCnpj(std::string base) {
  for (int rodada = 0; rodada < 2; ++rodada) {
    const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    const int inicio = rodada == 0 ? 1 : 0;
    for (std::size_t i = 0; i < base.size(); ++i)
      soma += (base[i] - '0') * pesos[inicio + static_cast<int>(i)];
    const int resto = soma % 11;
    base += static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
  }
  return base;
}

// A registration of São Paulo: eight digits, a check digit, three digits, a check digit.
std::string InscricaoSaoPaulo(int n) {
  char base[16];
  std::snprintf(base, sizeof base, "%08d", 10000000 + n);
  const int pesos1[] = {1, 3, 4, 5, 6, 7, 8, 10};
  int soma = 0;
  for (int i = 0; i < 8; ++i)
    soma += (base[i] - '0') * pesos1[i];
  std::string ie(base, 8);
  ie += static_cast<char>('0' + soma % 11 % 10);
  ie += "11";
  const int pesos2[] = {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  soma = 0;
  for (int i = 0; i < 11; ++i)
    soma += (ie[static_cast<std::size_t>(i)] - '0') * pesos2[i];
  ie += static_cast<char>('0' + soma % 11 % 10);
  return ie;
}

struct Cliente {
  std::string cnpj;
  std::string inscricao;
};

void GerarArquivo(const std::string& caminho) {
  ArquivoSintegra s;
  s.Registro10 = {"11222333000181",
                  "110042490114",
                  "Comércio Grande Ltda",
                  "São Paulo",
                  "SP",
                  "1133334444",
                  DataHora::DeData(2024, 3, 1),
                  DataHora::DeData(2024, 3, 31),
                  "3",
                  "3",
                  "1"};
  s.Registro11 = {"Rua Augusta", "100", "", "Consolação", "01305000", "João", "1133334444"};

  std::vector<Cliente> clientes;
  for (int i = 0; i < kClientes; ++i) {
    char base[16];
    std::snprintf(base, sizeof base, "%08d0001", 20000000 + i * 7);
    clientes.push_back({ComDigitosCnpj(base), InscricaoSaoPaulo(i)});
  }
  std::mt19937 sorteio(2024);
  for (int n = 0; n < kNotas; ++n) {
    const Cliente& cliente = clientes[sorteio() % clientes.size()];
    const std::string numero = std::to_string(100000 + n);
    const unsigned dia = 1 + static_cast<unsigned>(n * 31LL / kNotas);
    double total = 0;
    for (int i = 1; i <= kItensPorNota; ++i) {
      auto item = std::make_unique<Registro54>();
      item->CPFCNPJ = cliente.cnpj;
      item->Modelo = "55";
      item->Serie = "1";
      item->Numero = numero;
      item->CFOP = "5102";
      item->CST = "000";
      item->NumeroItem = i;
      item->Codigo = std::to_string(1 + sorteio() % kProdutos);
      item->Quantidade = 1 + sorteio() % 20;
      item->Valor = static_cast<double>(100 + sorteio() % 100000) / 100.0;
      item->BasedeCalculo = item->Valor;
      item->Aliquota = 18;
      total += item->Valor;
      s.Registros54.Adicionar(std::move(item));
    }
    auto nota = std::make_unique<Registro50>();
    nota->CPFCNPJ = cliente.cnpj;
    nota->Inscricao = cliente.inscricao;
    nota->DataDocumento = DataHora::DeData(2024, 3, dia);
    nota->UF = "SP";
    nota->Modelo = "55";
    nota->Serie = "1";
    nota->Numero = numero;
    nota->Cfop = "5102";
    nota->EmissorDocumento = "P";
    nota->ValorContabil = total;
    nota->BasedeCalculo = total;
    nota->Icms = total * 0.18;
    nota->Aliquota = 18;
    nota->Situacao = "N";
    s.Registros50.Adicionar(std::move(nota));
  }
  for (int p = 1; p <= kProdutos; ++p) {
    auto produto = std::make_unique<Registro75>();
    produto->DataInicial = DataHora::DeData(2024, 3, 1);
    produto->DataFinal = DataHora::DeData(2024, 3, 31);
    produto->Codigo = std::to_string(p);
    produto->NCM = "22030000";
    produto->Descricao = "Produto " + std::to_string(p);
    produto->Unidade = "UN";
    produto->AliquotaICMS = 18;
    s.Registros75.Adicionar(std::move(produto));
  }
  auto reducao = std::make_unique<Registro60M>();
  reducao->Emissao = DataHora::DeData(2024, 3, 5);
  reducao->NumSerie = "BE0123";
  reducao->ModeloDoc = "2D";
  s.Registros60M.Adicionar(std::move(reducao));
  auto totalizador = std::make_unique<Registro60A>();
  totalizador->Emissao = DataHora::DeData(2024, 3, 5);
  totalizador->NumSerie = "BE0123";
  totalizador->StAliquota = "1800";
  s.Registros60A.Adicionar(std::move(totalizador));
  GravarArquivo(std::move(s), caminho);
}

// (a): what any reader of the file does before a single rule.
struct SoDividir {
  std::int64_t linhas = 0;
  std::uint64_t soma = 0;  // of every field's first byte, so that nothing is left out
  void operator()(const LinhaLida& linha) {
    ++linhas;
    const LeiauteRegistro* leiaute = LeiauteDaLinha(linha.bytes);
    if (leiaute == nullptr) return;
    std::size_t inicio = 0;
    for (const CampoLeiaute& campo : leiaute->campos) {
      const std::string_view valor = CampoDaLinha(linha.bytes, inicio, campo.largura);
      if (!valor.empty()) soma += static_cast<unsigned char>(valor[0]);
      inicio += campo.largura;
    }
  }
};

double Segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// Processor time of the process: on a machine shared with other work, the part of the wall
// time that the process itself spent.
double SegundosDeProcessador(std::clock_t desde) {
  return static_cast<double>(std::clock() - desde) / CLOCKS_PER_SEC;
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

void MemoriaMaxima() {
#if defined(__unix__)
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  std::printf("memória máxima do processo: %ld MB\n", uso.ru_maxrss / 1024);
#endif
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--so-verificar") {
    const auto t = std::chrono::steady_clock::now();
    const Verificacao v = VerificarArquivo(argv[2]);
    std::printf("%s em %.3f s\n", ResumoDaVerificacao(v).c_str(), Segundos(t));
    MemoriaMaxima();
    return v.SemErros() ? 0 : 3;
  }
  if (argc == 3 && std::string_view(argv[1]) == "--so-dividir") {
    const auto t = std::chrono::steady_clock::now();
    SoDividir dividir;
    DivisorDeLinhas<SoDividir> divisor(dividir);
    LerArquivoEmPedacos(argv[2], [&](std::string_view p) { divisor.Acrescentar(p); });
    divisor.Terminar();
    std::printf("%lld linhas lidas e divididas em %.3f s (soma %llu)\n",
                static_cast<long long>(dividir.linhas), Segundos(t),
                static_cast<unsigned long long>(dividir.soma));
    return 0;
  }
  const std::filesystem::path pasta =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
  const std::string caminho = (pasta / "korvan-bench-verificacao.txt").string();
  const auto inicio = std::chrono::steady_clock::now();
  GerarArquivo(caminho);
  std::printf("arquivo gerado em %.1f s: %s (%.1f MB)\n", Segundos(inicio), caminho.c_str(),
              static_cast<double>(std::filesystem::file_size(caminho)) / 1e6);

  std::vector<double> leitura;
  std::vector<double> verificacao;
  std::vector<double> leitura_cpu;
  std::vector<double> verificacao_cpu;
  std::int64_t linhas = 0;
  for (int rodada = 1; rodada <= 3; ++rodada) {
    auto t = std::chrono::steady_clock::now();
    std::clock_t c = std::clock();
    SoDividir dividir;
    DivisorDeLinhas<SoDividir> divisor(dividir);
    LerArquivoEmPedacos(caminho, [&](std::string_view p) { divisor.Acrescentar(p); });
    divisor.Terminar();
    leitura.push_back(Segundos(t));
    leitura_cpu.push_back(SegundosDeProcessador(c));
    linhas = dividir.linhas;

    t = std::chrono::steady_clock::now();
    c = std::clock();
    const Verificacao v = VerificarArquivo(caminho);
    verificacao.push_back(Segundos(t));
    verificacao_cpu.push_back(SegundosDeProcessador(c));
    if (rodada == 1 && (v.erros > 0 || v.avisos > 0))
      std::printf("%s", RelatorioAgrupado(v, {.primeiras = 3}).c_str());
    std::printf(
        "rodada %d: leitura e divisão %.3f s (%.0f linhas/s, soma %llu); verificação "
        "%.3f s (%.0f linhas/s): %s\n",
        rodada, leitura.back(), static_cast<double>(linhas) / leitura.back(),
        static_cast<unsigned long long>(dividir.soma), verificacao.back(),
        static_cast<double>(v.linhas) / verificacao.back(), ResumoDaVerificacao(v).c_str());
  }
  const double a = Mediana(leitura);
  const double b = Mediana(verificacao);
  std::printf(
      "medianas de 3 (relógio): leitura e divisão %.3f s, %.0f linhas/s; verificação "
      "completa %.3f s, %.0f linhas/s; razão %.2f\n",
      a, static_cast<double>(linhas) / a, b, static_cast<double>(linhas) / b, b / a);
  const double ac = Mediana(leitura_cpu);
  const double bc = Mediana(verificacao_cpu);
  std::printf(
      "medianas de 3 (processador): leitura e divisão %.3f s, %.0f linhas/s; "
      "verificação completa %.3f s, %.0f linhas/s; razão %.2f\n",
      ac, static_cast<double>(linhas) / ac, bc, static_cast<double>(linhas) / bc, bc / ac);
  MemoriaMaxima();                                 // the generation included
  if (argc < 2) std::filesystem::remove(caminho);  // a folder given keeps the file
  return 0;
}
