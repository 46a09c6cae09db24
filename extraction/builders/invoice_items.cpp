// Records 54: the items of the invoices reported in record 50.
//
// Items belong to their invoice: purchase or sale, party, model, series and number (see
// ChaveDaNota), so that two invoices sharing a number keep their own items. Each invoice's
// items come once, in the order of their stored item numbers read as numbers (item 10 after
// item 9), numbered from 1; the invoices come in the order of record 50.
//
// The items come from the invoices of the period (NotasDoPeriodo), read in one pass with the
// totals and grouped by invoice in memory: a query per invoice would cost a real month hours.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/text.h"
#include "extraction/builders/builders.h"
#include "extraction/builders/memory_row.h"
#include "extraction/builders/period_invoices.h"

namespace sintegra {
namespace {

// Where each column of the items statement comes from, per branch of its union (column
// OPERACAO).
constexpr OrigemColuna kItemCompra[] = {
    {"CPFCNPJ", "ENT.ENT_CNPJCPF"},
    {"MODELO", "EMP_ENTRADA.NFE_MODELONF"},
    {"NATUREZA_OPERACAO", "EMP_ENTRADAI.NFEI_LKNAT_CODIGO"},
    {"QUANTIDADE", "EMP_ENTRADAI.NFEI_PRDQTDEMOV"},
    {"VALOR_TOTAL", "EMP_ENTRADAI.NFEI_VLRITEMNF"},
    {"VALOR_DESCONTO", "EMP_ENTRADAI.NFEI_PRD_VLR_DESCONTO"},
    {"ICMS_BASE", "EMP_ENTRADAI.NFEI_ICMSBASE"},
    {"ICMS_BASE_ST", "EMP_ENTRADAI.NFEI_ICMSSUBBASENF"},
    {"VALOR_IPI", "EMP_ENTRADAI.NFEI_IPIVALOR"},
    {"ALIQUOTA_ICMS", "EMP_ENTRADAI.NFEI_ICMSAL00"},
};
constexpr OrigemColuna kItemVenda[] = {
    {"CPFCNPJ", "ENT.ENT_CNPJCPF"},
    {"MODELO", "EMP_NFS.NFS_NF_MODELO"},
    {"NATUREZA_OPERACAO", "EMP_NFSI.NFSI_LKCFOP_NOME"},
    {"QUANTIDADE", "EMP_NFSI.NFSI_PRD_QTD_MOV"},
    {"VALOR_TOTAL", "EMP_NFSI.NFSI_PRD_VLR_TOTAL"},
    {"VALOR_DESCONTO", "EMP_NFSI.NFSI_PRD_VLR_DESCONTO"},
    {"ICMS_BASE", "EMP_NFSI.NFSI_ICMS_BASE_CALCULO"},
    {"ICMS_BASE_ST", "EMP_NFSI.NFSI_ICMS_SUB_BASE_CALCULO"},
    {"VALOR_IPI", "EMP_NFS.NFS_IPI_VLR"},
    {"ALIQUOTA_ICMS", "EMP_NFSI.NFSI_ICMS_PER_ALQ"},
};

// "item 2 da nota de compra 1654 série 1 de 05/02/2024, CNPJ/CPF 60316111000133".
std::string DescricaoItem(const LinhaLida& q) {
  const std::string item = q.Texto("NUMERO_ITEM");
  const std::string operacao = q.Texto("OPERACAO");
  const std::string numero = q.Texto("NUMERO");
  std::string d = "item " + std::string(Aparar(item)) + " da nota de ";
  d += Aparar(operacao) == "Entrada" ? "compra " : "venda ";
  d += Aparar(numero);
  if (const std::string serie = q.Texto("SERIE"); !Aparar(serie).empty()) {
    d += " série " + std::string(Aparar(serie));
  }
  if (!q.Nulo("DATA")) d += " de " + FormatarDDMMAAAA(q.Data("DATA"));
  if (const std::string parte = q.Texto("CPFCNPJ"); !Aparar(parte).empty()) {
    d += ", CNPJ/CPF " + std::string(Aparar(parte));
  }
  return d;
}

// An item as read, with its stored item number as the order reads it: a number ("10" after
// "9"), and a text that is no number after every number, in the order of the texts.
struct ItemLido {
  bool numerico = false;
  std::uint64_t numero = 0;
  std::string texto;
  std::unique_ptr<Registro54> registro;
};
using Itens = std::vector<ItemLido>;

bool AntesNaOrdem(const ItemLido& a, const ItemLido& b) {
  if (a.numerico != b.numerico) return a.numerico;
  if (a.numerico) return a.numero < b.numero;
  return a.texto < b.texto;
}

ItemLido OrdemDoItem(std::string_view texto) {
  ItemLido item;
  const std::string_view t = Aparar(texto);
  const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), item.numero);
  item.numerico = !t.empty() && erro == std::errc() && fim == t.data() + t.size();
  if (!item.numerico) item.texto = std::string(t);
  return item;
}

