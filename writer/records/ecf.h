// Fiscal printer (ECF) records: per printer and day a reduction Z (60M) with its totalizers
// (60A), daily product summaries (60D) and coupon items (60I); and the monthly product
// summary (60R), which stands apart.
#ifndef KORVAN_WRITER_RECORDS_ECF_H_
#define KORVAN_WRITER_RECORDS_ECF_H_

#include <cstdint>
#include <string>

#include "common/date_time.h"
#include "writer/record_list.h"

namespace sintegra {

struct Registro60A {
  DataHora Emissao;
  std::string NumSerie;
  std::string StAliquota;
  double Valor = 0;
};
using Lista60A = ListaDeRegistros<Registro60A>;

struct Registro60D {
  DataHora Emissao;
  std::string NumSerie;
  std::string Codigo;
  double Quantidade = 0;
  double Valor = 0;
  double BaseDeCalculo = 0;
  std::string StAliquota;
  double ValorIcms = 0;
};
using Lista60D = ListaDeRegistros<Registro60D>;

struct Registro60I {
  DataHora Emissao;
  std::string NumSerie;
  std::string ModeloDoc;
  std::string Cupom;
  std::int32_t Item = 0;
  std::string Codigo;
  double Quantidade = 0;
  double Valor = 0;
  double BaseDeCalculo = 0;
  std::string StAliquota;
  double ValorIcms = 0;
};
using Lista60I = ListaDeRegistros<Registro60I>;

struct Registro60M {
  // The analytic records of this printer and day; the writer moves them here from its flat
  // lists when it writes the grouped 60 block, and they are freed with their master.
  Lista60A Regs60A;
  Lista60D Regs60D;
  Lista60I Regs60I;
  DataHora Emissao;
  std::string NumSerie;
  std::int32_t NumOrdem = 0;
  std::string ModeloDoc;
  std::int32_t CooInicial = 0;
  std::int32_t CooFinal = 0;
  std::int32_t CRZ = 0;
  std::int32_t CRO = 0;
  double VendaBruta = 0;
  double ValorGT = 0;
};
using Lista60M = ListaDeRegistros<Registro60M>;

struct Registro60R {
  std::string MesAno;  // MMYYYY
  std::string Codigo;
  double Qtd = 0;
  double Valor = 0;
  double BaseDeCalculo = 0;
  std::string Aliquota;  // a text here, unlike record 61R
};
using Lista60R = ListaDeRegistros<Registro60R>;

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORDS_ECF_H_
