// Records 61 and 61R: the consumer e-invoices, per day and per month and product.
#include <string>

#include "writer/format.h"
#include "writer/layouts.h"

namespace sintegra {

std::string LinhaRegistro61(const Registro61& r) {
  // Document numbers keep their last six digits.
  return Linha(kLeiaute61)
      .Brancos()
      .Brancos()
      .Data(r.Emissao)
      .TextoNumerico(r.Modelo)
      .Alfa(r.Serie)
      .Alfa(r.SubSerie)
      .UltimosDigitos(std::to_string(r.NumOrdemInicial))
      .UltimosDigitos(std::to_string(r.NumOrdemFinal))
      .Valor(r.Valor)
      .Valor(r.BaseDeCalculo)
      .Valor(r.ValorIcms)
      .Valor(r.Isentas)
      .Valor(r.Outras)
      .Valor(r.Aliquota)
      .Brancos()
      .Texto();
}

std::string LinhaRegistro61R(const Registro61R& r) {
  return Linha(kLeiaute61R)
      .AlinhadoDireita(r.MesAno)
      .Alfa(r.Codigo)
      .Valor(r.Qtd)
      .Valor(r.Valor)
      .Valor(r.BaseDeCalculo)
      .Valor(r.Aliquota)
      .Brancos()
      .Texto();
}

}  // namespace sintegra