// An item of an invoice of the period, read by the columns of its record.
struct ItemDaNota {
  const NotaDoPeriodo* nota = nullptr;
  const DocumentoDoPeriodo* documento = nullptr;
  const ItemDoPeriodo* item = nullptr;
};

struct TabelaDeItens {
  using Linha = ItemDaNota;
  static constexpr std::string_view kNomes[] = {
      "CPFCNPJ",      "MODELO",    "SERIE",         "NUMERO",      "NATUREZA_OPERACAO", "CST",
      "NUMERO_ITEM",  "CODIGO",    "QUANTIDADE",    "VALOR_TOTAL", "VALOR_DESCONTO",    "ICMS_BASE",
      "ICMS_BASE_ST", "VALOR_IPI", "ALIQUOTA_ICMS", "DATA",        "OPERACAO"};

  static Celula CelulaDe(const ItemDaNota& l, std::size_t coluna) {
    const ItemDoPeriodo& i = *l.item;
    switch (coluna) {
      case 0:
        return Celula::DeTextoLido(l.documento->cpf_cnpj);
      case 1:
        return Celula::DeTextoLido(l.nota->modelo);
      case 2:
        return Celula::DeTextoLido(l.nota->serie);
      case 3:
        return Celula::DeTextoLido(l.nota->numero);
      case 4:
        return Celula::DeTextoLido(i.natureza);
      case 5:
        return Celula::DeTextoLido(i.cst);
      case 6:
        return Celula::DeTextoLido(i.numero_item);
      case 7:
        return Celula::DeQuantia(fb::DecimalExato{i.codigo, 0});
      case 8:
        return Celula::DeQuantia(i.quantidade);
      case 9:
        return Celula::DeQuantia(i.valor);
      case 10:
        return Celula::DeQuantia(i.desconto);
      case 11:
        return Celula::DeQuantia(i.base_icms);
      case 12:
        return Celula::DeQuantia(i.base_st);
      case 13:
        return Celula::DeQuantia(i.ipi);
      case 14:
        return Celula::DeQuantia(i.aliquota);
      case 15:
        return Celula::DeData(l.documento->data);
      default:
        return Celula::DeTexto(l.documento->ramo == RamoDaNota::Compra ? "Entrada" : "Saida");
    }
  }
};

// Whether the invoice's items are items of the file, as the items' joins chose them: a
// purchase of a model other than 65 whose party is registered, a sale with its return of a
// model other than 65 and its party. A discarded sale has none.
bool ComItens(const NotaDoPeriodo& n, const DocumentoDoPeriodo& d) {
  if (d.ramo == RamoDaNota::Descartada || !n.com_retorno || !d.com_parte) return false;
  if (!ForaDoModelo65(n.modelo)) return false;
  if (d.ramo == RamoDaNota::Venda) return true;
  for (const RegistroDaParte& r : d.registros) {
    if (r.com_registro) return true;
  }
  return false;
}

