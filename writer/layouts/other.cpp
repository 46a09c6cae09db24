// Transport documents (70, 71), communication services (76, 77) and exports (85, 86).
#include "writer/format.h"
#include "writer/layouts.h"

namespace sintegra {
namespace {

// The kind of revenue is written as one digit: 1 own, 2 third parties, 3 reimbursement.
std::int64_t DigitoTipoReceita(TTipoReceita tipo) {
  return static_cast<std::int64_t>(tipo) + 1;
}

// Export dates that may be missing: a date never set is written as zeros.
Linha& DataOuZeros(Linha& linha, TDateTime data) {
  return data.Valor > 0 ? linha.Data(data) : linha.Literal("00000000");
}

// The transport document as records 70 and 71 both open: carrier, date, state, model,
// series, sub-series and number.
template <class Conhecimento>
Linha& DocumentoDeTransporte(Linha& linha, const Conhecimento& r) {
  return linha.DigitosSemPontuacao(r.CPFCNPJ, 14)
      .AlfaSemPontuacao(r.Inscricao, 14)
      .Data(r.DataDocumento)
      .Alfa(r.UF, 2)
      .TextoNumerico(r.Modelo, 2)
      .Alfa(r.Serie, 1)
      .Alfa(r.SubSerie, 2)
      .UltimosDigitos(r.Numero, 6);
}

}  // namespace

std::string LinhaRegistro70(const TRegistro70& r) {
  Linha linha("70");
  DocumentoDeTransporte(linha, r)
      .AlfaSemPontuacao(r.Cfop, 4)
      .Valor(r.ValorContabil, Padrao::DuasCasas, 13)
      .Valor(r.BasedeCalculo, Padrao::DuasCasas, 14)
      .Valor(r.Icms, Padrao::DuasCasas, 14)
      .Valor(r.Isentas, Padrao::DuasCasas, 14)
      .Valor(r.Outras, Padrao::DuasCasas, 14)
      .TextoNumerico(r.CifFobOutros, 1)
      .Alfa(r.Situacao, 1);
  return std::move(linha).Texto();
}

std::string LinhaRegistro71(const TRegistro71& r) {
  // The number of the carried invoice is zero-filled but not cut.
  Linha linha("71");
  DocumentoDeTransporte(linha, r)
      .Alfa(r.UFNF, 2)
      .DigitosSemPontuacao(r.CPFCNPJNF, 14)
      .AlfaSemPontuacao(r.InscricaoNF, 14)
      .Data(r.DataNF)
      .TextoNumerico(r.ModeloNF, 2)
      .Alfa(r.SerieNF, 3)
      .TextoNumerico(r.NumeroNF, 6)
      .Valor(r.ValorNF, Padrao::DuasCasas, 14)
      .Brancos(12);
  return std::move(linha).Texto();
}

std::string LinhaRegistro76(const TRegistro76& r) {
  return Linha("76")
      .DigitosSemPontuacao(r.CPFCNPJ, 14)
      .AlfaSemPontuacao(r.Inscricao, 14)
      .Inteiro(r.Modelo, 2)
      .Alfa(r.Serie, 2)
      .Alfa(r.SubSerie, 2)
      .Inteiro(r.Numero, 10)
      .AlfaSemPontuacao(r.Cfop, 4)
      .InteiroSemCorte(DigitoTipoReceita(r.TipoReceita), 1)
      .Data(r.DataDocumento)
      .Alfa(r.Uf, 2)
      .Valor(r.ValorTotal, Padrao::DuasCasas, 13)
      .Valor(r.BasedeCalculo, Padrao::DuasCasas, 13)
      .Valor(r.Icms, Padrao::DuasCasas, 12)
      .Valor(r.Isentas, Padrao::DuasCasas, 12)
      .Valor(r.Outras, Padrao::DuasCasas, 12)
      .Inteiro(r.Aliquota, 2)
      .Alfa(r.Situacao, 1)
      .Texto();
}

std::string LinhaRegistro77(const TRegistro77& r) {
  // No state registration in this record.
  return Linha("77")
      .DigitosSemPontuacao(r.CPFCNPJ, 14)
      .Inteiro(r.Modelo, 2)
      .Alfa(r.Serie, 2)
      .Alfa(r.SubSerie, 2)
      .Inteiro(r.Numero, 10)
      .AlfaSemPontuacao(r.Cfop, 4)
      .InteiroSemCorte(DigitoTipoReceita(r.TipoReceita), 1)
      .Inteiro(r.NumeroItem, 3)
      .Alfa(r.Codigo, 11)
      .Valor(r.Quantidade, Padrao::TresCasas, 13)
      .Valor(r.ValorServico, Padrao::DuasCasas, 12)
      .Valor(r.ValorDesconto, Padrao::DuasCasas, 12)
      .Valor(r.BaseDeCalculo, Padrao::DuasCasas, 12)
      .Inteiro(r.Aliquota, 2)
      .DigitosSemPontuacao(r.CNPJMF, 14)
      .Inteiro(r.NumeroTerminal, 10)
      .Texto();
}

std::string LinhaRegistro85(const TRegistro85& r) {
  // Only the registration and bill of lading dates may be missing; the others are always
  // written as dates.
  Linha linha("85");
  linha.DigitosSemPontuacao(r.Declaracao, 11)
      .Data(r.DataDeclaracao)
      .Alfa(r.NaturezaExportacao, 1)
      .Alfa(r.RegistroExportacao, 12);
  DataOuZeros(linha, r.DataRegistro).Alfa(r.Conhecimento, 16);
  DataOuZeros(linha, r.DataConhecimento)
      .DigitosSemPontuacao(r.TipoConhecimento, 2)
      .DigitosSemPontuacao(r.Pais, 4)
      .Literal("00000000")
      .Data(r.DataAverbacao)
      .TextoNumerico(r.NumeroNotaFiscal, 6)
      .Data(r.DataNotaFiscal)
      .TextoNumerico(r.Modelo, 2)
      .Alfa(r.Serie, 3)
      .Brancos(19);
  return std::move(linha).Texto();
}

std::string LinhaRegistro86(const TRegistro86& r) {
  return Linha("86")
      .Alfa(r.RegistroExportacao, 12)
      .Data(r.DataRegistro)
      .DigitosSemPontuacao(r.CPFCNPJ, 14)
      .AlfaSemPontuacao(r.Inscricao, 14)
      .Alfa(r.UF, 2)
      .TextoNumerico(r.NumeroNotaFiscal, 6)
      .Data(r.DataDocumento)
      .TextoNumerico(r.Modelo, 2)
      .Alfa(r.Serie, 3)
      .Alfa(r.Codigo, 14)
      .Valor(r.Quantidade, Padrao::TresCasas, 11)
      .Valor(r.ValorUnitario, Padrao::DuasCasas, 12)
      .Valor(r.ValorTotalProduto, Padrao::DuasCasas, 12)
      .Alfa(r.Relacionamento, 1)
      .Brancos(5)
      .Texto();
}

}  // namespace sintegra
