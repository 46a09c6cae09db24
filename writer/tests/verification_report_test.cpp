// The reports of a check: the summary line, the findings grouped by rule and the JSON.
#include "writer/verification/report.h"

#include <gtest/gtest.h>

#include <string>

#include "verification_fixtures.h"
#include "writer/verification/checker.h"

namespace sintegra {
namespace {

using namespace teste;

TEST(RelatorioDaVerificacao, ResumoNoSingularENoPlural) {
  // A default check has zero counts, and zero takes the plural form.
  Verificacao v;
  EXPECT_EQ(ResumoDaVerificacao(v), "0 linhas, 0 erros, 0 avisos");
  v.linhas = 1;
  v.erros = 1;
  v.avisos = 1;
  // Exactly 1 takes the singular; large counts are printed without digit grouping.
  EXPECT_EQ(ResumoDaVerificacao(v), "1 linha, 1 erro, 1 aviso");
  v.linhas = 1000000;
  v.erros = 2;
  v.avisos = 12;
  EXPECT_EQ(ResumoDaVerificacao(v), "1000000 linhas, 2 erros, 12 avisos");
}

// Three notes to a state that does not exist, and a product nothing uses.
Verificacao TresErrosEUmAviso() {
  std::vector<std::string> corpo;
  for (int i = 0; i < 3; ++i) {
    corpo.push_back(LinhaRegistro50(Nota([&](auto& r) {
      r.UF = "XX";
      r.Numero = std::to_string(100 + i);
    })));
  }
  corpo.push_back(LinhaRegistro75(Produto("7")));
  return VerificarBytes(Arquivo(corpo));
}

TEST(RelatorioDaVerificacao, AgrupadoPorRegraComOsErrosPrimeiro) {
  const Verificacao v = TresErrosEUmAviso();
  // The part each CAMPO-UF message shares; only the line number and the note number around it
  // differ.
  const std::string uf =
      ", registro 50, UF (posições 39 a 40): \"XX\" — UF que não existe: sigla de um dos 27 "
      "estados, em maiúsculas, ou EX para o exterior (NF ";
  // Errors are grouped before warnings, each group headed by severity, code, count and
  // description; with primeiras = 2 the third UF finding becomes a "... e mais" line that names
  // its line, and the summary ends the report.
  EXPECT_EQ(RelatorioAgrupado(v, {.primeiras = 2}),
            "erro CAMPO-UF (3 ocorrências): UF entre as 27 unidades da federação, ou EX no "
            "exterior (no registro 10, só as 27)\n"
            "  Linha 3" +
                uf +
                "100 de 11.444.777/0001-61).\n"
                "  Linha 4" +
                uf +
                "101 de 11.444.777/0001-61).\n"
                "  ... e mais 1 ocorrência, na linha 5\n"
                "aviso REL-75-SEM-USO (1 ocorrência): registro 75 de um produto que nada usa\n"
                "  Linha 6, registro 75, Código do produto ou serviço (posições 19 a 32): \"7\" — "
                "nenhum registro do arquivo usa este produto (produto 7).\n"
                "8 linhas, 3 erros, 1 aviso\n");
  const std::string todas = RelatorioAgrupado(v, {.todas = true});
  EXPECT_NE(todas.find("  Linha 5" + uf), std::string::npos);
  EXPECT_EQ(todas.find("e mais"), std::string::npos);
}

TEST(RelatorioDaVerificacao, JsonComTextosEscapados) {
  // Built by hand instead of by a check, so each JSON field has a known value.
  Verificacao v;
  v.linhas = 2;
  v.erros = 1;
  const DescricaoRegra& tipo = Descrever(Regra::EstrTipo);
  // The "regras" array comes from por_regra, so the rule's tally must be added beside its finding.
  v.por_regra.push_back({tipo.codigo, tipo.gravidade, tipo.descricao, 1});
  Achado a;
  a.regra = Regra::EstrTipo;
  a.codigo = "ESTR-TIPO";
  a.linha = 2;
  // The value holds a quote, a backslash, a newline, control byte 0x01, byte 0xFF and an accented
  // letter: the JSON escapes the first four, replaces 0xFF with U+FFFD and keeps the accent as
  // UTF-8.
  a.valor = "a\"b\\c\n\x01\xff é";
  a.mensagem = "Linha 2: tipo";
  v.achados.push_back(a);
  // Backslashes in the path are doubled; the registro and campo fields stay empty and inicio and
  // fim 0 when unset.
  EXPECT_EQ(RelatorioJson(v, "C:\\Arquivos Sintegra\\Sintegra.txt"),
            "{\n"
            "  \"arquivo\": \"C:\\\\Arquivos Sintegra\\\\Sintegra.txt\",\n"
            "  \"linhas\": 2,\n"
            "  \"erros\": 1,\n"
            "  \"avisos\": 0,\n"
            "  \"resumo\": \"2 linhas, 1 erro, 0 avisos\",\n"
            "  \"regras\": [\n"
            "    {\"codigo\": \"ESTR-TIPO\", \"gravidade\": \"erro\", \"descricao\": \"tipo de "
            "registro que o formato não tem\", \"ocorrencias\": 1}\n"
            "  ],\n"
            "  \"achados\": [\n"
            "    {\"regra\": \"ESTR-TIPO\", \"gravidade\": \"erro\", \"linha\": 2, \"registro\": "
            "\"\", \"campo\": \"\", \"inicio\": 0, \"fim\": 0, \"valor\": "
            "\"a\\\"b\\\\c\\n\\u0001\xEF\xBF\xBD é\", \"mensagem\": \"Linha 2: tipo\", "
            "\"origem\": \"\"}\n"
            "  ]\n"
            "}\n");
  // With no path the "arquivo" key is left out, and empty lists print as [].
  EXPECT_EQ(RelatorioJson(Verificacao{}),
            "{\n  \"linhas\": 0,\n  \"erros\": 0,\n  \"avisos\": 0,\n  \"resumo\": \"0 linhas, 0 "
            "erros, 0 avisos\",\n  \"regras\": [],\n  \"achados\": []\n}\n");
}

// A rule of whoever wrote the file joins the check as the file's own: counted after them, its
// findings in the order of the lines, in both reports.
TEST(RelatorioDaVerificacao, RegraAcrescentadaNoMesmoRelatorio) {
  Verificacao v = TresErrosEUmAviso();
  // A rule from outside the built-in list, given as a warning with its own code and description.
  const RegraAcrescentada regra{"GER-TESTE", Gravidade::aviso, "o que só quem gravou sabe"};
  LocalDoAchado local;
  local.linha = 4;
  local.registro = "50";
  local.campo = "Número";
  local.inicio = 44;
  local.fim = 49;
  local.valor = "000101";
  AcrescentarAchados(v, regra,
                     {AchadoAcrescentado(regra, local, "nota conhecida", "NF 101"),
                      AchadoAcrescentado(regra, LocalDoAchado{}, "o arquivo inteiro")});
  // Both added findings are warnings, so only avisos grows, from 1 to 3.
  EXPECT_EQ(v.erros, 3);
  EXPECT_EQ(v.avisos, 3);
  ASSERT_EQ(v.por_regra.size(), 3u);
  // The added rule's tally goes after the built-in ones.
  EXPECT_EQ(v.por_regra.back().codigo, "GER-TESTE");
  EXPECT_EQ(v.por_regra.back().ocorrencias, 2);
  std::vector<std::pair<std::string, std::int64_t>> ordem;
  for (const Achado& a : v.achados)
    ordem.emplace_back(std::string(a.codigo), a.linha);
  EXPECT_EQ(ordem, (std::vector<std::pair<std::string, std::int64_t>>{{"GER-TESTE", 0},
                                                                      {"CAMPO-UF", 3},
                                                                      {"CAMPO-UF", 4},
                                                                      {"GER-TESTE", 4},
                                                                      {"CAMPO-UF", 5},
                                                                      {"REL-75-SEM-USO", 6}}));
  // An added finding has no built-in Regra, so the optional stays empty.
  EXPECT_FALSE(v.achados[0].regra.has_value());
  // Its message is composed from the location like a built-in one, with the origin in parentheses
  // at the end.
  EXPECT_EQ(v.achados[3].mensagem,
            "Linha 4, registro 50, Número (posições 44 a 49): \"000101\" — nota conhecida "
            "(NF 101).");

  const std::string texto = RelatorioAgrupado(v);
  // In the grouped report the file-wide finding is written as "Arquivo:" and listed before the
  // line finding.
  EXPECT_NE(texto.find("aviso GER-TESTE (2 ocorrências): o que só quem gravou sabe\n"
                       "  Arquivo: o arquivo inteiro.\n"
                       "  Linha 4, registro 50, Número (posições 44 a 49): \"000101\" — nota "
                       "conhecida (NF 101).\n"
                       "8 linhas, 3 erros, 3 avisos\n"),
            std::string::npos)
      << texto;
  EXPECT_NE(RelatorioJson(v).find("{\"codigo\": \"GER-TESTE\", \"gravidade\": \"aviso\", "
                                  "\"descricao\": \"o que só quem gravou sabe\", "
                                  "\"ocorrencias\": 2}"),
            std::string::npos);
}

}  // namespace
}  // namespace sintegra
