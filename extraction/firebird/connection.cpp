/*
 * Opens, creates and drops Firebird attachments and runs transactions on them. Abrir and Criar
 * build a parameter block from ParametrosConexao, attach through the dispatcher and store the
 * attachment in a heap Conexao::Estado owned by the Conexao. Each Transacao keeps a raw pointer to
 * that Estado, so the Conexao must outlive its transactions. Calls on the attachment run under a
 * ChamadaVigiada when a Vigia is set.
 */
#include "extraction/firebird/connection.h"

#include <ibase.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "extraction/firebird/connection_state.h"
#include "extraction/firebird/error.h"

namespace sintegra::fb {
namespace {

using detalhe::Mestre;
using detalhe::Ref;
using detalhe::Status;
using XpbBuilder = std::unique_ptr<Firebird::IXpbBuilder, detalhe::Descartar>;

// A prefix longer than the text just compares unequal: ("in", "inet") is false.
bool ComecaCom(std::string_view texto, std::string_view prefixo) {
  return texto.substr(0, prefixo.size()) == prefixo;
}

// The parameter block of an attachment; `provedores` names the Firebird providers to try
// (null: the client's configuration).
XpbBuilder ParametrosAnexo(const ParametrosConexao& p, const char* provedores, Status& status) {
  XpbBuilder dpb(
      Mestre()->getUtilInterface()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0));
  status.Verificar("Falha ao preparar a conexão");
  // Empty user, password or role are left out so the engine applies its defaults; the inserts
  // share one status, checked after the last of them.
  if (!p.usuario.empty()) dpb->insertString(&status, isc_dpb_user_name, p.usuario.c_str());
  if (!p.senha.empty()) dpb->insertString(&status, isc_dpb_password, p.senha.c_str());
  if (!p.papel.empty()) dpb->insertString(&status, isc_dpb_sql_role_name, p.papel.c_str());
  dpb->insertString(&status, isc_dpb_lc_ctype, p.charset.empty() ? "UTF8" : p.charset.c_str());
  dpb->insertInt(&status, isc_dpb_sql_dialect, p.dialeto);
  // Also bounds a server that accepts the connection and then never answers.
  if (p.segundosConexao > 0) dpb->insertInt(&status, isc_dpb_connect_timeout, p.segundosConexao);
  // Providers= limits the attempt to the named provider, e.g. "Providers=Engine12" keeps a local
  // file in the embedded engine.
  if (provedores != nullptr) {
    dpb->insertString(&status, isc_dpb_config, (std::string("Providers=") + provedores).c_str());
  }
  status.Verificar("Falha ao preparar a conexão");
  return dpb;
}

// Returns the attachment, or null with the failure left in `status` for the caller to check.
Firebird::IAttachment* Anexar(const ParametrosConexao& p, const char* provedores, Status& status) {
  XpbBuilder dpb = ParametrosAnexo(p, provedores, status);
  Ref<Firebird::IProvider> provedor(Mestre()->getDispatcher());
  return provedor->attachDatabase(&status, p.banco.c_str(), dpb->getBufferLength(&status),
                                  dpb->getBuffer(&status));
}

// Maps a Firebird character set name to the iconv name its text is converted from; empty means the
// bytes are already UTF-8. E.g. ISO8859_1 gives ISO-8859-1, WIN1252 gives WINDOWS-1252, DOS850
// gives CP850; unlisted names pass unchanged.
std::string NomeIconv(const std::string& nome) {
  if (nome == "UTF8" || nome == "UNICODE_FSS") return "";
  // Old ERP databases keep Windows-1252 bytes in columns without a character set.
  if (nome == "NONE" || nome == "OCTETS" || nome == "ASCII") return "WINDOWS-1252";
  if (ComecaCom(nome, "ISO8859_")) return "ISO-8859-" + nome.substr(8);
  if (ComecaCom(nome, "WIN")) return "WINDOWS-" + nome.substr(3);
  if (ComecaCom(nome, "DOS")) return "CP" + nome.substr(3);
  if (nome == "KOI8R") return "KOI8-R";
  if (nome == "KOI8U") return "KOI8-U";
  return nome;
}

}  // namespace

std::string ServidorDoBanco(std::string_view banco) {
  if (!UsaServidor(banco)) return {};
  for (std::string_view esquema : {"inet4://", "inet6://", "inet://", "wnet://", "xnet://"}) {
    if (ComecaCom(banco, esquema)) {
      banco.remove_prefix(esquema.size());
      return std::string(banco.substr(0, banco.find('/')));
    }
  }
  if (ComecaCom(banco, "\\\\")) {
    banco.remove_prefix(2);
    return std::string(banco.substr(0, banco.find('\\')));
  }
  return std::string(banco.substr(0, banco.find(':')));
}

