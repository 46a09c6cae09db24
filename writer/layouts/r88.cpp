// The 88 family: bar codes, accountant, software house, declarations of no movement, tax
// substitution and transport complements, and the records of state inventory schemes.
#include <string>

#include "writer/format.h"
#include "writer/layouts.h"
#include "writer/text.h"

namespace sintegra {
namespace {

// The EAN version of a bar code: declared, or else read from the code's length (13 when the
// length is not one of the versions).
const char* VersaoEan(const TRegistro88Ean& r) {
  switch (r.VersaoEan) {
    case TVersaoEan::ean8:
      return "08";
    case TVersaoEan::ean12:
      return "12";
    case TVersaoEan::ean13:
      return "13";
    case TVersaoEan::ean14:
      return "14";
    case TVersaoEan::eanIndefinido:
      break;
  }
  switch (Comprimento(r.CodigoBarras)) {
    case 8:
      return "08";
    case 12:
      return "12";
    case 14:
      return "14";
    default:
      return "13";
  }
}

// Tax ids of the 88EC and 88SF people: digits only, left-aligned.
std::string Identificacao(std::string_view s) {
  return std::string(Aparar(RemoverPontuacao(s)));
}

std::string SemMovimento(std::string_view tipo, std::string_view declaracao,
                         const TRegistro10& r10) {
  return Linha(tipo).DigitosSemPontuacao(r10.CNPJ, 14).Alfa(declaracao, 34).Brancos(73).Texto();
}

}  // namespace

std::string LinhaRegistro88Ean(const TRegistro88Ean& r) {
  return Linha("88EAN")
      .Literal(VersaoEan(r))
      .InteiroSemCorte(r.Codigo, 14)
      .Alfa(r.Descricao, 53)
      .Alfa(r.Unidade, 6)
      .Alfa(r.CodigoBarras, 14)
      .Brancos(32)
      .Texto();
}

std::string LinhaRegistro88EC(const TRegistro88EC& r) {
  // The change flag is one digit; anything longer makes the line fail the check.
  return Linha("88EC")
      .Alfa(r.NomeContabilista, 39)
      .Alfa(Identificacao(r.CPFContabilista), 11)
      .Alfa(r.CRCContabilista, 10)
      .Alfa(r.TelefoneContabilista, 11)
      .Alfa(r.EmailContabilista, 50)
      .Literal(std::to_string(r.AlteraContabilista))
      .Texto();
}

std::string LinhaRegistro88SF(const TRegistro88SF& r) {
  return Linha("88SF")
      .Alfa(r.NomeEmpresa, 35)
      .Alfa(Identificacao(r.CNPJEmpresa), 14)
      .Alfa(Identificacao(r.CPFTecnico), 11)
      .Alfa(r.TelefoneEmpresa, 11)
      .Alfa(r.EmailEmpresa, 50)
      .Literal(std::to_string(r.AlteraEmpresa))
      .Texto();
}

std::string LinhaRegistro88SME(const TRegistro10& r10) {
  return SemMovimento("88SME", "Sem Movimento de Entradas", r10);
}

std::string LinhaRegistro88SMS(const TRegistro10& r10) {
  return SemMovimento("88SMS", "Sem Movimento de Saídas", r10);
}

std::string LinhaRegistro88C(const TRegistro88C& r) {
  return Linha("88C")
      .DigitosSemPontuacao(r.CPFCNPJ, 14)
      .TextoNumerico(r.Modelo, 2)
      .Alfa(r.Serie, 3)
      .UltimosDigitos(r.Numero, 6)
      .AlfaSemPontuacao(r.CFOP, 4)
      .Inteiro(r.NumeroItem, 3)
      .Alfa(r.Codigo, 14)
      .Valor(r.Quantidade, Padrao::TresCasas, 11)
      .Valor(r.BaseST, Padrao::DuasCasas, 12)
      .Valor(r.ValorIcmsSTRepassar, Padrao::DuasCasas, 12)
      .Valor(r.ValorIcmsSTComplementar, Padrao::DuasCasas, 12)
      .Valor(r.BasedeCalculoRetencao, Padrao::DuasCasas, 12)
      .Valor(r.ValorParcelaImpostoRetido, Padrao::DuasCasas, 12)
      .Brancos(6)
      .Texto();
}

std::string LinhaRegistro88D(const TRegistro88D& r) {
  return Linha("88D")
      .DigitosSemPontuacao(r.CPFCNPJ, 14)
      .AlfaSemPontuacao(r.Inscricao, 14)
      .Alfa(r.UF, 2)
      .TextoNumerico(r.Modelo, 2)
      .Alfa(r.Serie, 3)
      .UltimosDigitos(r.Numero, 6)
      .Alfa(r.EmissorDocumento, 1)
      .Data(r.DataDocumento)
      .Data(r.DataSaidaEntrada)
      .DigitosSemPontuacao(r.CNPJLocalSaida, 14)
      .Alfa(r.UFLocalSaida, 2)
      .AlfaSemPontuacao(r.IeLocalSaida, 14)
      .DigitosSemPontuacao(r.CNPJLocalEntrega, 14)
      .Alfa(r.UFLocalEntrega, 2)
      .AlfaSemPontuacao(r.IeLocalEntrega, 14)
      .Brancos(5)
      .Texto();
}

std::string LinhaRegistro88E(const TRegistro88E& r) {
  return Linha("88E")
      .DigitosSemPontuacao(r.CPFCNPJ, 14)
      .AlfaSemPontuacao(r.Inscricao, 14)
      .Alfa(r.CodigoInformate, 14)
      .Alfa(r.CodigoSefaz, 14)
      .Brancos(67)
      .Texto();
}

std::string LinhaRegistro88T(const TRegistro88T& r) {
  return Linha("88T")
      .DigitosSemPontuacao(r.CPFCNPJ, 14)
      .Data(r.DataDocumento)
      .Alfa(r.UF, 2)
      .TextoNumerico(r.Modelo, 2)
      .Alfa(r.Serie, 3)
      .UltimosDigitos(r.Numero, 6)
      .Alfa(r.EmissorDocumento, 1)
      .Alfa(r.CifFob, 1)
      .DigitosSemPontuacao(r.CPFCNPJFrete, 14)
      .Alfa(r.UFFrete, 2)
      .AlfaSemPontuacao(r.IeFrete, 14)
      .Inteiro(r.Modal, 1)
      .Alfa(r.Placa1, 7)
      .Alfa(r.UFPlaca1, 2)
      .Alfa(r.Placa2, 7)
      .Alfa(r.UFPlaca2, 2)
      .Alfa(r.Placa3, 7)
      .Alfa(r.UFPlaca3, 2)
      .Brancos(28)
      .Texto();
}

std::string LinhaRegistro88SP02(const TRegistro88SP02& r) {
  return Linha("88SP02")
      .Data(r.DataEstoque)
      .Alfa(r.CodProduto, 14)
      .Alfa(r.Descricao, 53)
      .Alfa(r.UnidadeMedida, 6)
      .Valor(r.Quantidade, Padrao::TresCasas, 13)
      .Valor(r.ValorUnitario, Padrao::DuasCasas, 13)
      .Valor(r.ValorTotal, Padrao::DuasCasas, 13)
      .Alfa(r.CodigoPosse, 1)
      .DigitosSemPontuacao(r.Cnpj, 14)
      .AlfaSemPontuacao(r.Ie, 14)
      .Alfa(r.Uf, 2)
      .Texto();
}

std::string LinhaRegistro88SP03(const TRegistro88SP03& r) {
  return Linha("88SP03")
      .DigitosSemPontuacao(r.Cnpj, 14)
      .AlfaSemPontuacao(r.Ie, 14)
      .Data(r.DataRecebimento)
      .Alfa(r.Uf, 2)
      .Alfa(r.Modelo, 2)
      .Alfa(r.Serie, 3)
      .TextoNumerico(r.Numero, 6)
      .Alfa(r.Cfop, 4)
      .Alfa(r.Emitente, 1)
      .Valor(r.ValorTotal, Padrao::DuasCasas, 13)
      .Valor(r.BaseCalculo, Padrao::DuasCasas, 13)
      .Valor(r.ValorIcms, Padrao::DuasCasas, 13)
      .Valor(r.Isentas, Padrao::DuasCasas, 13)
      .Valor(r.Outras, Padrao::DuasCasas, 13)
      .Valor(r.Aliquota, Padrao::DuasCasas, 4)
      .Alfa(r.Situacao, 1)
      .Alfa(r.BeneficioFiscal, 1)
      .Valor(r.AliquotaInterna, Padrao::DuasCasas, 4)
      .Data(r.DataEmissao)
      .Alfa(r.MicroEmpresa, 1)
      .Texto();
}

std::string LinhaRegistro88STES(const TRegistro88STES& r) {
  // The quantity of this record has two decimals.
  return Linha("88STES")
      .DigitosSemPontuacao(r.CNPJ, 14)
      .Data(r.DataInventario)
      .TextoNumerico(r.CodigoProduto, 14)
      .Valor(r.Quantidade, Padrao::DuasCasas, 13)
      .Valor(r.VlrICMSST, Padrao::DuasCasas, 12)
      .Valor(r.VlrICMSOP, Padrao::DuasCasas, 12)
      .Texto();
}

std::string LinhaRegistro88STITNF(const TRegistro88STITNF& r) {
  // The item number goes through the amount pattern without decimals (its sign is lost),
  // and the operating rate comes before the substitution rate.
  return Linha("88STITNF")
      .DigitosSemPontuacao(r.CNPJ, 14)
      .Alfa(r.Modelo, 2)
      .Alfa(r.Serie, 3)
      .TextoNumerico(r.Numero, 9)
      .Alfa(r.CFOP, 4)
      .Alfa(r.CST, 3)
      .Valor(r.NumeroItem, Padrao::SemCasas, 3)
      .Data(r.DataEntrada)
      .TextoNumerico(r.CodigoProduto, 60)
      .Valor(r.Quantidade, Padrao::DuasCasas, 11)
      .Valor(r.VlrProduto, Padrao::DuasCasas, 12)
      .Valor(r.ValorDesconto, Padrao::DuasCasas, 12)
      .Valor(r.BaseICMSOP, Padrao::DuasCasas, 12)
      .Valor(r.BaseICMSST, Padrao::DuasCasas, 12)
      .Valor(r.AliquotaICMSOP, Padrao::DuasCasas, 4)
      .Valor(r.AliquotaICMSST, Padrao::DuasCasas, 4)
      .Valor(r.VlrIPI, Padrao::DuasCasas, 12)
      .DigitosSemPontuacao(r.ChaveNFE, 44)
      .Texto();
}

}  // namespace sintegra
