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
const char* TextoDaVersaoEan(const Registro88Ean& r) {
  // A declared version wins over the code's length: a code declared Ean8 is written "08" even when
  // it has 13 characters. Only Indefinida breaks out to the length rule below.
  switch (r.VersaoEan) {
    case VersaoEan::Ean8:
      return "08";
    case VersaoEan::Ean12:
      return "12";
    case VersaoEan::Ean13:
      return "13";
    case VersaoEan::Ean14:
      return "14";
    case VersaoEan::Indefinida:
      break;
  }
  // Length 13, length 0 and any length that is not 8, 12 or 14 all give "13". For example, a
  // 10-character code is written as version 13.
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
  // Punctuation is removed before trimming, and the field goes through Alfa, so the id is
  // left-aligned rather than placed by the digit pattern the other records use.
  return std::string(Aparar(RemoverPontuacao(s)));
}

// Shared by 88SME and 88SMS, which take only record 10. The line holds the informant's CNPJ digits
// and the declaration text, and blanks fill the rest of the layout.
std::string SemMovimento(const LeiauteRegistro& leiaute, std::string_view declaracao,
                         const Registro10& r10) {
  return Linha(leiaute).DigitosSemPontuacao(r10.CNPJ).Alfa(declaracao).Brancos().Texto();
}

}  // namespace

// The version is written as a two-character literal before the numeric code. The code itself goes
// through InteiroSemCorte, so it is never cut.
std::string LinhaRegistro88Ean(const Registro88Ean& r) {
  return Linha(kLeiaute88Ean)
      .Literal(TextoDaVersaoEan(r))
      .InteiroSemCorte(r.Codigo)
      .Alfa(r.Descricao)
      .Alfa(r.Unidade)
      .Alfa(r.CodigoBarras)
      .Brancos()
      .Texto();
}

// The accountant's CPF goes through Identificacao, like both ids of 88SF. The phone and e-mail are
// copied as they are.
std::string LinhaRegistro88EC(const Registro88EC& r) {
  // The change flag is one digit; anything longer makes the line fail the check.
  return Linha(kLeiaute88EC)
      .Alfa(r.NomeContabilista)
      .Alfa(Identificacao(r.CPFContabilista))
      .Alfa(r.CRCContabilista)
      .Alfa(r.TelefoneContabilista)
      .Alfa(r.EmailContabilista)
      .InteiroSemCorte(r.AlteraContabilista)
      .Texto();
}

// The company CNPJ and the technician's CPF both use Identificacao. The change flag is written the
// same way as in 88EC.
std::string LinhaRegistro88SF(const Registro88SF& r) {
  return Linha(kLeiaute88SF)
      .Alfa(r.NomeEmpresa)
      .Alfa(Identificacao(r.CNPJEmpresa))
      .Alfa(Identificacao(r.CPFTecnico))
      .Alfa(r.TelefoneEmpresa)
      .Alfa(r.EmailEmpresa)
      .InteiroSemCorte(r.AlteraEmpresa)
      .Texto();
}

std::string LinhaRegistro88SME(const Registro10& r10) {
  // Only the layout and the declaration text differ from 88SMS.
  return SemMovimento(kLeiaute88SME, "Sem Movimento de Entradas", r10);
}

std::string LinhaRegistro88SMS(const Registro10& r10) {
  return SemMovimento(kLeiaute88SMS, "Sem Movimento de Saídas", r10);
}

// As in record 54, the number keeps only its last digits and the item number goes through Inteiro.
// Unlike 54, every item keeps its product code here.
std::string LinhaRegistro88C(const Registro88C& r) {
  return Linha(kLeiaute88C)
      .DigitosSemPontuacao(r.CPFCNPJ)
      .TextoNumerico(r.Modelo)
      .Alfa(r.Serie)
      .UltimosDigitos(r.Numero)
      .CodigoNumerico(r.CFOP)
      .Inteiro(r.NumeroItem)
      .Alfa(r.Codigo)
      .Valor(r.Quantidade)
      .Valor(r.BaseST)
      .Valor(r.ValorIcmsSTRepassar)
      .Valor(r.ValorIcmsSTComplementar)
      .Valor(r.BasedeCalculoRetencao)
      .Valor(r.ValorParcelaImpostoRetido)
      .Brancos()
      .Texto();
}

// The document is followed by its exit place and then its delivery place. Each place is written as
// CNPJ, state and state registration, in that order.
std::string LinhaRegistro88D(const Registro88D& r) {
  return Linha(kLeiaute88D)
      .DigitosSemPontuacao(r.CPFCNPJ)
      .AlfaSemPontuacao(r.Inscricao)
      .Alfa(r.UF)
      .TextoNumerico(r.Modelo)
      .Alfa(r.Serie)
      .UltimosDigitos(r.Numero)
      .Alfa(r.EmissorDocumento)
      .Data(r.DataDocumento)
      .Data(r.DataSaidaEntrada)
      .DigitosSemPontuacao(r.CNPJLocalSaida)
      .Alfa(r.UFLocalSaida)
      .AlfaSemPontuacao(r.IeLocalSaida)
      .DigitosSemPontuacao(r.CNPJLocalEntrega)
      .Alfa(r.UFLocalEntrega)
      .AlfaSemPontuacao(r.IeLocalEntrega)
      .Brancos()
      .Texto();
}

