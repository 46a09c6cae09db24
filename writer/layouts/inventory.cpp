// Record 74: the stock inventory.
#include "writer/format.h"
#include "writer/layouts.h"

namespace sintegra {

std::string LinhaRegistro74(const TRegistro74& r) {
  // The ownership code is copied as it is (one character); the holder's CNPJ and state
  // registration keep their punctuation.
  return Linha("74")
      .Data(r.Data)
      .Alfa(r.Codigo, 14)
      .Valor(r.Quantidade, Padrao::TresCasas, 13)
      .Valor(r.ValorProduto, Padrao::DuasCasas, 13)
      .Literal(r.CodigoPosse)
      .TextoNumerico(r.CNPJPossuidor, 14)
      .Alfa(r.InscricaoPossuidor, 14)
      .Alfa(r.UFPossuidor, 2)
      .Brancos(45)
      .Texto();
}

}  // namespace sintegra
