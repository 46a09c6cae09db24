// Records 54 (the items of the invoices reported in record 50) and the products moved in the
// period (records 75).
//
// The items are numbered per invoice number: every purchase and sale of the period that
// carries the number contributes its items to one sequence, ordered by date and by the stored
// item number as text, and numbered from 1. The numbers come in the order of the record 50
// query, one sequence per run of adjacent rows with the same number; a number that comes back
// after other numbers is numbered and added again.
//
// The items of the whole period are read in one pass and grouped by number in memory: a query
// per invoice number would cost a real month hours.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "extraction/builders/builders.h"

namespace sintegra {
namespace {

// The numbers of the record 50 rows, one per run of adjacent rows with the same number. When
// the record 50 builder ran before in this run, its list holds those rows in the query's order
// (the writer's lists start every run empty), and the query is not asked twice.
std::vector<std::string> NumerosDasNotas(TDm_Sintegra& dm, TZurnSintegra& sintegra,
                                         const ContextoGeracao& c) {
  std::vector<std::string> numeros;
  auto acrescentar = [&numeros](std::string numero) {
    if (numeros.empty() || numeros.back() != numero) numeros.push_back(std::move(numero));
  };
  if (!sintegra.Registros50.Vazia()) {
    for (const TRegistro50& r : sintegra.Registros50)
      acrescentar(r.Numero);
    return numeros;
  }
  CadeiaConsulta& q = dm.Registro50;
  for (q.Abrir(PeriodoRepetido(c, 6)); !q.Eof(); q.Proximo())
    acrescentar(q.Texto("NUMERO"));
  return numeros;
}

using Itens = std::vector<std::unique_ptr<TRegistro54>>;

// The items of the period that belong to one of the wanted numbers, grouped by number, each
// group in the order of the record 54 query (date, then stored item number as text).
std::unordered_map<std::string, Itens> ItensPorNumero(
    TDm_Sintegra& dm, const ContextoGeracao& c, const std::unordered_set<std::string>& numeros,
    bool sem_icms) {
  std::unordered_map<std::string, Itens> grupos;
  CadeiaConsulta& q = dm.Registro54Periodo;
  Itens* grupo = nullptr;
  std::string numero_do_grupo;
  bool primeiro = true;
  for (q.Abrir(PeriodoRepetido(c, 4)); !q.Eof(); q.Proximo()) {
    std::string numero = q.Texto("NUMERO");
    // The rows come ordered by number: a group is looked up once, not once per item.
    if (primeiro || numero != numero_do_grupo) {
      primeiro = false;
      numero_do_grupo = numero;
      grupo = numeros.count(numero) != 0 ? &grupos[numero] : nullptr;
    }
    if (grupo == nullptr) continue;
    auto r = std::make_unique<TRegistro54>();
    r->CPFCNPJ = q.Texto("CPFCNPJ");
    r->Modelo = q.Texto("MODELO");
    r->Serie = q.Texto("SERIE");
    r->Numero = std::move(numero);
    r->CFOP = q.Texto("NATUREZA_OPERACAO");
    r->CST = q.Texto("CST");
    r->Codigo = std::to_string(q.Inteiro("CODIGO"));
    r->Quantidade = q.Decimal("QUANTIDADE");
    r->Valor = q.Decimal("VALOR_TOTAL");
    r->ValorDescontoDespesa = q.Decimal("VALOR_DESCONTO");
    // Under the Simples Nacional (regimes "1" and "2") items carry no ICMS nor IPI.
    if (!sem_icms) {
      r->BasedeCalculo = q.Decimal("ICMS_BASE");
      r->BaseST = q.Decimal("ICMS_BASE_ST");
      r->ValorIpi = q.Decimal("VALOR_IPI");
      r->Aliquota = q.Decimal("ALIQUOTA_ICMS");
    }
    grupo->push_back(std::move(r));
  }
  return grupos;
}

void Produtos75(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  CadeiaConsulta& q = dm.Registro75;
  for (q.Abrir(PeriodoRepetido(c, 6)); !q.Eof(); q.Proximo()) {
    // A product already listed keeps its first record.
    sintegra.Registros75.Add(Produto75(q, sintegra.Registro10));
  }
}

}  // namespace

void PreencherRegistro54(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  const std::string regime = RegimeTributario(dm);
  const bool sem_icms = regime == "1" || regime == "2";

  const std::vector<std::string> numeros = NumerosDasNotas(dm, sintegra, c);
  std::unordered_map<std::string, std::size_t> ultima_vez;
  for (std::size_t i = 0; i < numeros.size(); ++i)
    ultima_vez[numeros[i]] = i;
  std::unordered_set<std::string> procurados;
  for (const auto& [numero, _] : ultima_vez)
    procurados.insert(numero);

  auto grupos = ItensPorNumero(dm, c, procurados, sem_icms);
  for (std::size_t i = 0; i < numeros.size(); ++i) {
    auto grupo = grupos.find(numeros[i]);
    if (grupo == grupos.end()) continue;
    const bool ultima = ultima_vez[numeros[i]] == i;
    std::int32_t item = 0;
    for (auto& registro : grupo->second) {
      // The items go to the list when their number is met for the last time; a number met
      // before that gets copies.
      auto r = ultima ? std::move(registro) : std::make_unique<TRegistro54>(*registro);
      r->NumeroItem = ++item;
      sintegra.Registros54.Add(std::move(r));
    }
    if (ultima) grupos.erase(grupo);
  }

  // The inventory, when it is generated too, lists the products itself.
  if (!c.GerarInventario) Produtos75(dm, sintegra, c);
}

}  // namespace sintegra
