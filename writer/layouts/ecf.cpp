// Fiscal printer records: 60M, 60A, 60D, 60I and 60R. The printer's serial number is
// trimmed in the line although the reduction is looked up by the untrimmed text.
#include "writer/format.h"
#include "writer/layouts.h"
#include "writer/text.h"

namespace sintegra {

std::string LinhaRegistro60M(const Registro60M& r) {
  // The model is copied as it is: anything but two characters makes the line fail the check.
  return Linha(kLeiaute60M)
      .Data(r.Emissao)
      .Alfa(Aparar(r.NumSerie))
      .InteiroSemCorte(r.NumOrdem)
      .Literal(r.ModeloDoc)
      .InteiroSemCorte(r.CooInicial)
      .InteiroSemCorte(r.CooFinal)
      .InteiroSemCorte(r.CRZ)
      .InteiroSemCorte(r.CRO)
      .Valor(r.VendaBruta)
      .Valor(r.ValorGT)
      .Brancos()
      .Texto();
}

std::string LinhaRegistro60A(const Registro60A& r) {
  return Linha(kLeiaute60A)
      .Data(r.Emissao)
      .Alfa(Aparar(r.NumSerie))
      .AlfaSemPontuacao(r.StAliquota)
      .Valor(r.Valor)
      .Brancos()
      .Texto();
}

std::string LinhaRegistro60D(const Registro60D& r) {
  return Linha(kLeiaute60D)
      .Data(r.Emissao)
      .Alfa(Aparar(r.NumSerie))
      .Alfa(r.Codigo)
      .Valor(r.Quantidade)
      .Valor(r.Valor)
      .Valor(r.BaseDeCalculo)
      .AlfaSemPontuacao(r.StAliquota)
      .Valor(r.ValorIcms)
      .Brancos()
      .Texto();
}

std::string LinhaRegistro60I(const Registro60I& r) {
  return Linha(kLeiaute60I)
      .Data(r.Emissao)
      .Alfa(Aparar(r.NumSerie))
      .Alfa(Aparar(r.ModeloDoc))
      .TextoNumerico(r.Cupom)
      .InteiroSemCorte(r.Item)
      .Alfa(r.Codigo)
      .Valor(r.Quantidade)
      .Valor(r.Valor)
      .Valor(r.BaseDeCalculo)
      .AlfaSemPontuacao(r.StAliquota)
      .Valor(r.ValorIcms)
      .Brancos()
      .Texto();
}

std::string LinhaRegistro60R(const Registro60R& r) {
  return Linha(kLeiaute60R)
      .AlinhadoDireita(r.MesAno)
      .Alfa(r.Codigo)
      .Valor(r.Qtd)
      .Valor(r.Valor)
      .Valor(r.BaseDeCalculo)
      .AlfaSemPontuacao(r.Aliquota)
      .Brancos()
      .Texto();
}

}  // namespace sintegra
