// Record 74: every active product with its stock at the inventory date, priced by the unit
// value the user chose. A stock below zero is written as zero and listed; a negative unit value
// of a product in stock is bad data and ends the run. The reading that gives the stock gives
// each product's values for its record 75 too (the walk over the entries up to the inventory
// date is one), kept until the products of the file are made.
#include <memory>
#include <string>

#include "common/error.h"
#include "extraction/builders/builders.h"
#include "extraction/statements.h"

namespace sintegra {
namespace {

// The column of the unit value for each choice of "Valor do Inventário por".
const char* ColunaDoValor(ValorDoInventario escolha) {
  switch (escolha) {
    case ValorDoInventario::PrecoDeVenda:
      return "VL_UNIT_ITEM_PV";
    case ValorDoInventario::CustoMedio:
      return "VL_UNIT_ITEM_CM";
    case ValorDoInventario::CustoUnitario:
      return "VL_UNIT_ITEM_PU";
    case ValorDoInventario::CustoContabil:
      return "VL_UNIT_ITEM_CC";
    case ValorDoInventario::UltimaCompra:
      return "VL_UNIT_ITEM_UC";
  }
  return nullptr;
}

// Where the unit values come from. The cost choices take the product's average cost when its
// last entry has none above zero, so a negative one is the average cost.
constexpr OrigemColuna kOrigens[] = {
    {"VL_UNIT_ITEM_PV", "EMP_PRODUTO.PRD_PCOVENDA_EMB1"},
    {"VL_UNIT_ITEM_CM", "EMP_PRODUTO.PRD_CUSTOMEDIO"},
    {"VL_UNIT_ITEM_PU", "EMP_PRODUTO.PRD_CUSTOMEDIO"},
    {"VL_UNIT_ITEM_CC", "EMP_PRODUTO.PRD_CUSTOMEDIO"},
    {"VL_UNIT_ITEM_UC", "EMP_PRODUTO.PRD_CUSTOMEDIO"},
};

// An exact decimal in extended precision: the value of the stock is the product of two
// four-decimal amounts taken in extended precision, then stored as a double.
long double Estendido(const fb::DecimalExato& valor) {
  long double v = static_cast<long double>(valor.unidades);
  long double potencia = 1;
  for (int e = valor.escala; e < 0; ++e)
    potencia *= 10;
  for (int e = valor.escala; e > 0; --e)
    potencia /= 10;
  return v / potencia;
}

}  // namespace

std::vector<EstoqueNegativo> MontarInventario(BancoDoErp& banco, const Geracao& c,
                                              Lista74& registros, ProdutosDoInventario* produtos) {
  if (!c.DataInventario) throw ErroSintegra("Preencha o campo de data do inventário!");
  const DataHora inventario = *c.DataInventario;
  const char* coluna_valor = ColunaDoValor(c.ValorInventario);

  // Every product gets a record, with zero and negative stock too, dated with the inventory
  // date: the stock it reports is the stock of that day (an inventory of the last day of the
  // previous month goes in this month's file with its own date).
  Leitura q = banco.Ler(consultas::Inventario());
  const LeituraVerificada v(q, kOrigens, [&q, &inventario] {
    return "produto " + q.Texto("CODIGO") + " no inventário de " + FormatarDDMMAAAA(inventario);
  });
  std::vector<EstoqueNegativo> negativos;
  for (q.Abrir(c); !q.Eof(); q.Proxima()) {
    auto r = std::make_unique<Registro74>();
    r->Data = inventario;
    r->Codigo = std::to_string(q.Inteiro("CODIGO"));
    const fb::DecimalExato quantidade = q.Decimal("QUANTIDADE");
    if (quantidade.unidades < 0) {
      // Sold beyond what the ERP knows was bought: the file has no sign for it, and a stock
      // written as positive would be false. Quantity and value stay zero, and the product is
      // listed for the user.
      negativos.push_back(EstoqueNegativo{r->Codigo, quantidade.Texto()});
    } else if (quantidade.unidades > 0) {
      r->Quantidade = quantidade.ParaDouble();
      if (coluna_valor != nullptr) {
        const fb::DecimalExato unitario =
            v.ValorExato(coluna_valor, "Valor unitário do produto negativo");
        r->ValorProduto = static_cast<double>(Estendido(unitario) * Estendido(quantidade));
      }
    }
    // Goods of the informant in its own hands, the only ownership the run takes: nobody else
    // holds them.
    r->CodigoPosse = Codigo(c.Posse);
    registros.Adicionar(std::move(r));
    if (produtos != nullptr) produtos->push_back(LerProdutoDoInventario(q, c));
  }
  return negativos;
}

}  // namespace sintegra
