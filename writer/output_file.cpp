#include "writer/output_file.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "writer/error.h"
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

int Sincronizar(std::FILE* f) {
#ifdef _WIN32
  return _commit(_fileno(f));
#else
  return fsync(fileno(f));
#endif
}

}  // namespace

std::string MensagemRegistroInvalido(std::string_view linha) {
  std::string mensagem = "Registro inválido!\rDeve conter 126 posições. \rRegistro: ";
  mensagem.append(linha);
  mensagem.append("\rpossui ");
  mensagem.append(std::to_string(Comprimento(linha)));
  mensagem.append(" posições.");
  return mensagem;
}

std::filesystem::path CaminhoDeUtf8(std::string_view caminho) {
  return std::filesystem::path(std::u8string(caminho.begin(), caminho.end()));
}

ArquivoSintegra::ArquivoSintegra(std::string destino)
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
  buffer_.reserve(kTamanhoBuffer + 1024);
}

ArquivoSintegra::~ArquivoSintegra() {
  if (concluido_) return;
  arquivo_.reset();
  std::error_code ec;
  std::filesystem::remove(temporario_, ec);
}

void ArquivoSintegra::ValidarLinha(std::string_view linha, bool sem_verificacao) {
  if (!sem_verificacao && Comprimento(linha) != kTamanhoLinha) {
    throw ErroSintegra(MensagemRegistroInvalido(linha));
  }
  conversor_.Converter(linha, buffer_);
  buffer_.append("\r\n");
  ++linhas_;
  if (buffer_.size() >= kTamanhoBuffer) Descarregar();
}

void ArquivoSintegra::Descarregar() {
  if (buffer_.empty()) return;
  errno = 0;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), arquivo_.get()) != buffer_.size()) {
    FalhaDeGravacao(errno);
  }
  buffer_.clear();
}

void ArquivoSintegra::FalhaDeGravacao(int erro) const {
  throw ErroSintegra("Erro ao gravar o arquivo \"" + destino_ +
                     "\": " + Motivo(erro != 0 ? erro : EIO) + ".");
}

void ArquivoSintegra::Concluir() {
  Descarregar();
  errno = 0;
  if (std::fflush(arquivo_.get()) != 0 || Sincronizar(arquivo_.get()) != 0) {
    FalhaDeGravacao(errno);
  }
  errno = 0;
  if (std::fclose(arquivo_.release()) != 0) FalhaDeGravacao(errno);
  std::error_code ec;
  std::filesystem::rename(temporario_, CaminhoDeUtf8(destino_), ec);
  if (ec) {
    throw ErroSintegra("Não foi possível substituir o arquivo \"" + destino_ +
                       "\": " + Motivo(ec.value()) + ".");
  }
  concluido_ = true;
}

}  // namespace sintegra
