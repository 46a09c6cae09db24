// Record 90: how many lines of each type the file holds, and how many in all.
#include <string>
#include <vector>

#include "writer/format.h"
#include "writer/layouts.h"

namespace sintegra {
namespace {

constexpr std::size_t kEntradasPorLinha = 9;

}  // namespace

std::vector<std::string> LinhasRegistro90(const TRegistro10& r10,
                                          const std::vector<TotalRegistro90>& totais) {
  const std::string inicio =
      Linha("90").DigitosSemPontuacao(r10.CNPJ, 14).AlfaSemPontuacao(r10.Inscricao, 14).Texto();

  std::vector<std::string> entradas;
  std::int64_t linhas_do_arquivo = 2;  // records 10 and 11
  for (const TotalRegistro90& total : totais) {
    linhas_do_arquivo += total.Quantidade;
    if (total.Informar) {
      entradas.push_back(
          Linha(total.Tipo).TextoNumerico(std::to_string(total.Quantidade), 8).Texto());
    }
  }

  // Nine entries fill a line; the format allows as many type-totals lines as are needed.
  const std::size_t linhas_de_tipos = (entradas.size() + kEntradasPorLinha - 1) / kEntradasPorLinha;
  const std::int64_t linhas_90 = static_cast<std::int64_t>(linhas_de_tipos) + 1;
  const std::string quantas = std::to_string(linhas_90);

  std::vector<std::string> linhas;
  for (std::size_t l = 0; l < linhas_de_tipos; ++l) {
    std::string linha = inicio;
    for (std::size_t i = l * kEntradasPorLinha;
         i < entradas.size() && i < (l + 1) * kEntradasPorLinha; ++i) {
      linha += entradas[i];
    }
    // Filled to position 125 but never cut: a header field too long for its place must make
    // the line fail the length check, not push the totals out of the line.
    if (linha.size() < 125) linha.append(125 - linha.size(), ' ');
    linha += quantas;
    linhas.push_back(std::move(linha));
  }
  linhas.push_back(Linha(inicio)
                       .Literal("99")
                       .TextoNumerico(std::to_string(linhas_do_arquivo + linhas_90), 8)
                       .Brancos(85)
                       .Literal(quantas)
                       .Texto());
  return linhas;
}

}  // namespace sintegra
