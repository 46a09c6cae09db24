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

std::string LinhaRegistro50(const Registro50& r) {
  return Linha(kLeiaute50)
      .DigitosSemPontuacao(r.CPFCNPJ)
      .AlfaSemPontuacao(r.Inscricao)
      .Data(r.DataDocumento)
      .Alfa(r.UF)
      .TextoNumerico(r.Modelo)
      .Alfa(r.Serie)
      .UltimosDigitos(r.Numero)
      .CodigoNumerico(r.Cfop)
      .Alfa(r.EmissorDocumento)
      .Valor(r.ValorContabil)
      .Valor(r.BasedeCalculo)
      .Valor(r.Icms)
      .Valor(r.Isentas)
      .Valor(r.Outras)
      .Valor(r.Aliquota)
      .Alfa(r.Situacao)
      .Texto();
}

std::string LinhaRegistro51(const Registro51& r) {
  // The exempt value comes before the other values in the line.
  return Linha(kLeiaute51)
      .DigitosSemPontuacao(r.CPFCNPJ)
      .AlfaSemPontuacao(r.Inscricao)
      .Data(r.DataDocumento)
      .Alfa(r.Estado)
      .Alfa(r.Serie)
      .UltimosDigitos(r.Numero)
      .CodigoNumerico(r.CFOP)
      .Valor(r.ValorContabil)
      .Valor(r.ValorIpi)
      .Valor(r.ValorIsentas)
      .Valor(r.ValorOutras)
      .Brancos()
      .Alfa(r.Situacao)
      .Texto();
}

std::string LinhaRegistro53(const Registro53& r) {
  return Linha(kLeiaute53)
      .DigitosSemPontuacao(r.CPFCNPJ)
      .AlfaSemPontuacao(r.Inscricao)
      .Data(r.DataDocumento)
      .Alfa(r.Estado)
      .TextoNumerico(r.Modelo)
      .Alfa(Aparar(r.Serie))
      .UltimosDigitos(r.Numero)
      .CodigoNumerico(r.CFOP)
      .Alfa(r.Emitente)
      .Valor(r.BaseST)
      .Valor(r.IcmsRetido)
      .Valor(r.Despesas)
      .Alfa(r.Situacao)
      .Alfa(r.CodigoAntecipacao)
      .Brancos()
      .Texto();
}

std::string LinhaRegistro54(const Registro54& r) {
  Linha linha(kLeiaute54);
  linha.DigitosSemPontuacao(r.CPFCNPJ)
      .TextoNumerico(r.Modelo)
      .Alfa(r.Serie)
      .UltimosDigitos(r.Numero)
      .CodigoNumerico(r.CFOP)
      .Alfa(r.CST)
      .Inteiro(r.NumeroItem);
  if (r.NumeroItem > kUltimoItemComProduto) {
    linha.Brancos();
  } else {
    linha.Alfa(r.Codigo);
  }
  linha.Valor(r.Quantidade)
      .Valor(r.Valor)
      .Valor(r.ValorDescontoDespesa)
      .Valor(r.BasedeCalculo)
      .Valor(r.BaseST)
      .Valor(r.ValorIpi)
      .Valor(r.Aliquota);
  return std::move(linha).Texto();  // the most frequent line of a file: no copy of it
}

std::string LinhaRegistro56(const Registro56& r) {
  // Unlike record 54, the number is not cut to its last digits and every item keeps its code.
  return Linha(kLeiaute56)
      .DigitosSemPontuacao(r.Cnpj)
      .TextoNumerico(r.Modelo)
      .Alfa(r.Serie)
      .TextoNumerico(r.Numero)
      .CodigoNumerico(r.Cfop)
      .Alfa(r.Cst)
      .Inteiro(r.NumeroItem)
      .Alfa(r.Codigo)
      .CodigoNumerico(r.TipoOperacao)
      .DigitosSemPontuacao(r.CnpjConcessionaria)
      .Valor(r.Ipi)
      .DigitosSemPontuacao(r.Chassi)
      .Brancos()
      .Texto();
}

std::string LinhaRegistro75(const Registro75& r) {
  return Linha(kLeiaute75)
      .Data(r.DataInicial)
      .Data(r.DataFinal)
      .Alfa(r.Codigo)
      .Alfa(r.NCM)
      .Alfa(Aparar(r.Descricao))
      .Alfa(r.Unidade)
      .Valor(r.AliquotaIpi)
      .Valor(r.AliquotaICMS)
      .Valor(r.Reducao)
      .Valor(r.BaseST)
      .Texto();
}

}  // namespace sintegra
