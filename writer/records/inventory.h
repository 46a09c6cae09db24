// Record 74: the stock inventory, one line per product.
#ifndef KORVAN_WRITER_RECORDS_INVENTORY_H_
#define KORVAN_WRITER_RECORDS_INVENTORY_H_

#include <string>

#include "common/date_time.h"
#include "writer/record_list.h"

namespace sintegra {

struct Registro74 {
  DataHora Data;
  std::string Codigo;  // key of the list
  double Quantidade = 0;
  double ValorProduto = 0;  // value of the whole quantity
  std::string CodigoPosse;  // "1", "2" or "3"
  std::string CNPJPossuidor;
  std::string InscricaoPossuidor;
  std::string UFPossuidor;
};
// One line per product: a second record with the same code is dropped.
using Lista74 = ListaPorCodigo<Registro74, std::string, &Registro74::Codigo>;

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORDS_INVENTORY_H_
