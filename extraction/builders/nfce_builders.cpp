// Records 61 and 61R: the consumer e-invoices (model 65) of the sales module and of the point
// of sale, per day, model, series and rate (61) and per product and rate (61R), with the
// products sold at the point of sale (records 75) unless the inventory lists them.
#include <chrono>
#include <memory>
#include <string>

#include "extraction/builders/builders.h"
#include "writer/error.h"

namespace sintegra {
namespace {

// Under the two regimes of the Simples Nacional no ICMS base, value or rate is reported.
bool SemIcms(const TDm_Sintegra& dm) {
  const std::string regime = RegimeTributario(dm);
  return regime == "1" || regime == "2";
}

// The record 61 statement takes the day as day, month and year, fourteen times over.
std::vector<ValorParametro> DiaRepetido(std::chrono::year_month_day dia) {
  std::vector<ValorParametro> valores;
  valores.reserve(42);
  for (int i = 0; i < 14; ++i) {
    valores.emplace_back(static_cast<int>(static_cast<unsigned>(dia.day())));
    valores.emplace_back(static_cast<int>(static_cast<unsigned>(dia.month())));
    valores.emplace_back(static_cast<int>(dia.year()));
  }
  return valores;
}

// The products sold by the point of sale ("P") in the period.
void ProdutosDoPdv(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  CadeiaConsulta& q = dm.Registro75;
  for (q.Abrir(PeriodoRepetido(c, 6)); !q.Eof(); q.Proximo()) {
    if (q.Texto("EMI") != "P") continue;
    // A product that an earlier builder listed keeps that record.
    sintegra.Registros75.Add(Produto75(q, sintegra.Registro10));
  }
}

}  // namespace

void PreencherRegistro61(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  const bool sem_icms = SemIcms(dm);
  CadeiaConsulta& q = dm.Registro61;
  const std::chrono::sys_days primeiro{c.DataInicial.Data()};
  const std::chrono::sys_days ultimo{c.DataFinal.Data()};
  // One reading per day: the day's figures (first and last number, totals) are computed by
  // the statement over the whole day, and every row of the day carries them.
  for (std::chrono::sys_days dia = primeiro; dia <= ultimo; dia += std::chrono::days{1}) {
    const std::string onde = "NFC-e de " + FormatarDDMMAAAA(TDateTime::DeData(dia));
    for (q.Abrir(DiaRepetido(dia)); !q.Eof(); q.Proximo()) {
      auto r = std::make_unique<TRegistro61>();
      r->Emissao = q.Data("DATA_DOCUMENTO");
      r->Modelo = q.Texto("MODELO");
      r->Serie = q.Texto("SERIE");
      const std::string onde_serie = onde + ", série " + r->Serie;
      r->NumOrdemInicial =
          InteiroDoTexto(q, "NUMERO_INICIAL", "Número inicial das NFC-e do dia", onde_serie);
      r->NumOrdemFinal =
          InteiroDoTexto(q, "NUMERO_FINAL", "Número final das NFC-e do dia", onde_serie);
      r->Valor = q.Decimal("VALOR_TOTAL");
      r->Isentas = q.Decimal("ISENTAS");
      if (sem_icms) {
        r->Outras = r->Valor;  // the whole value, without ICMS
      } else {
        r->BaseDeCalculo = q.Decimal("BASE_CALCULO_ICMS");
        r->ValorIcms = q.Decimal("VALOR_ICMS");
        r->Outras = q.Decimal("OUTRAS");
        r->Aliquota = q.Decimal("ALIQUOTA");
      }
      sintegra.Registros61.Add(std::move(r));
    }
  }
}

void PreencherRegistro61R(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  const bool sem_icms = SemIcms(dm);
  // Every record carries the month of the start of the period, whatever its end.
  const std::string mes_ano = FormatarMMAAAA(c.DataInicial);
  CadeiaConsulta& q = dm.Registro61R;
  for (q.Abrir(PeriodoRepetido(c, 4)); !q.Eof(); q.Proximo()) {
    auto r = std::make_unique<TRegistro61R>();
    r->MesAno = mes_ano;
    r->Codigo = std::to_string(q.Inteiro("CODIGO_ITEM"));
    r->Qtd = q.Decimal("QUANTIDADE");
    r->Valor = q.Decimal("VALOR_BRUTO");
    if (!sem_icms) {
      // A rate the ERP left empty cannot be reported as zero: the items would go out untaxed.
      if (q.Nulo("ALIQUOTA_ICMS")) {
        throw ErroSintegra("Alíquota de ICMS não informada nas NFC-e do produto " + r->Codigo +
                           " (ALIQUOTA_ICMS).");
      }
      r->BaseDeCalculo = q.Decimal("ICMS_BASE");
      r->Aliquota = q.Decimal("ALIQUOTA_ICMS");
    }
    sintegra.Registros61R.Add(std::move(r));
  }
  // The inventory, when it is generated too, lists every product itself; the invoice items
  // builder, when it ran, read the same products and kept the first of each code, so a second
  // reading would add none.
  if (!c.GerarInventario && !c.GerarItens) ProdutosDoPdv(dm, sintegra, c);
}

}  // namespace sintegra
