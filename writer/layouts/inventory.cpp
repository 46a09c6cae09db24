// Record 74: the stock inventory.
#include "writer/format.h"
#include "writer/layouts.h"

namespace sintegra {

std::string LinhaRegistro74(const Registro74& r) {
  // The ownership code is copied as it is (one digit); the holder's state registration keeps
  // its punctuation.
  return Linha(kLeiaute74)
      .Data(r.Data)
      .Alfa(r.Codigo)
      .Valor(r.Quantidade)
      .Valor(r.ValorProduto)
      .Literal(r.CodigoPosse)
      .DigitosSemPontuacao(r.CNPJPossuidor)
      .Alfa(r.InscricaoPossuidor)
      .Alfa(r.UFPossuidor)
      .Brancos()
      .Texto();
}

}  // namespace sintegra
