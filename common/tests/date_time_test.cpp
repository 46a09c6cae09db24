/*
 * Checks the day count from the epoch, the three output formats and the parsing of typed dates,
 * including the zero value, negative values and years outside four digits.
 */
#include "common/date_time.h"

#include <gtest/gtest.h>

namespace sintegra {
namespace {

TEST(Datas, ContagemDeDiasDesde1899) {
  // Day 0 is the epoch itself, so the first of January 1900 is two days on; 43200 seconds is half
  // a day, hence the .5.
  EXPECT_EQ(DataHora::DeData(1899, 12, 30).Valor, 0.0);
  EXPECT_EQ(DataHora::DeData(1900, 1, 1).Valor, 2.0);
  EXPECT_EQ(DataHora::DeData(2024, 3, 1).Valor, 45352.0);
  EXPECT_DOUBLE_EQ(DataHora::DeDataHora(2024, 3, 1, 43200).Valor, 45352.5);
}

TEST(Datas, Formatos) {
  const DataHora data = DataHora::DeDataHora(2024, 3, 5, 3600);
  EXPECT_EQ(FormatarAAAAMMDD(data), "20240305");
  EXPECT_EQ(FormatarDDMMAAAA(data), "05/03/2024");
  EXPECT_EQ(FormatarMMAAAA(data), "032024");
  EXPECT_EQ(FormatarAAAAMMDD(DataHora{}), "18991230");
  EXPECT_EQ(FormatarMMAAAA(DataHora{}), "121899");
  EXPECT_EQ(FormatarAAAAMMDD(DataHora{-1.25}), "18991229");  // date part towards zero
  // Years outside 0 to 9999 come out as "%04d" writes them: longer, or with their sign.
  EXPECT_EQ(FormatarAAAAMMDD(DataHora::DeData(10000, 1, 2)), "100000102");
  EXPECT_EQ(FormatarAAAAMMDD(DataHora::DeData(-5, 1, 2)), "-0050102");
  EXPECT_EQ(FormatarDDMMAAAA(DataHora::DeData(-5, 1, 2)), "02/01/-005");
}

TEST(Datas, LeituraDoTextoDigitado) {
  EXPECT_EQ(LerDataDDMMAAAA("01/01/2024"), DataHora::DeData(2024, 1, 1));
  EXPECT_EQ(LerDataDDMMAAAA("1/2/2024"), DataHora::DeData(2024, 2, 1));
  EXPECT_EQ(LerDataDDMMAAAA("29/02/2024"), DataHora::DeData(2024, 2, 29));
  // Each text is refused for its own cause: a day the month lacks, 29 February of a common year,
  // blanks, month 13, day 0, a two-digit year, other separators, a trailing or leading character
  // and a five-digit year.
  for (const char* invalida :
       {"31/02/2024", "29/02/2023", "", "  /  /    ", "01/13/2024", "00/01/2024", "01/01/24",
        "01-01-2024", "01/01/2024x", "!01/03/2024", "1/1/99999"}) {
    EXPECT_FALSE(LerDataDDMMAAAA(invalida).has_value()) << invalida;
  }
}

}  // namespace
}  // namespace sintegra
