// Calendar dates as the ERP and the file see them: a day count from 30/12/1899 whose fraction
// is the time of day. Only the date part reaches the file, but the whole value is kept because
// fiscal printer records are matched to their reduction by exact equality of the value.
#ifndef KORVAN_COMMON_DATE_TIME_H_
#define KORVAN_COMMON_DATE_TIME_H_

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace sintegra {

struct DataHora {
  double Valor = 0.0;  // days since 30/12/1899; the fraction is the time of day

  static DataHora DeData(int ano, unsigned mes, unsigned dia);
  static DataHora DeData(std::chrono::year_month_day data);
  // Time of day in seconds since midnight, fractions of a second allowed.
  static DataHora DeDataHora(int ano, unsigned mes, unsigned dia, double segundos);

  // The calendar day of the value (the time of day dropped).
  std::chrono::year_month_day Data() const;

  friend auto operator<=>(const DataHora&, const DataHora&) = default;
};

// "yyyymmdd": the date of every SINTEGRA date field; 0 gives 18991230.
std::string FormatarAAAAMMDD(DataHora data);
// "dd/mm/yyyy": how dates are shown to the user in messages.
std::string FormatarDDMMAAAA(DataHora data);
// "MMYYYY": reference months of records 55, 60R and 61R.
std::string FormatarMMAAAA(DataHora data);

// Reads a date typed as "dd/mm/yyyy" (one- or two-digit day and month are accepted).
// Returns nothing when the text is not a valid calendar date.
std::optional<DataHora> LerDataDDMMAAAA(std::string_view texto);

}  // namespace sintegra

#endif  // KORVAN_COMMON_DATE_TIME_H_
