// Records 54: the items of the invoices reported in record 50.
//
// Items belong to their invoice: purchase or sale, party, model, series and number (see
// ChaveDaNota), so that two invoices sharing a number keep their own items. Each invoice's
// items come once, in the order of their stored item numbers read as numbers (item 10 after
// item 9), numbered from 1; the invoices come in the order of record 50.
//
// The items of the whole period are read in one pass and grouped by invoice in memory: a query
// per invoice would cost a real month hours.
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
#include "extraction/statements.h"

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
std::string DescricaoItem(const Leitura& q) {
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

// The items of the period that belong to one of the wanted invoices, grouped by invoice.
std::unordered_map<std::string, Itens> ItensPorNota(BancoDoErp& banco, const Geracao& c,
                                                    const std::unordered_set<std::string>& notas,
                                                    bool sem_icms) {
  std::unordered_map<std::string, Itens> grupos;
  Leitura q = banco.Ler(consultas::ItensDasNotas());
  LeituraVerificada v(q, {}, [&q] { return DescricaoItem(q); });
  Itens* grupo = nullptr;
  std::string chave_do_grupo;
  bool primeiro = true;
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    const bool compra = Aparar(q.Texto("OPERACAO")) == "Entrada";
    std::string numero = q.Texto("NUMERO");
    std::string chave = ChaveDaNota(compra ? "E" : "S", q.Texto("CPFCNPJ"), q.Texto("MODELO"),
                                    q.Texto("SERIE"), numero);
    // The rows of an invoice come together: a group is looked up once, not once per item.
    if (primeiro || chave != chave_do_grupo) {
      primeiro = false;
      grupo = notas.count(chave) != 0 ? &grupos[chave] : nullptr;
      chave_do_grupo = std::move(chave);
    }
    if (grupo == nullptr) continue;
    v.DefinirOrigens(compra ? Origens(kItemCompra) : Origens(kItemVenda));
    auto r = std::make_unique<Registro54>();
    r->CPFCNPJ = v.Digitos("CPFCNPJ", "CNPJ/CPF");
    r->Modelo = v.Digitos("MODELO", "Modelo da nota");
    r->Serie = q.Texto("SERIE");
    // The number is one of the record 50 rows', already checked there.
    r->Numero = std::move(numero);
    r->CFOP = v.Digitos("NATUREZA_OPERACAO", "CFOP");
    r->CST = q.Texto("CST");
    r->Codigo = std::to_string(q.Inteiro("CODIGO"));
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
    ItemLido item = OrdemDoItem(q.Texto("NUMERO_ITEM"));
    item.registro = std::move(r);
    grupo->push_back(std::move(item));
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

void MontarItensDasNotas(BancoDoErp& banco, const Geracao& c, RegimeTributario regime,
                         const std::vector<std::string>& notas, Lista54& registros) {
  const std::unordered_set<std::string> procuradas(notas.begin(), notas.end());
  auto grupos = ItensPorNota(banco, c, procuradas, SemIcms(regime));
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