std::string LinhaRegistro88E(const Registro88E& r) {
  return Linha(kLeiaute88E)
      .DigitosSemPontuacao(r.CPFCNPJ)
      .AlfaSemPontuacao(r.Inscricao)
      .Alfa(r.CodigoInformate)
      .Alfa(r.CodigoSefaz)
      .Brancos()
      .Texto();
}

// The transport mode goes through Inteiro. Three plate fields follow, each with its own state
// field.
std::string LinhaRegistro88T(const Registro88T& r) {
  return Linha(kLeiaute88T)
      .DigitosSemPontuacao(r.CPFCNPJ)
      .Data(r.DataDocumento)
      .Alfa(r.UF)
      .TextoNumerico(r.Modelo)
      .Alfa(r.Serie)
      .UltimosDigitos(r.Numero)
      .Alfa(r.EmissorDocumento)
      .Alfa(r.CifFob)
      .DigitosSemPontuacao(r.CPFCNPJFrete)
      .Alfa(r.UFFrete)
      .AlfaSemPontuacao(r.IeFrete)
      .Inteiro(r.Modal)
      .Alfa(r.Placa1)
      .Alfa(r.UFPlaca1)
      .Alfa(r.Placa2)
      .Alfa(r.UFPlaca2)
      .Alfa(r.Placa3)
      .Alfa(r.UFPlaca3)
      .Brancos()
      .Texto();
}

// Ends without Brancos, because this line is held to its own 157-character table rather than the
// common length.
std::string LinhaRegistro88SP02(const Registro88SP02& r) {
  return Linha(kLeiaute88SP02)
      .Data(r.DataEstoque)
      .Alfa(r.CodProduto)
      .Alfa(r.Descricao)
      .Alfa(r.UnidadeMedida)
      .Valor(r.Quantidade)
      .Valor(r.ValorUnitario)
      .Valor(r.ValorTotal)
      .Alfa(r.CodigoPosse)
      .DigitosSemPontuacao(r.Cnpj)
      .AlfaSemPontuacao(r.Ie)
      .Alfa(r.Uf)
      .Texto();
}

// The model goes through Alfa here rather than TextoNumerico, and the number is zero-filled but
// not cut. The line is held to 144 characters.
std::string LinhaRegistro88SP03(const Registro88SP03& r) {
  return Linha(kLeiaute88SP03)
      .DigitosSemPontuacao(r.Cnpj)
      .AlfaSemPontuacao(r.Ie)
      .Data(r.DataRecebimento)
      .Alfa(r.Uf)
      .Alfa(r.Modelo)
      .Alfa(r.Serie)
      .TextoNumerico(r.Numero)
      .CodigoNumerico(r.Cfop)
      .Alfa(r.Emitente)
      .Valor(r.ValorTotal)
      .Valor(r.BaseCalculo)
      .Valor(r.ValorIcms)
      .Valor(r.Isentas)
      .Valor(r.Outras)
      .Valor(r.Aliquota)
      .Alfa(r.Situacao)
      .Alfa(r.BeneficioFiscal)
      .Valor(r.AliquotaInterna)
      .Data(r.DataEmissao)
      .Alfa(r.MicroEmpresa)
      .Texto();
}

// There are no trailing blanks, because the line is held to its 79-character table.
std::string LinhaRegistro88STES(const Registro88STES& r) {
  // The quantity of this record has two decimals.
  return Linha(kLeiaute88STES)
      .DigitosSemPontuacao(r.CNPJ)
      .Data(r.DataInventario)
      .TextoNumerico(r.CodigoProduto)
      .Valor(r.Quantidade)
      .Valor(r.VlrICMSST)
      .Valor(r.VlrICMSOP)
      .Texto();
}

// The access key is the last field and has no blanks after it, so the line ends at its
// 237-character table length.
std::string LinhaRegistro88STITNF(const Registro88STITNF& r) {
  // The item number goes through the amount pattern without decimals (its sign is lost),
  // and the operating rate comes before the substitution rate.
  return Linha(kLeiaute88STITNF)
      .DigitosSemPontuacao(r.CNPJ)
      .Alfa(r.Modelo)
      .Alfa(r.Serie)
      .TextoNumerico(r.Numero)
      .CodigoNumerico(r.CFOP)
      .Alfa(r.CST)
      .Valor(r.NumeroItem)
      .Data(r.DataEntrada)
      .TextoNumerico(r.CodigoProduto)
      .Valor(r.Quantidade)
      .Valor(r.VlrProduto)
      .Valor(r.ValorDesconto)
      .Valor(r.BaseICMSOP)
      .Valor(r.BaseICMSST)
      .Valor(r.AliquotaICMSOP)
      .Valor(r.AliquotaICMSST)
      .Valor(r.VlrIPI)
      .DigitosSemPontuacao(r.ChaveNFE)
      .Texto();
}

}  // namespace sintegra