bool UsaServidor(std::string_view banco) {
  if (ComecaCom(banco, "inet") || ComecaCom(banco, "wnet://") || ComecaCom(banco, "xnet://") ||
      ComecaCom(banco, "\\\\")) {
    return true;
  }
  // "host:path" and "host/port:path"; "C:\..." is a drive letter, not a host.
  const std::size_t doisPontos = banco.find(':');
  // A colon at index 0 or 1 is no host separator: "C:\db.fdb" has it at 1 and stays local, while
  // "srv:/db" has it at 3.
  return doisPontos != std::string_view::npos && doisPontos > 1;
}

// Loads the whole id-to-charset table on the first call, in its own read-committed read-only
// transaction, and afterwards only looks ids up; an unknown id raises ErroBanco naming the
// database.
const InfoCharset& Conexao::Estado::Charset(unsigned id) {
  if (charsets.empty()) {
    const ChamadaVigiada chamada(vigia);
    Status status;
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                 isc_tpb_rec_version};
    Ref<Firebird::ITransaction> transacao(anexo->startTransaction(&status, sizeof tpb, tpb));
    status.Verificar("Falha ao ler os conjuntos de caracteres do banco de dados");
    std::unique_ptr<Firebird::IResultSet, void (*)(Firebird::IResultSet*)> linhas(
        anexo->openCursor(
            &status, transacao.get(), 0,
            "SELECT RDB$CHARACTER_SET_ID, TRIM(RDB$CHARACTER_SET_NAME), RDB$BYTES_PER_CHARACTER "
            "FROM RDB$CHARACTER_SETS",
            3, nullptr, nullptr, nullptr, nullptr, 0),
        [](Firebird::IResultSet* r) {
          // close releases the result set when it succeeds; only a failed close leaves a reference
          // to drop.
          Status fechamento;
          r->close(&fechamento);
          if (fechamento.Falhou()) r->release();
        });
    status.Verificar("Falha ao ler os conjuntos de caracteres do banco de dados");
    Ref<Firebird::IMessageMetadata> formato(linhas->getMetadata(&status));
    std::string buffer(formato->getMessageLength(&status), '\0');
    const unsigned oId = formato->getOffset(&status, 0);
    const unsigned oNome = formato->getOffset(&status, 1);
    const unsigned oBytes = formato->getOffset(&status, 2);
    // The low bit of a type only marks nullability, so it is masked off before comparing with
    // SQL_SHORT.
    const unsigned tipoBytes = formato->getType(&status, 2) & ~1u;
    status.Verificar("Falha ao ler os conjuntos de caracteres do banco de dados");
    // A failed call answers 0 (RESULT_OK) too: the status is checked before the row is used.
    while (linhas->fetchNext(&status, buffer.data()) == Firebird::IStatus::RESULT_OK &&
           !status.Falhou()) {
      InfoCharset info;
      const char* b = buffer.data();
      short idCurto;
      std::memcpy(&idCurto, b + oId, sizeof idCurto);
      unsigned short tamanho;
      std::memcpy(&tamanho, b + oNome, sizeof tamanho);
      // The trimmed name is read as a varying field: a two-byte length, then the bytes.
      info.nome.assign(b + oNome + 2, tamanho);
      short bytes = 1;
      if (tipoBytes == SQL_SHORT) std::memcpy(&bytes, b + oBytes, sizeof bytes);
      // A zero or negative count, or a column that is not SMALLINT, gives one byte per character.
      info.bytesPorCaractere = bytes > 0 ? static_cast<unsigned>(bytes) : 1;
      info.nomeIconv = NomeIconv(info.nome);
      charsets.emplace(static_cast<unsigned>(idCurto), std::move(info));
    }
    status.Verificar("Falha ao ler os conjuntos de caracteres do banco de dados");
    linhas.reset();
    transacao->commit(&status);
    // A successful commit releases the transaction object, so the Ref gives it up; after a failed
    // commit the Ref releases it on scope exit. The cursor was closed first, while the transaction
    // was still live.
    if (!status.Falhou()) transacao.release();
  }
  const auto achado = charsets.find(id);
  if (achado == charsets.end()) {
    throw ErroBanco("Conjunto de caracteres desconhecido (" + std::to_string(id) +
                    ") numa coluna do banco de dados " + banco + ".");
  }
  return achado->second;
}

