/*
 * Turns where a finding points, its value and its reason into an Achado carrying the full
 * sentence, and assembles the result of a check. Guardar takes the rule's code and severity from
 * its description. Concluir turns the per-rule counts into totals and a por_regra list in
 * rule-table order, then sorts the kept findings by line. AcrescentarAchados later merges an added
 * rule's findings into a finished Verificacao and keeps it ordered by line.
 */
#include "writer/verification/findings.h"

#include <algorithm>
#include <iterator>

#include "writer/text.h"
#include "writer/verification/reader.h"

namespace sintegra {

namespace {

// Whatever reached a text from the file's bytes comes out as readable UTF-8 on one line.
std::string Legivel(std::string_view texto) {
  std::string saida;
  saida.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size();) {
    const CaractereUtf8 c = LerCaractere(texto, i);
    // Invalid sequences, C0 controls, DEL and C1 controls each become U+FFFD, so a message never
    // breaks its line.
    if (c.codigo == kCaractereInvalido || c.codigo < 0x20 ||
        (c.codigo >= 0x7F && c.codigo <= 0x9F)) {
      saida += "\xEF\xBF\xBD";
    } else {
      saida.append(texto.substr(i, c.bytes));
    }
    i += c.bytes;
  }
  return saida;
}

Achado MontarAchado(std::string_view codigo, Gravidade gravidade, const LocalDoAchado& local,
                    std::string_view motivo, std::string_view origem) {
  Achado achado;
  achado.codigo = codigo;
  achado.gravidade = gravidade;
  achado.linha = local.linha;
  achado.registro = std::string(local.registro);
  achado.campo = std::string(local.campo);
  achado.inicio = local.inicio;
  achado.fim = local.fim;
  std::string_view valor = local.valor;
  // Trailing blanks are trimmed first, so a value of only blanks becomes empty and is shown as "em
  // branco".
  while (!valor.empty() && valor.back() == ' ')
    valor.remove_suffix(1);
  achado.valor = TextoParaMensagem(valor);
  achado.origem = Legivel(origem);

  std::string com_valor(motivo);
  // The value leads the reason only when there is a field and mostrar_valor is set, giving text
  // such as "5102" followed by an em dash and the reason.
  if (!achado.campo.empty() && local.mostrar_valor) {
    com_valor = (achado.valor.empty() ? "em branco" : "\"" + achado.valor + "\"") +
                std::string(" — ") + std::string(motivo);
  }
  achado.mensagem = MensagemDoAchado(achado, Legivel(com_valor));
  return achado;
}

bool PorLinha(const Achado& a, const Achado& b) {
  return a.linha < b.linha;
}

}  // namespace

std::string MensagemDoAchado(const Achado& achado, std::string_view motivo) {
  std::string m = achado.linha > 0 ? "Linha " + std::to_string(achado.linha) : "Arquivo";
  if (!achado.registro.empty()) m += ", registro " + achado.registro;
  if (!achado.campo.empty()) {
    m += ", " + achado.campo;
    // A one-byte field shows a single "posição".
    if (achado.inicio == achado.fim) {
      m += " (posição " + std::to_string(achado.inicio) + ")";
    } else {
      m += " (posições " + std::to_string(achado.inicio) + " a " + std::to_string(achado.fim) + ")";
    }
  }
  m += ": ";
  m += motivo;
  if (!achado.origem.empty()) m += " (" + achado.origem + ")";
  m += ".";
  return m;
}

void ColetorDeAchados::Guardar(Regra regra, const LocalDoAchado& local, std::string_view motivo,
                               std::string origem) {
  const DescricaoRegra& descricao = Descrever(regra);
  Achado achado = MontarAchado(descricao.codigo, descricao.gravidade, local, motivo, origem);
  // Only findings of the file's own rules get `regra`; AchadoAcrescentado leaves it empty.
  achado.regra = regra;
  achados_.push_back(std::move(achado));
}

Achado AchadoAcrescentado(const RegraAcrescentada& regra, const LocalDoAchado& local,
                          std::string_view motivo, std::string origem) {
  return MontarAchado(regra.codigo, regra.gravidade, local, motivo, origem);
}

void AcrescentarAchados(Verificacao& v, const RegraAcrescentada& regra,
                        std::vector<Achado> achados) {
  // An empty list adds no por_regra entry and changes no count.
  if (achados.empty()) return;
  const auto n = static_cast<std::int64_t>(achados.size());
  v.por_regra.push_back({regra.codigo, regra.gravidade, regra.descricao, n});
  (regra.gravidade == Gravidade::erro ? v.erros : v.avisos) += n;
  std::stable_sort(achados.begin(), achados.end(), PorLinha);
  std::vector<Achado> juntos;
  juntos.reserve(v.achados.size() + achados.size());
  // std::merge takes from the first range on ties, so findings already at a line stay ahead of the
  // added ones there.
  std::merge(std::make_move_iterator(v.achados.begin()), std::make_move_iterator(v.achados.end()),
             std::make_move_iterator(achados.begin()), std::make_move_iterator(achados.end()),
             std::back_inserter(juntos), PorLinha);
  v.achados = std::move(juntos);
}

Verificacao ColetorDeAchados::Concluir(std::int64_t linhas) {
  Verificacao v;
  v.linhas = linhas;
  for (const DescricaoRegra& regra : TodasAsRegras()) {
    // The counter includes findings past the limit whose details were never kept.
    const std::int64_t n = contagem_[static_cast<std::size_t>(regra.regra)];
    if (n == 0) continue;
    v.por_regra.push_back({regra.codigo, regra.gravidade, regra.descricao, n});
    (regra.gravidade == Gravidade::erro ? v.erros : v.avisos) += n;
  }
  // Relations are settled at the end of the file; their findings go back to their lines.
  std::stable_sort(achados_.begin(), achados_.end(), PorLinha);
  v.achados = std::move(achados_);
  // Only the details are emptied; the counts in contagem_ are not reset.
  achados_.clear();
  return v;
}

}  // namespace sintegra
