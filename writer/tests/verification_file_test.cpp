// The check of whole files: the line ends and bytes a file may come with, a file cut short,
// a file given in pieces, and what the check keeps of a file broken everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/error.h"
#include "temp_dir.h"
#include "verification_fixtures.h"
#include "writer/verification/checker.h"
#include "writer/verification/report.h"

namespace sintegra {
namespace {

using namespace teste;

std::vector<std::pair<std::string, std::int64_t>> CodigosELinhas(const Verificacao& v) {
  std::vector<std::pair<std::string, std::int64_t>> lista;
  for (const Achado& a : v.achados)
    lista.emplace_back(std::string(a.codigo), a.linha);
  return lista;
}

using Lista = std::vector<std::pair<std::string, std::int64_t>>;

TEST(VerificacaoDoArquivo, LfECrLfDaoOsMesmosAchadosAlemDoFimDeLinha) {
  auto corpo = Venda();
  corpo.push_back(LinhaRegistro75(Produto("19")));  // a product nothing uses
  const Verificacao crlf = VerificarBytes(Arquivo(corpo));
  const Verificacao lf = VerificarBytes(Bytes(Linhas(corpo), "\n"));
  EXPECT_EQ(CodigosELinhas(crlf), (Lista{{"REL-75-SEM-USO", 6}}));
  EXPECT_EQ(CodigosELinhas(lf), (Lista{{"ESTR-FIM-LF", 0}, {"REL-75-SEM-USO", 6}}));
  // One warning gives the singular "aviso"; the LF file's two warnings give the plural, and
  // neither line ending counts as an error.
  EXPECT_EQ(ResumoDaVerificacao(crlf), "8 linhas, 0 erros, 1 aviso");
  EXPECT_EQ(ResumoDaVerificacao(lf), "8 linhas, 0 erros, 2 avisos");
}

TEST(VerificacaoDoArquivo, ByteRuimNaoImpedeAsOutrasLinhas) {
  std::string arquivo = Arquivo({LinhaRegistro50(Nota([](auto& r) { r.UF = "XX"; })),
                                 LinhaRegistro54(Item()), LinhaRegistro75(Produto())});
  // A NUL in the middle of the product line.
  const std::size_t linha75 = arquivo.find("\r\n75") + 2;
  arquivo[linha75 + 50] = '\0';
  const Verificacao v = VerificarBytes(arquivo);
  // The broken byte is reported on its own line while the UF error two lines earlier is still
  // found, so one bad line does not stop the check of the rest; both count as errors.
  EXPECT_EQ(CodigosELinhas(v), (Lista{{"CAMPO-UF", 3}, {"ESTR-CONTROLE", 5}}));
  EXPECT_EQ(v.erros, 2);
}

TEST(VerificacaoDoArquivo, UltimaLinhaCortada) {
  std::string arquivo = Certo();
  arquivo.resize(arquivo.size() - 60);  // the grand-total line loses its end
  const Verificacao v = VerificarBytes(arquivo);
  EXPECT_EQ(v.linhas, 7);
  // The cut line is not read as a record 90: the grand total is missing from the one left.
  EXPECT_EQ(CodigosELinhas(v),
            (Lista{{"ESTR-90-TOTAL-GERAL", 6}, {"ESTR-TAMANHO", 7}, {"ESTR-FIM-AUSENTE", 7}}));
}

// A 54 whose CFOP differs from its 50's gives at least one finding, so the pieced runs below have
// something to match.
TEST(VerificacaoDoArquivo, EmPedacosComoDeUmaVez) {
  std::string arquivo =
      Arquivo({LinhaRegistro50(Nota()), LinhaRegistro54(Item([](auto& r) { r.CFOP = "5405"; })),
               LinhaRegistro75(Produto())});
  const Verificacao inteiro = VerificarBytes(arquivo);
  // Without this, two empty lists would compare equal and the test would pass whatever the pieces
  // did.
  ASSERT_FALSE(inteiro.achados.empty());
  // Pieces of 1 byte split every CR from its LF; the larger sizes cut lines at other points, and
  // the last piece may be shorter since substr stops at the end.
  for (std::size_t pedaco : {1u, 5u, 127u, 128u}) {
    // A fresh checker per size: pieces are fed in order through Acrescentar and the result comes
    // only from Concluir, which must equal a check of the whole buffer.
    VerificadorSintegra verificador;
    for (std::size_t i = 0; i < arquivo.size(); i += pedaco)
      verificador.Acrescentar(std::string_view(arquivo).substr(i, pedaco));
    const Verificacao v = verificador.Concluir();
    EXPECT_EQ(CodigosELinhas(v), CodigosELinhas(inteiro)) << pedaco;
  }
}

TEST(VerificacaoDoArquivo, FimDeArquivoDoDosEArquivoVazio) {
  // A correct file followed by the single byte 0x1A has no finding at all.
  EXPECT_TRUE(VerificarBytes(Certo() + "\x1A").achados.empty());
  const Verificacao vazio = VerificarBytes("");
  // Empty input has no lines and one error, the missing record 10, reported for the file as a
  // whole.
  EXPECT_EQ(CodigosELinhas(vazio), (Lista{{"ESTR-10", 0}}));
  EXPECT_EQ(ResumoDaVerificacao(vazio), "0 linhas, 1 erro, 0 avisos");
  // Bytes that are no SINTEGRA file at all: findings, and a line that says so.
  const Verificacao lixo = VerificarBytes(std::string("\x89PNG\r\n\x1a\n\0\0", 10));
  EXPECT_GT(lixo.erros, 0);
  EXPECT_EQ(lixo.achados.front().codigo, "ESTR-10");
}

TEST(VerificacaoDoArquivo, RegraComMuitosAchadosGuardaOsPrimeiros) {
  std::vector<std::string> corpo;
  for (int i = 0; i < 5; ++i)
    corpo.push_back(LinhaRegistro50(Nota([&](auto& r) {
      r.UF = "XX";
      r.Numero = std::to_string(100 + i);
    })));
  const Verificacao v = VerificarBytes(Arquivo(corpo), {.achados_por_regra = 2});
  EXPECT_EQ(CodigosELinhas(v), (Lista{{"CAMPO-UF", 3}, {"CAMPO-UF", 4}}));
  EXPECT_EQ(v.erros, 5);
  ASSERT_EQ(v.por_regra.size(), 1u);
  EXPECT_EQ(v.por_regra[0].ocorrencias, 5);
}

TEST(VerificacaoDoArquivo, MensagemNomeiaLinhaRegistroCampoValorEOrigem) {
  const Verificacao v = VerificarBytes(
      Arquivo({LinhaRegistro50(Nota()), LinhaRegistro54(Item([](auto& r) { r.CFOP = "5405"; })),
               LinhaRegistro54(Item([](auto& r) {
                 r.CFOP = "5405";
                 r.NumeroItem = 2;
                 // Zeroing the second item keeps the items' amounts at the note's 100, so the
                 // relation of the 54 to the 50 is the single fault left.
                 r.Valor = r.BasedeCalculo = 0;
               })),
               LinhaRegistro75(Produto())}));
  // On failure the grouped report is printed to show what else was found.
  ASSERT_EQ(v.achados.size(), 1u) << RelatorioAgrupado(v);
  const Achado& a = v.achados[0];
  EXPECT_EQ(a.codigo, "REL-54-SEM-50");
  EXPECT_EQ(a.gravidade, Gravidade::erro);
  EXPECT_EQ(a.linha, 4);
  EXPECT_EQ(a.registro, "54");
  EXPECT_EQ(a.campo, "Número");
  // The 1-based positions of the Número field in record 54; the value comes out zero-padded to six
  // digits.
  EXPECT_EQ(a.inicio, 22u);
  EXPECT_EQ(a.fim, 27u);
  EXPECT_EQ(a.valor, "010240");
  EXPECT_EQ(a.origem, "NF 10240 de 11.444.777/0001-61, item 1, produto 18");
  EXPECT_EQ(a.mensagem,
            "Linha 4, registro 54, Número (posições 22 a 27): \"010240\" — a nota está no "
            "registro 50 com o CFOP 5102, não com o 5405; o mesmo em mais 1 linha da nota (NF "
            "10240 de 11.444.777/0001-61, item 1, produto 18).");
}

TEST(VerificacaoDoArquivo, UmAchadoPorProdutoSem75ComAsLinhasQueOUsam) {
  std::vector<std::string> corpo = {LinhaRegistro50(Nota([](auto& r) {
    // Totals of 300 with ICMS 54 match three items of 100 at 18%, so only the product relations
    // fail.
    r.ValorContabil = r.BasedeCalculo = 300;
    r.Icms = 54;
  }))};
  for (int item = 1; item <= 3; ++item) {
    corpo.push_back(LinhaRegistro54(Item([&](auto& r) {
      r.NumeroItem = item;
      r.Codigo = "19";
    })));
  }
  corpo.push_back(LinhaRegistro75(Produto("18")));
  const Verificacao v = VerificarBytes(Arquivo(corpo));
  ASSERT_EQ(CodigosELinhas(v), (Lista{{"REL-PRODUTO-SEM-75", 4}, {"REL-75-SEM-USO", 7}}));
  EXPECT_EQ(v.achados[0].mensagem,
            "Linha 4, registro 54, Código do produto ou serviço (posições 38 a 51): \"19\" — não "
            "há registro 75 deste produto; o mesmo em mais 2 linhas que o usam (produto 19).");
}

// Every position of every line is looked at: a control character anywhere is found, and so is
// a letter in any position of a numeric field, the last positions of a line included.
TEST(VerificacaoDoArquivo, CadaPosicaoDaLinhaExaminada) {
  const std::string certo = Certo();
  std::size_t inicio = 0;
  // Walks the correct file line by line through its CR LF ends; it ends when inicio passes the
  // last CR LF.
  for (std::int64_t numero = 1; inicio < certo.size(); ++numero) {
    const std::size_t fim = certo.find("\r\n", inicio);
    const std::string linha = certo.substr(inicio, fim - inicio);
    const LeiauteRegistro* leiaute = LeiauteDoTipo(TipoDaLinha(linha));
    ASSERT_NE(leiaute, nullptr) << linha;
    // Each probe copies the whole file, changes one byte and checks it again, so every position is
    // tested on its own.
    const auto achou = [&](std::size_t posicao, char byte, std::string_view codigo) {
      std::string arquivo = certo;
      arquivo[inicio + posicao] = byte;
      const Verificacao v = VerificarBytes(arquivo);
      return std::any_of(v.achados.begin(), v.achados.end(),
                         [&](const Achado& a) { return a.codigo == codigo && a.linha == numero; });
    };
    std::size_t posicao = 0;
    for (const CampoLeiaute& campo : leiaute->campos) {
      // A letter in the type makes a line of another type, not a bad number.
      const bool numerico = campo.formato == Formato::N && posicao != 0;
      for (std::size_t p = posicao; p < posicao + campo.largura; ++p) {
        // The position is printed 1-based, as the layouts count it.
        EXPECT_TRUE(achou(p, '\x01', "ESTR-CONTROLE")) << "linha " << numero << ", " << p + 1;
        if (numerico) {
          EXPECT_TRUE(achou(p, 'A', "CAMPO-NUMERICO")) << "linha " << numero << ", " << p + 1;
        }
      }
      posicao += campo.largura;
    }
    // Skips the CR LF to the next line's first byte.
    inicio = fim + 2;
  }
}

TEST(VerificacaoDoArquivo, LidoDoDisco) {
  PastaTemporaria pasta;
  const std::string caminho = pasta.Arquivo("Sintegra_01032024_31032024.txt");
  // The file is written to disk and read back through the path-based entry point.
  GravarArquivo(caminho, Certo());
  const Verificacao v = VerificarArquivo(caminho);
  EXPECT_EQ(ResumoDaVerificacao(v), "7 linhas, 0 erros, 0 avisos");
  // Checking a path that was never written is expected to throw ErroSintegra rather than return a
  // result.
  EXPECT_THROW(VerificarArquivo(pasta.Arquivo("outro.txt")), ErroSintegra);
}

}  // namespace
}  // namespace sintegra