Conexao::Conexao(std::unique_ptr<Estado> estado) : estado_(std::move(estado)) {}
Conexao::Conexao(Conexao&&) noexcept = default;
Conexao& Conexao::operator=(Conexao&&) noexcept = default;

Conexao::~Conexao() {
  // A moved-from Conexao has no Estado, and one whose database was dropped has no attachment;
  // neither detaches.
  if (!estado_ || !estado_->anexo) return;
  {
    const ChamadaVigiada chamada(estado_->vigia);
    Status status;
    estado_->anexo->detach(&status);
    // A successful detach has released the object; otherwise drop our reference.
    if (!status.Falhou()) (void)estado_->anexo.release();
  }
  // Unlinked only after the detach, so the detach itself is still watched.
  if (estado_->vigia != nullptr) estado_->vigia->Desvincular();
}

// A local file is opened by the embedded engine. When that fails (a Firebird server on this
// machine may hold the file, as the ERP's own server does), the local server is tried; if it
// cannot open the file either, the embedded engine's error is the one that explains the
// problem (a missing file, a file that is not a database).
Conexao Conexao::Abrir(const ParametrosConexao& parametros, Vigia* vigia) {
  Status status;
  auto estado = std::make_unique<Estado>();
  estado->banco = parametros.banco;
  estado->dialeto = parametros.dialeto;
  const bool local = !UsaServidor(parametros.banco);
  const auto inicio = std::chrono::steady_clock::now();
  estado->anexo.reset(Anexar(parametros, local ? "Engine12" : nullptr, status));
  // A failed local attachment is retried through Loopback; a failed server attachment that took at
  // least segundosConexao seconds (30 of 30, say) is reported as no answer; anything else, success
  // included, goes through Verificar.
  if (status.Falhou() && local) {
    // The embedded engine's message is kept, as it is the one reported when Loopback fails too.
    const std::string mensagem = status.Mensagem();
    Status servidorLocal;
    estado->anexo.reset(Anexar(parametros, "Loopback", servidorLocal));
    if (servidorLocal.Falhou()) {
      throw ErroBanco("Não foi possível abrir o banco de dados " + parametros.banco + ":\n" +
                      mensagem);
    }
  } else if (status.Falhou() && parametros.segundosConexao > 0 &&
             std::chrono::steady_clock::now() - inicio >=
                 std::chrono::seconds(parametros.segundosConexao)) {
    // The client then says the connection was "rejected", which sends the user looking for a
    // refusal that never happened.
    throw ErroBanco("Não foi possível abrir o banco de dados " + parametros.banco +
                    ":\nO servidor " + ServidorDoBanco(parametros.banco) + " não respondeu em " +
                    detalhe::Segundos(parametros.segundosConexao) +
                    ". Verifique se o servidor Firebird está funcionando e se a rede até "
                    "ele está ligada.");
  } else {
    status.Verificar("Não foi possível abrir o banco de dados " + parametros.banco);
  }
  if (vigia != nullptr) {
    // A negative segundosSemResposta reaches the Vigia as 0.
    vigia->Vincular(estado->anexo.get(), parametros.banco,
                    std::chrono::seconds(std::max(parametros.segundosSemResposta, 0)));
    estado->vigia = vigia;
  }
  return Conexao(std::move(estado));
}

// Uses Abrir's parameter block plus page size, forced writes and the default charset; a local path
// goes only to Engine12, with no Loopback retry, and no Vigia watches the result.
Conexao Conexao::Criar(const ParametrosConexao& parametros, std::string_view charsetPadrao,
                       bool gravacaoSincrona) {
  Status status;
  XpbBuilder dpb =
      ParametrosAnexo(parametros, UsaServidor(parametros.banco) ? nullptr : "Engine12", status);
  dpb->insertInt(&status, isc_dpb_page_size, 8192);
  dpb->insertInt(&status, isc_dpb_force_write, gravacaoSincrona ? 1 : 0);
  dpb->insertString(&status, isc_dpb_set_db_charset, std::string(charsetPadrao).c_str());
  status.Verificar("Falha ao preparar a criação do banco de dados");
  Ref<Firebird::IProvider> provedor(Mestre()->getDispatcher());
  auto estado = std::make_unique<Estado>();
  estado->banco = parametros.banco;
  estado->dialeto = parametros.dialeto;
  estado->anexo.reset(provedor->createDatabase(
      &status, parametros.banco.c_str(), dpb->getBufferLength(&status), dpb->getBuffer(&status)));
  status.Verificar("Não foi possível criar o banco de dados " + parametros.banco);
  return Conexao(std::move(estado));
}

