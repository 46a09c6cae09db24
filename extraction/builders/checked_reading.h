// The columns of a builder's current row read for the file, refusing what the layout cannot
// hold: a negative amount or count where the file has no sign, a letter or a sign in a
// numeric field, a date the record needs and the database left empty. Each refusal ends the
// run with a message that names the value, the column of the ERP's tables it came from and
// the document it belongs to, so that the user can find it and correct it in the ERP.
#ifndef KORVAN_EXTRACTION_BUILDERS_CHECKED_READING_H_
#define KORVAN_EXTRACTION_BUILDERS_CHECKED_READING_H_

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/date_time.h"
#include "extraction/firebird/value.h"
#include "extraction/reading.h"

namespace sintegra {

// The column of the ERP's tables behind a column of a query, as the messages name it:
// "EMP_ENTRADA.NFE_VLRNF", "soma de EMP_NFSI.NFSI_ICMS_BASE_CALCULO".
struct OrigemColuna {
  std::string_view coluna;
  std::string_view origem;
};
using Origens = std::span<const OrigemColuna>;

class LeituraVerificada {
 public:
  // `documento` describes the reading's current row in a message ("nota de compra 1654 série 1
  // de 05/02/2024, CNPJ/CPF 60316111000133"); it is called only when a value is refused, so
  // that a month of rows pays nothing for it.
  LeituraVerificada(const LinhaLida& q, Origens origens, std::function<std::string()> documento);

  // The query's columns come from other tables in another branch of its union.
  void DefinirOrigens(Origens origens) { origens_ = origens; }

  // An amount that the file writes without sign. A negative one ends the run; `recusa` is
  // what the message calls it ("Valor contábil negativo").
  double Valor(std::string_view coluna, std::string_view recusa) const;
  fb::DecimalExato ValorExato(std::string_view coluna, std::string_view recusa) const;

  // A count or code kept in an integer column and written as digits. A negative one ends the
  // run, as above.
  std::int32_t Inteiro(std::string_view coluna, std::string_view recusa) const;

  // A whole number kept in a text column ("001" is 1, blanks around it allowed); `oQue` names
  // it in the message ("Número de ordem do ECF").
  std::int32_t InteiroDeTexto(std::string_view coluna, std::string_view oQue) const;

  // A number kept as text or integer that the file writes as digits (a document number):
  // digits only, at least one. Anything else ends the run; `oQue` names it ("Número da nota").
  std::string Numero(std::string_view coluna, std::string_view oQue) const;

  // The text of a numeric field: digits, with the punctuation that the layout removes (blank,
  // "(", ")", ",", "-", ".", "/") allowed. A letter or any other character ends the run, as
  // does an empty value when `obrigatorio`; `oQue` names the field, a masculine noun
  // ("CNPJ da empresa", "Número da nota").
  std::string Digitos(std::string_view coluna, std::string_view oQue,
                      bool obrigatorio = false) const;

  // A text the record needs. Blank or NULL ends the run; `recusa` is what the message says
  // ("Razão social da empresa não informada").
  std::string Texto(std::string_view coluna, std::string_view recusa) const;

  // A date the record needs. NULL ends the run; `recusa` is what the message says
  // ("Data de pagamento não informada").
  DataHora Data(std::string_view coluna, std::string_view recusa) const;

  // "recusa: valor (origem, documento)." as an error, for the checks the builders make
  // themselves.
  [[noreturn]] void Recusar(std::string_view coluna, std::string_view recusa,
                            std::string_view valor) const;

  // Where the column's values come from, as the messages name it (the column itself when the
  // builder gave no origin for it).
  std::string_view Origem(std::string_view coluna) const;

 private:
  const LinhaLida& q_;
  Origens origens_;
  std::function<std::string()> documento_;
};

enum class LeituraInteiro { Numero, NaoEhNumero, GrandeDemais };

// The whole number that a text column holds, as the ERP keeps order and document numbers:
// digits only, blanks around them allowed ("001" is 1), up to 2147483647.
LeituraInteiro LerInteiroDeTexto(std::string_view texto, std::int32_t& valor);

// Whether the text holds only digits and the punctuation that the layout removes from numeric
// fields.
bool SoDigitosEPontuacao(std::string_view texto);

// Whether the text holds only digits, and at least one.
bool SoDigitos(std::string_view texto);

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_BUILDERS_CHECKED_READING_H_
