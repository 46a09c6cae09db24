// The check of a SINTEGRA file before it goes to the state: any file of the format, ours or
// another program's, read once from start to end.
//
//   Verificacao v = VerificarArquivo("Sintegra_01032024_31032024.txt");
//   std::cout << ResumoDaVerificacao(v) << '\n';   // "47 linhas, 0 erros, 1 aviso"
//
// A file that cannot be read raises ErroSintegra; whatever its bytes, a file that can be read
// gives findings, never an exception.
#ifndef KORVAN_WRITER_VERIFICATION_CHECKER_H_
#define KORVAN_WRITER_VERIFICATION_CHECKER_H_

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "writer/verification/findings.h"
#include "writer/verification/rules.h"

namespace sintegra {

struct OpcoesVerificacao {
  // Details kept per rule; the findings beyond are counted only. A file broken on every line
  // still fits in memory, and no one reads a hundred thousand times the same message.
  std::size_t achados_por_regra = 10000;
};

// The check fed piece by piece, for files that arrive in parts (or from memory).
class VerificadorSintegra {
 public:
  explicit VerificadorSintegra(const OpcoesVerificacao& opcoes = {});
  ~VerificadorSintegra();
  VerificadorSintegra(const VerificadorSintegra&) = delete;
  VerificadorSintegra& operator=(const VerificadorSintegra&) = delete;

  // The next bytes of the file, as they come: lines may cross from one piece to the next.
  void Acrescentar(std::string_view pedaco);
  // The end of the file: the last line, the totals and the relations are settled.
  Verificacao Concluir();

 private:
  class Estado;
  std::unique_ptr<Estado> estado_;
};

Verificacao VerificarArquivo(const std::filesystem::path& caminho,
                             const OpcoesVerificacao& opcoes = {});
Verificacao VerificarBytes(std::string_view conteudo, const OpcoesVerificacao& opcoes = {});

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_CHECKER_H_
