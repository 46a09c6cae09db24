#include "writer/output_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "common/error.h"
#include "writer/text.h"

namespace sintegra {
namespace {

constexpr std::size_t kTamanhoBuffer = 1 << 20;

// The operating system's reasons, in the words of the program's users.
std::string Motivo(int erro) {
  switch (erro) {
    case ENOENT:
    case ENOTDIR:
      return "a pasta não existe";
    case EACCES:
    case EPERM:
      return "sem permissão de gravação na pasta";
    case EROFS:
      return "a pasta está em um disco somente leitura";
    case ENOSPC:
      return "não há espaço livre no disco";
    case EISDIR:
      return "já existe uma pasta com esse nome";
    case ENAMETOOLONG:
      return "o nome é longo demais";
    case EINVAL:
      return "o nome não é válido";
    default:
      return std::strerror(erro);
  }
}

// A leftover whose lock is free but that is empty and this young may be the file of a live run
// created an instant ago and not locked yet: it is left for a later run.
constexpr auto kIdadeMinimaDoAbandonado = std::chrono::seconds(10);

struct Fechar {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string NomeTemporario(const std::filesystem::path& destino) {
  std::random_device origem;
  std::uniform_int_distribution<unsigned> sorteio;
  char sufixo[16];
  std::snprintf(sufixo, sizeof sufixo, "%08x", sorteio(origem));
  return destino.filename().string() + "." + sufixo + ".tmp";
}

std::FILE* CriarExclusivo(const std::filesystem::path& caminho) {
#ifdef _WIN32
  return _wfopen(caminho.c_str(), L"wbx");
#else
  return std::fopen(caminho.c_str(), "wbx");
#endif
}

// Holds an exclusive lock on the open file for as long as it stays open (the system lets it go
// when the process ends, however it ends); false when another process holds one.
bool Travar(std::FILE* f) {
#ifdef _WIN32
  OVERLAPPED inicio{};
  return LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f))),
                    LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                    &inicio) != 0;
#else
  return flock(fileno(f), LOCK_EX | LOCK_NB) == 0;
#endif
}

