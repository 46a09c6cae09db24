// Brazilian registration numbers made with their check digits for the demo and benchmark
// databases: CNPJ of companies, CPF of people and the state registration (inscrição estadual)
// of a few states. Checking them is the writer's job (writer/check/): the generator's tests
// check its numbers there, so that the two sides of the arithmetic stay independent.
#ifndef KORVAN_ERP_DOCUMENTS_H_
#define KORVAN_ERP_DOCUMENTS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace sintegra::erp {

// `base`: the first 12 digits of a CNPJ (8 of the company, 4 of the branch).
std::string Cnpj(std::string_view base);
// `base`: the first 9 digits of a CPF.
std::string Cpf(std::string_view base);

// A state registration of `uf` built from `numero` with the state's check digits. States
// without a rule here are refused (the generator places its parties in these states).
std::string InscricaoEstadual(std::string_view uf, std::uint32_t numero);

}  // namespace sintegra::erp

#endif  // KORVAN_ERP_DOCUMENTS_H_
