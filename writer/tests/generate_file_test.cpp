#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "temp_dir.h"
#include "writer/error.h"
#include "writer/output_file.h"
#include "writer/zurn_sintegra.h"

namespace sintegra {
namespace {

using teste::LerArquivo;
using teste::LinhasCrLf;
using teste::PastaTemporaria;

class GeraArquivo : public ::testing::Test {
 protected:
  GeraArquivo() {
    sintegra.Registro10.CNPJ = "12345678000190";
    sintegra.Registro10.Inscricao = "123456789012";
    sintegra.Registro10.RazaoSocial = "Indústria e Comércio Ação";
    sintegra.Registro10.Cidade = "São José";
    sintegra.Registro10.Estado = "SC";
    sintegra.Registro10.DataInicial = TDateTime::DeData(2024, 3, 1);
    sintegra.Registro10.DataFinal = TDateTime::DeData(2024, 3, 31);
    sintegra.Registro10.CodigoConvenio = "3";
    sintegra.Registro10.NaturezaInformacoes = "3";
    sintegra.Registro10.FinalidadeArquivo = "1";
    sintegra.Registro11.Responsavel = "João";
    sintegra.FileName = pasta.Arquivo("Sintegra_01032024_31032024.txt");
  }

  std::string Mensagem() {
    try {
      sintegra.GeraArquivo();
    } catch (const ErroSintegra& e) {
      return e.what();
    }
    return "";
  }