// Read-only uses read committed with record versions, read-write uses concurrency; both wait on
// lock conflicts instead of failing at once.
Transacao Conexao::IniciarTransacao(ModoTransacao modo) {
  Status status;
  const unsigned char leitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                   isc_tpb_rec_version, isc_tpb_wait};
  const unsigned char escrita[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency,
                                   isc_tpb_wait};
  const bool soLeitura = modo == ModoTransacao::SomenteLeitura;
  const ChamadaVigiada chamada(estado_->vigia);
  Firebird::ITransaction* transacao = estado_->anexo->startTransaction(
      &status, soLeitura ? sizeof leitura : sizeof escrita, soLeitura ? leitura : escrita);
  status.Verificar("Não foi possível iniciar uma transação no banco de dados " + estado_->banco);
  // The Estado lives on the heap, so this pointer survives a move of the Conexao but not its
  // destruction.
  return Transacao(estado_.get(), transacao);
}

// dropDatabase ends the attachment; on success the Ref gives it up unreleased, and the destructor
// then finds no attachment to detach.
void Conexao::Apagar() {
  Status status;
  estado_->anexo->dropDatabase(&status);
  status.Verificar("Não foi possível apagar o banco de dados " + estado_->banco);
  (void)estado_->anexo.release();
}

int Conexao::Dialeto() const {
  return estado_->dialeto;
}
const std::string& Conexao::Banco() const {
  return estado_->banco;
}

Transacao::Transacao(Transacao&& outra) noexcept
    : conexao_(outra.conexao_), transacao_(std::exchange(outra.transacao_, nullptr)) {}

Transacao& Transacao::operator=(Transacao&& outra) noexcept {
  if (this != &outra) {
    // A still-open transaction is rolled back before taking the other's; its failure is swallowed,
    // the operator being noexcept.
    if (transacao_ != nullptr) {
      try {
        Encerrar(false);
      } catch (...) {
      }
    }
    conexao_ = outra.conexao_;
    transacao_ = std::exchange(outra.transacao_, nullptr);
  }
  return *this;
}

Transacao::~Transacao() {
  if (transacao_ == nullptr) return;
  try {
    Encerrar(false);
  } catch (...) {
    // Nothing to do at destruction: the server rolls back what a lost attachment left.
  }
}

// Every operation goes through here, so a confirmed or rolled-back transaction raises ErroBanco
// instead of passing null to the API.
Firebird::ITransaction* Transacao::handle() const {
  if (transacao_ == nullptr) throw ErroBanco("A transação já foi encerrada.");
  return transacao_;
}

// Success clears the handle. A failed rollback also drops it, so the destructor does not retry; a
// failed commit keeps it, so a later Desfazer or the destructor can still roll back.
void Transacao::Encerrar(bool confirmar) {
  Firebird::ITransaction* transacao = handle();
  Status status;
  const ChamadaVigiada chamada(conexao_->vigia);
  if (confirmar) {
    transacao->commit(&status);
  } else {
    transacao->rollback(&status);
  }
  if (status.Falhou()) {
    const std::string mensagem = status.Mensagem();
    if (!confirmar) {
      transacao->release();
      transacao_ = nullptr;
    }
    throw ErroBanco(std::string(confirmar ? "Falha ao confirmar" : "Falha ao desfazer") +
                    " a transação no banco de dados " + conexao_->banco + ":\n" + mensagem);
  }
  transacao_ = nullptr;
}

void Transacao::Confirmar() {
  Encerrar(true);
}
void Transacao::Desfazer() {
  Encerrar(false);
}

// The string copy supplies the terminator; the statement runs in the connection's dialect with no
// input or output message.
void Transacao::Executar(std::string_view sql) {
  Status status;
  const std::string texto(sql);
  const ChamadaVigiada chamada(conexao_->vigia);
  conexao_->anexo->execute(&status, handle(), static_cast<unsigned>(texto.size()), texto.c_str(),
                           static_cast<unsigned>(conexao_->dialeto), nullptr, nullptr, nullptr,
                           nullptr);
  status.Verificar("Falha ao executar o comando no banco de dados " + conexao_->banco);
}

}  // namespace sintegra::fb
