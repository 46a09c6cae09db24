// Numbers that the ERP keeps in text columns: order numbers of fiscal printers and document
// numbers of consumer e-invoices.
#include <charconv>
#include <limits>
#include <string>

#include "extraction/builders/builders.h"
#include "writer/error.h"

namespace sintegra {

std::int32_t InteiroDoTexto(const CadeiaConsulta& q, std::string_view coluna, std::string_view oQue,
                            std::string_view onde) {
  const std::string texto = q.Texto(coluna);
  std::string_view digitos = texto;
  while (!digitos.empty() && digitos.front() == ' ')
    digitos.remove_prefix(1);
  while (!digitos.empty() && digitos.back() == ' ')
    digitos.remove_suffix(1);

  const auto erro = [&](std::string_view defeito) {
    return ErroSintegra(std::string(oQue) + " " + std::string(defeito) + ": \"" + texto + "\" (" +
                        std::string(coluna) + ", " + std::string(onde) + ").");
  };
  // Digits only: a sign, a decimal point or a letter is not an order or document number.
  if (digitos.empty() || digitos.find_first_not_of("0123456789") != std::string_view::npos) {
    throw erro("não é um número inteiro");
  }
  std::int64_t valor = 0;
  const auto [fim, ec] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), valor);
  if (ec != std::errc() || fim != digitos.data() + digitos.size() ||
      valor > std::numeric_limits<std::int32_t>::max()) {
    throw erro("grande demais");
  }
  return static_cast<std::int32_t>(valor);
}

}  // namespace sintegra
