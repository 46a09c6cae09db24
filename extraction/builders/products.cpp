// The product records 75 that the invoice items, consumer e-invoice and inventory builders add
// to one list: the first builder to add a code decides its description and rates.
#include <string>

#include "extraction/builders/builders.h"

namespace sintegra {

std::unique_ptr<TRegistro75> Produto75(const CadeiaConsulta& q, const TRegistro10& registro10) {
  auto r = std::make_unique<TRegistro75>();
  r->Codigo = std::to_string(q.Inteiro("CODIGO"));
  r->AliquotaICMS = q.Decimal("ALIQUOTA_ICMS");
  r->DataInicial = registro10.DataInicial;
  r->DataFinal = registro10.DataFinal;
  r->Descricao = q.Texto("DESCRICAO");
  r->Unidade = q.Texto("UNIDADE");
  r->NCM = q.Texto("NCM");
  r->AliquotaIpi = q.Decimal("ALIQUOTA_IPI");
  r->Reducao = q.Decimal("PERCENTUAL_REDUCAO");
  r->BaseST = q.Decimal("BASE_SUBSTITUICAO");
  return r;
}

}  // namespace sintegra
