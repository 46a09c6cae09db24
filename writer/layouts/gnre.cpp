// Record 55: the GNRE.
#include "writer/format.h"
#include "writer/layouts.h"

namespace sintegra {

std::string LinhaRegistro55(const TRegistro55& r) {
  // The form number is left-aligned, not zero-filled; bank and branch are never cut.
  return Linha("55")
      .DigitosSemPontuacao(r.CNPJ, 14)
      .AlfaSemPontuacao(r.Inscricao, 14)
      .Data(r.DataPagamento)
      .Alfa(r.UF, 2)
      .Alfa(r.UFFavorecida, 2)
      .InteiroSemCorte(r.Banco, 3)
      .InteiroSemCorte(r.Agencia, 4)
      .Alfa(r.Numero, 20)
      .Valor(r.Valor, Padrao::DuasCasas, 13)
      .Data(r.Vencimento)
      .AlinhadoDireita(r.MesAno, 6)
      .Alfa(r.NumeroConvenio, 30)
      .Texto();
}

}  // namespace sintegra
