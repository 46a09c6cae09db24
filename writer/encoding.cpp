/*
 * Converts text between character sets through iconv. ConversorTexto owns one conversion
 * descriptor: the constructor opens it or throws ErroSintegra, and the destructor closes it.
 * Converter appends the converted text to an output string and writes one "?" for each character
 * that cannot be converted. Utf8ParaWindows1252 and Windows1252ParaUtf8 each open a new converter
 * on every call.
 */
#include "writer/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "writer/error.h"
#include "writer/text.h"

namespace sintegra {
namespace {

iconv_t Handle(void* h) {
  return static_cast<iconv_t>(h);
}

}  // namespace

ConversorTexto::ConversorTexto(const char* de, const char* para)
    : handle_(nullptr), origem_utf8_(std::strcmp(de, "UTF-8") == 0) {
  iconv_t h = iconv_open(para, de);
  if (h == reinterpret_cast<iconv_t>(-1)) {
    throw ErroSintegra(std::string("Conversão de texto de ") + de + " para " + para +
                       " não disponível neste sistema.");
  }
  handle_ = h;
}

ConversorTexto::~ConversorTexto() {
  iconv_close(Handle(handle_));
}

void ConversorTexto::Converter(std::string_view entrada, std::string& saida) {
  // Most lines are plain ASCII, which every code page involved here shares.
  if (SoAscii(entrada)) {
    saida.append(entrada);
    return;
  }
  // Resets the descriptor's shift state so that nothing left over from an earlier call affects
  // this one.
  iconv(Handle(handle_), nullptr, nullptr, nullptr, nullptr);
  char* origem = const_cast<char*>(entrada.data());
  std::size_t resta = entrada.size();
  const std::size_t inicio = saida.size();
  std::size_t usado = 0;
  // Starts with 4 output bytes per input byte plus 16. E2BIG doubles the buffer.
  saida.resize(inicio + entrada.size() * 4 + 16);
  while (resta > 0) {
    char* destino = saida.data() + inicio + usado;
    std::size_t livre = saida.size() - inicio - usado;
    const std::size_t r = iconv(Handle(handle_), &origem, &resta, &destino, &livre);
    // `usado` is measured against the current buffer because a resize can move it. For the same
    // reason `destino` is taken again on every pass.
    usado = static_cast<std::size_t>(destino - (saida.data() + inicio));
    // Any result other than -1 means the whole input was converted.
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
      // UTF-8 continuation bytes (10xxxxxx) belong to the same character, so a two-byte character
      // becomes one "?".
      while (pular < resta && (static_cast<unsigned char>(origem[pular]) & 0xC0) == 0x80) {
        ++pular;
      }
    }
    origem += pular;
    resta -= pular;
  }
  // Drops the spare room that was reserved but not filled.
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
