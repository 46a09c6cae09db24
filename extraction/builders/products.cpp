// The product records 75 that the invoice items, consumer e-invoice and inventory builders add
// to one list: the first builder to add a code decides its description and rates.
#include <string>

#include "extraction/builders/builders.h"

namespace sintegra {
namespace {

constexpr OrigemColuna kMovidosNoPeriodo[] = {
    {"ALIQUOTA_ICMS", "EMP_ICMS.ICM_ALQT"},
    {"ALIQUOTA_IPI",
     "média de EMP_ENTRADAI.NFEI_IPIALIQUOTA, EMP_NFSI.NFSI_IPI_PER_ALQ ou "
     "EMP_PDVI.PDVI_IPI_PER_ALQ"},
    {"PERCENTUAL_REDUCAO",
     "média de EMP_ENTRADAI.NFEI_ICMSREDUCAO, EMP_NFSI.NFSI_ICMS_PRC_REDUCAO ou "
     "EMP_PDVI.PDVI_ICMS_PRC_REDUCAO"},
    {"BASE_SUBSTITUICAO",
     "média de EMP_ENTRADAI.NFEI_ICMSSUBBASENF, EMP_NFSI.NFSI_ICMS_SUB_BASE_CALCULO ou "
     "EMP_PDVI.PDVI_ICMS_SUB_BASE_CALCULO"},
};

constexpr OrigemColuna kInventario[] = {
    {"ALIQUOTA_ICMS", "EMP_ICMS.ICM_ALQT"},
    {"ALIQUOTA_IPI", "média de EMP_ENTRADAI.NFEI_IPIALIQUOTA"},
    {"PERCENTUAL_REDUCAO", "média de EMP_ENTRADAI.NFEI_ICMSREDUCAO"},
    {"BASE_SUBSTITUICAO", "média de EMP_ENTRADAI.NFEI_ICMSSUBBASENF"},
};

}  // namespace

std::unique_ptr<Registro75> Produto75(const CadeiaConsulta& q, const Registro10& registro10,
                                      ConsultaProdutos consulta) {
  const LeituraVerificada v(
      q, consulta == ConsultaProdutos::kInventario ? Origens(kInventario) : kMovidosNoPeriodo,
      [&q] { return "produto " + q.Texto("CODIGO"); });
  auto r = std::make_unique<Registro75>();
  r->Codigo = std::to_string(q.Inteiro("CODIGO"));
  r->AliquotaICMS = v.Valor("ALIQUOTA_ICMS", "Alíquota do ICMS negativa");
  r->DataInicial = registro10.DataInicial;
  r->DataFinal = registro10.DataFinal;
  r->Descricao = q.Texto("DESCRICAO");
  r->Unidade = q.Texto("UNIDADE");
  r->NCM = q.Texto("NCM");
  r->AliquotaIpi = v.Valor("ALIQUOTA_IPI", "Alíquota do IPI negativa");
  r->Reducao = v.Valor("PERCENTUAL_REDUCAO", "Redução da base de cálculo negativa");
  r->BaseST = v.Valor("BASE_SUBSTITUICAO", "Base de cálculo do ICMS retido negativa");
  return r;
}

}  // namespace sintegra
