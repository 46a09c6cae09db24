// The invoices of the period, read once: purchases by movement date, sales by issue date with
// each of their authorisation returns, and discarded sales with the returns of their order
// number, every one with its party and its items (statement NotasDoPeriodo). Records 50, 51
// and 53 (invoice_totals.cpp), 54 (invoice_items.cpp) and the averages of the products moved
// by purchases and sales (products.cpp) are made of it in memory, so that a run reads the
// invoices of its period once whatever groups it generates.
//
// Each document and each of its items is held once: a sale with two returns is one document
// with two invoices (Notas), both pointing to it.
#ifndef KORVAN_EXTRACTION_BUILDERS_PERIOD_INVOICES_H_
#define KORVAN_EXTRACTION_BUILDERS_PERIOD_INVOICES_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "extraction/erp_database.h"
#include "extraction/firebird/value.h"
#include "extraction/run_request.h"

namespace sintegra {

// A text of a column that may hold NULL.
using TextoLido = std::optional<std::string>;

// An exact amount of a column that may hold NULL, kept in 16 bytes: a month holds hundreds of
// thousands of items with a dozen amounts each.
class QuantiaLida {
 public:
  QuantiaLida() = default;
  QuantiaLida(std::nullopt_t) {}              // NOLINT: NULL
  QuantiaLida(const fb::DecimalExato& valor)  // NOLINT: the value read
      : unidades_(valor.unidades), escala_(static_cast<std::int16_t>(valor.escala)), lida_(true) {}

  explicit operator bool() const { return lida_; }
  fb::DecimalExato operator*() const { return {unidades_, escala_}; }

 private:
  std::int64_t unidades_ = 0;
  std::int16_t escala_ = 0;
  bool lida_ = false;
};

// The averages of a product's items in one branch of the movement, as AVG gives them: NULLs
// left out, the exact sum divided by the count and cut toward zero at the column's scale.
class Media {
 public:
  void Somar(const QuantiaLida& valor);
  QuantiaLida Valor() const;

 private:
  fb::DecimalExato soma_;
  std::int64_t quantos_ = 0;
};

struct MediasDoProduto {
  Media ipi;      // IPI rate
  Media reducao;  // reduction of the ICMS base
  Media base_st;  // tax substitution base
};

enum class RamoDaNota : char { Compra = 'E', Venda = 'S', Descartada = 'D' };

// One combination of the party's registration (ENT_DOC) and main address, as an inner join
// of the two gives it: a party with two registrations counts its invoices twice there.
struct RegistroDaParte {
  bool com_registro = false;  // the ENT_DOC row exists
  bool com_endereco = false;  // a main address with its city and state
  TextoLido inscricao;
  TextoLido estado;
  // Which rows of the join these are (NULL: none).
  std::optional<std::int64_t> id_registro;
  std::optional<std::int64_t> id_endereco;
};

struct ItemDoPeriodo {
  std::int64_t codigo = 0;  // the product
  TextoLido natureza;       // the item's operation code
  TextoLido cst;
  TextoLido numero_item;
  QuantiaLida aliquota;  // ICMS rate
  QuantiaLida valor;
  QuantiaLida base_icms;
  QuantiaLida icms;
  QuantiaLida outras;
  QuantiaLida ipi;  // the item's IPI (a sale's items carry the invoice's)
  QuantiaLida quantidade;
  QuantiaLida desconto;
  QuantiaLida base_st;
};

// A purchase, a sale or a discarded sale with its party and items, and its own amounts.
struct DocumentoDoPeriodo {
  RamoDaNota ramo = RamoDaNota::Compra;
  std::int64_t id = 0;
  DataHora data;
  bool com_parte = false;  // its party is in ENT
  TextoLido cpf_cnpj;
  std::vector<RegistroDaParte> registros;
  TextoLido emissor;  // a purchase's issuer
  QuantiaLida valor_total;
  QuantiaLida isentas;
  QuantiaLida valor_ipi;
  QuantiaLida outros_ipi;
  QuantiaLida base_st;
  QuantiaLida icms_st;
  QuantiaLida outras;
  TextoLido status;    // a sale's NFS_NF_STATUS
  TextoLido natureza;  // a sale's own operation code
  std::vector<ItemDoPeriodo> itens;
};

// An invoice as the file numbers it: a purchase, or a sale (or discarded sale) with one of its
// returns, whose model, series and number it takes. A sale without return gives an invoice
// without number that no record takes (its items still count among the products moved).
struct NotaDoPeriodo {
  std::size_t documento = 0;            // in NotasDoPeriodo::Documentos()
  std::optional<std::int64_t> retorno;  // a sale's return (NULL: a purchase, or none)
  bool com_retorno = false;             // a purchase, or a sale with its return
  TextoLido modelo;
  TextoLido serie;
  TextoLido numero;
  TextoLido cod_status;  // the return's CHAR(3) codes
  TextoLido cod_cancelamento;
};

class NotasDoPeriodo {
 public:
  // Reads the invoices of the period of `geracao` in one pass.
  static NotasDoPeriodo Ler(BancoDoErp& banco, const Geracao& geracao);

  const std::vector<DocumentoDoPeriodo>& Documentos() const { return documentos_; }
  const std::vector<NotaDoPeriodo>& Notas() const { return notas_; }
  const DocumentoDoPeriodo& Documento(const NotaDoPeriodo& nota) const {
    return documentos_[nota.documento];
  }
  // The averages of the products moved, per product: those of its purchases, or of its sales
  // when it was not purchased (each item once, whatever its returns).
  const std::map<std::int64_t, MediasDoProduto>& ProdutosMovidos() const { return movidos_; }

  // Hands the items of a document over: once the items are records, the reading lets them go,
  // so that a month is not held twice.
  void LiberarItens(std::size_t documento) {
    std::vector<ItemDoPeriodo>().swap(documentos_[documento].itens);
  }

 private:
  std::vector<DocumentoDoPeriodo> documentos_;
  std::vector<NotaDoPeriodo> notas_;
  std::map<std::int64_t, MediasDoProduto> movidos_;
};

// Whether a model passes the statements' "MODELO <> '65'": NULL does not.
bool ForaDoModelo65(const TextoLido& modelo);

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_BUILDERS_PERIOD_INVOICES_H_
