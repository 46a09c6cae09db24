// The fixed lists the generator draws from: states, cities, product kinds, NCMs and names.
#ifndef KORVAN_ERP_CATALOG_H_
#define KORVAN_ERP_CATALOG_H_

#include <span>

namespace sintegra::erp::catalogo {

struct Estado {
  int id;
  const char* sigla;
  const char* nome;
  int ibge;
};

struct Cidade {
  int id;
  const char* nome;
  const char* uf;
  int ibge;
  const char* ddd;
  const char* cepPrefixo;  // the first five digits of its postcodes
};

struct TipoProduto {
  const char* nome;
  const char* ncm;
  const char* unidade;  // UN, KG, CX, LT, PC, FD
  int aliquotaIcms;     // 0, 7, 12, 18 or 25
  bool substituicao;    // ICMS paid by substitution (CFOP 5.405)
  int aliquotaIpi;      // percent, 0 for most foods
  int precoCentavos;    // a typical shelf price
};

std::span<const Estado> Estados();
std::span<const Cidade> Cidades();
std::span<const TipoProduto> TiposProduto();
std::span<const char* const> Marcas();
std::span<const char* const> NomesEmpresa();  // first words of company names
std::span<const char* const> RamosEmpresa();  // their line of business
std::span<const char* const> Prenomes();
std::span<const char* const> Sobrenomes();
std::span<const char* const> Logradouros();
std::span<const char* const> Bairros();

}  // namespace sintegra::erp::catalogo

#endif  // KORVAN_ERP_CATALOG_H_
