/*
 * Collects the invoice lines of a SINTEGRA file and, once all are in, checks that each 54, 51 and
 * 53 has a matching 50 and that the amounts of an invoice's 50s agree with its 54s. The Registro
 * calls only append compact entries: the line's invoice key as four 64-bit words in reading order,
 * plus its CFOP, date, UF and, for 50s and 54s, its amounts. Consecutive 54 items of one invoice
 * share one Itens54 entry, and their distinct CFOPs sit side by side in cfops54_. Concluir must
 * come after the last line: it sorts the 50s by key, walks the sorted 54 entries alongside them,
 * looks each 51 and 53 up by binary search, and hands the findings to the collector in line order.
 */
#include "writer/verification/invoice_relations.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <tuple>

#include "writer/verification/digits.h"
#include "writer/verification/reader.h"
#include "writer/verification/source_text.h"

namespace sintegra {
namespace {

using Pos = Posicao;
// Offset and width of a named field of a layout, computed at compile time so that the positions
// below are constants.
constexpr Posicao P(const LeiauteRegistro& leiaute, std::string_view nome) {
  return PosicaoDe(leiaute, nome);
}
std::string_view F(std::string_view texto, Pos p) {
  return CampoEm(texto, p);
}

// The fields of the records of an invoice.
struct Campos {
  Pos cnpj;
  Pos modelo;  // record 51 has none
  Pos serie;
  Pos numero;
  Pos cfop;
  Pos data;  // record 54 has none
  Pos uf;
};

// Position for a field a record lacks; the fields set to it are never read.
constexpr Pos kNenhum{0, 0, 0};
constexpr Campos k50{P(kLeiaute50, "CNPJ/CPF"), P(kLeiaute50, "Modelo"),
                     P(kLeiaute50, "Série"),    P(kLeiaute50, "Número"),
                     P(kLeiaute50, "CFOP"),     P(kLeiaute50, "Data de emissão ou recebimento"),
                     P(kLeiaute50, "UF")};
// The model of a 51 is kNenhum: Registro51 passes an empty model, and ChaveDe turns that into two
// spaces.
constexpr Campos k51{P(kLeiaute51, "CNPJ/CPF"), kNenhum,
                     P(kLeiaute51, "Série"),    P(kLeiaute51, "Número"),
                     P(kLeiaute51, "CFOP"),     P(kLeiaute51, "Data de emissão ou recebimento"),
                     P(kLeiaute51, "UF")};
constexpr Campos k53{P(kLeiaute53, "CNPJ/CPF"), P(kLeiaute53, "Modelo"),
                     P(kLeiaute53, "Série"),    P(kLeiaute53, "Número"),
                     P(kLeiaute53, "CFOP"),     P(kLeiaute53, "Data de emissão ou recebimento"),
                     P(kLeiaute53, "UF")};
// Record 54 has no date or UF, so its items are matched to the 50s by key and CFOP only.
constexpr Campos k54{P(kLeiaute54, "CNPJ/CPF"),
                     P(kLeiaute54, "Modelo"),
                     P(kLeiaute54, "Série"),
                     P(kLeiaute54, "Número"),
                     P(kLeiaute54, "CFOP"),
                     kNenhum,
                     kNenhum};
constexpr Pos k50Total = P(kLeiaute50, "Valor total");
constexpr Pos k50Base = P(kLeiaute50, "Base de cálculo do ICMS");
constexpr Pos k54Item = P(kLeiaute54, "Número do item");
constexpr Pos k54Produto = P(kLeiaute54, "Código do produto ou serviço");
constexpr Pos k54Valor = P(kLeiaute54, "Valor do produto");
constexpr Pos k54Desconto = P(kLeiaute54, "Valor do desconto ou despesa acessória");
constexpr Pos k54Base = P(kLeiaute54, "Base de cálculo do ICMS");

// Only items numbered up to this add to the products-less-discounts sum in Registro54; an item
// with a higher number still adds to the base.
constexpr std::int64_t kUltimoItemComProduto = 990;

// The number of a numeric field of a line of its layout's length, its bytes all digits.
template <const Pos& p>
std::int64_t Valor(std::string_view texto) {
  // The start and width are template arguments, read from the constant position bound to p.
  return ValorNaPosicao<p.inicio, p.largura>(texto);
}

// In record 54 the invoice's fields lie side by side, as its key holds them.
constexpr bool ChaveContigua(const Campos& c) {
  // 14 + 2 + 3 + 6 = 25 bytes in a row from the CNPJ; Registro54 relies on this to compare and
  // copy the key straight from the line.
  return c.modelo.inicio == c.cnpj.inicio + 14 && c.serie.inicio == c.modelo.inicio + 2 &&
         c.numero.inicio == c.serie.inicio + 3 && c.cnpj.largura == 14 && c.modelo.largura == 2 &&
         c.serie.largura == 3 && c.numero.largura == 6;
}
// A layout of record 54 whose key fields are not contiguous stops the build here, instead of
// letting the raw 25-byte compare in Registro54 read other fields.
static_assert(ChaveContigua(k54));

template <std::size_t N>
std::array<char, N> Array(std::string_view texto) {
  // Zero-filled, so bytes that no text covers stay zero.
  std::array<char, N> a{};
  if (texto.size() >= N) {
    std::memcpy(a.data(), texto.data(), N);  // a field of its width, the usual case
  } else {
    // A view shorter than N, from a line cut short, copies what it has and leaves the rest zero.
    std::memcpy(a.data(), texto.data(), texto.size());
  }
  return a;
}

// The whole array as text, including any zero bytes Array left.
template <std::size_t N>
std::string_view Vista(const std::array<char, N>& a) {
  return std::string_view(a.data(), N);
}

// Equal exactly when all four bytes are equal; the copies let the bytes be compared as one 32-bit
// word.
bool MesmoCfop(const std::array<char, 4>& a, const std::array<char, 4>& b) {
  std::uint32_t x;
  std::uint32_t y;
  std::memcpy(&x, a.data(), 4);
  std::memcpy(&y, b.data(), 4);
  return x == y;
}

}  // namespace

// The words of a key hold its bytes in reading order, the first byte the most significant: the
// order of the keys is then the order of their texts, the order the writer puts the items in.
std::uint64_t NaOrdemDeLeitura(std::uint64_t w) {
  if constexpr (std::endian::native == std::endian::little) {
    // Swaps neighbouring bytes, then neighbouring 16-bit pairs, then the two halves, which
    // reverses all eight bytes. Reversing twice gives the word back, so BytesDaChave uses the same
    // function to return to bytes. On a big-endian host a word read from memory is already in
    // reading order.
    w = ((w & 0x00FF00FF00FF00FFULL) << 8) | ((w >> 8) & 0x00FF00FF00FF00FFULL);
    w = ((w & 0x0000FFFF0000FFFFULL) << 16) | ((w >> 16) & 0x0000FFFF0000FFFFULL);
    w = (w << 32) | (w >> 32);
  }
  return w;
}

// Reads exactly 32 bytes; callers pass a zeroed 32-byte buffer whose first 25 bytes hold the key.
NotasDoArquivo::Chave DeBytes(const char* bytes) {
  NotasDoArquivo::Chave chave;
  std::memcpy(chave.w.data(), bytes, 32);
  for (std::uint64_t& w : chave.w)
    w = NaOrdemDeLeitura(w);
  return chave;
}

NotasDoArquivo::Chave NotasDoArquivo::ChaveDe(std::string_view cnpj, std::string_view modelo,
                                              std::string_view serie, std::string_view numero) {
  // Zeroed so that bytes 25 to 31 are zero in every key; keys made here and from Registro54's
  // buffer then compare equal for the same invoice.
  char bytes[32] = {};
  // Each view must hold at least its width (14, 2, 3 and 6 bytes), as a field cut from a line of
  // its layout's length does.
  std::memcpy(bytes, cnpj.data(), 14);
  // An empty model, as a 51 gives, becomes two spaces, so a 51's key matches no 50 until
  // ConcluirOutros puts a model in.
  std::memcpy(bytes + 14, modelo.empty() ? "  " : modelo.data(), 2);
  std::memcpy(bytes + 16, serie.data(), 3);
  std::memcpy(bytes + 19, numero.data(), 6);
  return DeBytes(bytes);
}

namespace {

// The bytes of an invoice key: CNPJ 0-13, model 14-15, series 16-18, number 19-24.
std::string BytesDaChave(const std::array<std::uint64_t, 4>& w) {
  char bytes[32];
  for (std::size_t i = 0; i < 4; ++i) {
    // Undoes the reordering of ChaveDe, so memory again holds the bytes in file order.
    const std::uint64_t palavra = NaOrdemDeLeitura(w[i]);
    std::memcpy(bytes + 8 * i, &palavra, 8);
  }
  // Only the 25 key bytes, without the zero padding.
  return std::string(bytes, 25);
}

// For example, number "000123" gives "NF 123", followed by " de " and the formatted CNPJ when the
// formatting yields anything.
std::string OrigemDaNota(std::string_view chave) {
  std::string origem = "NF " + SemZerosAEsquerda(TextoParaMensagem(chave.substr(19, 6)));
  if (const std::string parte = FormatarCnpjCpf(TextoParaMensagem(chave.substr(0, 14)));
      !parte.empty()) {
    origem += " de " + parte;
  }
  return origem;
}

}  // namespace

// When valores is false, the amounts are stored as zero and somas is false, which keeps the
// invoice out of the amount checks.
void NotasDoArquivo::Registro50(std::int64_t linha, std::string_view texto, bool normal,
                                bool valores) {
  linhas50_.push_back(
      {ChaveDe(F(texto, k50.cnpj), F(texto, k50.modelo), F(texto, k50.serie), F(texto, k50.numero)),
       linha, valores ? Valor<k50Total>(texto) : 0, valores ? Valor<k50Base>(texto) : 0,
       Array<4>(F(texto, k50.cfop)), Array<8>(F(texto, k50.data)), Array<2>(F(texto, k50.uf)),
       normal, valores});
}

// The key's model is two spaces and e51 is true; ConcluirOutros tries real models later.
void NotasDoArquivo::Registro51(std::int64_t linha, std::string_view texto) {
  outros_.push_back({ChaveDe(F(texto, k51.cnpj), {}, F(texto, k51.serie), F(texto, k51.numero)),
                     linha, Array<4>(F(texto, k51.cfop)), Array<8>(F(texto, k51.data)),
                     Array<2>(F(texto, k51.uf)), true});
}

// A 53 carries its model, so its key is looked up as it is, with e51 false.
void NotasDoArquivo::Registro53(std::int64_t linha, std::string_view texto) {
  outros_.push_back(
      {ChaveDe(F(texto, k53.cnpj), F(texto, k53.modelo), F(texto, k53.serie), F(texto, k53.numero)),
       linha, Array<4>(F(texto, k53.cfop)), Array<8>(F(texto, k53.data)),
       Array<2>(F(texto, k53.uf)), false});
}

void NotasDoArquivo::Registro54(std::int64_t linha, std::string_view texto, bool valores) {
  // The items of an invoice follow one another: the key is made only when the invoice changes,
  // and the line is compared with the bytes of the last one as they lie.
  const char* chave = texto.data() + k54.cnpj.inicio;
  // CNPJ, model, series and number, contiguous as ChaveContigua checks.
  constexpr std::size_t kBytesDaChave = 25;
  // An empty vector forces a first entry, since chave54_recente_ holds nothing yet. An invoice
  // that reappears after another one starts a new entry, and ConcluirItens joins the entries
  // later.
  if (itens54_.empty() || std::memcmp(chave, chave54_recente_.data(), kBytesDaChave) != 0) {
    std::memcpy(chave54_recente_.data(), chave, kBytesDaChave);
    itens54_.push_back({DeBytes(chave54_recente_.data()), linha});
    // The new entry's CFOPs start at the end of cfops54_, because one entry's CFOPs are all
    // appended before the next entry begins.
    itens54_.back().primeiro_cfop = static_cast<std::uint32_t>(cfops54_.size());
  }
  Itens54& itens = itens54_.back();
  ++itens.itens;
  if (valores) {
    // Example: item 001 with product 10000 and discount 500 adds 9500 to liquido. The base is
    // added whatever the item number.
    if (Valor<k54Item>(texto) <= kUltimoItemComProduto)
      itens.liquido += Valor<k54Valor>(texto) - Valor<k54Desconto>(texto);
    itens.base += Valor<k54Base>(texto);
  } else {
    // A single non-numeric line keeps the whole invoice out of the amount checks.
    itens.somas = false;
  }
  const std::array<char, 4> cfop = Array<4>(F(texto, k54.cfop));
  // A linear scan over this entry's own CFOPs only.
  for (std::uint32_t i = itens.primeiro_cfop; i < itens.primeiro_cfop + itens.cfops; ++i) {
    if (MesmoCfop(cfops54_[i].cfop, cfop)) {
      // A repeated CFOP only adds to the line count; the item and product of its first line are
      // kept for messages.
      ++cfops54_[i].linhas;
      return;
    }
  }
  // Appending here keeps this entry's CFOPs contiguous, as primeiro_cfop and cfops assume.
  cfops54_.push_back(
      {cfop, linha, 1, Array<3>(F(texto, k54Item)), Array<14>(F(texto, k54Produto))});
  ++itens.cfops;
}

// Requires linhas50_ sorted by key, which Concluir does before either check runs.
std::pair<const NotasDoArquivo::Linha50*, const NotasDoArquivo::Linha50*> NotasDoArquivo::LinhasDe(
    const Chave& chave) const {
  // The comparator is called with the key on either side, so it tests which argument is the Chave.
  const auto [inicio, fim] =
      std::equal_range(linhas50_.begin(), linhas50_.end(), chave, [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Chave>) {
          return a < b.chave;
        } else {
          return a.chave < b;
        }
      });
  // The iterators are turned into pointers; a key with no 50s gives an empty range at its
  // insertion point.
  return {linhas50_.data() + (inicio - linhas50_.begin()),
          linhas50_.data() + (fim - linhas50_.begin())};
}