  PastaTemporaria pasta;
  TZurnSintegra sintegra;
};

TEST_F(GeraArquivo, ListasVaziasDaoTresLinhasEmWindows1252) {
  sintegra.GeraArquivo();
  const std::string conteudo = LerArquivo(sintegra.FileName);
  ASSERT_EQ(conteudo.size(), 3u * 128u);  // 126 bytes and CR LF per line, nothing more
  const auto linhas = LinhasCrLf(conteudo);
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(linhas[0].substr(0, 2), "10");
  EXPECT_EQ(linhas[1].substr(0, 2), "11");
  EXPECT_EQ(linhas[2].substr(0, 2), "90");
  EXPECT_EQ(linhas[2].substr(30, 10), "9900000003");
  EXPECT_EQ(linhas[2].back(), '1');
  // Accented letters are single Windows-1252 bytes: the line keeps 126 positions.
  EXPECT_EQ(linhas[0].size(), 126u);
  EXPECT_EQ(linhas[0].substr(30, 25), "Ind\xfastria e Com\xe9rcio A\xe7\xe3o");
  EXPECT_EQ(pasta.Conteudo().size(), 1u);  // no temporary file left
}

TEST_F(GeraArquivo, SegundaChamadaSemRegistrosNovosSubstituiOArquivo) {
  sintegra.Registros50.Add(std::make_unique<TRegistro50>());
  sintegra.GeraArquivo();
  EXPECT_EQ(sintegra.Registros50.Count(), 0);  // emptied after the file
  sintegra.GeraArquivo();
  EXPECT_EQ(LinhasCrLf(LerArquivo(sintegra.FileName)).size(), 3u);
  EXPECT_EQ(pasta.Conteudo().size(), 1u);
}

TEST_F(GeraArquivo, NomeEmBrancoNaoCriaNadaEMantemAsListas) {
  for (const char* nome : {"", "   "}) {
    sintegra.FileName = nome;
    sintegra.Registros50.Add(std::make_unique<TRegistro50>());
    EXPECT_EQ(Mensagem(), "Informe um nome de arquivo!");
  }
  EXPECT_EQ(sintegra.Registros50.Count(), 2);
  EXPECT_TRUE(pasta.Conteudo().empty());
}

TEST_F(GeraArquivo, ArquivoQueNaoPodeSerCriadoMantemAsListas) {
  teste::GravarArquivo(pasta.Arquivo("um-arquivo"), "x");
  const struct {
    std::string nome;
    std::string motivo;
  } casos[] = {
      {pasta.Arquivo("nao-existe/Sintegra.txt"), "a pasta não existe"},
      {pasta.Arquivo("um-arquivo/Sintegra.txt"), "a pasta não existe"},
      {pasta.Caminho().string(), "já existe uma pasta com esse nome"},
  };
  for (const auto& caso : casos) {
    sintegra.FileName = caso.nome;
    sintegra.Registros75.Add(std::make_unique<TRegistro75>());
    EXPECT_EQ(Mensagem(),
              "Não foi possível criar o arquivo \"" + caso.nome + "\": " + caso.motivo + ".");
    EXPECT_EQ(sintegra.Registros75.Count(), 1);
  }
  EXPECT_EQ(pasta.Conteudo().size(), 1u);
}

TEST_F(GeraArquivo, PastaSemPermissaoDeGravacao) {
#ifndef _WIN32
  if (geteuid() == 0) GTEST_SKIP() << "o administrador grava em qualquer pasta";
#endif
  std::filesystem::create_directory(pasta.Caminho() / "somente-leitura");
  std::filesystem::permissions(
      pasta.Caminho() / "somente-leitura",
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  sintegra.FileName = pasta.Arquivo("somente-leitura/Sintegra.txt");
  sintegra.Registros50.Add(std::make_unique<TRegistro50>());
  EXPECT_EQ(Mensagem(), "Não foi possível criar o arquivo \"" + sintegra.FileName +
                            "\": sem permissão de gravação na pasta.");
  EXPECT_EQ(sintegra.Registros50.Count(), 1);
}

TEST_F(GeraArquivo, LinhaInvalidaPreservaOArquivoAnterior) {
  const std::string anterior = "conteúdo de um arquivo bom da execução anterior\r\n";
  teste::GravarArquivo(sintegra.FileName, anterior);

  sintegra.Registro11.Telefone = "1234567890123";  // 13 digits: record 11 gets 127 positions
  sintegra.Registros50.Add(std::make_unique<TRegistro50>());
  const std::string mensagem = Mensagem();
  EXPECT_EQ(mensagem.rfind("Registro inválido!\rDeve conter 126 posições. \rRegistro: 11", 0), 0u)
      << mensagem;
  EXPECT_NE(mensagem.find("1234567890123\rpossui 127 posições."), std::string::npos) << mensagem;

  EXPECT_EQ(LerArquivo(sintegra.FileName), anterior);  // the earlier file is untouched
  EXPECT_EQ(pasta.Conteudo().size(), 1u);              // and no half-written file beside it
  EXPECT_EQ(sintegra.Registros50.Count(), 0);          // the lists were emptied all the same
}

TEST_F(GeraArquivo, CnpjLongoDemaisFalhaSemDeixarArquivo) {
  sintegra.Registro10.CNPJ = "123456789012345";
  EXPECT_NE(Mensagem().find("possui 127 posições."), std::string::npos);
  EXPECT_TRUE(pasta.Conteudo().empty());
}

TEST(VerificacaoDaLinha, MensagensExatas) {
  PastaTemporaria pasta;
  ArquivoSintegra arquivo(pasta.Arquivo("linhas.txt"));
  for (std::size_t tamanho : {125u, 127u}) {
    const std::string linha(tamanho, 'X');
    try {
      arquivo.ValidarLinha(linha);
      FAIL() << tamanho;
    } catch (const ErroSintegra& e) {
      EXPECT_EQ(std::string(e.what()),
                "Registro inválido!\rDeve conter 126 posições. \rRegistro: " + linha + "\rpossui " +
                    std::to_string(tamanho) + " posições.");
    }
  }
  // 126 characters, some of them accented, pass; the unchecked lines of the state schemes
  // go through at any length.
  arquivo.ValidarLinha("Conceição" + std::string(117, ' '));
  arquivo.ValidarLinha(std::string(79, 'S'), true);
  EXPECT_EQ(arquivo.LinhasGravadas(), 2);
  arquivo.Concluir();
  EXPECT_EQ(LerArquivo(pasta.Arquivo("linhas.txt")).size(), 128u + 81u);
}

}  // namespace
}  // namespace sintegra
