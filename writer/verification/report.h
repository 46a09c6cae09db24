// The result of a check as people and scripts read it: the summary line, the findings grouped
// by rule, and JSON.
#ifndef KORVAN_WRITER_VERIFICATION_REPORT_H_
#define KORVAN_WRITER_VERIFICATION_REPORT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "writer/verification/findings.h"

namespace sintegra {

// "1200 linhas, 3 erros, 1 aviso": the numbers without separators, so scripts read them too;
// the singular for one ("1 linha, 1 erro, 1 aviso").
std::string ResumoDaVerificacao(const Verificacao& verificacao);

struct OpcoesRelatorio {
  bool todas = false;         // every finding kept, not only the first of each rule
  std::size_t primeiras = 5;  // findings shown per rule otherwise
};

// One block per rule, the erros first: a heading with the code, the severity, what the rule
// checks and how many times it was broken, then the findings one a line (the first ones, or
// all), and the line numbers of the next ones. The summary line closes the report. Every line
// ends with "\n".
std::string RelatorioAgrupado(const Verificacao& verificacao, const OpcoesRelatorio& opcoes = {});

// The check as one JSON object: "arquivo" (when given), "linhas", "erros", "avisos",
// "resumo", "regras" (each rule that found something, with its count) and "achados" (every
// finding kept, with rule, severity, line, record, field, positions, value, message and
// source). UTF-8; a byte that is not UTF-8 in the file name comes out as U+FFFD.
std::string RelatorioJson(const Verificacao& verificacao, std::string_view arquivo = {});

// A JSON string literal of the text, quotes included.
std::string TextoJson(std::string_view texto);

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_REPORT_H_
