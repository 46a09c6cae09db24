// The invoices of a SINTEGRA file: each 51, 53 and 54 with the 50 of its invoice, and the
// amounts of an invoice's 50s against its 54s.
//
// A large month has hundreds of thousands of invoices, and its 54s come sorted by party and
// number while its 50s come by date: looking each invoice up as its lines are read would
// jump around memory at every invoice. Instead the lines are noted in compact vectors as they
// come (the consecutive items of an invoice in one entry), and at the end of the file the
// vectors are sorted by invoice and walked side by side. Nothing depends on the order of the
// file.
#ifndef KORVAN_WRITER_VERIFICATION_INVOICE_RELATIONS_H_
#define KORVAN_WRITER_VERIFICATION_INVOICE_RELATIONS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "writer/record_fields.h"
#include "writer/verification/findings.h"

namespace sintegra {

class NotasDoArquivo {
 public:
  explicit NotasDoArquivo(ColetorDeAchados& coletor) : coletor_(coletor) {}
  NotasDoArquivo(const NotasDoArquivo&) = delete;
  NotasDoArquivo& operator=(const NotasDoArquivo&) = delete;

  // Each takes a line of its record's length. `normal` is false for a cancelled, denied or
  // voided document, whose amounts do not count; `valores` is false when an amount of the line
  // is not numeric.
  void Registro50(std::int64_t linha, std::string_view texto, bool normal, bool valores);
  void Registro51(std::int64_t linha, std::string_view texto);
  void Registro53(std::int64_t linha, std::string_view texto);
  void Registro54(std::int64_t linha, std::string_view texto, bool valores);

  // Joins the invoices and reports what is missing or does not add up.
  void Concluir();

 public:
  // CNPJ (14), model (2), series (3) and number (6) as the file holds them, in four words
  // (the last seven bytes zero): compared and ordered word by word.
  struct Chave {
    std::array<std::uint64_t, 4> w{};
    friend bool operator==(const Chave& a, const Chave& b) {
      return ((a.w[0] ^ b.w[0]) | (a.w[1] ^ b.w[1]) | (a.w[2] ^ b.w[2]) | (a.w[3] ^ b.w[3])) == 0;
    }
    friend bool operator<(const Chave& a, const Chave& b) { return Antes(a, b, 0, 0); }
    // The order of the keys, and for equal keys that of the lines `la` and `lb`, in one pass.
    static bool Antes(const Chave& a, const Chave& b, std::int64_t la, std::int64_t lb) {
      for (std::size_t i = 0; i < 4; ++i) {
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i];
      }
      return la < lb;
    }
  };

 private:
  struct Linha50 {
    Chave chave;
    std::int64_t linha;
    std::int64_t total;
    std::int64_t base;
    std::array<char, 4> cfop;
    std::array<char, 8> data;
    std::array<char, 2> uf;
    bool normal;
    bool somas;
  };
  // Consecutive items of one invoice.
  struct Itens54 {
    Chave chave;
    std::int64_t linha;  // the first
    std::int64_t itens = 0;
    std::int64_t liquido = 0;  // products less discounts
    std::int64_t base = 0;
    std::uint32_t primeiro_cfop = 0;  // its CFOPs in cfops54_
    std::uint32_t cfops = 0;
    bool somas = true;
  };
  // A CFOP of an entry of items: its first line (with that line's item and product) and its
  // number of lines.
  struct Cfop54 {
    std::array<char, 4> cfop;
    std::int64_t linha;
    std::int64_t linhas;
    std::array<char, 3> item;
    std::array<char, 14> produto;
  };
  // A 51 (model unknown) or a 53.
  struct Outro {
    Chave chave;  // the 51's with model "  "
    std::int64_t linha;
    std::array<char, 4> cfop;
    std::array<char, 8> data;
    std::array<char, 2> uf;
    bool e51;
  };
  struct Achado50 {
    std::int64_t linha;
    Regra regra;
    const LeiauteRegistro* leiaute;
    std::size_t campo;
    std::string valor;
    std::string motivo;
    std::string origem;
  };

  static Chave ChaveDe(std::string_view cnpj, std::string_view modelo, std::string_view serie,
                       std::string_view numero);
  // The 50 lines of an invoice (an empty range when it has none).
  std::pair<const Linha50*, const Linha50*> LinhasDe(const Chave& chave) const;
  void ConcluirItens(std::vector<Achado50>& achados) const;
  void ConcluirOutros(std::vector<Achado50>& achados) const;

  ColetorDeAchados& coletor_;
  std::vector<Linha50> linhas50_;
  std::vector<Itens54> itens54_;
  std::array<char, 32> chave54_recente_{};  // the bytes of the last item's invoice
  std::vector<Cfop54> cfops54_;
  std::vector<Outro> outros_;
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_INVOICE_RELATIONS_H_