// The records of the items of invoice `n` when it is one of `notas`, added to its group.
void ItensDaNotaEmRegistros(const NotaDoPeriodo& n, const DocumentoDoPeriodo& d,
                            const std::unordered_set<std::string>& notas, bool sem_icms,
                            ItemDaNota& atual, const LinhaLida& q, LeituraVerificada& v,
                            std::unordered_map<std::string, Itens>& grupos) {
  if (!ComItens(n, d)) return;
  const bool compra = d.ramo == RamoDaNota::Compra;
  const std::string numero = n.numero.value_or("");
  const std::string chave = ChaveDaNota(compra ? "E" : "S", d.cpf_cnpj.value_or(""),
                                        n.modelo.value_or(""), n.serie.value_or(""), numero);
  if (notas.count(chave) == 0) return;
  Itens& grupo = grupos[chave];
  v.DefinirOrigens(compra ? Origens(kItemCompra) : Origens(kItemVenda));
  atual = {&n, &d, nullptr};
  for (const ItemDoPeriodo& item_lido : d.itens) {
    atual.item = &item_lido;
    auto r = std::make_unique<Registro54>();
    r->CPFCNPJ = v.Digitos("CPFCNPJ", "CNPJ/CPF");
    r->Modelo = v.Digitos("MODELO", "Modelo da nota");
    r->Serie = q.Texto("SERIE");
    // The number is one of the record 50 rows', already checked there.
    r->Numero = numero;
    r->CFOP = v.Digitos("NATUREZA_OPERACAO", "CFOP");
    r->CST = q.Texto("CST");
    r->Codigo = std::to_string(item_lido.codigo);
    r->Quantidade = v.Valor("QUANTIDADE", "Quantidade negativa");
    r->Valor = v.Valor("VALOR_TOTAL", "Valor do item negativo");
    r->ValorDescontoDespesa = v.Valor("VALOR_DESCONTO", "Valor do desconto negativo");
    // Under the Simples Nacional (regimes "1" and "2") items carry no ICMS nor IPI.
    if (!sem_icms) {
      r->BasedeCalculo = v.Valor("ICMS_BASE", "Base de cálculo do ICMS negativa");
      r->BaseST = v.Valor("ICMS_BASE_ST", "Base de cálculo do ICMS retido negativa");
      r->ValorIpi = v.Valor("VALOR_IPI", "Valor do IPI negativo");
      r->Aliquota = v.Valor("ALIQUOTA_ICMS", "Alíquota do ICMS negativa");
    }
    ItemLido item = OrdemDoItem(item_lido.numero_item.value_or(""));
    item.registro = std::move(r);
    grupo.push_back(std::move(item));
  }
}

// The items of the period that belong to one of the wanted invoices, grouped by invoice.
std::unordered_map<std::string, Itens> ItensPorNota(NotasDoPeriodo& lidas,
                                                    const std::unordered_set<std::string>& notas,
                                                    bool sem_icms) {
  std::unordered_map<std::string, Itens> grupos;
  ItemDaNota atual;  // the item the view shows
  VistaDaLinha<TabelaDeItens> q;
  q.Mostrar(atual);
  LeituraVerificada v(q, {}, [&q] { return DescricaoItem(q); });
  // The last invoice of each document, after which its items are records and the reading
  // lets them go.
  std::vector<std::size_t> ultima(lidas.Documentos().size());
  for (std::size_t k = 0; k < lidas.Notas().size(); ++k)
    ultima[lidas.Notas()[k].documento] = k;
  for (std::size_t k = 0; k < lidas.Notas().size(); ++k) {
    const NotaDoPeriodo& n = lidas.Notas()[k];
    const DocumentoDoPeriodo& d = lidas.Documento(n);
    ItensDaNotaEmRegistros(n, d, notas, sem_icms, atual, q, v, grupos);
    if (ultima[n.documento] == k) lidas.LiberarItens(n.documento);
  }
  return grupos;
}

}  // namespace

std::string ChaveDaNota(std::string_view ramo, std::string_view cpf_cnpj, std::string_view modelo,
                        std::string_view serie, std::string_view numero) {
  std::string chave;
  for (std::string_view parte : {ramo, cpf_cnpj, modelo, serie, numero}) {
    chave += Aparar(parte);
    chave += '\x1f';
  }
  return chave;
}

void MontarItensDasNotas(NotasDoPeriodo& lidas, RegimeTributario regime,
                         const std::vector<std::string>& notas, Lista54& registros) {
  const std::unordered_set<std::string> procuradas(notas.begin(), notas.end());
  auto grupos = ItensPorNota(lidas, procuradas, SemIcms(regime));
  for (const std::string& nota : notas) {
    auto grupo = grupos.find(nota);
    if (grupo == grupos.end()) continue;
    Itens& itens = grupo->second;
    // Equal item numbers keep the order the database gave them.
    std::stable_sort(itens.begin(), itens.end(), AntesNaOrdem);
    std::int32_t numero = 0;
    for (ItemLido& item : itens) {
      item.registro->NumeroItem = ++numero;
      registros.Adicionar(std::move(item.registro));
    }
    // An invoice's items go once, even if it were named again.
    grupos.erase(grupo);
  }
}

}  // namespace sintegra
