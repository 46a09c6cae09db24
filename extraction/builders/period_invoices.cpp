/*
 * Reads the period's invoice statement in one pass and folds its joined rows into documents,
 * invoices and per-product averages. Each row carries one document, one of its returns, one
 * combination of the party's registration and address, and one item. Rows are grouped per document
 * by a key made of the id and the branch. Registration combinations and returns are kept once each
 * by a linear search, and items are taken only from rows whose join combination matches the
 * document's first, so every item counts once. Purchase items feed the averages directly and sale
 * items go to a separate map, which is merged in at the end so that a product's purchases win over
 * its sales.
 */
#include "extraction/builders/period_invoices.h"

#include <tuple>
#include <unordered_map>
#include <utility>

#include "common/error.h"
#include "extraction/builders/exact_sum.h"
#include "extraction/reading.h"
#include "extraction/statements.h"

namespace sintegra {
namespace {

// Each of these three helpers checks Nulo first, so a NULL column becomes an empty optional
// instead of reaching the typed getter.
TextoLido TextoDe(const Leitura& q, std::string_view coluna) {
  if (q.Nulo(coluna)) return std::nullopt;
  return q.Texto(coluna);
}

QuantiaLida QuantiaDe(const Leitura& q, std::string_view coluna) {
  if (q.Nulo(coluna)) return std::nullopt;
  return q.Decimal(coluna);
}

std::optional<std::int64_t> IdDe(const Leitura& q, std::string_view coluna) {
  if (q.Nulo(coluna)) return std::nullopt;
  return q.Inteiro(coluna);
}

// Any RAMO other than "E" or "S", including an empty text, is treated as a discarded sale.
RamoDaNota RamoDe(const Leitura& q) {
  const std::string ramo = q.Texto("RAMO");
  if (ramo == "E") return RamoDaNota::Compra;
  if (ramo == "S") return RamoDaNota::Venda;
  return RamoDaNota::Descartada;
}

// Which row of the joins behind an item a row is: the return, the party's registration and
// its main address. An item comes once per combination of them.
using LinhaDaJuncao = std::tuple<std::optional<std::int64_t>, std::optional<std::int64_t>,
                                 std::optional<std::int64_t>>;

// Called only for the first row of a document, so these document-level columns are taken from that
// row and never read again. com_parte is true whenever PARTE is not NULL.
void LerDocumento(const Leitura& q, RamoDaNota ramo, std::int64_t id, DocumentoDoPeriodo& d) {
  d.ramo = ramo;
  d.id = id;
  d.data = q.Data("DATA_DOCUMENTO");
  d.com_parte = !q.Nulo("PARTE");
  d.cpf_cnpj = TextoDe(q, "CPFCNPJ");
  d.emissor = TextoDe(q, "EMISSOR_DOCUMENTO");
  d.valor_total = QuantiaDe(q, "VALOR_TOTAL");
  d.isentas = QuantiaDe(q, "ISENTAS");
  d.valor_ipi = QuantiaDe(q, "VALOR_IPI");
  d.outros_ipi = QuantiaDe(q, "OUTROS_IPI");
  d.base_st = QuantiaDe(q, "BASE_ST_DA_NOTA");
  d.icms_st = QuantiaDe(q, "ICMS_ST_DA_NOTA");
  d.outras = QuantiaDe(q, "OUTRAS_DA_NOTA");
  d.status = TextoDe(q, "STATUS");
  d.natureza = TextoDe(q, "NATUREZA_DA_NOTA");
}

ItemDoPeriodo LerItem(const Leitura& q) {
  ItemDoPeriodo i;
  i.codigo = q.Inteiro("CODIGO");
  i.natureza = TextoDe(q, "NATUREZA_OPERACAO");
  i.cst = TextoDe(q, "CST");
  i.numero_item = TextoDe(q, "NUMERO_ITEM");
  i.aliquota = QuantiaDe(q, "ALIQUOTA");
  i.valor = QuantiaDe(q, "VALOR_ITEM");
  i.base_icms = QuantiaDe(q, "BASE_ICMS");
  i.icms = QuantiaDe(q, "VALOR_ICMS");
  i.outras = QuantiaDe(q, "OUTRAS");
  i.ipi = QuantiaDe(q, "IPI_ITEM");
  i.quantidade = QuantiaDe(q, "QUANTIDADE");
  i.desconto = QuantiaDe(q, "VALOR_DESCONTO");
  i.base_st = QuantiaDe(q, "BASE_ST");
  return i;
}

// medias[item.codigo] creates an empty entry on the product's first item. Since NULL values are
// skipped when summing, a product can be present with every average still NULL.
void SomarMedias(const Leitura& q, const ItemDoPeriodo& item,
                 std::map<std::int64_t, MediasDoProduto>& medias) {
  MediasDoProduto& m = medias[item.codigo];
  m.ipi.Somar(QuantiaDe(q, "ALIQUOTA_IPI"));
  m.reducao.Somar(QuantiaDe(q, "REDUCAO"));
  m.base_st.Somar(item.base_st);
}

}  // namespace

void Media::Somar(const QuantiaLida& valor) {
  if (!valor) return;
  SomaExata soma;
  if (!soma.Somar(soma_) || !soma.Somar(*valor)) {
    throw ErroSintegra(
        "A soma de um valor dos itens de um produto passa do que o banco de "
        "dados guarda: " +
        (*valor).Texto() + ".");
  }
  soma_ = soma.Valor();
  ++quantos_;
}

// Integer division truncates toward zero at the sum's scale: 375 units at two decimals over 2
// values gives 187, which is 1.87 rather than 1.875.
QuantiaLida Media::Valor() const {
  if (quantos_ == 0) return std::nullopt;
  return fb::DecimalExato{soma_.unidades / quantos_, soma_.escala};
}

// Only trailing blanks are dropped, so "65 " counts as 65 and gives false, while " 65" and "55"
// give true.
bool ForaDoModelo65(const TextoLido& modelo) {
  if (!modelo) return false;
  // Compared as the database compares texts: trailing blanks do not count.
  std::string_view texto = *modelo;
  while (!texto.empty() && texto.back() == ' ')
    texto.remove_suffix(1);
  return texto != "65";
}

NotasDoPeriodo NotasDoPeriodo::Ler(BancoDoErp& banco, const Geracao& c) {
  NotasDoPeriodo lidas;
  // Per document: its place, and the join row whose items it keeps (the first one seen).
  struct Lugar {
    // Position of the document in documentos_, taken before the emplace_back that appends it.
    std::size_t indice;
    LinhaDaJuncao primeira;
    // Indexes into notas_ of this document's invoices, searched before a new one is added.
    std::vector<std::size_t> notas;
  };
  // Keyed by id * 4 plus 0, 1 or 2 for purchase, sale or discarded: id 7 gives 28, 29 or 30.
  std::unordered_map<std::int64_t, Lugar> lugares;
  // Kept apart from movidos_ until the end, so a product's sales can fill in only where it has no
  // purchases.
  std::map<std::int64_t, MediasDoProduto> vendas;
  Leitura q = banco.Ler(consultas::NotasDoPeriodo());
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    const RamoDaNota ramo = RamoDe(q);
    const std::int64_t id = q.Inteiro("DOCUMENTO");
    const auto retorno = IdDe(q, "RETORNO");
    const auto id_registro = IdDe(q, "REGISTRO_DA_PARTE");
    const auto id_endereco = IdDe(q, "ENDERECO_DA_PARTE");
    const LinhaDaJuncao juncao{retorno, id_registro, id_endereco};
    // Ids are INTEGER: the branch in the low bits keeps a purchase and a sale of the same id
    // apart.
    const std::int64_t chave = id * 4 + static_cast<std::int64_t>(ramo == RamoDaNota::Compra  ? 0
                                                                  : ramo == RamoDaNota::Venda ? 1
                                                                                              : 2);
    // try_emplace inserts only on the first row of a key; later rows of the same document reuse
    // the stored Lugar.
    auto [lugar, novo] = lugares.try_emplace(chave, Lugar{lidas.documentos_.size(), juncao, {}});
    if (novo) {
      lidas.documentos_.emplace_back();
      LerDocumento(q, ramo, id, lidas.documentos_.back());
    }
    const std::size_t indice = lugar->second.indice;
    DocumentoDoPeriodo& d = lidas.documentos_[indice];

    // The combinations of the party's registration and address, each once.
    bool registro_novo = true;
    // std::optional compares NULL equal to NULL, so a party without a registration is still
    // recorded once.
    for (const RegistroDaParte& r : d.registros) {
      if (r.id_registro == id_registro && r.id_endereco == id_endereco) {
        registro_novo = false;
        break;
      }
    }
    if (registro_novo) {
      RegistroDaParte r;
      r.id_registro = id_registro;
      r.id_endereco = id_endereco;
      r.com_registro = id_registro.has_value();
      // An address counts only when it has an id and its UF_DA_PARTE is not NULL.
      r.com_endereco = id_endereco.has_value() && !q.Nulo("UF_DA_PARTE");
      r.inscricao = TextoDe(q, "INSCRICAO");
      r.estado = TextoDe(q, "ESTADO");
      d.registros.push_back(std::move(r));
    }

    // The invoices: a purchase is one, a sale one per return (or one without).
    bool nota_nova = true;
    // Rows with the same return (NULL matching NULL) share one invoice.
    for (std::size_t n : lugar->second.notas) {
      if (lidas.notas_[n].retorno == retorno) {
        nota_nova = false;
        break;
      }
    }
    if (nota_nova) {
      NotaDoPeriodo n;
      n.documento = indice;
      n.retorno = retorno;
      n.com_retorno = ramo == RamoDaNota::Compra || retorno.has_value();
      n.modelo = TextoDe(q, "MODELO");
      n.serie = TextoDe(q, "SERIE");
      n.numero = TextoDe(q, "NUMERO");
      n.cod_status = TextoDe(q, "COD_STATUS");
      n.cod_cancelamento = TextoDe(q, "COD_CANCELAMENTO");
      // The index is pushed before push_back, so it equals the new invoice's position.
      lugar->second.notas.push_back(lidas.notas_.size());
      lidas.notas_.push_back(std::move(n));
    }
    // A sale with two returns repeats each item on two rows; only the rows of the first
    // combination seen add the item.
    if (juncao == lugar->second.primeira) {
      d.itens.push_back(LerItem(q));
      // Discarded documents keep their items but add nothing to the averages.
      if (ramo == RamoDaNota::Compra) SomarMedias(q, d.itens.back(), lidas.movidos_);
      if (ramo == RamoDaNota::Venda) SomarMedias(q, d.itens.back(), vendas);
    }
  }
  // A product purchased is described by its purchases; one only sold, by its sales.
  lidas.movidos_.merge(vendas);
  return lidas;
}

}  // namespace sintegra
