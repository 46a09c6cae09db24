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

struct TRegistro60A {
  DataHora Emissao;
  std::string NumSerie;
  std::string StAliquota;
  double Valor = 0;
};
using TRegistros60A = TRegistros<TRegistro60A>;

struct TRegistro60D {
  DataHora Emissao;
  std::string NumSerie;
  std::string Codigo;
  double Quantidade = 0;
  double Valor = 0;
  double BaseDeCalculo = 0;
  std::string StAliquota;
  double ValorIcms = 0;
};
using TRegistros60D = TRegistros<TRegistro60D>;

struct TRegistro60I {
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
using TRegistros60I = TRegistros<TRegistro60I>;

struct TRegistro60M {
  // The analytic records of this printer and day; the writer moves them here from its flat
  // lists when it writes the grouped 60 block, and they are freed with their master.
  TRegistros60A Regs60A;
  TRegistros60D Regs60D;
  TRegistros60I Regs60I;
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
using TRegistros60M = TRegistros<TRegistro60M>;

struct TRegistro60R {
  std::string MesAno;  // MMYYYY
  std::string Codigo;
  double Qtd = 0;
  double Valor = 0;
  double BaseDeCalculo = 0;
  std::string Aliquota;  // a text here, unlike record 61R
};
using TRegistros60R = TRegistros<TRegistro60R>;

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORDS_ECF_H_