// Must be called after the last Registro call. Its sort of linhas50_ is what LinhasDe and the
// cursor in ConcluirItens rely on.
void NotasDoArquivo::Concluir() {
  const auto por_chave = [](const Linha50& a, const Linha50& b) {
    // Equal keys are ordered by line, so the 50s of one invoice stay in file order and the first
    // of them carries the amount findings.
    return Chave::Antes(a.chave, b.chave, a.linha, b.linha);
  };
  // is_sorted takes one pass and skips the sort when the file is already in key order.
  if (!std::is_sorted(linhas50_.begin(), linhas50_.end(), por_chave))
    std::sort(linhas50_.begin(), linhas50_.end(), por_chave);
  std::vector<Achado50> achados;
  ConcluirItens(achados);
  ConcluirOutros(achados);
  // Reported in the order of the lines, so that the first ones are kept when there are many.
  std::stable_sort(achados.begin(), achados.end(),
                   [](const Achado50& a, const Achado50& b) { return a.linha < b.linha; });
  for (const Achado50& a : achados) {
    // A finding the collector does not count is dropped before its location is built.
    if (!coletor_.Contar(a.regra)) continue;
    LocalDoAchado local;
    local.linha = a.linha;
    local.registro = a.leiaute->tipo;
    local.campo = a.leiaute->campos[a.campo].nome;
    local.inicio = a.leiaute->Inicio(a.campo);
    local.fim = a.leiaute->Fim(a.campo);
    local.valor = a.valor;
    // Amount findings carry an empty value, so no value is shown for them.
    local.mostrar_valor = a.regra != Regra::Rel5054Valor;
    coletor_.Guardar(a.regra, local, a.motivo, a.origem);
  }
}

