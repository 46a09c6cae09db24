// Transport documents (70, 71), communication services (76, 77) and exports (85, 86).
#include "writer/format.h"
#include "writer/layouts.h"

namespace sintegra {
namespace {

// The kind of revenue is written as one digit: 1 own, 2 third parties, 3 reimbursement.
std::int64_t DigitoTipoReceita(TipoReceita tipo) {
  return static_cast<std::int64_t>(tipo) + 1;
}

// Export dates that may be missing: a date never set is written as zeros.
Linha& DataOuZeros(Linha& linha, DataHora data) {
  return data.Valor > 0 ? linha.Data(data) : linha.Literal("00000000");
}

// The transport document as records 70 and 71 both open: carrier, date, state, model,
// series, sub-series and number.
template <class Conhecimento>
Linha& DocumentoDeTransporte(Linha& linha, const Conhecimento& r) {
  return linha.DigitosSemPontuacao(r.CPFCNPJ)
      .AlfaSemPontuacao(r.Inscricao)
      .Data(r.DataDocumento)
      .Alfa(r.UF)
      .TextoNumerico(r.Modelo)
      .Alfa(r.Serie)
      .Alfa(r.SubSerie)
      .UltimosDigitos(r.Numero);
}

}  // namespace

std::string LinhaRegistro70(const Registro70& r) {
  Linha linha(kLeiaute70);
  DocumentoDeTransporte(linha, r)
      .CodigoNumerico(r.Cfop)
      .Valor(r.ValorContabil)
      .Valor(r.BasedeCalculo)
      .Valor(r.Icms)
      .Valor(r.Isentas)
      .Valor(r.Outras)
      .TextoNumerico(r.CifFobOutros)
      .Alfa(r.Situacao);
  return std::move(linha).Texto();
}

std::string LinhaRegistro71(const Registro71& r) {
  // The number of the carried invoice is zero-filled but not cut.
  Linha linha(kLeiaute71);
  DocumentoDeTransporte(linha, r)
      .Alfa(r.UFNF)
      .DigitosSemPontuacao(r.CPFCNPJNF)
      .AlfaSemPontuacao(r.InscricaoNF)
      .Data(r.DataNF)
      .TextoNumerico(r.ModeloNF)
      .Alfa(r.SerieNF)
      .TextoNumerico(r.NumeroNF)
      .Valor(r.ValorNF)
      .Brancos();
  return std::move(linha).Texto();
}

std::string LinhaRegistro76(const Registro76& r) {
  return Linha(kLeiaute76)
      .DigitosSemPontuacao(r.CPFCNPJ)
      .AlfaSemPontuacao(r.Inscricao)
      .Inteiro(r.Modelo)
      .Alfa(r.Serie)
      .Alfa(r.SubSerie)
      .Inteiro(r.Numero)
      .CodigoNumerico(r.Cfop)
      .InteiroSemCorte(DigitoTipoReceita(r.TipoReceita))
      .Data(r.DataDocumento)
      .Alfa(r.Uf)
      .Valor(r.ValorTotal)
      .Valor(r.BasedeCalculo)
      .Valor(r.Icms)
      .Valor(r.Isentas)
      .Valor(r.Outras)
      .Inteiro(r.Aliquota)
      .Alfa(r.Situacao)
      .Texto();
}

std::string LinhaRegistro77(const Registro77& r) {
  // No state registration in this record.
  return Linha(kLeiaute77)
      .DigitosSemPontuacao(r.CPFCNPJ)
      .Inteiro(r.Modelo)
      .Alfa(r.Serie)
      .Alfa(r.SubSerie)
      .Inteiro(r.Numero)
      .CodigoNumerico(r.Cfop)
      .InteiroSemCorte(DigitoTipoReceita(r.TipoReceita))
      .Inteiro(r.NumeroItem)
      .Alfa(r.Codigo)
      .Valor(r.Quantidade)
      .Valor(r.ValorServico)
      .Valor(r.ValorDesconto)
      .Valor(r.BaseDeCalculo)
      .Inteiro(r.Aliquota)
      .DigitosSemPontuacao(r.CNPJMF)
      .Inteiro(r.NumeroTerminal)
      .Texto();
}

std::string LinhaRegistro85(const Registro85& r) {
  // Only the registration and bill of lading dates may be missing; the others are always
  // written as dates.
  Linha linha(kLeiaute85);
  linha.DigitosSemPontuacao(r.Declaracao)
      .Data(r.DataDeclaracao)
      .Alfa(r.NaturezaExportacao)
      .CodigoNumerico(r.RegistroExportacao);
  DataOuZeros(linha, r.DataRegistro).Alfa(r.Conhecimento);
  DataOuZeros(linha, r.DataConhecimento)
      .DigitosSemPontuacao(r.TipoConhecimento)
      .DigitosSemPontuacao(r.Pais)
      .Literal("00000000")
      .Data(r.DataAverbacao)
      .TextoNumerico(r.NumeroNotaFiscal)
      .Data(r.DataNotaFiscal)
      .TextoNumerico(r.Modelo)
      .Alfa(r.Serie)
      .Brancos();
  return std::move(linha).Texto();
}

std::string LinhaRegistro86(const Registro86& r) {
  return Linha(kLeiaute86)
      .CodigoNumerico(r.RegistroExportacao)
      .Data(r.DataRegistro)
      .DigitosSemPontuacao(r.CPFCNPJ)
      .AlfaSemPontuacao(r.Inscricao)
      .Alfa(r.UF)
      .TextoNumerico(r.NumeroNotaFiscal)
      .Data(r.DataDocumento)
      .TextoNumerico(r.Modelo)
      .Alfa(r.Serie)
      .Alfa(r.Codigo)
      .Valor(r.Quantidade)
      .Valor(r.ValorUnitario)
      .Valor(r.ValorTotalProduto)
      .CodigoNumerico(r.Relacionamento)
      .Brancos()
      .Texto();
}

}  // namespace sintegra
