// Records 61 and 61R: the consumer e-invoices, per day and per month and product.
#include <string>

#include "writer/format.h"
#include "writer/layouts.h"

namespace sintegra {

std::string LinhaRegistro61(const TRegistro61& r) {
  // Document numbers keep their last six digits.
  return Linha("61")
      .Brancos(28)
      .Data(r.Emissao)
      .TextoNumerico(r.Modelo, 2)
      .Alfa(r.Serie, 3)
      .Alfa(r.SubSerie, 2)
      .UltimosDigitos(std::to_string(r.NumOrdemInicial), 6)
      .UltimosDigitos(std::to_string(r.NumOrdemFinal), 6)
      .Valor(r.Valor, Padrao::DuasCasas, 13)
      .Valor(r.BaseDeCalculo, Padrao::DuasCasas, 13)
      .Valor(r.ValorIcms, Padrao::DuasCasas, 12)
      .Valor(r.Isentas, Padrao::DuasCasas, 13)
      .Valor(r.Outras, Padrao::DuasCasas, 13)
      .Valor(r.Aliquota, Padrao::DuasCasas, 4)
      .Brancos(1)
      .Texto();
}

std::string LinhaRegistro61R(const TRegistro61R& r) {
  return Linha("61R")
      .AlinhadoDireita(r.MesAno, 6)
      .Alfa(r.Codigo, 14)
      .Valor(r.Qtd, Padrao::TresCasas, 13)
      .Valor(r.Valor, Padrao::DuasCasas, 16)
      .Valor(r.BaseDeCalculo, Padrao::DuasCasas, 16)
      .Valor(r.Aliquota, Padrao::DuasCasas, 4)
      .Brancos(54)
      .Texto();
}

}  // namespace sintegra
