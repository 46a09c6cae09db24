// The text operations every SINTEGRA field is made of, and the field kinds built from them.
//
// Widths count characters. None of the primitives fails: a value that does not fit its
// field is either cut (alphanumeric fields) or left long (numeric fields), and a line that
// comes out with the wrong length is refused by the line check when it is written.
#ifndef KORVAN_WRITER_FORMAT_H_
#define KORVAN_WRITER_FORMAT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "common/date_time.h"
#include "writer/record_fields.h"
#include "writer/text.h"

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
// Whether C is one of the marks the tax ids, telephones and codes are written without: space,
// "(", ")", ",", "-", "." and "/".
bool Pontuacao(char c);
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

// Builds one line of a record type, field after field in the order of its table
// (record_fields.h): each method is a field kind of the layout and fills the next field of
// the table, whose width it takes from there.
//
// What reaches the file is only what the field can hold:
// - in text fields (X), a control character (below 0x20, DEL, U+0080 to U+009F) becomes a
//   space, so that a line break or a NUL can never split or shorten a line;
// - in numeric fields (N), every character of the value that reaches the field must be a
//   digit once the kind has removed its punctuation, and an amount or integer below zero is
//   refused; both raise ErroSintegra naming the record, the field, its positions and the
//   value. A value of digits too long for a field that is never cut is left long, and the
//   line check refuses the line with the whole line in its message.
// Appending more or fewer fields than the table has, or a text kind in a numeric field, is
// a mistake in the layout itself and raises std::logic_error.
class Linha {
 public:
  // Starts the line with the record type's text, which fills the table's leading type fields.
  explicit Linha(const LeiauteRegistro& leiaute);

  // Left-aligned, space-filled, cut on the right. Text fields only.
  Linha& Alfa(std::string_view s);
  // Alfa after RemoverPontuacao. Text fields only.
  Linha& AlfaSemPontuacao(std::string_view s);
  // RemoverPontuacao, then PrefixarZeros: tax ids.
  Linha& DigitosSemPontuacao(std::string_view s);
  // PrefixarZeros without removing punctuation.
  Linha& TextoNumerico(std::string_view s);
  // CompletarEsquerda with "0": right-aligned, zero-filled, cut to its first characters
  // (the reference months "MMYYYY").
  Linha& AlinhadoDireita(std::string_view s);
  // RemoverPontuacao, then AlinhadoDireita: a telephone keeps its first digits.
  Linha& DigitosCortados(std::string_view s);
  // The last characters of the field's width, then PrefixarZeros: document numbers.
  Linha& UltimosDigitos(std::string_view s);
  // RemoverPontuacao, then the first characters of the field's width, space-filled: codes of
  // a fixed number of digits (CFOP, export registration). An empty code in a numeric field is
  // zeros, the format's "no information".
  Linha& CodigoNumerico(std::string_view s);
  // InteiroZeros.
  Linha& Inteiro(std::int64_t v);
  // Decimal text of V through PrefixarZeros: never cut.
  Linha& InteiroSemCorte(std::int64_t v);
  // DigitosValor with the field's decimals, then PrefixarZeros. An amount that rounds to
  // zero at the field's decimals is zero, whatever its sign.
  Linha& Valor(double v);
  // "yyyymmdd".
  Linha& Data(DataHora data);
  // The text as it stands, neither filled nor cut.
  Linha& Literal(std::string_view s);
  // Spaces: a filler, or an entry of record 90 that the line does not use.
  Linha& Brancos();

  // The finished line; every field of the table must have been appended.
  const std::string& Texto() const&;
  std::string Texto() &&;

 private:
  enum class Classe { Texto, Qualquer, Brancos };  // the formats a kind may fill

  // The next field of the table, checked to take a kind of this class. Inline: every field
  // of every line goes through here.
  const CampoLeiaute& Proximo(Classe classe) {
    if (campo_ < leiaute_->campos.size()) [[likely]] {
      const CampoLeiaute& campo = leiaute_->campos[campo_];
      if (campo.formato == Formato::X || classe == Classe::Qualquer) [[likely]] {
        ++campo_;
        return campo;
      }
    }
    return ProximoEmBrancoOuErro(classe);
  }
  const CampoLeiaute& ProximoEmBrancoOuErro(Classe classe);
  // What was just appended from `inicio` on: in a numeric field, digits only (the first
  // `parte` bytes of it when given: the value without its fill); in a text field, control
  // characters turned into spaces.
  void Conferir(const CampoLeiaute& campo, std::size_t inicio, std::string_view valor,
                std::size_t parte = std::string::npos) {
    if (campo.formato == Formato::N) {
      ConferirDigitos(campo, inicio, valor, parte);
    } else {
      ConferirTexto(inicio);
    }
  }
  void ConferirDigitos(const CampoLeiaute& campo, std::size_t inicio, std::string_view valor,
                       std::size_t parte = std::string::npos) {
    const std::size_t fim = parte == std::string::npos ? texto_.size() : inicio + parte;
    for (std::size_t i = inicio; i < fim; ++i) {
      if (texto_[i] < '0' || texto_[i] > '9') [[unlikely]]
        Recusar(campo, valor, "não é numérico");
    }
  }
  void ConferirTexto(std::size_t inicio) {
    if (TemControle(std::string_view(texto_).substr(inicio))) [[unlikely]]
      TrocarControles(inicio);
  }
  void TrocarControles(std::size_t inicio);
  void ConferirValorForaDoComum(const CampoLeiaute& campo, double v,
                                std::string_view digitos) const;
  [[noreturn]] void Recusar(const CampoLeiaute& campo, std::string_view valor,
                            std::string_view motivo) const;
  void ExigirCompleta() const;

  const LeiauteRegistro* leiaute_;
  std::size_t campo_ = 0;
  std::string texto_;
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_FORMAT_H_
