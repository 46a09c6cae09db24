// The checks of the summary records on a file written elsewhere, such as the file of a large
// generated month that no test writes:
//
//   conferir_resumos ARQUIVO AAAAMMDD
//
// AAAAMMDD is the inventory date the 74 records must carry. Prints each problem, then what
// the file checker finds in the whole file, rule by rule; the exit code is 0 when the summary
// records have no problem, 1 otherwise, 2 on bad arguments.
#include <iostream>

#include "app/tests/summary_properties.h"
#include "common/error.h"
#include "writer/verification/checker.h"
#include "writer/verification/report.h"
#include "writer/verification/rules.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Uso: conferir_resumos ARQUIVO AAAAMMDD\n";
    return 2;
  }
  try {
    const auto problemas = app::fixture::ProblemasDosResumos(argv[1], argv[2]);
    for (const std::string& p : problemas)
      std::cout << p << "\n";
    std::cout << problemas.size() << " problema(s) nos registros 60, 61 e 74\n";
    const sintegra::Verificacao inteiro = sintegra::VerificarArquivo(argv[1]);
    std::cout << "Arquivo inteiro: " << sintegra::ResumoDaVerificacao(inteiro) << "\n";
    for (const sintegra::OcorrenciasDaRegra& r : inteiro.por_regra)
      std::cout << "  " << r.codigo << " " << r.ocorrencias << "\n";
    return problemas.empty() ? 0 : 1;
  } catch (const sintegra::ErroSintegra& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
}
