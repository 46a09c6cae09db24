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

#include "temp_dir.h"
#include "common/error.h"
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
    sintegra.Registro10.DataInicial = DataHora::DeData(2024, 3, 1);
    sintegra.Registro10.DataFinal = DataHora::DeData(2024, 3, 31);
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

// The user asked the program to end while the file was being written: before a line, or when
// the file was complete but had not yet taken its name.
TEST_F(GeraArquivo, ParadaDuranteAGravacaoPreservaOArquivoAnterior) {
  struct Parada : std::runtime_error {
    Parada() : std::runtime_error("parada") {}
  };
  const std::string anterior = "arquivo bom de uma geração anterior\r\n";
  teste::GravarArquivo(sintegra.FileName, anterior);
  for (int chamada : {1, 3, 4}) {  // 10, 90, the name change
    SCOPED_TRACE(chamada);
    int chamadas = 0;
    sintegra.VerificarParada = [&] {
      if (++chamadas == chamada) throw Parada();
    };
    EXPECT_THROW(sintegra.GeraArquivo(), Parada);
    EXPECT_EQ(LerArquivo(sintegra.FileName), anterior);
    EXPECT_EQ(pasta.Conteudo().size(), 1u);
  }
  sintegra.VerificarParada = [] {};
  sintegra.GeraArquivo();
  EXPECT_EQ(LinhasCrLf(LerArquivo(sintegra.FileName)).size(), 3u);
}

#ifndef _WIN32
TEST_F(GeraArquivo, ArquivoSubstituidoMantemAsPermissoes) {
  for (mode_t modo : {0600, 0640, 0664}) {
    teste::GravarArquivo(sintegra.FileName, "anterior\r\n");
    ASSERT_EQ(chmod(sintegra.FileName.c_str(), modo), 0);
    sintegra.GeraArquivo();
    struct stat info {};
    ASSERT_EQ(stat(sintegra.FileName.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, modo);
    EXPECT_EQ(LinhasCrLf(LerArquivo(sintegra.FileName)).size(), 3u);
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
      ArquivoSintegra arquivo(destino);
      for (int i = 0; i < 10000; ++i)
        arquivo.ValidarLinha(std::string(126, 'X'));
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
TEST_F(GeraArquivo, TemporarioDeExecucaoMortaRemovidoPelaSeguinte) {
  const std::string outro = pasta.Arquivo("Sintegra_01022024_29022024.txt");
  ExecucaoEmOutroProcesso morta(sintegra.FileName);
  ExecucaoEmOutroProcesso viva(sintegra.FileName);
  ExecucaoEmOutroProcesso deOutroArquivo(outro);
  morta.Matar();
  deOutroArquivo.Matar();
  std::map<std::string, std::string> antes;  // the three temporary files
  for (const std::string& nome : pasta.Conteudo())
    antes[nome] = LerArquivo(pasta.Arquivo(nome));
  ASSERT_EQ(antes.size(), 3u);

  sintegra.GeraArquivo();
  std::vector<std::string> restantes = pasta.Conteudo();
  std::sort(restantes.begin(), restantes.end());
  ASSERT_EQ(restantes.size(), 3u) << ::testing::PrintToString(restantes);
  EXPECT_EQ(restantes[0], "Sintegra_01022024_29022024.txt." + restantes[0].substr(31, 8) + ".tmp");
  EXPECT_EQ(restantes[1], "Sintegra_01032024_31032024.txt");
  EXPECT_EQ(restantes[2], "Sintegra_01032024_31032024.txt." + restantes[2].substr(31, 8) + ".tmp");
  const std::string doVivo = pasta.Arquivo(restantes[2]);
  EXPECT_EQ(LerArquivo(doVivo), antes[restantes[2]]);  // untouched

  viva.Matar();
  sintegra.GeraArquivo();  // now it belongs to no one
  EXPECT_FALSE(std::filesystem::exists(doVivo));
}
#endif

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
