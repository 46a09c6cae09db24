// The SINTEGRA writer: everything one file is made of until it is written.
//
// Builders fill the two header records in place and add record objects to the lists; then
// GeraArquivo writes every line in the order of the format, closes the file with record 90
// and empties the lists.
#ifndef KORVAN_WRITER_ZURN_SINTEGRA_H_
#define KORVAN_WRITER_ZURN_SINTEGRA_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "writer/layouts.h"
#include "writer/record_fields.h"
#include "writer/records/ecf.h"
#include "writer/records/gnre.h"
#include "writer/records/header.h"
#include "writer/records/inventory.h"
#include "writer/records/invoice.h"
#include "writer/records/nfce.h"
#include "writer/records/other.h"
#include "writer/records/r88.h"

namespace sintegra {

class ArquivoSintegra;

// The version of the state's validator the file is made for. It decides how the fiscal
// printer block is written: grouped under each reduction (vv524) or flat (vv523).
enum class TVersaoValidador { vv523, vv524 };

class TZurnSintegra {
 public:
  TZurnSintegra() = default;
  ~TZurnSintegra() { LimparRegistros(); }
  TZurnSintegra(const TZurnSintegra&) = delete;
  TZurnSintegra& operator=(const TZurnSintegra&) = delete;

  // Full path of the file to write, as UTF-8 text.
  std::string FileName;
  TVersaoValidador VersaoValidador = TVersaoValidador::vv524;
  static constexpr std::string_view Versao = "0.9.0a";

  // Switches of the 88 family.
  bool Informa88SME = false;   // declare that there was no inbound movement
  bool Informa88SMS = false;   // declare that there was no outbound movement
  bool Informa88EAN = false;   // write the bar codes of Registros88Ean
  bool Informa88C = false;     // write the lists 88C, 88D, 88E and 88T
  bool InformaSapiMG = false;  // write the lists 88SP02 and 88SP03

  // Called before each line is written and before the file takes its name: an exception
  // thrown there (the user asked the program to end) stops the writing, the temporary file is
  // removed and an earlier file of that name stays as it was.
  std::function<void()> VerificarParada;

  TRegistro10 Registro10;
  TRegistro11 Registro11;
  TRegistros50 Registros50;
  TRegistros51 Registros51;
  TRegistros53 Registros53;
  TRegistros54 Registros54;
  TRegistros55 Registros55;
  TRegistros56 Registros56;
  TRegistros60M Registros60M;
  TRegistros60A Registros60A;
  TRegistros60D Registros60D;
  TRegistros60I Registros60I;
  TRegistros60R Registros60R;
  TRegistros61 Registros61;
  TRegistros61R Registros61R;
  TRegistros70 Registros70;
  TRegistros71 Registros71;
  TRegistros74 Registros74;
  TRegistros75 Registros75;
  TRegistros76 Registros76;
  TRegistros77 Registros77;
  TRegistros85 Registros85;
  TRegistros86 Registros86;
  TRegistros88Ean Registros88Ean;
  TRegistro88EC Registro88EC;
  TRegistro88SF Registro88SF;
  TRegistros88C Registros88C;
  TRegistros88D Registros88D;
  TRegistros88E Registros88E;
  TRegistros88T Registros88T;
  TRegistros88SP02 Registros88SP02;
  TRegistros88SP03 Registros88SP03;
  TRegistros88STES Registros88STES;
  TRegistros88STITNF Registros88STITNF;

  // Empties every list, freeing its records. The single records (10, 11, 88EC, 88SF) keep
  // their values until a builder overwrites them.
  void LimparRegistros();

  // Writes the file named by FileName. A blank name or a file that cannot be created fails
  // before anything is written, and the lists keep their records. Once the file is created
  // the lists are emptied whatever happens; a failure while writing leaves any earlier file of
  // that name untouched and no partial file behind. Failures raise ErroSintegra.
  void GeraArquivo();

  // The entries of record 90 for what the lists hold now, in the order of the format.
  std::vector<TotalRegistro90> TotaisRegistro90() const;

  // The lines of each record type that the last GeraArquivo wrote, in the order of the file
  // ("10", "11", "50", ... "60M", "60A", ... "90").
  const std::vector<std::pair<std::string, std::int64_t>>& LinhasPorTipo() const { return resumo_; }

 private:
  // Checks one line against the length of its record's layout and writes it.
  void ValidarLinha(const LeiauteRegistro& leiaute, std::string_view linha);
  template <class Lista, class Layout>
  void GravarLista(const LeiauteRegistro& leiaute, const Lista& lista, Layout layout);

  void GravarRegistro10();
  void GravarRegistro11();
  void GravarRegistro54();
  void GravarRegistros60();
  void GravarRegistros88();
  void GravarRegistro90();

  // Whether the accountant's and the software house's lines are written: only with a name.
  bool Informa88EC() const;
  bool Informa88SF() const;

  ArquivoSintegra* arquivo_ = nullptr;  // open only inside GeraArquivo
  std::vector<std::pair<std::string, std::int64_t>> resumo_;
  std::size_t tipo_atual_ = 0;
};

}  // namespace sintegra

#endif  // KORVAN_WRITER_ZURN_SINTEGRA_H_
