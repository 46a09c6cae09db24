// Record 55: the GNRE forms stored in the ERP. The period does not restrict them.
#include <memory>
#include <string>

#include "extraction/builders/builders.h"

namespace sintegra {

void PreencherRegistro55(TDm_Sintegra& dm, TZurnSintegra& sintegra, const ContextoGeracao&) {
  CadeiaConsulta& q = dm.Registro55;
  for (q.Abrir(); !q.Eof(); q.Proximo()) {
    auto r = std::make_unique<TRegistro55>();
    r->CNPJ = q.Texto("GNRE_CNPJCPF");
    r->Inscricao = q.Texto("GNRE_INSCE");
    r->DataPagamento = q.Data("GNRE_DT_PG");
    r->UF = q.Texto("GNRE_UF_SUB");
    r->UFFavorecida = q.Texto("GNRE_UF_FAV");
    r->Banco = static_cast<std::int32_t>(q.Inteiro("GNRE_COD_BANCO"));
    r->Agencia = static_cast<std::int32_t>(q.Inteiro("GNRE_AGENCIA"));
    r->Numero = std::to_string(q.Inteiro("GNRE_NUMERO"));
    r->Valor = q.Decimal("GNRE_VALOR");
    r->Vencimento = q.Data("GNRE_DT_VENC");
    // A form without reference month gives the month of the zero date, 121899.
    r->MesAno = FormatarMMAAAA(q.Data("GNRE_MESANO"));
    r->NumeroConvenio = q.Texto("GNRE_NUM_CONV");
    sintegra.Registros55.Add(std::move(r));
  }
}

}  // namespace sintegra
