// Record 90: how many lines of each type the file holds, and how many in all.
#include <string>
#include <vector>

#include "writer/format.h"
#include "writer/layouts.h"

namespace sintegra {
namespace {

constexpr std::size_t kEntradasPorLinha = 9;

}  // namespace

std::vector<std::string> LinhasRegistro90(const Registro10& r10,
                                          const std::vector<TotalRegistro90>& totais) {
  std::vector<const TotalRegistro90*> entradas;
  std::int64_t linhas_do_arquivo = 2;  // records 10 and 11
  for (const TotalRegistro90& total : totais) {
    linhas_do_arquivo += total.Quantidade;
    if (total.Informar) entradas.push_back(&total);
  }

  // Nine entries fill a line; the format allows as many type-totals lines as are needed. A
  // header field too long for its place makes the line fail the length check, never pushes
  // the totals out of the line.
  const std::size_t linhas_de_tipos = (entradas.size() + kEntradasPorLinha - 1) / kEntradasPorLinha;
  const std::int64_t linhas_90 = static_cast<std::int64_t>(linhas_de_tipos) + 1;

  std::vector<std::string> linhas;
  for (std::size_t l = 0; l < linhas_de_tipos; ++l) {
    Linha linha(kLeiaute90);
    linha.DigitosSemPontuacao(r10.CNPJ).AlfaSemPontuacao(r10.Inscricao);
    for (std::size_t i = l * kEntradasPorLinha; i < (l + 1) * kEntradasPorLinha; ++i) {
      if (i < entradas.size()) {
        linha.Literal(entradas[i]->Tipo).InteiroSemCorte(entradas[i]->Quantidade);
      } else {
        linha.Brancos().Brancos();
      }
    }
    linhas.push_back(std::move(linha.Brancos().InteiroSemCorte(linhas_90)).Texto());
  }
  linhas.push_back(Linha(kLeiaute90TotalGeral)
                       .DigitosSemPontuacao(r10.CNPJ)
                       .AlfaSemPontuacao(r10.Inscricao)
                       .Literal("99")
                       .InteiroSemCorte(linhas_do_arquivo + linhas_90)
                       .Brancos()
                       .InteiroSemCorte(linhas_90)
                       .Texto());
  return linhas;
}

}  // namespace sintegra