// "<name>.<eight hex digits>.tmp": the temporary file of a run writing `nome`.
bool TemporarioDe(const std::string& candidato, const std::string& nome) {
  constexpr std::size_t kSufixo = 13;  // ".%08x.tmp" less the leading dot counted with nome
  if (candidato.size() != nome.size() + kSufixo || candidato.compare(0, nome.size(), nome) != 0 ||
      candidato[nome.size()] != '.' || candidato.compare(candidato.size() - 4, 4, ".tmp") != 0) {
    return false;
  }
  for (std::size_t i = nome.size() + 1; i < nome.size() + 9; ++i) {
    const char c = candidato[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Removes the temporary files of `alvo` left by runs that were killed or lost their machine
// mid-write. A run holds the lock of its temporary file while it lives, so a file whose lock
// can be taken belongs to no live run. Failures are ignored: this is housekeeping.
void RemoverAbandonados(const std::filesystem::path& alvo) {
  const std::string nome = alvo.filename().string();
  std::error_code ec;
  const std::filesystem::path pasta = alvo.has_parent_path() ? alvo.parent_path() : ".";
  for (std::filesystem::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
    if (!TemporarioDe(it->path().filename().string(), nome)) continue;
    std::error_code erro;
    const auto idade = std::filesystem::file_time_type::clock::now() -
                       std::filesystem::last_write_time(it->path(), erro);
    if (erro) continue;
#ifdef _WIN32
    std::unique_ptr<std::FILE, Fechar> arquivo(_wfopen(it->path().c_str(), L"rb"));
#else
    std::unique_ptr<std::FILE, Fechar> arquivo(std::fopen(it->path().c_str(), "rb"));
#endif
    if (!arquivo || !Travar(arquivo.get())) continue;
    if (idade < kIdadeMinimaDoAbandonado && std::filesystem::file_size(it->path(), erro) == 0) {
      continue;
    }
    // Removed while still locked: no run can take the name meanwhile.
    std::filesystem::remove(it->path(), erro);
  }
}

int Sincronizar(std::FILE* f) {
#ifdef _WIN32
  return _commit(_fileno(f));
#else
  return fsync(fileno(f));
#endif
}

}  // namespace

std::string MensagemRegistroInvalido(std::string_view linha) {
  std::string mensagem = "Registro inválido!\nDeve conter 126 posições. \nRegistro: ";
  mensagem.append(linha);
  mensagem.append("\npossui ");
  mensagem.append(std::to_string(Comprimento(linha)));
  mensagem.append(" posições.");
  return mensagem;
}

std::filesystem::path CaminhoDeUtf8(std::string_view caminho) {
  return std::filesystem::path(std::u8string(caminho.begin(), caminho.end()));
}

ArquivoDeSaida::ArquivoDeSaida(std::string destino)
    : destino_(std::move(destino)), conversor_("UTF-8", "WINDOWS-1252") {
  const std::filesystem::path alvo = CaminhoDeUtf8(destino_);
  std::error_code ec;
  if (std::filesystem::is_directory(alvo, ec)) {
    throw ErroSintegra("Não foi possível criar o arquivo \"" + destino_ + "\": " + Motivo(EISDIR) +
                       ".");
  }
  if (!alvo.has_filename()) {
    throw ErroSintegra("Não foi possível criar o arquivo \"" + destino_ + "\": " + Motivo(EINVAL) +
                       ".");
  }
  RemoverAbandonados(alvo);
  // A name already taken by another run's temporary file is simply drawn again.
  for (int tentativa = 0;; ++tentativa) {
    temporario_ = alvo.parent_path() / NomeTemporario(alvo);
    errno = 0;
    arquivo_.reset(CriarExclusivo(temporario_));
    if (arquivo_ || errno != EEXIST || tentativa == 9) break;
  }
  if (!arquivo_) {
    const int erro = errno;
    throw ErroSintegra("Não foi possível criar o arquivo \"" + destino_ + "\": " + Motivo(erro) +
                       ".");
  }
  // Held until the file is closed: the mark of a live run for the ones that clean up.
  if (!Travar(arquivo_.get())) {
    arquivo_.reset();
    std::error_code ec2;
    std::filesystem::remove(temporario_, ec2);
    throw ErroSintegra("Não foi possível criar o arquivo \"" + destino_ +
                       "\": o arquivo temporário não pôde ser reservado.");
  }
  buffer_.reserve(kTamanhoBuffer + 1024);
}

ArquivoDeSaida::~ArquivoDeSaida() {
  if (concluido_) return;
  arquivo_.reset();
  std::error_code ec;
  std::filesystem::remove(temporario_, ec);
}

void ArquivoDeSaida::GravarLinha(std::string_view linha, bool sem_verificacao) {
  if (!sem_verificacao && Comprimento(linha) != kTamanhoLinha) {
    throw ErroSintegra(MensagemRegistroInvalido(linha));
  }
  conversor_.Converter(linha, buffer_);
  buffer_.append("\r\n");
  ++linhas_;
  if (buffer_.size() >= kTamanhoBuffer) Descarregar();
}

void ArquivoDeSaida::Descarregar() {
  if (buffer_.empty()) return;
  errno = 0;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), arquivo_.get()) != buffer_.size()) {
    FalhaDeGravacao(errno);
  }
  buffer_.clear();
}

void ArquivoDeSaida::FalhaDeGravacao(int erro) const {
  throw ErroSintegra("Erro ao gravar o arquivo \"" + destino_ +
                     "\": " + Motivo(erro != 0 ? erro : EIO) + ".");
}

void ArquivoDeSaida::Concluir() {
  Descarregar();
  errno = 0;
  if (std::fflush(arquivo_.get()) != 0 || Sincronizar(arquivo_.get()) != 0) {
    FalhaDeGravacao(errno);
  }
  // A file replaced keeps who may read it: an earlier file kept private stays private.
  std::error_code ec;
  const std::filesystem::path alvo = CaminhoDeUtf8(destino_);
  const std::filesystem::file_status anterior = std::filesystem::status(alvo, ec);
  if (!ec && std::filesystem::is_regular_file(anterior)) {
#ifdef _WIN32
    std::filesystem::permissions(temporario_, anterior.permissions(), ec);
#else
    if (fchmod(fileno(arquivo_.get()), static_cast<mode_t>(anterior.permissions())) != 0) {
      FalhaDeGravacao(errno);
    }
#endif
  }
#ifdef _WIN32
  // Windows renames no open file: the lock goes with the closing, just before.
  errno = 0;
  if (std::fclose(arquivo_.release()) != 0) FalhaDeGravacao(errno);
  ec.clear();
  std::filesystem::rename(temporario_, alvo, ec);
#else
  // Renamed while still open and locked, so that no other run takes the complete file for a
  // leftover in between; the data are on disk already.
  ec.clear();
  std::filesystem::rename(temporario_, alvo, ec);
  if (!ec) {
    concluido_ = true;
    errno = 0;
    if (std::fclose(arquivo_.release()) != 0) FalhaDeGravacao(errno);
    return;
  }
#endif
  if (ec) {
    throw ErroSintegra("Não foi possível substituir o arquivo \"" + destino_ +
                       "\": " + Motivo(ec.value()) + ".");
  }
  concluido_ = true;
}

}  // namespace sintegra
