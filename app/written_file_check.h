// The check of the file a run has just written: the rules of the file, as
// `korvan-sintegra verificar` checks any file, and what only the run knows of how it made the
// file, in the same result and the same words.
#ifndef KORVAN_APP_WRITTEN_FILE_CHECK_H_
#define KORVAN_APP_WRITTEN_FILE_CHECK_H_

#include <filesystem>
#include <optional>
#include <vector>

#include "common/date_time.h"
#include "extraction/builders/negative_stock.h"
#include "writer/verification/findings.h"

namespace app {

// What the run knows of the file it wrote and the file does not show.
struct FatosDaGeracao {
  // The products of the inventory whose stock was below zero at the inventory date: their
  // records 74 carry quantity and value zero.
  std::vector<sintegra::EstoqueNegativo> EstoqueNegativo;
  std::optional<sintegra::DataHora> DataInventario;
};

// The rule of a stock below zero written as zero (an aviso: the file is accepted, but the
// stock it reports is not the one the ERP's movement gives).
const sintegra::RegraAcrescentada& RegraEstoqueNegativo();

// Checks the written file and adds the run's own findings, each pointing at the line of the
// file it concerns. A file that cannot be read raises ErroSintegra naming it and the reason.
sintegra::Verificacao VerificarArquivoGerado(const std::filesystem::path& arquivo,
                                             const FatosDaGeracao& fatos);

}  // namespace app

#endif  // KORVAN_APP_WRITTEN_FILE_CHECK_H_
