#include "writer/closing_totals.h"

#include <cstdint>
#include <string>
#include <utility>

#include "common/text.h"

namespace sintegra {
namespace {

TotalRegistro90 Total(std::string tipo, std::int64_t quantidade) {
  return TotalRegistro90{std::move(tipo), quantidade, quantidade > 0};
}

}  // namespace

bool Informa88EC(const ArquivoSintegra& a) {
  return !Aparar(a.Registro88EC.NomeContabilista).empty();
}

bool Informa88SF(const ArquivoSintegra& a) {
  return !Aparar(a.Registro88SF.NomeEmpresa).empty();
}

std::vector<TotalRegistro90> TotaisRegistro90(const ArquivoSintegra& a, VersaoValidador versao) {
  // The analytic records of the fiscal printers: in the grouped block they are counted where
  // they hang, under their reduction; records not yet placed are still in the flat lists.
  std::int64_t analiticos =
      a.Registros60A.Quantidade() + a.Registros60D.Quantidade() + a.Registros60I.Quantidade();
  if (versao == VersaoValidador::Versao524) {
    for (const Registro60M& m : a.Registros60M) {
      analiticos += m.Regs60A.Quantidade() + m.Regs60D.Quantidade() + m.Regs60I.Quantidade();
    }
  }

  std::int64_t n88 = 0;
  if (a.Informa88EAN) n88 += a.Registros88Ean.Quantidade();
  if (Informa88EC(a)) ++n88;
  if (Informa88SF(a)) ++n88;
  if (a.Informa88SME) ++n88;
  if (a.Informa88SMS) ++n88;
  n88 += a.Registros88STES.Quantidade() + a.Registros88STITNF.Quantidade();
  if (a.Informa88C) {
    n88 += a.Registros88C.Quantidade() + a.Registros88D.Quantidade() + a.Registros88E.Quantidade() +
           a.Registros88T.Quantidade();
  }
  if (a.InformaSapiMG) n88 += a.Registros88SP02.Quantidade() + a.Registros88SP03.Quantidade();

  return {
      Total("50", a.Registros50.Quantidade()),
      Total("51", a.Registros51.Quantidade()),
      Total("53", a.Registros53.Quantidade()),
      Total("54", a.Registros54.Quantidade()),
      Total("55", a.Registros55.Quantidade()),
      Total("56", a.Registros56.Quantidade()),
      // 60R lines count in the file's total even without a reduction to report them under.
      {"60", a.Registros60M.Quantidade() + analiticos + a.Registros60R.Quantidade(),
       a.Registros60M.Quantidade() > 0},
      // Likewise 61R lines without a 61.
      {"61", a.Registros61.Quantidade() + a.Registros61R.Quantidade(),
       a.Registros61.Quantidade() > 0},
      Total("70", a.Registros70.Quantidade()),
      Total("71", a.Registros71.Quantidade()),
      Total("74", a.Registros74.Quantidade()),
      Total("75", a.Registros75.Quantidade()),
      Total("76", a.Registros76.Quantidade()),
      Total("77", a.Registros77.Quantidade()),
      Total("85", a.Registros85.Quantidade()),
      Total("86", a.Registros86.Quantidade()),
      Total("88", n88),
  };
}

}  // namespace sintegra
