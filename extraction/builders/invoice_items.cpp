// Records 54: the items of the invoices reported in record 50.
//
// The items are numbered per invoice number: every purchase and sale of the period that
// carries the number contributes its items to one sequence, ordered by date and by the stored
// item number as text, and numbered from 1. The numbers come in the order of the record 50
// statement, one sequence per run of adjacent rows with the same number; a number that comes
// back after other numbers is numbered and added again.
//
// The items of the whole period are read in one pass and grouped by number in memory: a query
// per invoice number would cost a real month hours.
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

using Itens = std::vector<std::unique_ptr<Registro54>>;

// The items of the period that belong to one of the wanted numbers, grouped by number, each
// group in the order of the record 54 query (date, then stored item number as text).
std::unordered_map<std::string, Itens> ItensPorNumero(
    BancoDoErp& banco, const Geracao& c, const std::unordered_set<std::string>& numeros,
    bool sem_icms) {
  std::unordered_map<std::string, Itens> grupos;
  Leitura q = banco.Ler(consultas::ItensDasNotas());
  LeituraVerificada v(q, {}, [&q] { return DescricaoItem(q); });
  Itens* grupo = nullptr;
  std::string numero_do_grupo;
  bool primeiro = true;
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    std::string numero = q.Texto("NUMERO");
    // The rows come ordered by number: a group is looked up once, not once per item.
    if (primeiro || numero != numero_do_grupo) {
      primeiro = false;
      numero_do_grupo = numero;
      grupo = numeros.count(numero) != 0 ? &grupos[numero] : nullptr;
    }
    if (grupo == nullptr) continue;
    v.DefinirOrigens(Aparar(q.Texto("OPERACAO")) == "Entrada" ? Origens(kItemCompra)
                                                              : Origens(kItemVenda));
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
    grupo->push_back(std::move(r));
  }
  return grupos;
}

}  // namespace

void MontarItensDasNotas(BancoDoErp& banco, const Geracao& c, RegimeTributario regime,
                         const std::vector<std::string>& numeros, Lista54& registros) {
  std::unordered_map<std::string, std::size_t> ultima_vez;
  for (std::size_t i = 0; i < numeros.size(); ++i)
    ultima_vez[numeros[i]] = i;
  std::unordered_set<std::string> procurados;
  for (const auto& [numero, _] : ultima_vez)
    procurados.insert(numero);

  auto grupos = ItensPorNumero(banco, c, procurados, SemIcms(regime));
  for (std::size_t i = 0; i < numeros.size(); ++i) {
    auto grupo = grupos.find(numeros[i]);
    if (grupo == grupos.end()) continue;
    const bool ultima = ultima_vez[numeros[i]] == i;
    std::int32_t item = 0;
    for (auto& registro : grupo->second) {
      // The items go to the list when their number is met for the last time; a number met
      // before that gets copies.
      auto r = ultima ? std::move(registro) : std::make_unique<Registro54>(*registro);
      r->NumeroItem = ++item;
      registros.Adicionar(std::move(r));
    }
    if (ultima) grupos.erase(grupo);
  }
}

}  // namespace sintegra
