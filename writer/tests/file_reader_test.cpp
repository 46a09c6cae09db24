// Reading SINTEGRA files: lines and their ends whatever the pieces the bytes come in, the
// layout of each line, its fields for display and its bytes for a message.
#include "writer/verification/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/error.h"
#include "temp_dir.h"
#include "writer/layouts.h"
#include "writer/verification/digits.h"

namespace sintegra {
namespace {

struct Lida {
  std::int64_t numero;
  std::string bytes;
  std::size_t comprimento;
  FimDeLinha fim;
  bool operator==(const Lida&) const = default;
};

struct Coletor {
  std::vector<Lida> linhas;
  void operator()(const LinhaLida& l) {
    linhas.push_back({l.numero, std::string(l.bytes), l.comprimento, l.fim});
  }
};

// The lines of the bytes, given to the divisor in pieces of `pedaco` bytes (all at once for 0).
std::vector<Lida> Dividir(std::string_view bytes, std::size_t pedaco = 0) {
  Coletor coletor;
  DivisorDeLinhas<Coletor> divisor(coletor);
  if (pedaco == 0) pedaco = bytes.size() + 1;
  for (std::size_t i = 0; i < bytes.size(); i += pedaco)
    divisor.Acrescentar(bytes.substr(i, pedaco));
  divisor.Terminar();
  return coletor.linhas;
}

TEST(LeituraDeLinhas, CrLfLfESemFimEmQualquerPedaco) {
  const std::string bytes = "10abc\r\n11de\n\r\n50\r\r\nfim";
  const std::vector<Lida> esperado = {
      {1, "10abc", 5, FimDeLinha::CrLf}, {2, "11de", 4, FimDeLinha::Lf},
      {3, "", 0, FimDeLinha::CrLf},      {4, "50\r", 3, FimDeLinha::CrLf},  // a lone CR stays
      {5, "fim", 3, FimDeLinha::Nenhum},
  };
  for (std::size_t pedaco : {0u, 1u, 2u, 3u, 7u}) {
    SCOPED_TRACE(pedaco);
    EXPECT_EQ(Dividir(bytes, pedaco), esperado);
  }
  EXPECT_TRUE(Dividir("").empty());
  EXPECT_EQ(Dividir("\n"), (std::vector<Lida>{{1, "", 0, FimDeLinha::Lf}}));
}

TEST(LeituraDeLinhas, LinhaSemFimNaoOcupaAMemoriaInteira) {
  const std::string longa(3 * kMaximoGuardado + 5, 'x');
  for (std::size_t pedaco : {0u, 100u}) {
    const auto linhas = Dividir(longa + "\r\n50\r\n", pedaco);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].comprimento, longa.size());
    EXPECT_EQ(linhas[0].bytes.size(), pedaco == 0 ? longa.size() : kMaximoGuardado);
    EXPECT_EQ(linhas[0].fim, FimDeLinha::CrLf);
    EXPECT_EQ(linhas[1].bytes, "50");
  }
}

TEST(LeituraDeLinhas, TipoDeCadaLeiauteComoOGravadorODiz) {
  for (const LeiauteRegistro* leiaute : TodosOsLeiautes()) {
    std::string linha(leiaute->tipo);
    linha.resize(leiaute->comprimento, ' ');
    const LeiauteRegistro* lido = LeiauteDaLinha(linha);
    ASSERT_NE(lido, nullptr) << leiaute->tipo;
    EXPECT_EQ(lido->tipo, TipoDaLinha(linha));
  }
  EXPECT_EQ(LeiauteDaLinha("90" + std::string(124, ' ')), &kLeiaute90);
  for (const char* estranho : {"", "5", "57", "60X", "60", "88ZZ", "5O", " 50"})
    EXPECT_EQ(LeiauteDaLinha(estranho), nullptr) << estranho;
}

