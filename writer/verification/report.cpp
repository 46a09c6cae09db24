/*
 * Turns a finished check into text: a one-line summary, a report grouped by rule, and a JSON
 * object built by hand. Both reports walk v.por_regra for the rules and their occurrence counts,
 * and v.achados for the findings that were kept. The grouped report matches the two by rule code,
 * and every string placed in the JSON passes through TextoJson.
 */
#include "writer/verification/report.h"

#include <map>
#include <vector>

#include "writer/text.h"

namespace sintegra {
namespace {

// The singular is used only for exactly 1; zero and negatives take the plural, as in "0 erros".
std::string Contagem(std::int64_t n, std::string_view singular, std::string_view plural) {
  return std::to_string(n) + " " + std::string(n == 1 ? singular : plural);
}

// How many line numbers of the findings not shown the heading's last line names.
constexpr std::size_t kLinhasNomeadas = 10;

}  // namespace

std::string ResumoDaVerificacao(const Verificacao& v) {
  return Contagem(v.linhas, "linha", "linhas") + ", " + Contagem(v.erros, "erro", "erros") + ", " +
         Contagem(v.avisos, "aviso", "avisos");
}

std::string RelatorioAgrupado(const Verificacao& v, const OpcoesRelatorio& opcoes) {
  // The keys are views of the findings' own codes, so the map must not outlive v; each list keeps
  // the findings in their original order.
  std::map<std::string_view, std::vector<const Achado*>> por_regra;
  for (const Achado& achado : v.achados)
    por_regra[achado.codigo].push_back(&achado);

  std::string texto;
  // Errors come first, then warnings, each group in v.por_regra order.
  for (const Gravidade gravidade : {Gravidade::erro, Gravidade::aviso}) {
    for (const OcorrenciasDaRegra& regra : v.por_regra) {
      if (regra.gravidade != gravidade) continue;
      texto += std::string(NomeDaGravidade(gravidade)) + " " + std::string(regra.codigo) + " (" +
               Contagem(regra.ocorrencias, "ocorrência", "ocorrências") +
               "): " + std::string(regra.descricao) + "\n";
      const std::vector<const Achado*>& achados = por_regra[regra.codigo];
      // Example: with the default options and 12 kept findings for a rule, 5 are shown.
      const std::size_t mostrar =
          opcoes.todas ? achados.size() : std::min(opcoes.primeiras, achados.size());
      for (std::size_t i = 0; i < mostrar; ++i)
        texto += "  " + achados[i]->mensagem + "\n";
      // Counted from the rule's occurrences, not from the kept findings, so occurrences that were
      // not kept are still announced. Example: 30 occurrences, 12 kept and 5 shown give 25 more.
      const std::int64_t resto = regra.ocorrencias - static_cast<std::int64_t>(mostrar);
      if (resto <= 0) continue;
      texto += "  ... e mais " + Contagem(resto, "ocorrência", "ocorrências");
      std::string linhas;
      std::size_t nomeadas = 0;
      for (std::size_t i = mostrar; i < achados.size() && nomeadas < kLinhasNomeadas; ++i) {
        if (achados[i]->linha == 0) continue;
        linhas += (linhas.empty() ? "" : ", ") + std::to_string(achados[i]->linha);
        ++nomeadas;
      }
      if (!linhas.empty()) {
        // The singular wording is used only when exactly one line is named and it is the only
        // occurrence left.
        texto += nomeadas == 1 && resto == 1 ? ", na linha " : ", nas linhas ";
        texto += linhas;
        if (resto > static_cast<std::int64_t>(nomeadas)) texto += " e outras";
      }
      texto += "\n";
    }
  }
  texto += ResumoDaVerificacao(v) + "\n";
  return texto;
}

std::string TextoJson(std::string_view texto) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  for (std::size_t i = 0; i < texto.size();) {
    const CaractereUtf8 c = LerCaractere(texto, i);
    if (c.codigo == kCaractereInvalido) {
      json += "\xEF\xBF\xBD";
    } else if (c.codigo == '"') {
      json += "\\\"";
    } else if (c.codigo == '\\') {
      json += "\\\\";
    } else if (c.codigo == '\n') {
      json += "\\n";
    } else if (c.codigo == '\r') {
      json += "\\r";
    } else if (c.codigo == '\t') {
      json += "\\t";
    } else if (c.codigo < 0x20) {
      json += "\\u00";
      json += kHex[c.codigo >> 4];
      json += kHex[c.codigo & 0xF];
    } else {
      json.append(texto.substr(i, c.bytes));
    }
    i += c.bytes;
  }
  json += "\"";
  return json;
}

std::string RelatorioJson(const Verificacao& v, std::string_view arquivo) {
  // A comma and newline come before every array element except the first, and an empty array
  // closes on the same line as "[]". The "arquivo" key is left out when no file name is given.
  std::string json = "{\n";
  if (!arquivo.empty()) json += "  \"arquivo\": " + TextoJson(arquivo) + ",\n";
  json += "  \"linhas\": " + std::to_string(v.linhas) + ",\n";
  json += "  \"erros\": " + std::to_string(v.erros) + ",\n";
  json += "  \"avisos\": " + std::to_string(v.avisos) + ",\n";
  json += "  \"resumo\": " + TextoJson(ResumoDaVerificacao(v)) + ",\n";
  json += "  \"regras\": [";
  for (std::size_t i = 0; i < v.por_regra.size(); ++i) {
    const OcorrenciasDaRegra& regra = v.por_regra[i];
    json += i == 0 ? "\n" : ",\n";
    json += "    {\"codigo\": " + TextoJson(regra.codigo) +
            ", \"gravidade\": " + TextoJson(NomeDaGravidade(regra.gravidade)) +
            ", \"descricao\": " + TextoJson(regra.descricao) +
            ", \"ocorrencias\": " + std::to_string(regra.ocorrencias) + "}";
  }
  json += v.por_regra.empty() ? "],\n" : "\n  ],\n";
  json += "  \"achados\": [";
  for (std::size_t i = 0; i < v.achados.size(); ++i) {
    const Achado& a = v.achados[i];
    json += i == 0 ? "\n" : ",\n";
    json += "    {\"regra\": " + TextoJson(a.codigo) +
            ", \"gravidade\": " + TextoJson(NomeDaGravidade(a.gravidade)) +
            ", \"linha\": " + std::to_string(a.linha) + ", \"registro\": " + TextoJson(a.registro) +
            ", \"campo\": " + TextoJson(a.campo) + ", \"inicio\": " + std::to_string(a.inicio) +
            ", \"fim\": " + std::to_string(a.fim) + ", \"valor\": " + TextoJson(a.valor) +
            ", \"mensagem\": " + TextoJson(a.mensagem) + ", \"origem\": " + TextoJson(a.origem) +
            "}";
  }
  json += v.achados.empty() ? "]\n" : "\n  ]\n";
  json += "}\n";
  return json;
}

}  // namespace sintegra
