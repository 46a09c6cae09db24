#include "common/date_time.h"

#include <charconv>
#include <cmath>

namespace sintegra {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Day 0 of the ERP's date values.
constexpr sys_days kDiaZero = sys_days{std::chrono::year{1899} / 12 / 30};

// Appends the value in decimal, zero-filled to `largura` characters like printf's "%0*d" (a
// negative year, which no real date has, keeps its sign in front of the zeros). Every date
// field of the file goes through here, so no formatting machinery of the C library.
void AcrescentarDigitos(std::string& saida, int valor, int largura) {
  char buffer[16];
  char* p = buffer + sizeof buffer;
  unsigned resto = valor < 0 ? 0u - static_cast<unsigned>(valor) : static_cast<unsigned>(valor);
  do {
    *--p = static_cast<char>('0' + resto % 10);
    resto /= 10;
  } while (resto != 0);
  const int sinal = valor < 0 ? 1 : 0;
  for (int n = static_cast<int>(buffer + sizeof buffer - p) + sinal; n < largura; ++n)
    *--p = '0';
  if (sinal) *--p = '-';
  saida.append(p, static_cast<std::size_t>(buffer + sizeof buffer - p));
}

std::string Digitos(int valor, int largura) {
  std::string saida;
  AcrescentarDigitos(saida, valor, largura);
  return saida;
}

}  // namespace

DataHora DataHora::DeData(std::chrono::year_month_day data) {
  return DataHora{static_cast<double>((sys_days{data} - kDiaZero).count())};
}

DataHora DataHora::DeData(int ano, unsigned mes, unsigned dia) {
  return DeData(std::chrono::year{ano} / std::chrono::month{mes} / std::chrono::day{dia});
}

DataHora DataHora::DeDataHora(int ano, unsigned mes, unsigned dia, double segundos) {
  DataHora data = DeData(ano, mes, dia);
  data.Valor += segundos / 86400.0;
  return data;
}

year_month_day DataHora::Data() const {
  // The date part is the whole number of days, towards zero, as the ERP stores it: -1.25 is
  // 29/12/1899 at six in the morning.
  const double dias = std::trunc(Valor);
  if (!std::isfinite(dias) || std::fabs(dias) > 3.0e6) return year_month_day{kDiaZero};
  return year_month_day{kDiaZero + days{static_cast<long>(dias)}};
}

std::string FormatarAAAAMMDD(DataHora data) {
  const year_month_day d = data.Data();
  std::string saida;
  AcrescentarDigitos(saida, static_cast<int>(d.year()), 4);
  AcrescentarDigitos(saida, static_cast<int>(static_cast<unsigned>(d.month())), 2);
  AcrescentarDigitos(saida, static_cast<int>(static_cast<unsigned>(d.day())), 2);
  return saida;
}

std::string FormatarDDMMAAAA(DataHora data) {
  const year_month_day d = data.Data();
  return Digitos(static_cast<unsigned>(d.day()), 2) + "/" +
         Digitos(static_cast<unsigned>(d.month()), 2) + "/" +
         Digitos(static_cast<int>(d.year()), 4);
}

std::string FormatarMMAAAA(DataHora data) {
  const year_month_day d = data.Data();
  return Digitos(static_cast<unsigned>(d.month()), 2) + Digitos(static_cast<int>(d.year()), 4);
}

std::optional<DataHora> LerDataDDMMAAAA(std::string_view texto) {
  int partes[3] = {0, 0, 0};
  const char* p = texto.data();
  const char* fim = texto.data() + texto.size();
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
  if (p != fim) return std::nullopt;
  const year_month_day data{std::chrono::year{partes[2]},
                            std::chrono::month{static_cast<unsigned>(partes[1])},
                            std::chrono::day{static_cast<unsigned>(partes[0])}};
  if (!data.ok() || partes[2] < 1) return std::nullopt;
  return DataHora::DeData(data);
}

}  // namespace sintegra
