// Rows that the program makes in memory and the builders read by column name, as they read a
// statement's rows (LinhaLida): the totals of an invoice summed from its items, for instance.
// A table of such rows names its columns once (an array of names) and gives each cell of a row
// on demand, so that a row holds pointers to what was read, never a copy of it.
//
// The cells compare as the database compares its values in ORDER BY, GROUP BY and DISTINCT:
// NULL before anything and equal to NULL, texts as if the shorter one were padded with
// blanks, amounts by their exact value, whatever their scale.
#ifndef KORVAN_EXTRACTION_BUILDERS_MEMORY_ROW_H_
#define KORVAN_EXTRACTION_BUILDERS_MEMORY_ROW_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/date_time.h"
#include "extraction/builders/period_invoices.h"
#include "extraction/firebird/value.h"
#include "extraction/reading.h"

namespace sintegra {

struct Celula {
  enum class Tipo { Nulo, Texto, Quantia, Data };
  Tipo tipo = Tipo::Nulo;
  std::string_view texto;
  fb::DecimalExato quantia;
  DataHora data;

  static Celula Nula() { return {}; }
  static Celula DeTexto(std::string_view t) { return {Tipo::Texto, t, {}, {}}; }
  // The cell points to the text, which must outlive the reads: never a temporary.
  static Celula DeTextoLido(const TextoLido& t) {
    return t ? DeTexto(std::string_view(*t)) : Nula();
  }
  static Celula DeTextoLido(const TextoLido&& t) = delete;
  static Celula DeQuantia(const fb::DecimalExato& q) { return {Tipo::Quantia, {}, q, {}}; }
  static Celula DeQuantia(const QuantiaLida& q) { return q ? DeQuantia(*q) : Nula(); }
  static Celula DeData(DataHora d) { return {Tipo::Data, {}, {}, d}; }
};

// -1, 0 or 1 as `a` comes before, with or after `b` in the database's order.
int Comparar(const Celula& a, const Celula& b);

// A row made in memory, read by the names of its columns (`nomes`, in the order of the
// indexes CelulaDe takes): NULL reads as the empty text, 0 and the zero date.
class LinhaEmMemoria : public LinhaLida {
 public:
  bool Nulo(std::string_view coluna) const override;
  std::string Texto(std::string_view coluna) const override;
  std::int64_t Inteiro(std::string_view coluna) const override;
  fb::DecimalExato Decimal(std::string_view coluna) const override;
  DataHora Data(std::string_view coluna) const override;

 protected:
  explicit LinhaEmMemoria(std::span<const std::string_view> nomes) : nomes_(nomes) {}
  ~LinhaEmMemoria() = default;
  virtual Celula CelulaDe(std::size_t indice) const = 0;

 private:
  Celula Coluna(std::string_view nome) const;
  std::span<const std::string_view> nomes_;
};

// The rows of a table shown one at a time. `Tabela` gives `Linha` (what a row holds), `kNomes`
// (the columns' names) and `CelulaDe(linha, indice)`.
template <class Tabela>
class VistaDaLinha final : public LinhaEmMemoria {
 public:
  VistaDaLinha() : LinhaEmMemoria(Tabela::kNomes) {}
  // Shows `linha`, which must outlive the reads.
  void Mostrar(const typename Tabela::Linha& linha) { linha_ = &linha; }
  void Mostrar(const typename Tabela::Linha&& linha) = delete;

 private:
  Celula CelulaDe(std::size_t indice) const override { return Tabela::CelulaDe(*linha_, indice); }
  const typename Tabela::Linha* linha_ = nullptr;
};

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_BUILDERS_MEMORY_ROW_H_
