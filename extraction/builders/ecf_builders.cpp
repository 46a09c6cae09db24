// Records 60M, 60A, 60D, 60I and 60R: the fiscal printer data of the period, which the ERP
// already keeps in the shape of the records. One record per row, in the order the database
// returns the rows (the order of the 60A, 60D and 60I lines under their reduction); nothing
// is summed or checked here, the writer places each analytic record under its reduction by
// serial number and date when it writes the file.
#include <memory>
#include <string>

#include "extraction/builders/builders.h"

namespace sintegra {
namespace {

// Counters and quantities are 32-bit integer columns; NULL reads as 0.
std::int32_t Inteiro32(const CadeiaConsulta& q, std::string_view coluna) {
  return static_cast<std::int32_t>(q.Inteiro(coluna));
}

// The columns of a coupon item that records 60D and 60I both carry.
template <class Registro>
std::unique_ptr<Registro> ItemDoCupom(const CadeiaConsulta& q) {
  auto r = std::make_unique<Registro>();
  r->Emissao = q.Data("ECFI_DATA_EMISSAO");
  r->NumSerie = q.Texto("ECFI_NUM_SERIE");
  r->Codigo = q.Texto("ECFI_COD_ITEM");
  r->Quantidade = Inteiro32(q, "ECFI_QUANTIDADE");
  r->Valor = q.Decimal("ECFI_VL_UNITARIO");  // the unit price of the item
  r->BaseDeCalculo = q.Decimal("ECFI_BASE_ICMS");
  r->StAliquota = q.Texto("ECFI_SIT_ALIQUOTA_ICMS");
  r->ValorIcms = q.Decimal("ECFI_VL_ICMS");
  return r;
}

}  // namespace

void PreencherRegistro60M(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  CadeiaConsulta& q = dm.Registro60M;
  for (q.Abrir(PeriodoRepetido(c, 2)); !q.Eof(); q.Proximo()) {
    auto r = std::make_unique<TRegistro60M>();
    r->Emissao = q.Data("ECFM_DATA_EMISSAO");
    r->NumSerie = q.Texto("ECFM_NUM_SERIE");
    r->NumOrdem = InteiroDoTexto(q, "ECFM_NUM_ORDEM", "Número de ordem do ECF",
                                 "ECF " + r->NumSerie + " de " + FormatarDDMMAAAA(r->Emissao));
    r->ModeloDoc = q.Texto("ECFM_MODELO");
    r->CooInicial = Inteiro32(q, "ECFM_NUM_CONT_INICIO");
    r->CooFinal = Inteiro32(q, "ECFM_NUM_CONT_FINAL");
    r->CRZ = Inteiro32(q, "ECFM_NUM_CRZ");
    r->CRO = Inteiro32(q, "ECFM_NUM_CRO");
    r->VendaBruta = q.Decimal("ECFM_VL_VENDA_BRUTA");
    r->ValorGT = q.Decimal("ECFM_VL_TOTALIZADOR_GERAL");
    sintegra.Registros60M.Add(std::move(r));
  }
}

void PreencherRegistro60A(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  CadeiaConsulta& q = dm.Registro60A;
  for (q.Abrir(PeriodoRepetido(c, 2)); !q.Eof(); q.Proximo()) {
    auto r = std::make_unique<TRegistro60A>();
    r->Emissao = q.Data("ECFA_DATA_EMISSAO");
    r->NumSerie = q.Texto("ECFA_NUM_SERIE");
    r->StAliquota = q.Texto("ECFA_SIT_ALIQUOTA_ICMS");
    r->Valor = q.Decimal("ECFA_VL_TOTALIZADOR_PARCIAL");
    sintegra.Registros60A.Add(std::move(r));
  }
}

void PreencherRegistro60I(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  CadeiaConsulta& q = dm.Registro60I;
  for (q.Abrir(PeriodoRepetido(c, 2)); !q.Eof(); q.Proximo()) {
    auto r = ItemDoCupom<TRegistro60I>(q);
    r->Cupom = q.Texto("ECFI_NUM_COO");
    r->ModeloDoc = q.Texto("ECFI_MODELO");
    r->Item = Inteiro32(q, "ECFI_NUM_ITEM");
    sintegra.Registros60I.Add(std::move(r));
  }
}

void PreencherRegistro60D(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  CadeiaConsulta& q = dm.Registro60D;
  for (q.Abrir(PeriodoRepetido(c, 2)); !q.Eof(); q.Proximo()) {
    sintegra.Registros60D.Add(ItemDoCupom<TRegistro60D>(q));
  }
}

void PreencherRegistro60R(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  CadeiaConsulta& q = dm.Registro60R;
  for (q.Abrir(PeriodoRepetido(c, 2)); !q.Eof(); q.Proximo()) {
    // Item by item, not summed: two items of a product in a month give two records.
    auto r = std::make_unique<TRegistro60R>();
    r->MesAno = FormatarMMAAAA(q.Data("ECFI_DATA_EMISSAO"));
    r->Codigo = q.Texto("ECFI_COD_ITEM");
    r->Qtd = Inteiro32(q, "ECFI_QUANTIDADE");
    r->Valor = q.Decimal("ECFI_VL_UNITARIO");
    r->BaseDeCalculo = q.Decimal("ECFI_BASE_ICMS");
    r->Aliquota = q.Texto("ECFI_SIT_ALIQUOTA_ICMS");
    sintegra.Registros60R.Add(std::move(r));
  }
}

}  // namespace sintegra
