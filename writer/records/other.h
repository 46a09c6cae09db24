// Records the writer supports for callers that fill them: transport documents (70, 71),
// communication services (76, 77) and exports (85, 86).
#ifndef KORVAN_WRITER_RECORDS_OTHER_H_
#define KORVAN_WRITER_RECORDS_OTHER_H_

#include <cstdint>
#include <string>

#include "common/date_time.h"
#include "writer/record_list.h"

namespace sintegra {

// The kind of revenue for records 76 and 77, both of which start at Propria. As a scoped enum it
// never converts to an integer implicitly.
enum class TipoReceita { Propria, Terceiros, Ressarcimento };

// Each record in this file is held by a plain ListaDeRegistros, so Adicionar keeps duplicates and
// nothing checks that the document fields agree.
struct Registro70 {
  std::string CPFCNPJ;
  std::string Inscricao;
  DataHora DataDocumento;
  std::string UF;
  std::string Modelo;
  std::string Serie;
  std::string SubSerie;
  std::string Numero;
  std::string Cfop;
  double ValorContabil = 0;
  double BasedeCalculo = 0;
  double Icms = 0;
  double Isentas = 0;
  double Outras = 0;
  std::string CifFobOutros;
  std::string Situacao;
};
using Lista70 = ListaDeRegistros<Registro70>;

struct Registro71 {
  std::string CPFCNPJ;
  std::string Inscricao;
  DataHora DataDocumento;
  std::string Modelo;
  std::string Serie;
  std::string SubSerie;
  std::string Numero;
  std::string UF;
  std::string CPFCNPJNF;
  std::string InscricaoNF;
  DataHora DataNF;
  std::string ModeloNF;
  std::string SerieNF;
  std::string NumeroNF;
  std::string UFNF;
  double ValorNF = 0;
};
using Lista71 = ListaDeRegistros<Registro71>;

struct Registro76 {
  std::string CPFCNPJ;
  std::string Inscricao;
  // Modelo and Numero are integers here, while record 70 keeps them as text, so any leading zeros
  // of these codes are lost.
  std::int32_t Modelo = 0;
  std::string Serie;
  std::string SubSerie;
  std::int32_t Numero = 0;
  std::string Cfop;
  // The member has the same name as its enum, so the type is written as sintegra::TipoReceita. An
  // unqualified type name would change meaning once the member is declared, which the language
  // forbids. The initializer still finds the enum, because the name before :: looks up only types
  // and namespaces.
  sintegra::TipoReceita TipoReceita = TipoReceita::Propria;
  DataHora DataDocumento;
  std::string Uf;
  double ValorTotal = 0;
  double BasedeCalculo = 0;
  double Icms = 0;
  double Isentas = 0;
  double Outras = 0;
  // A whole number, so a fractional rate cannot be stored; record 61 holds its rate as a double.
  std::int32_t Aliquota = 0;
  std::string Situacao;
};
using Lista76 = ListaDeRegistros<Registro76>;

struct Registro77 {
  std::string CPFCNPJ;
  std::int32_t Modelo = 0;
  std::string Serie;
  std::string SubSerie;
  std::int32_t Numero = 0;
  std::string Cfop;
  sintegra::TipoReceita TipoReceita = TipoReceita::Propria;
  std::int32_t NumeroItem = 0;
  std::string Codigo;
  double Quantidade = 0;
  double ValorServico = 0;
  double ValorDesconto = 0;
  double BaseDeCalculo = 0;
  std::int32_t Aliquota = 0;
  std::string CNPJMF;
  std::int32_t NumeroTerminal = 0;
};
using Lista77 = ListaDeRegistros<Registro77>;

// Holds no amounts, only text fields and DataHora dates.
struct Registro85 {
  std::string Declaracao;
  DataHora DataDeclaracao;
  std::string NaturezaExportacao;
  std::string RegistroExportacao;
  DataHora DataRegistro;
  std::string Conhecimento;
  DataHora DataConhecimento;
  std::string TipoConhecimento;
  std::string Pais;
  DataHora DataAverbacao;
  std::string NumeroNotaFiscal;
  DataHora DataNotaFiscal;
  std::string Modelo;
  std::string Serie;
};
using Lista85 = ListaDeRegistros<Registro85>;

// Quantity, unit value and total are stored independently; nothing in the record keeps the total
// equal to quantity times unit value.
struct Registro86 {
  std::string RegistroExportacao;
  DataHora DataRegistro;
  std::string CPFCNPJ;
  std::string Inscricao;
  std::string UF;
  std::string NumeroNotaFiscal;
  DataHora DataDocumento;
  std::string Modelo;
  std::string Serie;
  std::string Codigo;
  double Quantidade = 0;
  double ValorUnitario = 0;
  double ValorTotalProduto = 0;
  std::string Relacionamento;
};
using Lista86 = ListaDeRegistros<Registro86>;

}  // namespace sintegra

#endif  // KORVAN_WRITER_RECORDS_OTHER_H_
