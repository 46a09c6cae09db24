// The connection through a Firebird server, as real installations use it: the server that
// ./test.sh starts on 127.0.0.1 with a password of its own, given in the environment
// (KORVAN_TESTE_FB_SERVIDOR host/port, KORVAN_TESTE_FB_SENHA, KORVAN_TESTE_FB_PASTA: a folder
// where the server may create databases).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/connection_settings.h"
#include "app/session.h"
#include "erp/generator.h"
#include "extraction/builders/builders.h"
#include "extraction/erp_database.h"
#include "extraction/firebird/script.h"
#include "extraction/statements.h"
#include "extraction/tests/test_database.h"

namespace app {
namespace {

namespace fb = sintegra::fb;
namespace erp = sintegra::erp;
namespace teste = sintegra::teste;
using sintegra::BancoDoErp;
using sintegra::ErroConexao;

// Fixture that gives each test its own database on the shared test server, filled with the ERP
// schema and loja.sql, and drops it afterwards.
class Servidor : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* servidor = std::getenv("KORVAN_TESTE_FB_SERVIDOR");
    const char* senha = std::getenv("KORVAN_TESTE_FB_SENHA");
    const char* pasta = std::getenv("KORVAN_TESTE_FB_PASTA");
    // Without all three variables, every test of this fixture is skipped. TearDown still runs, but
    // `database_` is empty, so it does nothing.
    if (servidor == nullptr || senha == nullptr || pasta == nullptr) {
      GTEST_SKIP() << "sem servidor Firebird de teste (rode ./test.sh)";
    }
    senha_ = senha;
    const std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    database_ = std::string(servidor) + ":" + pasta + "/" + nome + ".fdb";
    fb::ParametrosConexao p;
    p.banco = database_;
    p.usuario = "SYSDBA";
    p.senha = senha_;
    fb::Conexao conexao = fb::Conexao::Criar(p, "WIN1252", false);
    erp::CriarEsquema(conexao);
    // The fixture's statements run in one read-write transaction. Nothing is visible to the test
    // until Confirmar commits it.
    fb::Transacao t = conexao.IniciarTransacao(fb::ModoTransacao::LeituraEscrita);
    // SepararComandos splits the script into single statements, because Executar takes one at a
    // time.
    for (const std::string& comando : fb::SepararComandos(teste::Fixture("loja.sql"))) {
      t.Executar(comando);
    }
    t.Confirmar();
  }

  void TearDown() override {
    // `database_` is set before the database is created. If creation failed, Abrir throws here,
    // and the empty catch keeps the test's own failure as the one reported.
    if (!database_.empty()) {
      // The server owns the file; dropping it through the server removes it.
      try {
        fb::ParametrosConexao p;
        p.banco = database_;
        p.usuario = "SYSDBA";
        p.senha = senha_;
        fb::Conexao conexao = fb::Conexao::Abrir(p);
        conexao.Apagar();
      } catch (const std::exception&) {
      }
    }
  }

  // Writes the ini with CRLF line endings. The password is a parameter, so a test can write a
  // wrong one while the database name stays this test's.
  std::string Ini(const std::string& senha) {
    const std::string arquivo = pasta_.Arquivo("dbxconnections.ini");
    teste::GravarArquivo(arquivo, "[KORVANEMPRESARIAL]\r\nDatabase=" + database_ +
                                      "\r\nUser_Name=SYSDBA\r\nPassword=" + senha +
                                      "\r\nSQLDialect=3\r\n");
    return arquivo;
  }

  teste::PastaTemporaria pasta_;
  std::string database_;
  std::string senha_;
};

