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

enum class TVersaoEan { eanIndefinido, ean8, ean12, ean13, ean14 };

struct TRegistro88Ean {
  TVersaoEan VersaoEan = TVersaoEan::eanIndefinido;
  std::int64_t Codigo = 0;  // key of the list
  std::string Descricao;
  std::string Unidade;
  std::string CodigoBarras;
};
using TRegistros88Ean = TRegistrosPorCodigo<TRegistro88Ean, std::int64_t, &TRegistro88Ean::Codigo>;

struct TRegistro88EC {
  std::string NomeContabilista;
  std::string CPFContabilista;
  std::string CRCContabilista;
  std::string TelefoneContabilista;
  std::string EmailContabilista;
  std::int32_t AlteraContabilista = 0;
};

struct TRegistro88SF {
  std::string NomeEmpresa;
  std::string CNPJEmpresa;
  std::string CPFTecnico;
  std::string TelefoneEmpresa;
  std::string EmailEmpresa;
  std::int32_t AlteraEmpresa = 0;
};

struct TRegistro88C {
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
using TRegistros88C = TRegistros<TRegistro88C>;

struct TRegistro88D {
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
using TRegistros88D = TRegistros<TRegistro88D>;

struct TRegistro88E {
  std::string CPFCNPJ;
  std::string Inscricao;
  std::string CodigoInformate;
  std::string CodigoSefaz;
};
using TRegistros88E = TRegistros<TRegistro88E>;

struct TRegistro88T {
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
using TRegistros88T = TRegistros<TRegistro88T>;

struct TRegistro88SP02 {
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
using TRegistros88SP02 = TRegistros<TRegistro88SP02>;

struct TRegistro88SP03 {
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
using TRegistros88SP03 = TRegistros<TRegistro88SP03>;

struct TRegistro88STES {
  std::string CNPJ;
  DataHora DataInventario;
  std::string CodigoProduto;
  double Quantidade = 0;
  double VlrICMSST = 0;
  double VlrICMSOP = 0;
};
using TRegistros88STES = TRegistros<TRegistro88STES>;

struct TRegistro88STITNF {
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
using TRegistros88STITNF = TRegistros<TRegistro88STITNF>;

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORDS_R88_H_
