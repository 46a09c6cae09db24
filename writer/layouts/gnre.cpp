// Record 55: the GNRE.
#include "writer/format.h"
#include "writer/layouts.h"

namespace sintegra {

std::string LinhaRegistro55(const Registro55& r) {
  // The form number is left-aligned, not zero-filled; bank and branch are never cut.
  return Linha(kLeiaute55)
      .DigitosSemPontuacao(r.CNPJ)
      .AlfaSemPontuacao(r.Inscricao)
      .Data(r.DataPagamento)
      .Alfa(r.UF)
      .Alfa(r.UFFavorecida)
      .InteiroSemCorte(r.Banco)
      .InteiroSemCorte(r.Agencia)
      .Alfa(r.Numero)
      .Valor(r.Valor)
      .Data(r.Vencimento)
      .AlinhadoDireita(r.MesAno)
      .Alfa(r.NumeroConvenio)
      .Texto();
}

}  // namespace sintegra