TEST_F(Servidor, LeAsConsultasPeloServidor) {
  const ConfiguracaoConexao configuracao(Ini(senha_));
  // BancoDoErp takes a callable that yields the connection parameters. Its constructor already
  // connects, since the wrong-password test expects it to throw there.
  BancoDoErp banco([&] { return configuracao.Parametros(); });
  const sintegra::Informante informante = sintegra::LerInformante(banco);
  EXPECT_EQ(informante.RazaoSocial, "Mercantil Ipê Amarelo Ltda");
  EXPECT_EQ(informante.Responsavel, "José da Conceição");
  const sintegra::Geracao fevereiro =
      teste::Periodo(teste::Dia(1, 2, 2024), teste::Dia(29, 2, 2024), teste::Dia(31, 1, 2024));
  sintegra::Leitura notas = banco.Ler(sintegra::consultas::NotasDoPeriodo());
  int linhas = 0;
  // Counts the rows the period query returns for February 2024.
  for (notas.Abrir(fevereiro); !notas.Eof(); notas.Proxima())
    ++linhas;
  EXPECT_EQ(linhas, 14);  // 1002, issued on 31/01, is January's
  sintegra::Leitura inventario = banco.Ler(sintegra::consultas::Inventario());
  inventario.Abrir(fevereiro);
  EXPECT_EQ(inventario.Decimal("QUANTIDADE").Texto(), "16");
}

TEST_F(Servidor, SenhaErradaMostraErrorMessageSemASenha) {
  const ConfiguracaoConexao configuracao(Ini("senha-errada-123"));
  std::string causa;
  try {
    BancoDoErp banco([&] { return configuracao.Parametros(); });
    FAIL();
  } catch (const ErroConexao& erro) {
    // what() carries only the generic text. The server's own message goes to Causa(), which must
    // mention the password problem but never the password that was written.
    EXPECT_STREQ(erro.what(), "Error Message");
    causa = erro.Causa();
  }
  EXPECT_NE(causa.find("password"), std::string::npos) << causa;
  EXPECT_EQ(causa.find("senha-errada-123"), std::string::npos) << causa;
  EXPECT_EQ(causa.find(senha_), std::string::npos);
}

// Elapsed seconds since `inicio` on the steady clock, which wall-clock changes do not affect.
double Desde(std::chrono::steady_clock::time_point inicio) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// A listener on 127.0.0.1 that accepts connections and never says a word, as a machine whose
// server hangs at start or a port taken by something else.
class ServidorMudo {
 public:
  // `endereco` is zero-initialised, so sin_port is 0 and the kernel picks a free port. getsockname
  // then reads the chosen port back into the same struct.
  ServidorMudo() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        ::listen(socket_, 8) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0) {
      throw std::runtime_error("sem porta livre");
    }
    porta_ = ntohs(endereco.sin_port);
    // Polls with a 100 ms timeout so `parar_` is seen soon after the destructor sets it. Accepted
    // sockets are kept open and never read or written, so a client sees a connected peer that
    // stays silent.
    thread_ = std::thread([this] {
      std::vector<int> aceitas;
      while (!parar_) {
        pollfd p{socket_, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) aceitas.push_back(::accept(socket_, nullptr, nullptr));
      }
      // accept may return -1; those entries are skipped here instead of being closed.
      for (int a : aceitas)
        if (a >= 0) ::close(a);
    });
  }
  // The listening socket is closed only after join, so the thread never polls a closed descriptor.
  ~ServidorMudo() {
    parar_ = true;
    thread_.join();
    ::close(socket_);
  }
  ServidorMudo(const ServidorMudo&) = delete;
  ServidorMudo& operator=(const ServidorMudo&) = delete;
  int Porta() const { return porta_; }

 private:
  int socket_;
  int porta_ = 0;
  // Atomic because the destructor writes it while the accepting thread reads it.
  std::atomic<bool> parar_{false};
  std::thread thread_;
};

