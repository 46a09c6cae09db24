#include "common/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "common/error.h"
#include "common/text.h"

namespace sintegra {
namespace {

iconv_t Handle(void* h) {
  return static_cast<iconv_t>(h);
}

// The characters of Windows-1252 bytes 0x80 to 0x9F (0 where the code page defines none);
// bytes 0x00 to 0x7F and 0xA0 to 0xFF are the Unicode code points of the same number.
constexpr char32_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// The Windows-1252 byte of a code point, or "?" when the code page lacks it.
char ByteWindows1252(char32_t codigo) {
  if (codigo < 0x80 || (codigo >= 0xA0 && codigo <= 0xFF)) return static_cast<char>(codigo);
  for (std::size_t i = 0; i < 32; ++i) {
    if (kWindows1252[i] == codigo && codigo != 0) return static_cast<char>(0x80 + i);
  }
  return '?';
}

void AcrescentarUtf8(std::string& saida, char32_t codigo) {
  if (codigo < 0x80) {
    saida.push_back(static_cast<char>(codigo));
  } else if (codigo < 0x800) {
    saida.push_back(static_cast<char>(0xC0 | (codigo >> 6)));
    saida.push_back(static_cast<char>(0x80 | (codigo & 0x3F)));
  } else {
    saida.push_back(static_cast<char>(0xE0 | (codigo >> 12)));
    saida.push_back(static_cast<char>(0x80 | ((codigo >> 6) & 0x3F)));
    saida.push_back(static_cast<char>(0x80 | (codigo & 0x3F)));
  }
}

bool Nomeia(const char* nome, const char* esperado) {
  return std::strcmp(nome, esperado) == 0;
}

}  // namespace

ConversorTexto::ConversorTexto(const char* de, const char* para)
    : handle_(nullptr), origem_utf8_(std::strcmp(de, "UTF-8") == 0), tabela_(Tabela::Nenhuma) {
  if (origem_utf8_ && Nomeia(para, "WINDOWS-1252")) {
    tabela_ = Tabela::Utf8ParaWindows1252;
    return;
  }
  if (Nomeia(de, "WINDOWS-1252") && Nomeia(para, "UTF-8")) {
    tabela_ = Tabela::Windows1252ParaUtf8;
    return;
  }
  iconv_t h = iconv_open(para, de);
  if (h == reinterpret_cast<iconv_t>(-1)) {
    throw ErroSintegra(std::string("Conversão de texto de ") + de + " para " + para +
                       " não disponível neste sistema.");
  }
  handle_ = h;
}

ConversorTexto::~ConversorTexto() {
  if (handle_ != nullptr) iconv_close(Handle(handle_));
}

void ConversorTexto::Converter(std::string_view entrada, std::string& saida) {
  // Most lines are plain ASCII, which every code page involved here shares.
  if (SoAscii(entrada)) {
    saida.append(entrada);
    return;
  }
  if (tabela_ == Tabela::Utf8ParaWindows1252) {
    // One byte per character, exactly as Comprimento counts them.
    for (std::size_t i = 0; i < entrada.size();) {
      const CaractereUtf8 c = LerCaractere(entrada, i);
      saida.push_back(c.codigo == kCaractereInvalido ? '?' : ByteWindows1252(c.codigo));
      i += c.bytes;
    }
    return;
  }
  if (tabela_ == Tabela::Windows1252ParaUtf8) {
    for (const char byte : entrada) {
      const auto b = static_cast<unsigned char>(byte);
      const char32_t codigo = b >= 0x80 && b < 0xA0 ? kWindows1252[b - 0x80] : b;
      if (codigo == 0) {
        saida.push_back('?');
      } else {
        AcrescentarUtf8(saida, codigo);
      }
    }
    return;
  }
  iconv(Handle(handle_), nullptr, nullptr, nullptr, nullptr);
  char* origem = const_cast<char*>(entrada.data());
  std::size_t resta = entrada.size();
  const std::size_t inicio = saida.size();
  std::size_t usado = 0;
  saida.resize(inicio + entrada.size() * 4 + 16);
  while (resta > 0) {
    char* destino = saida.data() + inicio + usado;
    std::size_t livre = saida.size() - inicio - usado;
    const std::size_t r = iconv(Handle(handle_), &origem, &resta, &destino, &livre);
    usado = static_cast<std::size_t>(destino - (saida.data() + inicio));
    if (r != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      saida.resize(saida.size() * 2);
      continue;
    }
    // A character the target cannot hold, or bytes the source does not define: one "?"
    // for the whole character, then go on after it.
    if (saida.size() - inicio - usado < 1) saida.resize(saida.size() * 2);
    saida[inicio + usado++] = '?';
    std::size_t pular = 1;
    if (origem_utf8_) {
      while (pular < resta && (static_cast<unsigned char>(origem[pular]) & 0xC0) == 0x80) {
        ++pular;
      }
    }
    origem += pular;
    resta -= pular;
  }
  saida.resize(inicio + usado);
}

std::string ConversorTexto::Converter(std::string_view entrada) {
  std::string saida;
  Converter(entrada, saida);
  return saida;
}

std::string Utf8ParaWindows1252(std::string_view texto) {
  ConversorTexto conversor("UTF-8", "WINDOWS-1252");
  return conversor.Converter(texto);
}

std::string Windows1252ParaUtf8(std::string_view texto) {
  ConversorTexto conversor("WINDOWS-1252", "UTF-8");
  return conversor.Converter(texto);
}

}  // namespace sintegra
