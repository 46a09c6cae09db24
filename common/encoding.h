// Conversion between the program's UTF-8 text and the single-byte code pages of the outside
// world: the SINTEGRA file is read by the state's validator in Windows-1252, and old ERP
// databases keep their text in Windows-1252 bytes.
#ifndef KORVAN_COMMON_ENCODING_H_
#define KORVAN_COMMON_ENCODING_H_

#include <string>
#include <string_view>

namespace sintegra {

// One direction of conversion, kept open for many texts (a file's worth of lines).
// A character that the target code page cannot hold, or a byte that the source does not
// define, becomes "?": the file keeps one position per character and its line widths.
// Between UTF-8 and Windows-1252, the code page of the file, the conversion goes through the
// writer's own table and UTF-8 decoder (LerCaractere), the very rule that measures the width
// of every field; other code pages go through iconv.
class ConversorTexto {
 public:
  // Code page names as iconv knows them ("UTF-8", "WINDOWS-1252", "ISO-8859-1").
  ConversorTexto(const char* de, const char* para);
  ~ConversorTexto();
  ConversorTexto(const ConversorTexto&) = delete;
  ConversorTexto& operator=(const ConversorTexto&) = delete;

  // Appends the converted text to `saida`.
  void Converter(std::string_view entrada, std::string& saida);
  std::string Converter(std::string_view entrada);

 private:
  enum class Tabela { Nenhuma, Utf8ParaWindows1252, Windows1252ParaUtf8 };

  void* handle_;
  bool origem_utf8_;
  Tabela tabela_;
};

// Conveniences over a converter made for one call.
std::string Utf8ParaWindows1252(std::string_view texto);
std::string Windows1252ParaUtf8(std::string_view texto);

}  // namespace sintegra

#endif  // KORVAN_COMMON_ENCODING_H_