// Merges the entries of each invoice, then checks that the invoice is in the 50s, that each of its
// CFOPs is there, and that the amounts agree.
void NotasDoArquivo::ConcluirItens(std::vector<Achado50>& achados) const {
  // The entries of one invoice may be apart in a file out of order: they are joined first.
  // (The writer puts them in this order already.)
  std::vector<std::uint32_t> ordem(itens54_.size());
  // Sorting indices instead of entries leaves itens54_ as it is, and with it the primeiro_cfop
  // offsets into cfops54_.
  std::iota(ordem.begin(), ordem.end(), 0u);
  const auto por_chave = [this](std::uint32_t a, std::uint32_t b) {
    const Itens54& x = itens54_[a];
    const Itens54& y = itens54_[b];
    return Chave::Antes(x.chave, y.chave, x.linha, y.linha);
  };
  if (!std::is_sorted(ordem.begin(), ordem.end(), por_chave))
    std::sort(ordem.begin(), ordem.end(), por_chave);
  std::vector<Cfop54> cfops;
  std::size_t cursor = 0;
  for (std::size_t i = 0; i < ordem.size();) {
    const Itens54& primeiro = itens54_[ordem[i]];
    std::int64_t itens = 0;
    std::int64_t liquido = 0;
    std::int64_t base = 0;
    bool somas = true;
    cfops.clear();
    std::size_t j = i;
    // Every entry with the key of the group's first entry is summed; somas stays true only if each
    // entry had numeric amounts.
    for (; j < ordem.size() && itens54_[ordem[j]].chave == primeiro.chave; ++j) {
      const Itens54& e = itens54_[ordem[j]];
      itens += e.itens;
      liquido += e.liquido;
      base += e.base;
      somas = somas && e.somas;
      // CFOPs are merged across entries by linear search, adding their line counts; the first
      // entry's record of a CFOP is kept.
      for (std::uint32_t c = e.primeiro_cfop; c < e.primeiro_cfop + e.cfops; ++c) {
        const auto igual = std::find_if(cfops.begin(), cfops.end(), [&](const Cfop54& x) {
          return MesmoCfop(x.cfop, cfops54_[c].cfop);
        });
        if (igual == cfops.end()) {
          cfops.push_back(cfops54_[c]);
        } else {
          igual->linhas += cfops54_[c].linhas;
        }
      }
    }
    // The next group starts at the first index with another key.
    i = j;

    // The texts of the invoice, made only for a finding.
    const auto chave = [&] { return BytesDaChave(primeiro.chave.w); };
    const auto numero = [&] { return chave().substr(19, 6); };
    const auto origem = [&](const Cfop54& c) {
      std::string texto =
          OrigemDaNota(chave()) + ", item " + SemZerosAEsquerda(TextoParaMensagem(Vista(c.item)));
      std::string_view produto = Vista(c.produto);
      while (!produto.empty() && produto.back() == ' ')
        produto.remove_suffix(1);
      if (!produto.empty()) texto += ", produto " + TextoParaMensagem(produto);
      return texto;
    };
    // Both sides in the order of the keys: the 50s of this invoice are at or after `cursor`.
    while (cursor != linhas50_.size() && linhas50_[cursor].chave < primeiro.chave)
      ++cursor;
    // The cursor only moves forward, because the groups and linhas50_ both go in ascending key
    // order, so all the 50s are walked in one pass.
    const Linha50* de = linhas50_.data() + cursor;
    const Linha50* ate = de;
    while (ate != linhas50_.data() + linhas50_.size() && ate->chave == primeiro.chave)
      ++ate;
    // cfops is never empty here, since the first line of every entry appends a CFOP.
    if (de == ate) {
      achados.push_back({primeiro.linha, Regra::Rel54Sem50, &kLeiaute54, k54.numero.indice,
                         numero(),
                         "não há registro 50 desta nota (mesmo CNPJ, modelo, série e número)" +
                             OMesmoEmMais(itens, "linha da nota", "linhas da nota"),
                         origem(cfops.front())});
      // With no 50 there is nothing to compare CFOPs or amounts with, so one finding covers the
      // invoice.
      continue;
    }
    // Each item CFOP that none of the invoice's 50s has gives one finding, at its first line.
    for (const Cfop54& c : cfops) {
      if (std::any_of(de, ate, [&](const Linha50& l) { return MesmoCfop(l.cfop, c.cfop); }))
        continue;
      std::string no50;
      for (const Linha50* l = de; l != ate; ++l) {
        const std::string cfop = TextoParaMensagem(Vista(l->cfop));
        // Lists each CFOP of the 50s once, e.g. "5102, 5405", by searching the text built so far.
        if (no50.find(cfop) == std::string::npos) no50 += (no50.empty() ? "" : ", ") + cfop;
      }
      achados.push_back({c.linha, Regra::Rel54Sem50, &kLeiaute54, k54.numero.indice, numero(),
                         "a nota está no registro 50 com o CFOP " + no50 + ", não com o " +
                             TextoParaMensagem(Vista(c.cfop)) +
                             OMesmoEmMais(c.linhas, "linha da nota", "linhas da nota"),
                         origem(c)});
    }

    // Every item's amounts were rounded to the cent on their own.
    std::int64_t total50 = 0;
    std::int64_t base50 = 0;
    // A cancelled or non-numeric 50, or a non-numeric item, keeps the whole invoice out of the
    // amount checks.
    bool conta = somas;
    for (const Linha50* l = de; l != ate; ++l) {
      total50 += l->total;
      base50 += l->base;
      conta = conta && l->normal && l->somas;
    }
    if (!conta) continue;
    // One unit of tolerance per item line. With 3 items, a base of 1000 in the 50s and 1002 in the
    // 54s differ by 2 and pass; 1004 would be reported.
    const std::int64_t tolerancia = itens;
    // The base must agree in both directions. Its finding takes precedence, so an invoice gives at
    // most one amount finding.
    if (std::abs(base50 - base) > tolerancia) {
      achados.push_back({de->linha,
                         Regra::Rel5054Valor,
                         &kLeiaute50,
                         k50Base.indice,
                         {},
                         "a base de cálculo do ICMS dos registros 50 da nota soma R$ " +
                             FormatarReais(base50) + " e a dos seus itens 54 soma R$ " +
                             FormatarReais(base),
                         OrigemDaNota(chave())});
    } else if (liquido - total50 > tolerancia) {
      // Only a 50 total below the items' net amount is reported; a total above it passes.
      achados.push_back({de->linha,
                         Regra::Rel5054Valor,
                         &kLeiaute50,
                         k50Total.indice,
                         {},
                         "o valor total dos registros 50 da nota (R$ " + FormatarReais(total50) +
                             ") é menor que o dos produtos menos os descontos dos itens 54 (R$ " +
                             FormatarReais(liquido) + ")",
                         OrigemDaNota(chave())});
    }
  }
}

