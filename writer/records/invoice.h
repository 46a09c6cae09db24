// Invoice records: totals per invoice (50 for ICMS, 51 for IPI, 53 for tax substitution),
// items (54) with their vehicle complement (56), and the product table (75).
#ifndef KORVAN_WRITER_RECORDS_INVOICE_H_
#define KORVAN_WRITER_RECORDS_INVOICE_H_

#include <cstdint>
#include <string>

#include "common/date_time.h"
#include "writer/record_list.h"

namespace sintegra {

struct Registro54 {
  std::string CPFCNPJ;
  std::string Modelo;
  std::string Serie;
  std::string Numero;
  std::string CFOP;
  std::string CST;
  std::int32_t NumeroItem = 0;
  std::string Codigo;
  std::string Descricao;  // not written to the file
  double Quantidade = 0;
  double Valor = 0;
  double ValorDescontoDespesa = 0;
  double BasedeCalculo = 0;
  double BaseST = 0;
  double ValorIpi = 0;
  double Aliquota = 0;
};
using Lista54 = ListaDeRegistros<Registro54>;

struct Registro56 {
  std::string Cnpj;
  std::string Modelo;
  std::string Serie;
  std::string Numero;
  std::string Cfop;
  std::string Cst;
  std::int32_t NumeroItem = 0;
  std::string Codigo;
  std::string TipoOperacao;
  std::string CnpjConcessionaria;
  double Ipi = 0;
  std::string Chassi;
};
using Lista56 = ListaDeRegistros<Registro56>;

struct Registro50 {
  std::string CPFCNPJ;
  std::string Inscricao;
  DataHora DataDocumento;
  std::string UF;
  std::string Modelo;
  std::string Serie;
  std::string Numero;
  std::string Cfop;
  std::string EmissorDocumento;
  double ValorContabil = 0;
  double BasedeCalculo = 0;
  double Icms = 0;
  double Isentas = 0;
  double Outras = 0;
  double Aliquota = 0;
  std::string Situacao;
  // Items and complements of this invoice for callers that keep them together; the file is
  // written from the writer's own lists of 54 and 56.
  Lista54 Registros54;
  Lista56 Registros56;
};
using Lista50 = ListaDeRegistros<Registro50>;

struct Registro51 {
  std::string CPFCNPJ;
  std::string Inscricao;
  DataHora DataDocumento;
  std::string Estado;
  std::string Serie;
  std::string Numero;
  std::string CFOP;
  double ValorContabil = 0;
  double ValorIpi = 0;
  double ValorOutras = 0;
  double ValorIsentas = 0;
  std::string Situacao;
};
using Lista51 = ListaDeRegistros<Registro51>;

struct Registro53 {
  std::string CPFCNPJ;
  std::string Inscricao;
  DataHora DataDocumento;
  std::string Estado;
  std::string Modelo;
  std::string Serie;
  std::string Numero;
  std::string CFOP;
  std::string Emitente;
  double BaseST = 0;
  double IcmsRetido = 0;
  double Despesas = 0;
  std::string Situacao;
  std::string CodigoAntecipacao;
};
using Lista53 = ListaDeRegistros<Registro53>;

struct Registro75 {
  DataHora DataInicial;
  DataHora DataFinal;
  std::string Codigo;  // key of the product list
  std::string NCM;
  std::string Descricao;
  std::string Unidade;
  double AliquotaIpi = 0;
  double AliquotaICMS = 0;
  double Reducao = 0;
  double BaseST = 0;
};
// The first builder to list a product decides its description and rates.
using Lista75 = ListaPorCodigo<Registro75, std::string, &Registro75::Codigo>;

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORDS_INVOICE_H_