TEST(ServidorQueNaoResponde, ConexaoTerminaNoLimiteDizendoQualServidor) {
  ServidorMudo mudo;
  teste::PastaTemporaria pasta;
  // Uses the host/port form, which the expected message must repeat word for word.
  const std::string servidor = "127.0.0.1/" + std::to_string(mudo.Porta());
  const std::string ini = pasta.Arquivo("dbxconnections.ini");
  // ConnectTimeout=1 is the limit the message must state. The 15-second bound below leaves a wide
  // margin above it.
  teste::GravarArquivo(ini, "[KORVANEMPRESARIAL]\nDatabase=" + servidor +
                                ":/dados/KORVAN.FDB\nUser_Name=SYSDBA\nPassword=segredo-mudo\n"
                                "ConnectTimeout=1\n");
  const auto inicio = std::chrono::steady_clock::now();
  // Sessao does not throw on a failed connection. It records the failure for FalhaDeConexao and
  // ErroDeConexao.
  Sessao sessao(ini);
  EXPECT_LT(Desde(inicio), 15.0);
  EXPECT_TRUE(sessao.FalhaDeConexao());
  EXPECT_NE(sessao.ErroDeConexao().find("O servidor " + servidor + " não respondeu em 1 segundo."),
            std::string::npos)
      << sessao.ErroDeConexao();
  EXPECT_EQ(sessao.ErroDeConexao().find("segredo-mudo"), std::string::npos);
}

// A Firebird server of this test alone, started and stopped with the script of the tests: it is
// frozen on purpose, and the server that ./test.sh shares between the tests must go on
// answering them.
class ServidorParticular {
 public:
  // Only the script's first output line is read, as whitespace-separated KEY=VALUE words, and
  // words without '=' are ignored. If popen fails or prints nothing, `servidor_` stays empty and
  // Iniciado() is false.
  ServidorParticular() {
    const std::string comando =
        "'" KORVAN_SCRIPTS "/firebird-test-server.sh' iniciar '" + pasta_.Caminho().string() + "'";
    FILE* saida = ::popen(comando.c_str(), "r");
    if (saida == nullptr) return;
    char linha[1024] = {};
    const bool leu = std::fgets(linha, sizeof linha, saida) != nullptr;
    ::pclose(saida);
    if (!leu) return;
    std::istringstream ambiente(linha);
    std::string palavra;
    while (ambiente >> palavra) {
      const auto igual = palavra.find('=');
      if (igual == std::string::npos) continue;
      const std::string chave = palavra.substr(0, igual);
      const std::string valor = palavra.substr(igual + 1);
      if (chave == "KORVAN_TESTE_FB_SERVIDOR") servidor_ = valor;
      if (chave == "KORVAN_TESTE_FB_SENHA") senha_ = valor;
      if (chave == "KORVAN_TESTE_FB_PASTA") dados_ = valor;
    }
    // The server's process id comes from the pid file the script leaves under the folder. If the
    // file is missing, `pid_` stays 0 and Iniciado() is false.
    std::ifstream pid(pasta_.Arquivo("trava/firebird.pid"));
    pid >> pid_;
  }
  ~ServidorParticular() {
    Continuar();  // a frozen server cannot be stopped
    // The stop script runs only when the start script reported a server.
    if (!servidor_.empty()) {
      const std::string comando =
          "'" KORVAN_SCRIPTS "/firebird-test-server.sh' parar '" + pasta_.Caminho().string() + "'";
      std::system(comando.c_str());
    }
  }
  ServidorParticular(const ServidorParticular&) = delete;
  ServidorParticular& operator=(const ServidorParticular&) = delete;

  bool Iniciado() const { return !servidor_.empty() && pid_ > 0; }
  // SIGSTOP suspends the process without closing its sockets. Connected clients then wait on
  // silence instead of getting an error.
  void Congelar() { ::kill(pid_, SIGSTOP); }
  void Continuar() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
  }
  const std::string& Servidor() const { return servidor_; }
  std::string Banco() const { return servidor_ + ":" + dados_ + "/LOJA.FDB"; }
  const std::string& Senha() const { return senha_; }

 private:
  teste::PastaTemporaria pasta_;
  std::string servidor_;
  std::string senha_;
  std::string dados_;
  pid_t pid_ = 0;
};

