#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "common/error.h"
#include "line_helpers.h"
#include "temp_dir.h"
#include "writer/output_file.h"
#include "writer/sintegra_file.h"

namespace sintegra {
namespace {

using teste::LerArquivo;
using teste::LinhasCrLf;
using teste::PastaTemporaria;

class Gravacao : public ::testing::Test {
 protected:
  Gravacao() {
    sintegra.Registro10.CNPJ = "12345678000190";
    sintegra.Registro10.Inscricao = "123456789012";
    sintegra.Registro10.RazaoSocial = "Indústria e Comércio Ação";
    sintegra.Registro10.Cidade = "São José";
    sintegra.Registro10.Estado = "SC";
    sintegra.Registro10.DataInicial = DataHora::DeData(2024, 3, 1);
    sintegra.Registro10.DataFinal = DataHora::DeData(2024, 3, 31);
    sintegra.Registro10.CodigoConvenio = "3";
    sintegra.Registro10.NaturezaInformacoes = "3";
    sintegra.Registro10.FinalidadeArquivo = "1";
    sintegra.Registro11.Responsavel = "João";
  }

  void Gerar() { teste::Gravar(sintegra, arquivo, VersaoValidador::Versao524, parada); }

  std::string Mensagem() {
    try {
      Gerar();
    } catch (const ErroSintegra& e) {
      return e.what();
    }
    return "";
  }

