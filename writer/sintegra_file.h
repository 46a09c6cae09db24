// The SINTEGRA file of one run: the records the builders fill, and the function that writes
// them in the order of the format, closed by record 90.
//
// An ArquivoSintegra is made for one run: the builders fill the two header records in place
// and add record objects to its lists; GravarArquivo takes it, writes every line and drops it.
#ifndef KORVAN_WRITER_SINTEGRA_FILE_H_
#define KORVAN_WRITER_SINTEGRA_FILE_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "writer/records/ecf.h"
#include "writer/records/gnre.h"
#include "writer/records/header.h"
#include "writer/records/inventory.h"
#include "writer/records/invoice.h"
#include "writer/records/nfce.h"
#include "writer/records/other.h"
#include "writer/records/r88.h"

namespace sintegra {

// The version of the state's validator the file is made for. It decides how the fiscal
// printer block is written: grouped under each reduction (Versao524) or flat (Versao523).
enum class VersaoValidador { Versao523, Versao524 };

struct ArquivoSintegra {
  // Switches of the 88 family.
  bool Informa88SME = false;   // declare that there was no inbound movement
  bool Informa88SMS = false;   // declare that there was no outbound movement
  bool Informa88EAN = false;   // write the bar codes of Registros88Ean
  bool Informa88C = false;     // write the lists 88C, 88D, 88E and 88T
  bool InformaSapiMG = false;  // write the lists 88SP02 and 88SP03

  // The accountant's (88EC) and the software house's (88SF) lines are written only with a
  // name.
  sintegra::Registro10 Registro10;
  sintegra::Registro11 Registro11;
  Lista50 Registros50;
  Lista51 Registros51;
  Lista53 Registros53;
  Lista54 Registros54;
  Lista55 Registros55;
  Lista56 Registros56;
  Lista60M Registros60M;
  Lista60A Registros60A;
  Lista60D Registros60D;
  Lista60I Registros60I;
  Lista60R Registros60R;
  Lista61 Registros61;
  Lista61R Registros61R;
  Lista70 Registros70;
  Lista71 Registros71;
  Lista74 Registros74;
  Lista75 Registros75;
  Lista76 Registros76;
  Lista77 Registros77;
  Lista85 Registros85;
  Lista86 Registros86;
  Lista88Ean Registros88Ean;
  sintegra::Registro88EC Registro88EC;
  sintegra::Registro88SF Registro88SF;
  Lista88C Registros88C;
  Lista88D Registros88D;
  Lista88E Registros88E;
  Lista88T Registros88T;
  Lista88SP02 Registros88SP02;
  Lista88SP03 Registros88SP03;
  Lista88STES Registros88STES;
  Lista88STITNF Registros88STITNF;
};

// What a written file holds: the lines of each record type, in the order of the file ("10",
// "11", "50", ... "60M", "60A", ... "90").
struct ResumoDoArquivo {
  std::vector<std::pair<std::string, std::int64_t>> LinhasPorTipo;
};

// Called before each line is written and before the file takes its name: an exception thrown
// there (the user asked the program to end) stops the writing.
using VerificacaoDeParada = std::function<void()>;

// Writes the records to `caminho`: a temporary file beside it takes the name only when it is
// complete, so that a failure (a line that does not fit its layout, a full disk, a stop)
// leaves any earlier file of that name untouched and no partial file behind. A blank name or
// a file that cannot be created fails before anything is written. Failures raise
// ErroSintegra, with the line and its layout in the message when a line is refused.
ResumoDoArquivo GravarArquivo(ArquivoSintegra arquivo, const std::filesystem::path& caminho,
                              VersaoValidador versao = VersaoValidador::Versao524,
                              const VerificacaoDeParada& verificar_parada = {});

}  // namespace sintegra

#endif  // KORVAN_WRITER_SINTEGRA_FILE_H_