// The server stops answering in the middle of a run (frozen, as a machine that hangs or a
// network that drops the connection without a word): the run ends soon after the limit of the
// settings with a message naming the server, and the earlier file stays as it was.
TEST(ServidorQueNaoResponde, ServidorCongeladoNoMeioDaGeracaoTerminaNoLimite) {
  ServidorParticular servidor;
  if (!servidor.Iniciado()) GTEST_SKIP() << "sem servidor Firebird particular (precisa de root)";
  {
    fb::ParametrosConexao p;
    p.banco = servidor.Banco();
    p.usuario = "SYSDBA";
    p.senha = servidor.Senha();
    fb::Conexao conexao = fb::Conexao::Criar(p, "WIN1252", false);
    erp::CriarEsquema(conexao);
    fb::Transacao t = conexao.IniciarTransacao(fb::ModoTransacao::LeituraEscrita);
    for (const std::string& comando : fb::SepararComandos(teste::Fixture("loja.sql")))
      t.Executar(comando);
    t.Confirmar();
  }
  teste::PastaTemporaria pasta;
  const std::string ini = pasta.Arquivo("dbxconnections.ini");
  // ResponseTimeout=1 is the limit the failure message must name, in seconds.
  teste::GravarArquivo(ini, "[KORVANEMPRESARIAL]\nDatabase=" + servidor.Banco() +
                                "\nUser_Name=SYSDBA\nPassword=" + servidor.Senha() +
                                "\nServerCharSet=WIN1252\nResponseTimeout=1\n");
  const std::string arquivo = pasta.Arquivo("Sintegra_01022024_29022024.txt");
  const std::string anterior = "arquivo bom de uma geração anterior\r\n";
  // Pre-writes a file under this period's output name, so the test can check that a failed run
  // leaves it untouched.
  teste::GravarArquivo(arquivo, anterior);

  Sessao sessao(ini);
  ASSERT_TRUE(sessao.Conectado()) << sessao.ErroDeConexao();
  sintegra::Geracao p;
  p.DataInicial = teste::Dia(1, 2, 2024);
  p.DataFinal = teste::Dia(29, 2, 2024);
  p.Responsavel = "Maria";
  p.Pasta = pasta.Caminho();
  std::chrono::steady_clock::time_point congelado{};
  try {
    // The callback gets each stage's name. Freezing at "Registros 54" stops the server mid-run,
    // after earlier stages have already read from it.
    sessao.Gerar(p, [&](std::string_view etapa) {
      if (etapa == "Registros 54") {
        servidor.Congelar();
        congelado = std::chrono::steady_clock::now();
      }
    });
    FAIL() << "o servidor congelado não respondeu e a geração terminou assim mesmo";
  } catch (const sintegra::ErroSintegra& erro) {
    // If that stage never came, `congelado` stays at the clock's epoch. The elapsed time is then
    // measured from there instead of from the freeze.
    EXPECT_LT(Desde(congelado), 15.0);
    // rfind(..., 0) == 0 checks only that the message starts with this sentence; any later text is
    // allowed.
    EXPECT_EQ(
        std::string(erro.what())
            .rfind("O servidor " + servidor.Servidor() +
                       " não respondeu em 1 segundo (banco de dados " + servidor.Banco() + ").",
                   0),
        0u)
        << erro.what();
  }
  // Resumes the server before the file checks. The destructor resumes it again before stopping it.
  servidor.Continuar();
  EXPECT_EQ(teste::LerArquivo(arquivo), anterior);
  // A count of exactly two means the failed run left no partial or temporary file in the folder.
  EXPECT_EQ(pasta.Conteudo().size(), 2u);  // the ini and the earlier file
}

}  // namespace
}  // namespace app
