// Reading a SINTEGRA file as it lies on disk: lines of Windows-1252 bytes, each split into
// the fields of its record by the same tables the writer builds the lines with.
//
// The file is read in pieces and never held whole: a line is handed on as a view into the
// piece it lies in, and only a line that crosses from one piece to the next is copied.
#ifndef KORVAN_WRITER_VERIFICATION_READER_H_
#define KORVAN_WRITER_VERIFICATION_READER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "writer/record_fields.h"

namespace sintegra {

// How a line of the file ends. The format asks for CR LF after every line, the last one
// included.
enum class FimDeLinha : std::uint8_t { CrLf, Lf, Nenhum };

struct LinhaLida {
  std::int64_t numero = 0;      // from 1, as an editor numbers the lines
  std::string_view bytes;       // without its end; only the first kMaximoGuardado of a longer line
  std::size_t comprimento = 0;  // bytes of the whole line, without its end
  FimDeLinha fim = FimDeLinha::CrLf;
};

// A line longer than this is kept only in part: no record is that long, so the part is
// enough to tell its type and to show it, and a file without line ends cannot fill memory.
inline constexpr std::size_t kMaximoGuardado = 1024;

// Splits bytes into lines as they arrive and hands each line to `destino`, a callable taking
// `const LinhaLida&`. A line ends at LF; a CR right before the LF belongs to the end.
template <class Destino>
class DivisorDeLinhas {
 public:
  explicit DivisorDeLinhas(Destino& destino) : destino_(destino) {}

  void Acrescentar(std::string_view pedaco) {
    std::size_t inicio = 0;
    while (inicio < pedaco.size()) {
      const void* achado = std::memchr(pedaco.data() + inicio, '\n', pedaco.size() - inicio);
      if (achado == nullptr) {
        Guardar(pedaco.substr(inicio));
        return;
      }
      const auto fim = static_cast<std::size_t>(static_cast<const char*>(achado) - pedaco.data());
      const std::string_view parte = pedaco.substr(inicio, fim - inicio);
      if (comprimento_guardado_ == 0) {
        Entregar(parte, parte.size(), parte.empty() ? '\0' : parte.back(), true);
      } else {
        Guardar(parte);
        Entregar(guardado_, comprimento_guardado_, ultimo_, true);
      }
      inicio = fim + 1;
    }
  }

  // The bytes after the last LF are the last line, without its end.
  void Terminar() {
    if (comprimento_guardado_ > 0) Entregar(guardado_, comprimento_guardado_, ultimo_, false);
  }

  std::int64_t Linhas() const { return numero_; }

 private:
  void Guardar(std::string_view parte) {
    if (parte.empty()) return;
    const std::size_t cabe = kMaximoGuardado - std::min(kMaximoGuardado, guardado_.size());
    guardado_.append(parte.substr(0, std::min(cabe, parte.size())));
    comprimento_guardado_ += parte.size();
    ultimo_ = parte.back();
  }

  void Entregar(std::string_view bytes, std::size_t comprimento, char ultimo, bool com_lf) {
    LinhaLida linha;
    linha.numero = ++numero_;
    linha.comprimento = comprimento;
    linha.fim = com_lf ? FimDeLinha::Lf : FimDeLinha::Nenhum;
    if (com_lf && comprimento > 0 && ultimo == '\r') {
      linha.fim = FimDeLinha::CrLf;
      --linha.comprimento;
    }
    linha.bytes = bytes.substr(0, std::min(linha.comprimento, bytes.size()));
    destino_(linha);
    guardado_.clear();
    comprimento_guardado_ = 0;
  }

  Destino& destino_;
  std::string guardado_;  // the start of a line that crosses pieces
  std::size_t comprimento_guardado_ = 0;
  char ultimo_ = '\0';  // the last byte of that line so far, kept or not
  std::int64_t numero_ = 0;
};

// Reads the file in pieces of a mebibyte and hands each one to `pedaco`. A file that cannot
// be opened or read raises ErroSintegra naming the file and the reason, in Portuguese.
void LerArquivoEmPedacos(const std::filesystem::path& caminho,
                         const std::function<void(std::string_view)>& pedaco);

// The layout of a line by its first characters ("50", "60M", "88SP02"...), as TipoDaLinha
// tells it, through a table indexed by the first two digits; nullptr for a type the format
// does not have. Record 90 gives its type-totals layout, which the grand-total line fits too.
const LeiauteRegistro* LeiauteDaLinha(std::string_view linha);

// The field `i` of a line as its layout places it; empty, or cut, where the line is shorter.
inline std::string_view CampoDaLinha(std::string_view linha, std::size_t inicio,
                                     std::size_t largura) {
  if (inicio >= linha.size()) return {};
  return linha.substr(inicio, largura);
}

// Every field of a line, for whoever shows a line field by field: its name, its positions
// (from 1) and its text in UTF-8. A line of no known type gives one field holding it all.
struct CampoExibido {
  std::string nome;
  std::size_t inicio = 0;
  std::size_t fim = 0;
  std::string valor;
};
std::vector<CampoExibido> CamposParaExibir(std::string_view linha);

// Bytes of the file as text a message can show: Windows-1252 decoded to UTF-8, a byte the
// code page leaves undefined as "?" and a control character as U+FFFD, so that what comes
// out is always one readable line.
std::string TextoParaMensagem(std::string_view bytes);

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_READER_H_
