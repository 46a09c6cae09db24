/*
 * Converts between the ERP's date values, which are days counted from 30/12/1899 with the time of
 * day as the fraction, and calendar dates. The formatters read the date part through Data(), and
 * LerDataDDMMAAAA turns strict "dd/mm/yyyy" text back into a value through DeData.
 */
#include "writer/date_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sintegra {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Day 0 of the ERP's date values.
constexpr sys_days kDiaZero = sys_days{std::chrono::year{1899} / 12 / 30};

// Zero-filled to at least `largura` digits: Digitos(7, 2) gives "07". Sixteen bytes hold any int.
std::string Digitos(int valor, int largura) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", largura, valor);
  return buffer;
}

}  // namespace

TDateTime TDateTime::DeData(std::chrono::year_month_day data) {
  // The day count from day zero: 01/01/1900 minus 30/12/1899 is 2 days, so the value is 2.0.
  return TDateTime{static_cast<double>((sys_days{data} - kDiaZero).count())};
}

TDateTime TDateTime::DeData(int ano, unsigned mes, unsigned dia) {
  return DeData(std::chrono::year{ano} / std::chrono::month{mes} / std::chrono::day{dia});
}

TDateTime TDateTime::DeDataHora(int ano, unsigned mes, unsigned dia, double segundos) {
  TDateTime data = DeData(ano, mes, dia);
  // The seconds become a fraction of a day: 43200 seconds adds 0.5, which is noon.
  data.Valor += segundos / 86400.0;
  return data;
}

year_month_day TDateTime::Data() const {
  // The date part is the whole number of days, towards zero, as the ERP stores it: -1.25 is
  // 29/12/1899 at six in the morning.
  const double dias = std::trunc(Valor);
  // A value that is not finite, or more than three million days from day zero, gives day zero
  // itself. This keeps the cast to long and the calendar arithmetic in range.
  if (!std::isfinite(dias) || std::fabs(dias) > 3.0e6) return year_month_day{kDiaZero};
  return year_month_day{kDiaZero + days{static_cast<long>(dias)}};
}

std::string FormatarAAAAMMDD(TDateTime data) {
  const year_month_day d = data.Data();
  return Digitos(static_cast<int>(d.year()), 4) + Digitos(static_cast<unsigned>(d.month()), 2) +
         Digitos(static_cast<unsigned>(d.day()), 2);
}

std::string FormatarDDMMAAAA(TDateTime data) {
  const year_month_day d = data.Data();
  return Digitos(static_cast<unsigned>(d.day()), 2) + "/" +
         Digitos(static_cast<unsigned>(d.month()), 2) + "/" +
         Digitos(static_cast<int>(d.year()), 4);
}

std::string FormatarMMAAAA(TDateTime data) {
  const year_month_day d = data.Data();
  return Digitos(static_cast<unsigned>(d.month()), 2) + Digitos(static_cast<int>(d.year()), 4);
}

std::optional<TDateTime> LerDataDDMMAAAA(std::string_view texto) {
  int partes[3] = {0, 0, 0};
  const char* p = texto.data();
  const char* fim = texto.data() + texto.size();
  // Day and month take one or two digits each and are followed by "/". The year takes exactly four
  // digits, so "1/2/2024" is read but "01/02/24" is refused.
  for (int i = 0; i < 3; ++i) {
    const int maximo = i == 2 ? 4 : 2;
    const char* inicio = p;
    auto [resto, erro] = std::from_chars(p, fim, partes[i]);
    if (erro != std::errc{} || resto == inicio || resto - inicio > maximo) return std::nullopt;
    if (i == 2 && resto - inicio != 4) return std::nullopt;
    p = resto;
    if (i < 2) {
      if (p == fim || *p != '/') return std::nullopt;
      ++p;
    }
  }
  // Any text left after the year refuses the whole string.
  if (p != fim) return std::nullopt;
  const year_month_day data{std::chrono::year{partes[2]},
                            std::chrono::month{static_cast<unsigned>(partes[1])},
                            std::chrono::day{static_cast<unsigned>(partes[0])}};
  // ok() refuses dates such as 31/02/2024. A year of zero is refused as well.
  if (!data.ok() || partes[2] < 1) return std::nullopt;
  return TDateTime::DeData(data);
}

}  // namespace sintegra
