// The text operations every SINTEGRA field is made of, and the field kinds built from them.
//
// Widths count characters. None of these operations fails: a value that does not fit its
// field is either cut (alphanumeric fields) or left long (numeric fields), and a line that
// comes out with the wrong length is refused by the line check when it is written.
#ifndef KORVAN_WRITER_FORMAT_H_
#define KORVAN_WRITER_FORMAT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "writer/date_time.h"

namespace sintegra {

// --- The primitives ---------------------------------------------------------------------

// S followed by copies of C up to N characters; the first N characters when longer.
std::string CompletarDireita(std::string_view s, int n, char c = ' ');
// Copies of C followed by S up to N characters; the first N characters when longer.
std::string CompletarEsquerda(std::string_view s, int n, char c);
// S trimmed of blanks and control characters, then CompletarEsquerda with "0".
std::string ZerosEsquerda(std::string_view s, int n);
// Decimal text of V ("-" included) through ZerosEsquerda: 7 gives 007, 1234 gives 123.
std::string InteiroZeros(std::int64_t v, int n);
// S without space, "(", ")", ",", "-", "." and "/".
std::string RemoverPontuacao(std::string_view s);
// S preceded by zeros up to N characters; never cut, never trimmed.
std::string PrefixarZeros(std::string_view s, int n);
// N spaces; empty for N of zero or less.
std::string Espacos(int n);

// --- Amounts ------------------------------------------------------------------------------

// The amount patterns of the layout. The two two-decimal patterns of the format give the
// same text, so they are one here.
enum class Padrao {
  DuasCasas,  // "#,##0.00" and "#,###0.00"
  TresCasas,  // "#,###0.000" (quantities)
  SemCasas,   // "000": no decimals, at least three digits
};

// The digits of an amount as the file holds them: the absolute value in units of the
// pattern's last decimal, rounded half away from zero on the exact value of the double
// (0.125 gives 13, 1.005 gives 100 because it is held as 1.00499...), without sign or
// separators, whatever the process locale.
std::string DigitosValor(double valor, Padrao padrao);

// --- Field kinds --------------------------------------------------------------------------

// Appends the fields of one line in layout order. Each method is a field kind of the layout;
// the finished text goes to the line check.
class Linha {
 public:
  explicit Linha(std::string_view tipo) : texto_(tipo) { texto_.reserve(160); }

  // Left-aligned, space-filled, cut on the right.
  Linha& Alfa(std::string_view s, int n);
  // Alfa after RemoverPontuacao.
  Linha& AlfaSemPontuacao(std::string_view s, int n);
  // RemoverPontuacao, then PrefixarZeros: tax ids.
  Linha& DigitosSemPontuacao(std::string_view s, int n);
  // PrefixarZeros without removing punctuation.
  Linha& TextoNumerico(std::string_view s, int n);
  // CompletarEsquerda with "0": right-aligned, zero-filled, cut to its first N characters
  // (the reference months "MMYYYY").
  Linha& AlinhadoDireita(std::string_view s, int n);
  // The last N characters, then PrefixarZeros: document numbers.
  Linha& UltimosDigitos(std::string_view s, int n);
  // InteiroZeros.
  Linha& Inteiro(std::int64_t v, int n);
  // Decimal text of V through PrefixarZeros: never cut.
  Linha& InteiroSemCorte(std::int64_t v, int n);
  // DigitosValor, then PrefixarZeros.
  Linha& Valor(double v, Padrao padrao, int n);
  // "yyyymmdd".
  Linha& Data(TDateTime data);
  // Fixed text, as it stands.
  Linha& Literal(std::string_view s);
  // N spaces.
  Linha& Brancos(int n);

  const std::string& Texto() const& { return texto_; }
  std::string Texto() && { return std::move(texto_); }

 private:
  std::string texto_;
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_FORMAT_H_
