// The products that the inventory found with a stock below zero at the inventory date.
#ifndef KORVAN_EXTRACTION_BUILDERS_NEGATIVE_STOCK_H_
#define KORVAN_EXTRACTION_BUILDERS_NEGATIVE_STOCK_H_

#include <string>

namespace sintegra {

// The file has no sign for a quantity or a value: such a product goes to record 74 with
// quantity and value zero, and is listed so that the user is told which ones they were.
struct EstoqueNegativo {
  std::string Codigo;      // the product, as record 74 carries it
  std::string Quantidade;  // the stock the movement gives at the inventory date ("-4")
};

}  // namespace sintegra

#endif  // KORVAN_EXTRACTION_BUILDERS_NEGATIVE_STOCK_H_
