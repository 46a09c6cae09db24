// The product records 75: those of the inventory, or those moved in the period. A statement
// may give a product more than one row (one per kind of issuer): the first row stands.
#include <string>

#include "extraction/builders/builders.h"
#include "extraction/statements.h"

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

// The product record of the current row of a product statement (columns CODIGO,
// ALIQUOTA_ICMS, DESCRICAO, UNIDADE, NCM, ALIQUOTA_IPI, PERCENTUAL_REDUCAO, BASE_SUBSTITUICAO),
// valid for the period. `origens` name the columns in the messages.
std::unique_ptr<Registro75> Produto75(const Leitura& q, const Geracao& c, Origens origens) {
  const LeituraVerificada v(q, origens, [&q] { return "produto " + q.Texto("CODIGO"); });
  auto r = std::make_unique<Registro75>();
  r->Codigo = std::to_string(q.Inteiro("CODIGO"));
  r->AliquotaICMS = v.Valor("ALIQUOTA_ICMS", "Alíquota do ICMS negativa");
  r->DataInicial = c.DataInicial;
  r->DataFinal = c.DataFinal;
  r->Descricao = q.Texto("DESCRICAO");
  r->Unidade = q.Texto("UNIDADE");
  r->NCM = q.Texto("NCM");
  r->AliquotaIpi = v.Valor("ALIQUOTA_IPI", "Alíquota do IPI negativa");
  r->Reducao = v.Valor("PERCENTUAL_REDUCAO", "Redução da base de cálculo negativa");
  r->BaseST = v.Valor("BASE_SUBSTITUICAO", "Base de cálculo do ICMS retido negativa");
  return r;
}

}  // namespace

void MontarProdutosDoInventario(BancoDoErp& banco, const Geracao& c, Lista75& registros) {
  Leitura q = banco.Ler(consultas::ProdutosDoInventario());
  for (q.Abrir(c); !q.Eof(); q.Proxima())
    registros.Adicionar(Produto75(q, c, kInventario));
}

void MontarProdutosMovidos(BancoDoErp& banco, const Geracao& c, ProdutosDoPeriodo quais,
                           Lista75& registros) {
  Leitura q = banco.Ler(consultas::ProdutosMovidos());
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    if (quais == ProdutosDoPeriodo::DoPontoDeVenda && q.Texto("EMI") != "P") continue;
    registros.Adicionar(Produto75(q, c, kMovidosNoPeriodo));
  }
}

}  // namespace sintegra