  PastaTemporaria pasta;
  std::string arquivo = pasta.Arquivo("Sintegra_01032024_31032024.txt");
  VerificacaoDeParada parada;
  ArquivoSintegra sintegra;
};

TEST_F(Gravacao, ListasVaziasDaoTresLinhasEmWindows1252) {
  Gerar();
  const std::string conteudo = LerArquivo(arquivo);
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

TEST_F(Gravacao, SegundaGravacaoSubstituiOArquivo) {
  sintegra.Registros50.Adicionar(std::make_unique<Registro50>());
  Gerar();
  EXPECT_EQ(LinhasCrLf(LerArquivo(arquivo)).size(), 5u);
  Gerar();
  EXPECT_EQ(LinhasCrLf(LerArquivo(arquivo)).size(), 3u);
  EXPECT_EQ(pasta.Conteudo().size(), 1u);
}

TEST_F(Gravacao, NomeEmBrancoNaoCriaNada) {
  for (const char* nome : {"", "   "}) {
    arquivo = nome;
    sintegra.Registros50.Adicionar(std::make_unique<Registro50>());
    EXPECT_EQ(Mensagem(), "Informe um nome de arquivo!");
  }
  EXPECT_TRUE(pasta.Conteudo().empty());
}

TEST_F(Gravacao, ArquivoQueNaoPodeSerCriadoDizPorQue) {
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
    arquivo = caso.nome;
    sintegra.Registros75.Adicionar(std::make_unique<Registro75>());
    EXPECT_EQ(Mensagem(),
              "Não foi possível criar o arquivo \"" + caso.nome + "\": " + caso.motivo + ".");
  }
  EXPECT_EQ(pasta.Conteudo().size(), 1u);
}

TEST_F(Gravacao, PastaSemPermissaoDeGravacao) {
#ifndef _WIN32
  if (geteuid() == 0) GTEST_SKIP() << "o administrador grava em qualquer pasta";
#endif
  std::filesystem::create_directory(pasta.Caminho() / "somente-leitura");
  std::filesystem::permissions(
      pasta.Caminho() / "somente-leitura",
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  arquivo = pasta.Arquivo("somente-leitura/Sintegra.txt");
  sintegra.Registros50.Adicionar(std::make_unique<Registro50>());
  EXPECT_EQ(Mensagem(), "Não foi possível criar o arquivo \"" + arquivo +
                            "\": sem permissão de gravação na pasta.");
}

TEST_F(Gravacao, LinhaInvalidaPreservaOArquivoAnterior) {
  const std::string anterior = "conteúdo de um arquivo bom da execução anterior\r\n";
  teste::GravarArquivo(arquivo, anterior);

  sintegra.Registro11.Telefone = "1234567890123";  // 13 digits: record 11 gets 127 positions
  sintegra.Registros50.Adicionar(std::make_unique<Registro50>());
  const std::string mensagem = Mensagem();
  EXPECT_EQ(mensagem.rfind("Registro inválido!\nDeve conter 126 posições. \nRegistro: 11", 0), 0u)
      << mensagem;
  EXPECT_NE(mensagem.find("1234567890123\npossui 127 posições."), std::string::npos) << mensagem;

  EXPECT_EQ(LerArquivo(arquivo), anterior);  // the earlier file is untouched
  EXPECT_EQ(pasta.Conteudo().size(), 1u);    // and no half-written file beside it
}

TEST_F(Gravacao, CnpjLongoDemaisFalhaSemDeixarArquivo) {
  sintegra.Registro10.CNPJ = "123456789012345";
  EXPECT_NE(Mensagem().find("possui 127 posições."), std::string::npos);
  EXPECT_TRUE(pasta.Conteudo().empty());
}

// The user asked the program to end while the file was being written: before a line, or when
// the file was complete but had not yet taken its name.
TEST_F(Gravacao, ParadaDuranteAGravacaoPreservaOArquivoAnterior) {
  struct Parada : std::runtime_error {
    Parada() : std::runtime_error("parada") {}
  };
  const std::string anterior = "arquivo bom de uma geração anterior\r\n";
  teste::GravarArquivo(arquivo, anterior);
  for (int chamada : {1, 3, 4}) {  // 10, 90, the name change
    SCOPED_TRACE(chamada);
    int chamadas = 0;
    parada = [&] {
      if (++chamadas == chamada) throw Parada();
    };
    EXPECT_THROW(Gerar(), Parada);
    EXPECT_EQ(LerArquivo(arquivo), anterior);
    EXPECT_EQ(pasta.Conteudo().size(), 1u);
  }
  parada = [] {};
  Gerar();
  EXPECT_EQ(LinhasCrLf(LerArquivo(arquivo)).size(), 3u);
}

#ifndef _WIN32
TEST_F(Gravacao, ArquivoSubstituidoMantemAsPermissoes) {
  for (mode_t modo : {0600, 0640, 0664}) {
    teste::GravarArquivo(arquivo, "anterior\r\n");
    ASSERT_EQ(chmod(arquivo.c_str(), modo), 0);
    Gerar();
    struct stat info {};
    ASSERT_EQ(stat(arquivo.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, modo);
    EXPECT_EQ(LinhasCrLf(LerArquivo(arquivo)).size(), 3u);
  }
}

// A run writing the file in another process, stopped where it is until told, with the lines it
// has written (more than the buffer, so that they are on disk).
class ExecucaoEmOutroProcesso {
 public:
  explicit ExecucaoEmOutroProcesso(const std::string& destino) {
    int canal[2];
    if (pipe(canal) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(canal[0]);
      ArquivoDeSaida arquivo(destino);
      for (int i = 0; i < 10000; ++i)
        arquivo.GravarLinha(std::string(126, 'X'));
      const char pronto = 1;
      (void)!write(canal[1], &pronto, 1);
      for (;;)
        pause();
    }
    close(canal[1]);
    char pronto = 0;
    (void)!read(canal[0], &pronto, 1);
    close(canal[0]);
  }
  ~ExecucaoEmOutroProcesso() { Matar(); }
  ExecucaoEmOutroProcesso(const ExecucaoEmOutroProcesso&) = delete;
  ExecucaoEmOutroProcesso& operator=(const ExecucaoEmOutroProcesso&) = delete;

  // As the system ends a process that is killed: no destructor, no clean-up of its own.
  void Matar() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// A killed run leaves its temporary file; the next run of the same file removes it, and never
// the temporary file of a run still alive, nor those of other files.
TEST_F(Gravacao, TemporarioDeExecucaoMortaRemovidoPelaSeguinte) {
  const std::string outro = pasta.Arquivo("Sintegra_01022024_29022024.txt");
  ExecucaoEmOutroProcesso morta(arquivo);
  ExecucaoEmOutroProcesso viva(arquivo);
  ExecucaoEmOutroProcesso deOutroArquivo(outro);
  morta.Matar();
  deOutroArquivo.Matar();
  std::map<std::string, std::string> antes;  // the three temporary files
  for (const std::string& nome : pasta.Conteudo())
    antes[nome] = LerArquivo(pasta.Arquivo(nome));
  ASSERT_EQ(antes.size(), 3u);

  Gerar();
  std::vector<std::string> restantes = pasta.Conteudo();
  std::sort(restantes.begin(), restantes.end());
  ASSERT_EQ(restantes.size(), 3u) << ::testing::PrintToString(restantes);
  EXPECT_EQ(restantes[0], "Sintegra_01022024_29022024.txt." + restantes[0].substr(31, 8) + ".tmp");
  EXPECT_EQ(restantes[1], "Sintegra_01032024_31032024.txt");
  EXPECT_EQ(restantes[2], "Sintegra_01032024_31032024.txt." + restantes[2].substr(31, 8) + ".tmp");
  const std::string doVivo = pasta.Arquivo(restantes[2]);
  EXPECT_EQ(LerArquivo(doVivo), antes[restantes[2]]);  // untouched

  viva.Matar();
  Gerar();  // now it belongs to no one
  EXPECT_FALSE(std::filesystem::exists(doVivo));
}
#endif

TEST(VerificacaoDaLinha, MensagensExatas) {
  PastaTemporaria pasta;
  ArquivoDeSaida arquivo(pasta.Arquivo("linhas.txt"));
  for (std::size_t tamanho : {125u, 127u}) {
    const std::string linha(tamanho, 'X');
    try {
      arquivo.GravarLinha(linha);
      FAIL() << tamanho;
    } catch (const ErroSintegra& e) {
      EXPECT_EQ(std::string(e.what()),
                "Registro inválido!\nDeve conter 126 posições. \nRegistro: " + linha + "\npossui " +
                    std::to_string(tamanho) + " posições.");
    }
  }
  // 126 characters, some of them accented, pass; the unchecked lines of the state schemes
  // go through at any length.
  arquivo.GravarLinha("Conceição" + std::string(117, ' '));
  arquivo.GravarLinha(std::string(79, 'S'), true);
  EXPECT_EQ(arquivo.LinhasGravadas(), 2);
  arquivo.Concluir();
  EXPECT_EQ(LerArquivo(pasta.Arquivo("linhas.txt")).size(), 128u + 81u);
}

}  // namespace
}  // namespace sintegra
