// Fiscal printer records: 60M, 60A, 60D, 60I and 60R. The printer's serial number is
// trimmed in the line although the reduction is looked up by the untrimmed text.
#include "writer/format.h"
#include "writer/layouts.h"
#include "writer/text.h"

namespace sintegra {

std::string LinhaRegistro60M(const TRegistro60M& r) {
  // The model is copied as it is: anything but two characters makes the line fail the check.
  return Linha("60M")
      .Data(r.Emissao)
      .Alfa(Aparar(r.NumSerie), 20)
      .InteiroSemCorte(r.NumOrdem, 3)
      .Literal(r.ModeloDoc)
      .InteiroSemCorte(r.CooInicial, 6)
      .InteiroSemCorte(r.CooFinal, 6)
      .InteiroSemCorte(r.CRZ, 6)
      .InteiroSemCorte(r.CRO, 3)
      .Valor(r.VendaBruta, Padrao::DuasCasas, 16)
      .Valor(r.ValorGT, Padrao::DuasCasas, 16)
      .Brancos(37)
      .Texto();
}

std::string LinhaRegistro60A(const TRegistro60A& r) {
  return Linha("60A")
      .Data(r.Emissao)
      .Alfa(Aparar(r.NumSerie), 20)
      .AlfaSemPontuacao(r.StAliquota, 4)
      .Valor(r.Valor, Padrao::DuasCasas, 12)
      .Brancos(79)
      .Texto();
}

std::string LinhaRegistro60D(const TRegistro60D& r) {
  return Linha("60D")
      .Data(r.Emissao)
      .Alfa(Aparar(r.NumSerie), 20)
      .Alfa(r.Codigo, 14)
      .Valor(r.Quantidade, Padrao::TresCasas, 13)
      .Valor(r.Valor, Padrao::DuasCasas, 16)
      .Valor(r.BaseDeCalculo, Padrao::DuasCasas, 16)
      .AlfaSemPontuacao(r.StAliquota, 4)
      .Valor(r.ValorIcms, Padrao::DuasCasas, 13)
      .Brancos(19)
      .Texto();
}

std::string LinhaRegistro60I(const TRegistro60I& r) {
  return Linha("60I")
      .Data(r.Emissao)
      .Alfa(Aparar(r.NumSerie), 20)
      .Alfa(Aparar(r.ModeloDoc), 2)
      .TextoNumerico(r.Cupom, 6)
      .InteiroSemCorte(r.Item, 3)
      .Alfa(r.Codigo, 14)
      .Valor(r.Quantidade, Padrao::TresCasas, 13)
      .Valor(r.Valor, Padrao::DuasCasas, 13)
      .Valor(r.BaseDeCalculo, Padrao::DuasCasas, 12)
      .AlfaSemPontuacao(r.StAliquota, 4)
      .Valor(r.ValorIcms, Padrao::DuasCasas, 12)
      .Brancos(16)
      .Texto();
}

std::string LinhaRegistro60R(const TRegistro60R& r) {
  return Linha("60R")
      .AlinhadoDireita(r.MesAno, 6)
      .Alfa(r.Codigo, 14)
      .Valor(r.Qtd, Padrao::TresCasas, 13)
      .Valor(r.Valor, Padrao::DuasCasas, 16)
      .Valor(r.BaseDeCalculo, Padrao::DuasCasas, 16)
      .AlfaSemPontuacao(r.Aliquota, 4)
      .Brancos(54)
      .Texto();
}

}  // namespace sintegra
