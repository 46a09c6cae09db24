// dbxconnections.ini and the start of the connection, on real embedded databases.
#include <gtest/gtest.h>
#include <ini.h>

#include <sstream>

#include "app/connection_settings.h"
#include "extraction/builders/builders.h"
#include "extraction/erp_database.h"
#include "extraction/tests/test_database.h"

namespace app {
namespace {

namespace fb = sintegra::fb;
namespace teste = sintegra::teste;
using sintegra::BancoDoErp;
using sintegra::ErroConexao;
using sintegra::ErroSintegra;

using teste::GravarArquivo;
using teste::PastaTemporaria;

// The file has another section before the wanted one, keys in mixed case, spaces around "=", CRLF
// line ends and a line without "=". The expectations show that only [KORVANEMPRESARIAL] is used
// and that the Windows path comes through with its backslashes and server prefix untouched.
TEST(ArquivoDeConexoes, SecaoSubstituiAListaEGuardaCaminhosDoWindows) {
  PastaTemporaria pasta;
  const std::string arquivo = pasta.Arquivo("dbxconnections.ini");
  GravarArquivo(arquivo,
                "\xEF\xBB\xBF[OUTRA]\r\nDatabase=C:\\Outro\\OUTRO.FDB\r\n"
                "[KORVANEMPRESARIAL]\r\n"
                "DriverName=Firebird\r\n"
                "database = servidor/3051:C:\\Korvan\\KorvanEmpresarial\\DB\\KORVAN.FDB\r\n"
                "USER_NAME=sysdba\r\n"
                "Password=senha com espaço\r\n"
                "linha sem sinal de igual\r\n"
                "VendorLib=fbclient.dll\r\n");
  // LerSecao returns the section's keys. ParametrosDaLista then turns them into the connection's
  // parameters and is also given the file's path.
  const ListaParametros lista = LerSecao(arquivo);
  EXPECT_EQ(lista.Valor("DriverName"), "Firebird");
  const fb::ParametrosConexao p = ParametrosDaLista(lista, arquivo);
  // The key was written "database" with a space after "=", yet it still fills banco, so the key is
  // matched without regard to case and the value's leading space is dropped.
  EXPECT_EQ(p.banco, "servidor/3051:C:\\Korvan\\KorvanEmpresarial\\DB\\KORVAN.FDB");
  EXPECT_TRUE(fb::UsaServidor(p.banco));
  EXPECT_EQ(p.usuario, "sysdba");
  // The spaces inside the password are kept.
  EXPECT_EQ(p.senha, "senha com espaço");
  // Keys the section does not carry take the layer's defaults.
  EXPECT_EQ(p.papel, "");
  EXPECT_EQ(p.dialeto, 3);
  EXPECT_EQ(p.charset, "UTF8");
}

TEST(ArquivoDeConexoes, CaminhoLocalAbreNoMotorEmbutido) {
  // A one-letter drive before the colon counts as a local path, not as a host named C.
  EXPECT_FALSE(fb::UsaServidor("/var/lib/korvan/KORVAN.FDB"));
  EXPECT_FALSE(fb::UsaServidor("C:\\Korvan\\KORVAN.FDB"));
  EXPECT_FALSE(fb::UsaServidor("dados/KORVAN.FDB"));
  EXPECT_TRUE(fb::UsaServidor("192.168.0.10:C:\\Korvan\\KORVAN.FDB"));
  EXPECT_TRUE(fb::UsaServidor("servidor/3051:/dados/KORVAN.FDB"));
  EXPECT_TRUE(fb::UsaServidor("inet://servidor:3051//dados/KORVAN.FDB"));
  // The server as the messages name it.
  EXPECT_EQ(fb::ServidorDoBanco("192.168.0.10:C:\\Korvan\\KORVAN.FDB"), "192.168.0.10");
  EXPECT_EQ(fb::ServidorDoBanco("servidor/3051:/dados/KORVAN.FDB"), "servidor/3051");
  EXPECT_EQ(fb::ServidorDoBanco("inet://servidor:3051//dados/KORVAN.FDB"), "servidor:3051");
  // A local path names no server, so the result is empty.
  EXPECT_EQ(fb::ServidorDoBanco("C:\\Korvan\\KORVAN.FDB"), "");
}

// The time limits, in seconds: 30 to connect and five minutes for each answer during a run
// unless the section says otherwise; 0 is no limit.
TEST(ArquivoDeConexoes, LimitesDeTempo) {
  PastaTemporaria pasta;
  const std::string arquivo = pasta.Arquivo("dbxconnections.ini");
  struct Caso {
    std::string chaves;
    int conexao;
    int resposta;
  };
  // Three cases. With no keys the defaults are 30 and 300. Explicit 5 and 0 are taken as given, 0
  // meaning no limit. A lowercase key with 86400 changes only the answer limit, so the connect
  // limit stays at 30.
  for (const Caso& caso : {Caso{"", 30, 300}, Caso{"ConnectTimeout=5\nResponseTimeout=0\n", 5, 0},
                           Caso{"responsetimeout=86400\n", 30, 86400}}) {
    // Each case rewrites the same file from scratch, so keys from the case before never linger.
    // The lines here end in a bare LF.
    GravarArquivo(arquivo, "[KORVANEMPRESARIAL]\nDatabase=x.fdb\n" + caso.chaves);
    const fb::ParametrosConexao p = ConfiguracaoConexao(arquivo).Parametros();
    // The case's keys are printed on failure to show which case broke.
    EXPECT_EQ(p.segundosConexao, caso.conexao) << caso.chaves;
    EXPECT_EQ(p.segundosSemResposta, caso.resposta) << caso.chaves;
  }
}

// Each problem of the settings file has its own message, which names the file and never
// shows the password.
TEST(ArquivoDeConexoes, ErrosClarosSemMostrarASenha) {
  PastaTemporaria pasta;
  const std::string arquivo = pasta.Arquivo("dbxconnections.ini");
  // The start shared by the messages about the file's content, with the full path in it.
  const std::string de = "O arquivo de configuração da conexão " + arquivo;
  struct Caso {
    std::optional<std::string> conteudo;  // none: no file
    std::string mensagem;
  };
  const std::string caminhoLongo = "C:\\" + std::string(240, 'a') + ".FDB";
  const std::string secao = "[KORVANEMPRESARIAL]\nPassword=segredo1\n";
  const Caso casos[] = {
      {std::nullopt, "Arquivo de configuração da conexão não encontrado: " + arquivo},
      // The reader's buffer holds the line, its end and a NUL.
      {secao + "Database=" + caminhoLongo + "\n",
       de + " tem mais de " + std::to_string(INI_MAX_LINE - 3) + " caracteres na linha 3."},
      {secao + "Database=x.fdb\n" + std::string("\0Role=R\n", 8),
       de + " tem um caractere nulo na linha 4: não é um arquivo de texto."},
      {secao + "Database=x\x1B.fdb\n",
       de + " não é um arquivo de texto: caractere de controle 0x1B na linha 3."},
      {std::string("\xFF\xFE[\0K\0", 6),
       de + " está gravado em UTF-16: grave-o como texto ANSI ou UTF-8."},
      {"[OUTRA]\nDatabase=x.fdb\nPassword=segredo1\n",
       "O arquivo " + arquivo +
           " não tem a seção [KORVANEMPRESARIAL] com a conexão do banco de dados."},
      // A section without keys is there, only empty.
      {"[OUTRA]\nPassword=segredo1\n [korvanempresarial] \n; comentário\n",
       "A seção [KORVANEMPRESARIAL] de " + arquivo +
           " está vazia: informe nela ao menos o banco de dados (Database)."},
      {"[KORVANEMPRESARIAL]\nUser_Name=sysdba\nPassword=segredo1\n",
       "A seção [KORVANEMPRESARIAL] de " + arquivo + " não informa o banco de dados (Database)."},
      {secao + "Database=x.fdb\nSQLDialect=1\n",
       "SQLDialect inválido em " + arquivo +
           ": \"1\". O banco do ERP usa o dialeto 3 do Firebird: informe SQLDialect=3 ou retire "
           "a linha."},
      {secao + "Database=x.fdb\nSQLDialect=três\n",
       "SQLDialect inválido em " + arquivo +
           ": \"três\". O banco do ERP usa o dialeto 3 do Firebird: informe SQLDialect=3 ou "
           "retire a linha."},
      {secao + "Database=x.fdb\nResponseTimeout=5 min\n",
       "ResponseTimeout inválido em " + arquivo +
           ": \"5 min\". Informe um número inteiro de segundos, de 0 (sem limite) a 86400."},
      {secao + "Database=x.fdb\nConnectTimeout=86401\n",
       "ConnectTimeout inválido em " + arquivo +
           ": \"86401\". Informe um número inteiro de segundos, de 0 (sem limite) a 86400."},
  };
  // Removing first gives the no-file case a clean start and lets every other case write a fresh
  // file.
  for (const Caso& caso : casos) {
    std::filesystem::remove(arquivo);
    // With no content nothing is written: this is the "not found" case.
    if (caso.conteudo) GravarArquivo(arquivo, *caso.conteudo);
    try {
      ConfiguracaoConexao(arquivo).Parametros();
      // Reached only when Parametros returns instead of throwing; the expected message then names
      // the case that passed.
      ADD_FAILURE() << caso.mensagem;
    } catch (const ErroSintegra& erro) {
      EXPECT_EQ(erro.what(), caso.mensagem);
      // Most cases put segredo1 in the file, and whatever the problem, the message must never echo
      // it.
      EXPECT_EQ(std::string(erro.what()).find("segredo1"), std::string::npos) << erro.what();
    }
  }

  // What is not a settings file at all: a folder, a device without end.
  std::filesystem::remove(arquivo);
  // A folder at the settings path must get its own message, distinct from a missing file.
  std::filesystem::create_directory(arquivo);
  struct Especial {
    std::string caminho;
    std::string mensagem;
  };
  // /dev/zero never ends, so reading must stop at a size limit; the message gives that limit as 1
  // MiB.
  for (const Especial& caso :
       {Especial{arquivo, de + " é uma pasta, não um arquivo."},
        Especial{"/dev/zero",
                 "O arquivo de configuração da conexão /dev/zero tem mais de 1 MiB: "
                 "não é um arquivo de configuração da conexão."}}) {
    try {
      ConfiguracaoConexao(caso.caminho).Parametros();
      ADD_FAILURE() << caso.mensagem;
    } catch (const ErroSintegra& erro) {
      EXPECT_EQ(erro.what(), caso.mensagem);
    }
  }
}

// What start-up sees: the ini beside the program and the ERP database opened with it.
class Inicio : public ::testing::Test {
 protected:
  // Each call writes a new numbered ini beside the test database, so several calls in one test
  // never overwrite each other. The password is a marker that Conectar checks never appears in a
  // cause.
  std::string Ini(const std::string& database, const std::string& extra = "") {
    const std::string arquivo =
        banco_.Pasta().Arquivo("dbxconnections" + std::to_string(++inis_) + ".ini");
    GravarArquivo(arquivo, "[KORVANEMPRESARIAL]\nDatabase=" + database +
                               "\nUser_Name=SYSDBA\nPassword=segredo-do-ini\n" + extra);
    return arquivo;
  }

