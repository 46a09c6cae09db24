// The SINTEGRA file while it is being written.
//
// The lines go to a temporary file beside the target, and only a complete file, closing
// record 90 included, takes the target's name. A failed run therefore never destroys the
// file of an earlier run and never leaves half a file under a valid file's name.
#ifndef KORVAN_WRITER_OUTPUT_FILE_H_
#define KORVAN_WRITER_OUTPUT_FILE_H_

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/encoding.h"

namespace sintegra {

// Every line of the format has this many characters (but four 88 records of state schemes).
inline constexpr std::size_t kTamanhoLinha = 126;

// The line check's message for a line of the wrong length, as the user sees it: it shows the
// line itself and how many positions it has.
std::string MensagemRegistroInvalido(std::string_view linha);

// A file path given as UTF-8 text, whatever the platform's own path encoding.
std::filesystem::path CaminhoDeUtf8(std::string_view caminho);

class ArquivoDeSaida {
 public:
  // Creates the temporary file in the folder of `destino` (UTF-8 path). Fails with a message
  // that names the file and the reason (missing folder, no permission to write...).
  explicit ArquivoDeSaida(std::string destino);
  // Without Concluir, the temporary file is removed and the target left as it was.
  ~ArquivoDeSaida();
  ArquivoDeSaida(const ArquivoDeSaida&) = delete;
  ArquivoDeSaida& operator=(const ArquivoDeSaida&) = delete;

  // Checks that the line has exactly 126 characters (unless `sem_verificacao`), then writes
  // it in Windows-1252 followed by CR LF.
  void GravarLinha(std::string_view linha, bool sem_verificacao = false);

  // Makes the file complete on disk and gives it the target's name, replacing an existing
  // file of that name.
  void Concluir();

  std::int64_t LinhasGravadas() const { return linhas_; }

 private:
  struct FecharArquivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };

  void Descarregar();
  [[noreturn]] void FalhaDeGravacao(int erro) const;

  std::string destino_;
  std::filesystem::path temporario_;
  std::unique_ptr<std::FILE, FecharArquivo> arquivo_;
  ConversorTexto conversor_;
  std::string buffer_;
  std::int64_t linhas_ = 0;
  bool concluido_ = false;
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_OUTPUT_FILE_H_
