// Invoice records: totals 50, 51 and 53, items 54 with their vehicle complement 56, and the
// product table 75.
#include "writer/format.h"
#include "writer/layouts.h"
#include "writer/text.h"

namespace sintegra {
namespace {

// Item numbers 991 to 999 are the format's special items (freight, insurance, other
// charges), which have no product.
constexpr std::int32_t kUltimoItemComProduto = 990;

}  // namespace

std::string LinhaRegistro50(const TRegistro50& r) {
  return Linha("50")
      .DigitosSemPontuacao(r.CPFCNPJ, 14)
      .AlfaSemPontuacao(r.Inscricao, 14)
      .Data(r.DataDocumento)
      .Alfa(r.UF, 2)
      .TextoNumerico(r.Modelo, 2)
      .Alfa(r.Serie, 3)
      .UltimosDigitos(r.Numero, 6)
      .AlfaSemPontuacao(r.Cfop, 4)
      .Alfa(r.EmissorDocumento, 1)
      .Valor(r.ValorContabil, Padrao::DuasCasas, 13)
      .Valor(r.BasedeCalculo, Padrao::DuasCasas, 13)
      .Valor(r.Icms, Padrao::DuasCasas, 13)
      .Valor(r.Isentas, Padrao::DuasCasas, 13)
      .Valor(r.Outras, Padrao::DuasCasas, 13)
      .Valor(r.Aliquota, Padrao::DuasCasas, 4)
      .Alfa(r.Situacao, 1)
      .Texto();
}

std::string LinhaRegistro51(const TRegistro51& r) {
  // The exempt value comes before the other values in the line.
  return Linha("51")
      .DigitosSemPontuacao(r.CPFCNPJ, 14)
      .AlfaSemPontuacao(r.Inscricao, 14)
      .Data(r.DataDocumento)
      .Alfa(r.Estado, 2)
      .Alfa(r.Serie, 3)
      .UltimosDigitos(r.Numero, 6)
      .AlfaSemPontuacao(r.CFOP, 4)
      .Valor(r.ValorContabil, Padrao::DuasCasas, 13)
      .Valor(r.ValorIpi, Padrao::DuasCasas, 13)
      .Valor(r.ValorIsentas, Padrao::DuasCasas, 13)
      .Valor(r.ValorOutras, Padrao::DuasCasas, 13)
      .Brancos(20)
      .Alfa(r.Situacao, 1)
      .Texto();
}

std::string LinhaRegistro53(const TRegistro53& r) {
  return Linha("53")
      .DigitosSemPontuacao(r.CPFCNPJ, 14)
      .AlfaSemPontuacao(r.Inscricao, 14)
      .Data(r.DataDocumento)
      .Alfa(r.Estado, 2)
      .TextoNumerico(r.Modelo, 2)
      .Alfa(Aparar(r.Serie), 3)
      .UltimosDigitos(r.Numero, 6)
      .AlfaSemPontuacao(r.CFOP, 4)
      .Alfa(r.Emitente, 1)
      .Valor(r.BaseST, Padrao::DuasCasas, 13)
      .Valor(r.IcmsRetido, Padrao::DuasCasas, 13)
      .Valor(r.Despesas, Padrao::DuasCasas, 13)
      .Alfa(r.Situacao, 1)
      .Alfa(r.CodigoAntecipacao, 1)
      .Brancos(29)
      .Texto();
}

std::string LinhaRegistro54(const TRegistro54& r) {
  Linha linha("54");
  linha.DigitosSemPontuacao(r.CPFCNPJ, 14)
      .TextoNumerico(r.Modelo, 2)
      .Alfa(r.Serie, 3)
      .UltimosDigitos(r.Numero, 6)
      .AlfaSemPontuacao(r.CFOP, 4)
      .Alfa(r.CST, 3)
      .Inteiro(r.NumeroItem, 3);
  if (r.NumeroItem > kUltimoItemComProduto) {
    linha.Brancos(14);
  } else {
    linha.Alfa(r.Codigo, 14);
  }
  linha.Valor(r.Quantidade, Padrao::TresCasas, 11)
      .Valor(r.Valor, Padrao::DuasCasas, 12)
      .Valor(r.ValorDescontoDespesa, Padrao::DuasCasas, 12)
      .Valor(r.BasedeCalculo, Padrao::DuasCasas, 12)
      .Valor(r.BaseST, Padrao::DuasCasas, 12)
      .Valor(r.ValorIpi, Padrao::DuasCasas, 12)
      .Valor(r.Aliquota, Padrao::DuasCasas, 4);
  return std::move(linha).Texto();  // the most frequent line of a file: no copy of it
}

std::string LinhaRegistro56(const TRegistro56& r) {
  // Unlike record 54, the number is not cut to its last digits and every item keeps its code.
  return Linha("56")
      .DigitosSemPontuacao(r.Cnpj, 14)
      .TextoNumerico(r.Modelo, 2)
      .Alfa(r.Serie, 3)
      .TextoNumerico(r.Numero, 6)
      .AlfaSemPontuacao(r.Cfop, 4)
      .Alfa(r.Cst, 3)
      .Inteiro(r.NumeroItem, 3)
      .Alfa(r.Codigo, 14)
      .Alfa(r.TipoOperacao, 1)
      .DigitosSemPontuacao(r.CnpjConcessionaria, 14)
      .Valor(r.Ipi, Padrao::DuasCasas, 4)
      .DigitosSemPontuacao(r.Chassi, 17)
      .Brancos(39)
      .Texto();
}

std::string LinhaRegistro75(const TRegistro75& r) {
  return Linha("75")
      .Data(r.DataInicial)
      .Data(r.DataFinal)
      .Alfa(r.Codigo, 14)
      .Alfa(r.NCM, 8)
      .Alfa(Aparar(r.Descricao), 53)
      .Alfa(r.Unidade, 6)
      .Valor(r.AliquotaIpi, Padrao::DuasCasas, 5)
      .Valor(r.AliquotaICMS, Padrao::DuasCasas, 4)
      .Valor(r.Reducao, Padrao::DuasCasas, 5)
      .Valor(r.BaseST, Padrao::DuasCasas, 13)
      .Texto();
}

}  // namespace sintegra
