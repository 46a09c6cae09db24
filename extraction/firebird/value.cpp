#include "extraction/firebird/value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace sintegra::fb {
namespace {

constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kLimiteExato = std::int64_t{1} << 53;

// Both sides are exact doubles and IEEE division and product round correctly, so the result
// is the double nearest to the decimal value whenever the units fit in 53 bits.
bool ConversaoDireta(const DecimalExato& d) {
  return d.unidades > -kLimiteExato && d.unidades < kLimiteExato && d.escala >= -22 &&
         d.escala <= 22;
}

}  // namespace

double DecimalExato::ParaDouble() const {
  if (ConversaoDireta(*this)) {
    const double u = static_cast<double>(unidades);
    return escala < 0 ? u / kPotencias[-escala] : u * kPotencias[escala];
  }
  return std::strtod(Texto().c_str(), nullptr);  // correctly rounded from the exact text
}

std::string DecimalExato::Texto() const {
  const bool negativo = unidades < 0;
  // The magnitude as unsigned, so that the most negative value is safe too.
  std::uint64_t magnitude =
      negativo ? ~static_cast<std::uint64_t>(unidades) + 1 : static_cast<std::uint64_t>(unidades);
  std::string digitos = std::to_string(magnitude);
  if (escala > 0) {
    if (magnitude != 0) digitos.append(static_cast<std::size_t>(escala), '0');
  } else if (escala < 0) {
    const auto casas = static_cast<std::size_t>(-escala);
    if (digitos.size() <= casas) digitos.insert(0, casas - digitos.size() + 1, '0');
    digitos.insert(digitos.size() - casas, 1, '.');
    while (digitos.back() == '0')
      digitos.pop_back();
    if (digitos.back() == '.') digitos.pop_back();
  }
  if (negativo && digitos != "0") digitos.insert(0, 1, '-');
  return digitos;
}

bool DecimalExato::Ler(std::string_view texto, DecimalExato& valor) {
  while (!texto.empty() && texto.front() == ' ')
    texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ')
    texto.remove_suffix(1);
  bool negativo = false;
  if (!texto.empty() && (texto.front() == '-' || texto.front() == '+')) {
    negativo = texto.front() == '-';
    texto.remove_prefix(1);
  }
  std::uint64_t unidades = 0;
  int casas = 0;
  int digitos = 0;
  bool ponto = false;
  for (char c : texto) {
    if ((c == '.' || c == ',') && !ponto) {
      ponto = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    if (++digitos > 18) return false;
    unidades = unidades * 10 + static_cast<std::uint64_t>(c - '0');
    if (ponto) ++casas;
  }
  if (digitos == 0) return false;
  valor.unidades =
      negativo ? -static_cast<std::int64_t>(unidades) : static_cast<std::int64_t>(unidades);
  valor.escala = -casas;
  return true;
}

bool operator==(const DecimalExato& a, const DecimalExato& b) {
  // Compare at the finer scale; amounts of the ERP have at most a few decimals.
  if (a.escala == b.escala) return a.unidades == b.unidades;
  const DecimalExato& grossa = a.escala > b.escala ? a : b;
  const DecimalExato& fina = a.escala > b.escala ? b : a;
  const int diferenca = grossa.escala - fina.escala;
  if (diferenca > 18) return grossa.unidades == 0 && fina.unidades == 0;
  std::int64_t fator = 1;
  for (int i = 0; i < diferenca; ++i)
    fator *= 10;
  const std::int64_t limite = std::numeric_limits<std::int64_t>::max() / fator;
  if (grossa.unidades > limite || grossa.unidades < -limite) return false;
  return grossa.unidades * fator == fina.unidades;
}

DataHora DataDeFirebird(std::int32_t dias) {
  return DataHora{static_cast<double>(dias - kDiasAte30Dez1899)};
}

DataHora DataHoraDeFirebird(std::int32_t dias, std::uint32_t fracoes) {
  const double dia = static_cast<double>(dias - kDiasAte30Dez1899);
  const double hora = static_cast<double>(fracoes) / kFracoesPorDia;
  // Before 30/12/1899 the time of day is subtracted: -1.25 is 29/12/1899 at six.
  return DataHora{dia >= 0 ? dia + hora : dia - hora};
}

std::int32_t DiasFirebird(DataHora data) {
  return static_cast<std::int32_t>(std::trunc(data.Valor)) + kDiasAte30Dez1899;
}

std::uint32_t FracoesFirebird(DataHora data) {
  const double fracao = std::fabs(data.Valor - std::trunc(data.Valor));
  const double unidades = std::round(fracao * kFracoesPorDia);
  // A value a hair below midnight rounds to the last unit of the same day.
  return unidades >= kFracoesPorDia ? kFracoesPorDia - 1 : static_cast<std::uint32_t>(unidades);
}

}  // namespace sintegra::fb