  // Connects as start-up does; returns the cause of a failure, for standard error.
  std::string Conectar(const std::string& ini, bool deveFalhar) {
    const ConfiguracaoConexao configuracao(ini);
    std::string causa;
    try {
      // BancoDoErp is given a function that yields the parameters, so the ini is read inside its
      // constructor. Settings errors such as a missing file therefore come out as ErroConexao, as
      // the failure cases show.
      BancoDoErp banco([&] { return configuracao.Parametros(); });
      EXPECT_FALSE(deveFalhar);
      EXPECT_EQ(sintegra::LerInformante(banco).RazaoSocial, "Mercantil Ipê Amarelo Ltda");
    } catch (const ErroConexao& erro) {
      EXPECT_TRUE(deveFalhar) << erro.Causa();
      // Whatever failed, what() is the fixed text, and the detail lives only in Causa().
      EXPECT_STREQ(erro.what(), "Error Message");
      causa = erro.Causa();
    }
    // Checked on both paths; on success causa stays empty and passes trivially.
    EXPECT_EQ(causa.find("segredo-do-ini"), std::string::npos) << causa;
    return causa;
  }

  teste::BancoTeste banco_;
  // Counts the ini files written so far, giving each one its number.
  int inis_ = 0;
};

TEST_F(Inicio, ConectaComOArquivoDeConexoes) {
  banco_.Executar(teste::Fixture("loja.sql"));
  // The test's own connection is closed before start-up opens the same database file through the
  // ini.
  banco_.Desconectar();
  // The extra keys SQLDialect=3 and ServerCharSet are accepted, and an empty cause means the
  // connection opened and the company was read.
  EXPECT_EQ(Conectar(Ini(banco_.Caminho(), "SQLDialect=3\nServerCharSet=WIN1252\n"), false), "");
}

TEST_F(Inicio, FalhasMostramErrorMessageComACausa) {
  const std::string naoEhBanco = banco_.Pasta().Arquivo("texto.fdb");
  // A file with a database name but 10000 letters of text, which the engine cannot open as a
  // database.
  GravarArquivo(naoEhBanco, std::string(10000, 'x'));
  struct Caso {
    std::string ini;
    std::string causa;
  };
  const std::string semArquivo = banco_.Pasta().Arquivo("nao-existe.ini");
  // The cause must contain, in turn: the ini's missing-file text, the absent database's name, the
  // non-database file's name and the whole server address.
  for (const Caso& caso : {
           Caso{semArquivo, "não encontrado"},
           Caso{Ini(banco_.Pasta().Arquivo("NAO_EXISTE.FDB")), "NAO_EXISTE.FDB"},
           Caso{Ini(naoEhBanco), "texto.fdb"},
           // Nothing listens on port 1 of this machine: refused at once.
           Caso{Ini("127.0.0.1/1:/dados/KORVAN.FDB"), "127.0.0.1/1:/dados/KORVAN.FDB"},
       }) {
    const std::string log = Conectar(caso.ini, true);
    EXPECT_NE(log.find(caso.causa), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace app
