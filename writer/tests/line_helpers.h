// Reading and building SINTEGRA lines in tests: positions as the layout numbers them, and
// expected lines written field by field with their widths.
#ifndef KORVAN_WRITER_TESTS_LINE_HELPERS_H_
#define KORVAN_WRITER_TESTS_LINE_HELPERS_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/date_time.h"
#include "writer/output_file.h"
#include "writer/record_fields.h"
#include "writer/sintegra_file.h"
#include "writer/text.h"

namespace sintegra::teste {

// A day of March 2024, the month of the tests.
inline DataHora Dia(unsigned dia) {
  return DataHora::DeData(2024, 3, dia);
}

// Creates a record, lets `preencher` fill it (when given) and hands it to the list.
template <class Lista>
void Novo(Lista& lista, const std::function<void(typename Lista::Registro&)>& preencher = {}) {
  auto r = std::make_unique<typename Lista::Registro>();
  if (preencher) preencher(*r);
  lista.Adicionar(std::move(r));
}

// An analytic fiscal printer record (60A, 60D or 60I) of a printer and day; `resto` fills
// the other fields.
template <class Lista>
void Analitico(Lista& lista, const std::string& serie, DataHora emissao,
               const std::function<void(typename Lista::Registro&)>& resto = {}) {
  Novo(lista, [&](typename Lista::Registro& r) {
    r.NumSerie = serie;
    r.Emissao = emissao;
    if (resto) resto(r);
  });
}

// The record of index `i` of a list, in the order of the list.
template <class Lista>
typename Lista::Registro& Elemento(const Lista& lista, std::size_t i) {
  auto item = lista.begin();
  for (; i > 0 && item != lista.end(); --i)
    ++item;
  EXPECT_TRUE(item != lista.end()) << "a lista tem menos registros";
  return *item;
}

// Writes the file of `registros` to `caminho` as a run does, and leaves `registros` with the
// header records and switches it had and its lists empty, so that a test can fill and write
// it again.
inline ResumoDoArquivo Gravar(ArquivoSintegra& registros, const std::string& caminho,
                              VersaoValidador versao = VersaoValidador::Versao524,
                              const VerificacaoDeParada& verificar_parada = {}) {
  ArquivoSintegra gravado = std::exchange(registros, ArquivoSintegra{});
  registros.Registro10 = gravado.Registro10;
  registros.Registro11 = gravado.Registro11;
  registros.Registro88EC = gravado.Registro88EC;
  registros.Registro88SF = gravado.Registro88SF;
  registros.Informa88SME = gravado.Informa88SME;
  registros.Informa88SMS = gravado.Informa88SMS;
  registros.Informa88EAN = gravado.Informa88EAN;
  registros.Informa88C = gravado.Informa88C;
  registros.InformaSapiMG = gravado.InformaSapiMG;
  return GravarArquivo(std::move(gravado), CaminhoDeUtf8(caminho), versao, verificar_parada);
}

// Positions as the layout numbers them: from 1, both ends included, counted in characters.
inline std::string Pos(const std::string& linha, std::size_t de, std::size_t ate) {
  const std::size_t inicio = PosicaoDoCaractere(linha, de - 1);
  return linha.substr(inicio, PosicaoDoCaractere(linha, ate) - inicio);
}

// One field of an expected line: its width in the layout and its text.
struct Campo {
  std::size_t largura;
  std::string texto;
};

// The expected line, field after field; a field whose text does not have its layout width is
// a mistake in the test itself and is reported as such.
inline std::string Campos(std::initializer_list<Campo> campos) {
  std::string linha;
  for (const Campo& campo : campos) {
    EXPECT_EQ(Comprimento(campo.texto), campo.largura) << "campo esperado \"" << campo.texto << '"';
    linha += campo.texto;
  }
  return linha;
}

// The record type of a line: "54", "60M", "88STITNF"..., told as a reader of the file tells it.
inline std::string TipoDaLinha(const std::string& linha) {
  return std::string(sintegra::TipoDaLinha(linha));
}

// The entries of the record 90 lines of a file (type code to number of lines), the grand
// total under "99".
inline std::map<std::string, long> TotaisDoRegistro90(const std::vector<std::string>& linhas) {
  std::map<std::string, long> totais;
  for (const std::string& linha : linhas) {
    if (linha.rfind("90", 0) != 0) continue;
    for (std::size_t p = 30; p + 10 <= 125 && linha[p] != ' '; p += 10) {
      totais[linha.substr(p, 2)] = std::stol(linha.substr(p + 2, 8));
    }
  }
  return totais;
}

inline std::string Brancos(std::size_t n) {
  return std::string(n, ' ');
}
inline std::string Zeros(std::size_t n) {
  return std::string(n, '0');
}
// Text followed by blanks up to the width.
inline std::string Esq(const std::string& texto, std::size_t largura) {
  return texto + Brancos(largura - Comprimento(texto));
}

// A change to a well-formed record and what it does to the line: the text at positions
// `de` to `ate` (not checked when `de` is 0) and the length of the whole line.
template <class R>
struct Ajuste {
  std::function<void(R&)> ajuste;
  std::size_t de = 0;
  std::size_t ate = 0;
  std::string esperado;
  std::size_t comprimento = 126;
};

// Applies each change to a fresh record from `modelo` and checks the line that `layout`
// makes of it.
template <class R, class Layout>
void VerificarAjustes(R (*modelo)(), Layout layout, std::initializer_list<Ajuste<R>> casos) {
  int n = 0;
  for (const Ajuste<R>& caso : casos) {
    SCOPED_TRACE("caso " + std::to_string(n++));
    R r = modelo();
    caso.ajuste(r);
    const std::string linha = layout(r);
    EXPECT_EQ(Comprimento(linha), caso.comprimento) << linha;
    if (caso.de > 0) {
      EXPECT_EQ(Pos(linha, caso.de, caso.ate), caso.esperado);
    }
  }
}

}  // namespace sintegra::teste

#endif  // KORVAN_WRITER_TESTS_LINE_HELPERS_H_
