// Any bytes as a SINTEGRA file: the check must answer with findings, never crash, and say the
// same whatever the pieces the bytes come in.
//
// A finding is anything else: a crash, undefined behaviour, an exception, a result that
// changes with the pieces, counts that do not add up, a finding past the last line, or a
// message or report that is not readable UTF-8 on one line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "writer/text.h"
#include "writer/verification/checker.h"
#include "writer/verification/report.h"

namespace {

using namespace sintegra;

[[noreturn]] void Falha(const char* o_que, std::string_view detalhe) {
  std::fprintf(stderr, "ACHADO: %s: [%.*s]\n", o_que, static_cast<int>(detalhe.size()),
               detalhe.data());
  std::abort();
}

// Valid UTF-8 without control characters, except the line ends a report may hold.
void ConferirTexto(std::string_view texto, bool com_linhas) {
  for (std::size_t i = 0; i < texto.size();) {
    const CaractereUtf8 c = LerCaractere(texto, i);
    if (c.codigo == kCaractereInvalido) Falha("texto que não é UTF-8", texto);
    if ((c.codigo < 0x20 && !(com_linhas && c.codigo == '\n')) ||
        (c.codigo >= 0x7F && c.codigo <= 0x9F))
      Falha("caractere de controle no texto", texto);
    i += c.bytes;
  }
}

void ConferirVerificacao(const Verificacao& v) {
  std::int64_t erros = 0;
  std::int64_t avisos = 0;
  for (const OcorrenciasDaRegra& r : v.por_regra) {
    if (r.ocorrencias <= 0) Falha("regra sem ocorrências listada", r.codigo);
    (r.gravidade == Gravidade::erro ? erros : avisos) += r.ocorrencias;
  }
  if (erros != v.erros || avisos != v.avisos) Falha("contagens que não fecham", "");
  std::int64_t anterior = 0;
  for (const sintegra::Achado& a : v.achados) {
    if (!a.regra || a.codigo != Descrever(*a.regra).codigo ||
        a.gravidade != Descrever(*a.regra).gravidade)
      Falha("achado com código ou gravidade de outra regra", a.mensagem);
    if (a.linha < anterior || a.linha > v.linhas) Falha("achado fora das linhas", a.mensagem);
    anterior = a.linha;
    if (a.mensagem.empty()) Falha("achado sem mensagem", a.codigo);
    ConferirTexto(a.mensagem, false);
    ConferirTexto(a.valor, false);
    ConferirTexto(a.origem, false);
  }
  ConferirTexto(RelatorioAgrupado(v, {.todas = true}), true);
  ConferirTexto(RelatorioJson(v, "arquivo.txt"), true);
}

std::string Assinatura(const Verificacao& v) {
  std::string texto = ResumoDaVerificacao(v);
  for (const sintegra::Achado& a : v.achados)
    texto += "\n" + a.mensagem;
  return texto;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view bytes(reinterpret_cast<const char*>(dados), tamanho);
  const OpcoesVerificacao opcoes{.achados_por_regra = 64};
  const Verificacao inteiro = VerificarBytes(bytes, opcoes);
  ConferirVerificacao(inteiro);

  // The same bytes in pieces of a size drawn from the input itself.
  const std::size_t pedaco = tamanho == 0 ? 1 : 1 + dados[0] % 131;
  VerificadorSintegra verificador(opcoes);
  for (std::size_t i = 0; i < tamanho; i += pedaco)
    verificador.Acrescentar(bytes.substr(i, pedaco));
  if (Assinatura(verificador.Concluir()) != Assinatura(inteiro))
    Falha("resultado muda com os pedaços", bytes);
  return 0;
}
