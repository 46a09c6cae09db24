/*
 * Reads a SINTEGRA file from disk in pieces and hands each piece on. It finds a line's layout from
 * its leading type characters through a constant table indexed by the first two digits, with 60,
 * 61 and 88 told apart by further characters. It turns line bytes into UTF-8 for messages and for
 * a field-by-field view of a line.
 */
#include "writer/verification/reader.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/encoding.h"
#include "common/error.h"

namespace sintegra {
namespace {

// 1 MiB read buffer, reused for every piece.
constexpr std::size_t kPedaco = 1 << 20;

// The layouts told by the first two characters alone; 60 and 88 need more of the line.
constexpr std::array<const LeiauteRegistro*, 100> TabelaDeTipos() {
  std::array<const LeiauteRegistro*, 100> tabela{};
  for (const LeiauteRegistro* leiaute :
       {&kLeiaute10, &kLeiaute11, &kLeiaute50, &kLeiaute51, &kLeiaute53, &kLeiaute54, &kLeiaute55,
        &kLeiaute56, &kLeiaute70, &kLeiaute71, &kLeiaute74, &kLeiaute75, &kLeiaute76, &kLeiaute77,
        &kLeiaute85, &kLeiaute86, &kLeiaute90}) {
    // The index comes from the two type digits, so "54" goes to slot 54; unused slots stay
    // nullptr.
    tabela[static_cast<std::size_t>((leiaute->tipo[0] - '0') * 10 + (leiaute->tipo[1] - '0'))] =
        leiaute;
  }
  return tabela;
}
// Built at compile time, so the lookup in LeiauteDaLinha is a single array index.
constexpr std::array<const LeiauteRegistro*, 100> kPorDoisDigitos = TabelaDeTipos();

bool Algarismo(char c) {
  return c >= '0' && c <= '9';
}

std::string MotivoDaFalha(int erro) {
  switch (erro) {
    case ENOENT:
      return "arquivo não encontrado";
    case EACCES:
    case EPERM:
      return "sem permissão de leitura";
    case EISDIR:
      return "é uma pasta, não um arquivo";
    default:
      // Other codes use the system's text; zero gets a generic reason.
      return erro != 0 ? std::strerror(erro) : "falha de leitura";
  }
}

[[noreturn]] void FalhaDeLeitura(const std::filesystem::path& caminho, int erro) {
  // The path as UTF-8 bytes, so the message keeps non-ASCII names.
  const std::u8string nome = caminho.u8string();
  throw ErroSintegra("Não foi possível ler o arquivo " + std::string(nome.begin(), nome.end()) +
                     ": " + MotivoDaFalha(erro) + ".");
}

}  // namespace

void LerArquivoEmPedacos(const std::filesystem::path& caminho,
                         const std::function<void(std::string_view)>& pedaco) {
  std::error_code ec;
  // A directory gets its own reason. The error code is not checked, so a path whose status cannot
  // be read goes on to the open.
  if (std::filesystem::is_directory(caminho, ec)) FalhaDeLeitura(caminho, EISDIR);
  // Cleared so that a failed open reports the errno it set itself, not an older one.
  errno = 0;
  std::ifstream arquivo(caminho, std::ios::binary);
  if (!arquivo) FalhaDeLeitura(caminho, errno);
  std::string buffer(kPedaco, '\0');
  while (true) {
    // A short read at the end of the file still sets gcount, so the last partial piece is handed
    // on before returning.
    arquivo.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto lidos = static_cast<std::size_t>(arquivo.gcount());
    if (lidos > 0) pedaco(std::string_view(buffer.data(), lidos));
    if (arquivo.eof()) return;
    // Any failure other than end of file raises with errno's reason.
    if (!arquivo) FalhaDeLeitura(caminho, errno);
  }
}

const LeiauteRegistro* LeiauteDaLinha(std::string_view linha) {
  // A line that does not start with two digits has no layout.
  if (linha.size() < 2 || !Algarismo(linha[0]) || !Algarismo(linha[1])) return nullptr;
  const auto dois = static_cast<std::size_t>((linha[0] - '0') * 10 + (linha[1] - '0'));
  switch (dois) {
    case 60:
      if (linha.size() < 3) return nullptr;
      switch (linha[2]) {
        case 'M':
          return &kLeiaute60M;
        case 'A':
          return &kLeiaute60A;
        case 'D':
          return &kLeiaute60D;
        case 'I':
          return &kLeiaute60I;
        case 'R':
          return &kLeiaute60R;
        default:
          return nullptr;
      }
    case 61:
      // 61R is the only subtype of 61; any other third character, or none, means plain 61.
      return linha.size() > 2 && linha[2] == 'R' ? &kLeiaute61R : &kLeiaute61;
    case 88:
      // Few lines of a file; the writer's own lookup tells the subtypes apart.
      return LeiauteDoTipo(TipoDaLinha(linha));
    default:
      // A two-digit value missing from the table gives nullptr.
      return kPorDoisDigitos[dois];
  }
}

std::string TextoParaMensagem(std::string_view bytes) {
  ConversorTexto conversor("WINDOWS-1252", "UTF-8");
  std::string texto;
  std::size_t inicio = 0;
  // Runs one step past the end, so the last run of bytes is converted too.
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    const bool fim = i == bytes.size();
    const auto b = fim ? 0u : static_cast<unsigned char>(bytes[i]);
    // Each control byte ends a run: the run before it is converted, the byte becomes U+FFFD, and
    // the next run starts after it. For example, "AB\tC" gives "AB", then U+FFFD, then "C".
    if (fim || b < 0x20 || b == 0x7F) {
      conversor.Converter(bytes.substr(inicio, i - inicio), texto);
      if (!fim) texto += "\xEF\xBF\xBD";
      inicio = i + 1;
    }
  }
  return texto;
}

std::vector<CampoExibido> CamposParaExibir(std::string_view linha) {
  std::vector<CampoExibido> campos;
  const LeiauteRegistro* leiaute = LeiauteDaLinha(linha);
  if (leiaute == nullptr) {
    // The whole line as one field, with positions counted from 1.
    campos.push_back({"Linha", 1, linha.size(), TextoParaMensagem(linha)});
    return campos;
  }
  std::size_t inicio = 0;
  for (const CampoLeiaute& campo : leiaute->campos) {
    // A line shorter than its layout yields only the fields it reaches, and the last of them may
    // be cut.
    if (inicio >= linha.size()) break;
    campos.push_back({std::string(campo.nome), inicio + 1,
                      std::min(inicio + campo.largura, linha.size()),
                      TextoParaMensagem(CampoDaLinha(linha, inicio, campo.largura))});
    inicio += campo.largura;
  }
  // Bytes beyond the layout's total width are shown as one extra field.
  if (inicio < linha.size()) {
    campos.push_back(
        {"Além do registro", inicio + 1, linha.size(), TextoParaMensagem(linha.substr(inicio))});
  }
  return campos;
}

}  // namespace sintegra
