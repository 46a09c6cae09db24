// Records 50, 51 and 53: the totals of the purchases, sales and discarded sales of the period.
#include <memory>
#include <string>
#include <string_view>

#include "extraction/builders/builders.h"
#include "writer/text.h"

namespace sintegra {
namespace {

// A party without state registration is reported as exempt.
std::string Inscricao(const CadeiaConsulta& q) {
  std::string inscricao = q.Texto("INSCRICAO");
  if (Aparar(inscricao).empty()) return "ISENTO";
  return inscricao;
}

// The situation of the document, from the answers of the tax authority: cancelled ("S"),
// use denied ("2"), voided number ("4") or normal ("N"). The codes are compared as the
// three-character columns hold them.
std::string Situacao(const CadeiaConsulta& q) {
  if (q.Texto("COD_CANCELAMENTO") == "135") return "S";
  const std::string status = q.Texto("COD_STATUS");
  for (std::string_view denegado : {"110", "205", "233", "234", "301", "302"}) {
    if (status == denegado) return "2";
  }
  if (status == "0  ") return "4";
  return "N";
}

}  // namespace

void PreencherRegistro50(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  // Under regime "1" the whole invoice is reported as other values, without ICMS.
  const bool simples = RegimeTributario(dm) == "1";
  CadeiaConsulta& q = dm.Registro50;
  for (q.Abrir(PeriodoRepetido(c, 6)); !q.Eof(); q.Proximo()) {
    auto r = std::make_unique<TRegistro50>();
    r->CPFCNPJ = q.Texto("CPFCNPJ");
    r->Inscricao = Inscricao(q);
    r->DataDocumento = q.Data("DATA_DOCUMENTO");
    r->UF = q.Texto("ESTADO");
    r->Modelo = q.Texto("MODELO");
    r->Serie = q.Texto("SERIE");
    r->Numero = q.Texto("NUMERO");
    r->Cfop = q.Texto("NATUREZA_OPERACAO");
    r->EmissorDocumento = q.Texto("EMISSOR_DOCUMENTO");
    r->ValorContabil = q.Decimal("VALOR_TOTAL");
    r->Isentas = q.Decimal("ISENTAS");
    if (simples) {
      r->Outras = r->ValorContabil;
    } else {
      r->BasedeCalculo = q.Decimal("BASE_CALCULO_ICMS");
      r->Icms = q.Decimal("VALOR_ICMS");
      r->Outras = q.Decimal("OUTRAS");
      r->Aliquota = q.Decimal("ALIQUOTA");
    }
    r->Situacao = Situacao(q);
    sintegra.Registros50.Add(std::move(r));
  }
}

void PreencherRegistro51(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  CadeiaConsulta& q = dm.Registro51;
  for (q.Abrir(PeriodoRepetido(c, 6)); !q.Eof(); q.Proximo()) {
    auto r = std::make_unique<TRegistro51>();
    r->CPFCNPJ = q.Texto("CPFCNPJ");
    r->Inscricao = Inscricao(q);
    r->DataDocumento = q.Data("DATA_DOCUMENTO");
    r->Estado = q.Texto("ESTADO");
    r->Serie = q.Texto("SERIE");
    r->Numero = q.Texto("NUMERO");
    r->CFOP = q.Texto("NATUREZA_OPERACAO");
    r->ValorContabil = q.Decimal("VALOR_TOTAL");
    r->ValorIpi = q.Decimal("VALOR_IPI");
    r->ValorIsentas = q.Decimal("ISENTAS");
    r->ValorOutras = q.Decimal("OUTROS_IPI");
    r->Situacao = Situacao(q);
    sintegra.Registros51.Add(std::move(r));
  }
}

void PreencherRegistro53(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao& c) {
  CadeiaConsulta& q = dm.Registro53;
  for (q.Abrir(PeriodoRepetido(c, 6)); !q.Eof(); q.Proximo()) {
    // Only invoices with a tax-substitution base are reported here.
    const double base = q.Decimal("BASE_CALCULO_ICMS_SUBSTITUIDA");
    if (base <= 0) continue;
    auto r = std::make_unique<TRegistro53>();
    r->CPFCNPJ = q.Texto("CPFCNPJ");
    r->Inscricao = Inscricao(q);
    r->DataDocumento = q.Data("DATA_DOCUMENTO");
    r->Estado = q.Texto("ESTADO");
    r->Modelo = q.Texto("MODELO");
    r->Serie = q.Texto("SERIE");
    r->Numero = q.Texto("NUMERO");
    r->CFOP = q.Texto("NATUREZA_OPERACAO");
    r->Emitente = q.Texto("EMISSOR_DOCUMENTO");
    r->BaseST = base;
    r->IcmsRetido = q.Decimal("VALOR_ICMS_SUBSTITUIDA");
    r->Despesas = q.Decimal("OUTRAS");
    r->Situacao = Situacao(q);
    sintegra.Registros53.Add(std::move(r));
  }
}

}  // namespace sintegra
