// An attachment to a Firebird database and the transactions on it.
//
// A `Database` that is a plain file path is opened by the embedded engine, inside this
// process; "host:path", "host/port:path" and the URL forms go through a Firebird server.
// Text travels in the attachment's character set (UTF8 unless the settings say otherwise) and
// the layer hands every text to the program as UTF-8.
#ifndef KORVAN_EXTRACTION_FIREBIRD_CONNECTION_H_
#define KORVAN_EXTRACTION_FIREBIRD_CONNECTION_H_

#include <memory>
#include <string>
#include <string_view>

namespace Firebird {
class IAttachment;
class ITransaction;
}  // namespace Firebird

namespace sintegra::fb {

struct ParametrosConexao {
  std::string banco;             // file path, or host[/port]:path of a server
  std::string usuario;           // empty: the engine's default (the process owner, embedded)
  std::string senha;             // never logged, printed or shown
  std::string papel;             // SQL role, empty for none
  int dialeto = 3;               // SQL dialect of the statements
  std::string charset = "UTF8";  // attachment character set
  // How long a server may take to accept the connection, in seconds (0: the client's own
  // limit, three minutes).
  int segundosConexao = 30;
  // How long one call may wait for the database's answer once connected, in seconds, when the
  // connection is watched (see Vigia); 0: no limit.
  int segundosSemResposta = 300;
};

// True when `banco` names a database behind a server rather than a local file.
bool UsaServidor(std::string_view banco);
// The server part of `banco` ("host" or "host/port"), for messages; empty for a local file.
std::string ServidorDoBanco(std::string_view banco);

class Vigia;

enum class ModoTransacao {
  SomenteLeitura,  // read committed, read only: what the program uses on the ERP database
  LeituraEscrita,  // for the generator of databases and the test fixtures
};

class Transacao;

class Conexao {
 public:
  struct Estado;

  // Errors (ErroBanco) say which database could not be opened and why, never the password.
  // With `vigia`, the connection is watched by it (stop requests, the limit without an answer)
  // until it closes; the Vigia must outlive it.
  static Conexao Abrir(const ParametrosConexao& parametros, Vigia* vigia = nullptr);
  // Creates a new, empty database whose text columns default to `charsetPadrao`. Without
  // `gravacaoSincrona` the server does not wait for the disk at each commit: for throw-away
  // databases of the tests, never for a real one.
  static Conexao Criar(const ParametrosConexao& parametros, std::string_view charsetPadrao,
                       bool gravacaoSincrona = true);

  Conexao(Conexao&&) noexcept;
  Conexao& operator=(Conexao&&) noexcept;
  ~Conexao();

  Transacao IniciarTransacao(ModoTransacao modo);
  // Removes the database (test databases behind a server, whose files the server owns).
  void Apagar();
  int Dialeto() const;
  // Where the database is, as given in the settings (for messages).
  const std::string& Banco() const;

  Estado& estado() { return *estado_; }

 private:
  explicit Conexao(std::unique_ptr<Estado> estado);
  std::unique_ptr<Estado> estado_;
};

class Transacao {
 public:
  Transacao(Transacao&&) noexcept;
  Transacao& operator=(Transacao&&) noexcept;
  // A transaction still open at the end is rolled back.
  ~Transacao();

  void Confirmar();
  void Desfazer();
  bool Ativa() const { return transacao_ != nullptr; }
  // Runs one statement without parameters or result (DDL, DELETE ...).
  void Executar(std::string_view sql);

  Conexao::Estado& conexao() const { return *conexao_; }
  Firebird::ITransaction* handle() const;

 private:
  friend class Conexao;
  Transacao(Conexao::Estado* conexao, Firebird::ITransaction* transacao)
      : conexao_(conexao), transacao_(transacao) {}
  void Encerrar(bool confirmar);

  Conexao::Estado* conexao_;
  Firebird::ITransaction* transacao_;
};

}  // namespace sintegra::fb

#endif  // KORVAN_EXTRACTION_FIREBIRD_CONNECTION_H_
