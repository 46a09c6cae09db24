// Records 61 (consumer documents per day, model, series and rate) and 61R (per month,
// product and rate): the consumer e-invoices.
#ifndef KORVAN_WRITER_RECORDS_NFCE_H_
#define KORVAN_WRITER_RECORDS_NFCE_H_

#include <cstdint>
#include <string>

#include "common/date_time.h"
#include "writer/record_list.h"

namespace sintegra {

struct Registro61 {
  DataHora Emissao;
  std::string Modelo;
  std::string Serie;
  std::string SubSerie;
  std::int32_t NumOrdemInicial = 0;
  std::int32_t NumOrdemFinal = 0;
  double Valor = 0;
  double BaseDeCalculo = 0;
  double ValorIcms = 0;
  double Isentas = 0;
  double Outras = 0;
  double Aliquota = 0;
};
using Lista61 = ListaDeRegistros<Registro61>;

struct Registro61R {
  std::string MesAno;  // MMYYYY
  std::string Codigo;
  double Qtd = 0;
  double Valor = 0;
  double BaseDeCalculo = 0;
  double Aliquota = 0;
};
using Lista61R = ListaDeRegistros<Registro61R>;

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORDS_NFCE_H_
