// The findings of a check of a SINTEGRA file: what each one says and where it points, and the
// collector that counts them and keeps their details.
#ifndef KORVAN_WRITER_VERIFICATION_FINDINGS_H_
#define KORVAN_WRITER_VERIFICATION_FINDINGS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "writer/verification/rules.h"

namespace sintegra {

// One problem found in the file.
struct Achado {
  // The file's rule it breaks; none for a finding of a rule added to the check (see
  // RegraAcrescentada), which `codigo` and `gravidade` name alone.
  std::optional<Regra> regra;
  std::string_view codigo;  // the rule's code: "ESTR-TAMANHO"
  Gravidade gravidade = Gravidade::erro;
  std::int64_t linha = 0;  // from 1; 0 when the finding is about the file as a whole
  std::string registro;    // "54", "60M"; empty when the line has no known type
  std::string campo;       // the field's name; empty when the finding is about the line
  std::size_t inicio = 0;  // positions of the field, from 1 (0 without a field)
  std::size_t fim = 0;
  std::string valor;     // the field's text (UTF-8, blanks on the right removed)
  std::string mensagem;  // the whole sentence, in Portuguese, with line, record, field and value
  std::string origem;    // what the line is in the user's words: "NF 10240 de 11.444.777/0001-61"
};

// A rule that found something, as the reports head its findings.
struct OcorrenciasDaRegra {
  std::string_view codigo;
  Gravidade gravidade = Gravidade::erro;
  std::string_view descricao;
  std::int64_t ocorrencias = 0;
};

// The result of checking one file.
struct Verificacao {
  std::int64_t linhas = 0;
  std::int64_t erros = 0;
  std::int64_t avisos = 0;
  // In the order of the lines (the findings about the whole file first). A rule that finds
  // more than OpcoesVerificacao::achados_por_regra problems keeps the details of the first
  // ones only; `por_regra` and the counts above count them all.
  std::vector<Achado> achados;
  // The rules that found something, in the order of the rule table (the added rules after),
  // each with its count.
  std::vector<OcorrenciasDaRegra> por_regra;

  bool SemErros() const { return erros == 0; }
};

// Where a finding points. `valor` holds the bytes of the file (Windows-1252); the collector
// turns them into text a message can show.
struct LocalDoAchado {
  std::int64_t linha = 0;
  std::string_view registro;
  std::string_view campo;  // the field's name in the layout
  std::size_t inicio = 0;  // from 1
  std::size_t fim = 0;
  std::string_view valor;
  bool mostrar_valor = true;  // false: the finding is about the field, its value says nothing
};

class ColetorDeAchados {
 public:
  explicit ColetorDeAchados(std::size_t achados_por_regra) : limite_(achados_por_regra) {}

  // Counts one finding of the rule; true when its details are to be kept (call Guardar then).
  // The details take time to write; a rule already past its limit skips them.
  bool Contar(Regra regra) {
    return ++contagem_[static_cast<std::size_t>(regra)] <= static_cast<std::int64_t>(limite_);
  }

  // Keeps the details of a finding just counted.
  void Guardar(Regra regra, const LocalDoAchado& local, std::string_view motivo,
               std::string origem = {});

  // Counts and keeps in one step.
  void Registrar(Regra regra, const LocalDoAchado& local, std::string_view motivo,
                 std::string origem = {}) {
    if (Contar(regra)) Guardar(regra, local, motivo, std::move(origem));
  }

  // The result: findings in the order of the lines, counts per rule and severity.
  Verificacao Concluir(std::int64_t linhas);

 private:
  std::size_t limite_;
  std::array<std::int64_t, kQuantidadeDeRegras> contagem_{};
  std::vector<Achado> achados_;
};

// A rule beyond the file's own: what the program that wrote the file knows of how it was made
// and the file does not show (a stock below zero written as zero...). Its findings join the
// check's result and its reports as the file's own do; the rule lives with whoever knows it.
struct RegraAcrescentada {
  std::string_view codigo;  // "GER-ESTOQUE-NEGATIVO"
  Gravidade gravidade = Gravidade::aviso;
  std::string_view descricao;  // what the rule tells, in the user's words
};

// The finding of an added rule, worded as the file's own are: `local` is the line of the file
// it concerns (linha 0 for the file as a whole).
Achado AchadoAcrescentado(const RegraAcrescentada& regra, const LocalDoAchado& local,
                          std::string_view motivo, std::string origem = {});

// Joins findings of an added rule to the result: counted under it, after the file's own
// rules, and placed in the order of the lines.
void AcrescentarAchados(Verificacao& verificacao, const RegraAcrescentada& regra,
                        std::vector<Achado> achados);

// The sentence of a finding: "Linha 35, registro 54, CFOP (posições 30 a 33) = "5102": motivo
// (NF 10240 de 11.444.777/0001-61)."
std::string MensagemDoAchado(const Achado& achado, std::string_view motivo);

}  // namespace sintegra

#endif  // KORVAN_WRITER_VERIFICATION_FINDINGS_H_