TEST(LeituraDeLinhas, CamposParaExibirEmUtf8) {
  Registro75 r;
  r.Codigo = "18";
  r.Descricao = "Café";
  const std::string linha = Utf8ParaWindows1252(LinhaRegistro75(r));
  const auto campos = CamposParaExibir(linha);
  ASSERT_EQ(campos.size(), kLeiaute75.campos.size());
  EXPECT_EQ(campos[3].nome, "Código do produto ou serviço");
  EXPECT_EQ(campos[3].inicio, 19u);
  EXPECT_EQ(campos[3].fim, 32u);
  EXPECT_EQ(campos[3].valor, "18            ");
  EXPECT_EQ(campos[5].valor.substr(0, 5), "Café");

  // A short line shows what it has; a longer one, what goes beyond its record.
  const auto curta = CamposParaExibir(linha.substr(0, 20));
  EXPECT_EQ(curta.back().inicio, 19u);
  EXPECT_EQ(curta.back().fim, 20u);
  const auto longa = CamposParaExibir(linha + "xy");
  EXPECT_EQ(longa.back().nome, "Além do registro");
  EXPECT_EQ(longa.back().valor, "xy");
  const auto desconhecida = CamposParaExibir("ZZ\x01");
  ASSERT_EQ(desconhecida.size(), 1u);
  EXPECT_EQ(desconhecida[0].valor, "ZZ\xEF\xBF\xBD");
}

TEST(LeituraDeLinhas, BytesDoArquivoParaMensagens) {
  EXPECT_EQ(TextoParaMensagem("Caf\xe9 \x80"), "Café €");
  EXPECT_EQ(TextoParaMensagem(std::string_view("a\0b\tc\x7f", 6)), "a\uFFFDb\uFFFDc\uFFFD");
  EXPECT_EQ(TextoParaMensagem("\x81\x9d"), "??");  // bytes Windows-1252 leaves undefined
}

// Amounts of any width anywhere in a line, read eight digits at a time and the rest, never
// with a byte of the fields around them; also those too near the line's start to be read with
// the eight bytes that end them.
TEST(LeituraDeLinhas, ValorDosAlgarismosDeQualquerLarguraEPosicao) {
  const std::string linha = "AB918273645500000000987654321000123456789C";
  for (std::size_t largura = 1; largura <= 18; ++largura) {
    for (std::size_t inicio = 2; inicio + largura < linha.size(); ++inicio) {
      const std::string campo = linha.substr(inicio, largura);
      const std::int64_t esperado = std::stoll(campo);
      EXPECT_EQ(ValorDoCampo(linha, inicio, largura), esperado) << inicio << ", " << largura;
      EXPECT_EQ(ValorDosAlgarismos(std::string_view(linha).substr(inicio, largura)), esperado)
          << campo;
    }
  }
  EXPECT_EQ(ValorDosAlgarismos(""), 0);
  EXPECT_EQ(ValorDosAlgarismos("999999999999999999"), 999999999999999999);
  // Places known when the program is built: each way of reading once.
  const auto numero = [&](std::size_t inicio, std::size_t largura) {
    return std::stoll(linha.substr(inicio, largura));
  };
  EXPECT_EQ((ValorNaPosicao<2, 3>(linha)), numero(2, 3));      // ends before the eighth byte
  EXPECT_EQ((ValorNaPosicao<9, 4>(linha)), numero(9, 4));      // the eight bytes that end it
  EXPECT_EQ((ValorNaPosicao<10, 12>(linha)), numero(10, 12));  // and the eight before
  EXPECT_EQ((ValorNaPosicao<3, 11>(linha)), numero(3, 11));    // too near the start for that
  EXPECT_EQ((ValorNaPosicao<20, 18>(linha)), numero(20, 18));  // wider than sixteen
}

TEST(LeituraDeLinhas, ArquivoQueNaoPodeSerLido) {
  teste::PastaTemporaria pasta;
  const auto falha = [](const std::filesystem::path& caminho) {
    try {
      LerArquivoEmPedacos(caminho, [](std::string_view) {});
    } catch (const ErroSintegra& erro) {
      return std::string(erro.what());
    }
    return std::string("sem erro");
  };
  const std::string inexistente = falha(pasta.Caminho() / "não há.txt");
  EXPECT_NE(inexistente.find("não há.txt"), std::string::npos) << inexistente;
  EXPECT_NE(inexistente.find("arquivo não encontrado"), std::string::npos) << inexistente;
  EXPECT_NE(falha(pasta.Caminho()).find("é uma pasta"), std::string::npos);

  // Pieces of a mebibyte, the lines crossing them.
  const std::string caminho = pasta.Arquivo("grande.txt");
  teste::GravarArquivo(caminho, std::string(3 << 20, 'x'));
  std::size_t lidos = 0;
  int pedacos = 0;
  LerArquivoEmPedacos(caminho, [&](std::string_view p) {
    lidos += p.size();
    ++pedacos;
  });
  EXPECT_EQ(lidos, 3u << 20);
  EXPECT_EQ(pedacos, 3);
}

}  // namespace
}  // namespace sintegra