// Looks each 51 and 53 up in the sorted 50s and, when none agrees, explains the closest mismatch.
void NotasDoArquivo::ConcluirOutros(std::vector<Achado50>& achados) const {
  // Rebuilds a key with the given model in place of the stored one, keeping the CNPJ, series and
  // number.
  const auto com_modelo = [](const Chave& chave, std::string_view modelo) {
    const std::string bytes = BytesDaChave(chave.w);
    return ChaveDe(bytes.substr(0, 14), modelo, bytes.substr(16, 3), bytes.substr(19, 6));
  };
  for (const Outro& o : outros_) {
    // A 50 agrees only when its CFOP, date and UF are all equal.
    const auto confere = [&](const Linha50& l) {
      return MesmoCfop(l.cfop, o.cfop) && l.data == o.data && l.uf == o.uf;
    };
    const Linha50* de = nullptr;
    const Linha50* ate = nullptr;
    std::string motivo;
    Regra regra = o.e51 ? Regra::Rel51Sem50 : Regra::Rel53Sem50;
    if (o.e51) {
      // Record 51 has no model: it is an invoice model 01, or its electronic successor 55.
      bool achado = false;
      // "55" is tried first. If it has 50s but none agree, the loop stops, and those lines explain
      // the mismatch instead of model "01".
      for (std::string_view modelo : {"55", "01"}) {
        std::tie(de, ate) = LinhasDe(com_modelo(o.chave, modelo));
        if (std::any_of(de, ate, confere)) {
          achado = true;
          break;
        }
        if (de != ate) break;
      }
      if (achado) continue;
      // Models 06 and 22 are looked for only when neither model has any 50; a hit changes the rule
      // to RelModelo, with its own reason.
      if (de == ate) {
        for (std::string_view modelo : {"06", "22"}) {
          if (const auto [d, a] = LinhasDe(com_modelo(o.chave, modelo)); d != a) {
            regra = Regra::RelModelo;
            motivo = "a nota está no registro 50 como modelo " + std::string(modelo) +
                     ": conta de energia e de telecomunicações vão só no 50, sem 51";
          }
        }
      }
    } else {
      std::tie(de, ate) = LinhasDe(o.chave);
      if (std::any_of(de, ate, confere)) continue;
    }
    // When the invoice has 50s but none agrees, the reason gives the date and UF of a 50 with the
    // same CFOP, or else lists the CFOPs the 50s do have.
    if (motivo.empty() && de != ate) {
      const Linha50* mesmo_cfop =
          std::find_if(de, ate, [&](const Linha50& l) { return MesmoCfop(l.cfop, o.cfop); });
      if (mesmo_cfop != ate) {
        motivo = "o registro 50 desta nota com o CFOP " + TextoParaMensagem(Vista(o.cfop)) +
                 " tem data " + TextoParaMensagem(FormatarData(Vista(mesmo_cfop->data))) +
                 " e UF " + TextoParaMensagem(Vista(mesmo_cfop->uf)) + ", e aqui a data é " +
                 TextoParaMensagem(FormatarData(Vista(o.data))) + " e a UF " +
                 TextoParaMensagem(Vista(o.uf));
      } else {
        std::string no50;
        for (const Linha50* l = de; l != ate; ++l) {
          const std::string cfop = TextoParaMensagem(Vista(l->cfop));
          if (no50.find(cfop) == std::string::npos) no50 += (no50.empty() ? "" : ", ") + cfop;
        }
        motivo = "a nota está no registro 50 com o CFOP " + no50 + ", não com o " +
                 TextoParaMensagem(Vista(o.cfop));
      }
    }
    // No 50 of the invoice was found under any model tried.
    if (motivo.empty()) {
      motivo = o.e51 ? "não há registro 50 de nota modelo 01 ou 55 com este CNPJ, série e número"
                     : "não há registro 50 desta nota (mesmo CNPJ, modelo, série e número)";
    }
    // For a 51 this key has spaces as its model; only the number and the CNPJ are taken from it.
    const std::string chave = BytesDaChave(o.chave.w);
    const LeiauteRegistro& leiaute = o.e51 ? kLeiaute51 : kLeiaute53;
    const std::size_t numero = o.e51 ? k51.numero.indice : k53.numero.indice;
    achados.push_back(
        {o.linha, regra, &leiaute, numero, chave.substr(19, 6), motivo, OrigemDaNota(chave)});
  }
}

}  // namespace sintegra
