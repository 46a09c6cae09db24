// The 88 family: state-specific complements of the file (bar codes, accountant, software
// house, declarations of no movement, tax substitution and transport complements, and the
// records of state inventory schemes).
#ifndef KORVAN_WRITER_RECORDS_R88_H_
#define KORVAN_WRITER_RECORDS_R88_H_

#include <cstdint>
#include <string>

#include "common/date_time.h"
#include "writer/record_list.h"

namespace sintegra {

// Indefinida is the value a new Registro88Ean holds until a builder sets another.
enum class VersaoEan { Indefinida, Ean8, Ean12, Ean13, Ean14 };

// One bar code line. The list is written only when ArquivoSintegra::Informa88EAN is set; with the
// switch off, its entries are neither written nor counted in the 88 total of record 90.
struct Registro88Ean {
  sintegra::VersaoEan VersaoEan = sintegra::VersaoEan::Indefinida;
  std::int64_t Codigo = 0;  // key of the list
  std::string Descricao;
  std::string Unidade;
  std::string CodigoBarras;
};
using Lista88Ean = ListaPorCodigo<Registro88Ean, std::int64_t, &Registro88Ean::Codigo>;

// The accountant's line is a single value in ArquivoSintegra rather than a list. It is written and
// counted in record 90 only when NomeContabilista is not blank, and a name of spaces alone counts
// as blank.
struct Registro88EC {
  std::string NomeContabilista;
  std::string CPFContabilista;
  std::string CRCContabilista;
  std::string TelefoneContabilista;
  std::string EmailContabilista;
  std::int32_t AlteraContabilista = 0;
};

// The software house's line is held like Registro88EC, as one value per file, and is gated on
// NomeEmpresa rather than on a switch.
struct Registro88SF {
  std::string NomeEmpresa;
  std::string CNPJEmpresa;
  std::string CPFTecnico;
  std::string TelefoneEmpresa;
  std::string EmailEmpresa;
  std::int32_t AlteraEmpresa = 0;
};

// Item complement written, with the 88D, 88E and 88T lists, only when Informa88C is set. None of
// the four lists is sorted before writing: each goes out whole, in the order it was filled, before
// the next begins.
struct Registro88C {
  std::string CPFCNPJ;
  std::string Modelo;
  std::string Serie;
  std::string Numero;
  std::string CFOP;
  std::int32_t NumeroItem = 0;
  std::string Codigo;
  double Quantidade = 0;
  double BaseST = 0;
  double ValorIcmsSTRepassar = 0;
  double ValorIcmsSTComplementar = 0;
  double BasedeCalculoRetencao = 0;
  double ValorParcelaImpostoRetido = 0;
};
using Lista88C = ListaDeRegistros<Registro88C>;

struct Registro88D {
  std::string CPFCNPJ;
  std::string Inscricao;
  std::string UF;
  std::string Modelo;
  std::string Serie;
  std::string Numero;
  std::string EmissorDocumento;
  DataHora DataDocumento;
  DataHora DataSaidaEntrada;
  std::string CNPJLocalSaida;
  std::string UFLocalSaida;
  std::string IeLocalSaida;
  std::string CNPJLocalEntrega;
  std::string UFLocalEntrega;
  std::string IeLocalEntrega;
};
using Lista88D = ListaDeRegistros<Registro88D>;

struct Registro88E {
  std::string CPFCNPJ;
  std::string Inscricao;
  std::string CodigoInformate;
  std::string CodigoSefaz;
};
using Lista88E = ListaDeRegistros<Registro88E>;

struct Registro88T {
  std::string CPFCNPJ;
  DataHora DataDocumento;
  std::string UF;
  std::string Modelo;
  std::string Serie;
  std::string Numero;
  std::string EmissorDocumento;
  std::string CifFob;
  std::string CPFCNPJFrete;
  std::string UFFrete;
  std::string IeFrete;
  std::int32_t Modal = 0;
  std::string Placa1;
  std::string UFPlaca1;
  std::string Placa2;
  std::string UFPlaca2;
  std::string Placa3;
  std::string UFPlaca3;
};
using Lista88T = ListaDeRegistros<Registro88T>;

// Inventory line of a state scheme, written only under InformaSapiMG. Its layout has a length of
// its own, and a line of any other length stops the writing with an ErroSintegra that gives both
// lengths.
struct Registro88SP02 {
  DataHora DataEstoque;
  std::string CodProduto;
  std::string Descricao;
  std::string UnidadeMedida;
  double Quantidade = 0;
  double ValorUnitario = 0;
  double ValorTotal = 0;
  std::string CodigoPosse;
  std::string Cnpj;
  std::string Ie;
  std::string Uf;
};
using Lista88SP02 = ListaDeRegistros<Registro88SP02>;

// Receipt line of the same scheme, under the same switch and the same length check; every SP02
// line precedes every SP03 line.
struct Registro88SP03 {
  std::string Cnpj;
  std::string Ie;
  DataHora DataRecebimento;
  std::string Uf;
  std::string Modelo;
  std::string Serie;
  std::string Numero;
  std::string Cfop;
  std::string Emitente;
  double ValorTotal = 0;
  double BaseCalculo = 0;
  double ValorIcms = 0;
  double Isentas = 0;
  double Outras = 0;
  double Aliquota = 0;
  std::string Situacao;
  std::string BeneficioFiscal;
  double AliquotaInterna = 0;
  DataHora DataEmissao;
  std::string MicroEmpresa;
};
using Lista88SP03 = ListaDeRegistros<Registro88SP03>;

// Written whatever the switches, so each entry added here reaches the file and the 88 total of
// record 90; an empty list writes nothing.
struct Registro88STES {
  std::string CNPJ;
  DataHora DataInventario;
  std::string CodigoProduto;
  double Quantidade = 0;
  double VlrICMSST = 0;
  double VlrICMSOP = 0;
};
using Lista88STES = ListaDeRegistros<Registro88STES>;

// Follows the 88STES lines, likewise with no switch and in list order; record 90 comes right
// after.
struct Registro88STITNF {
  std::string CNPJ;
  std::string Modelo;
  std::string Serie;
  std::string Numero;
  std::string CFOP;
  std::string CST;
  std::int32_t NumeroItem = 0;
  DataHora DataEntrada;
  std::string CodigoProduto;
  double Quantidade = 0;
  double VlrProduto = 0;
  double ValorDesconto = 0;
  double BaseICMSOP = 0;
  double BaseICMSST = 0;
  double AliquotaICMSST = 0;
  double AliquotaICMSOP = 0;
  double VlrIPI = 0;
  std::string ChaveNFE;
};
using Lista88STITNF = ListaDeRegistros<Registro88STITNF>;

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORDS_R88_H_
