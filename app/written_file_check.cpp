/*
 * Checks a file a run has just written and adds one finding for each product whose inventory stock
 * was below zero. VerificarArquivoGerado reads the file once, in chunks. Each chunk goes to the
 * verifier and, when some product is below zero, also to a line splitter that passes every line to
 * LinhasDoInventario, which notes where each of those products' records 74 are. After the reading,
 * the splitter is finished and the verifier concluded. The negative-stock findings, built from the
 * noted line numbers, are then added to the result under their own rule.
 */
#include "app/written_file_check.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "common/text.h"
#include "writer/record_fields.h"
#include "writer/verification/checker.h"
#include "writer/verification/field_profiles.h"
#include "writer/verification/reader.h"
#include "writer/verification/source_text.h"

namespace app {
namespace {

using sintegra::Achado;
using sintegra::EstoqueNegativo;
using sintegra::LinhaLida;

constexpr sintegra::RegraAcrescentada kEstoqueNegativo{
    "GER-ESTOQUE-NEGATIVO", sintegra::Gravidade::aviso,
    "produto com estoque negativo na data do inventário, informado no registro 74 com "
    "quantidade e valor zero"};

constexpr sintegra::Posicao kProduto74 =
    sintegra::PosicaoDe(sintegra::kLeiaute74, "Código do produto");
constexpr sintegra::Posicao kQuantidade74 = sintegra::PosicaoDe(sintegra::kLeiaute74, "Quantidade");

// The lines of record 74 of some products, noted as the file is read: the first line of each.
class LinhasDoInventario {
 public:
  explicit LinhasDoInventario(const std::vector<EstoqueNegativo>& produtos) {
    for (const EstoqueNegativo& produto : produtos)
      linhas_.emplace(produto.Codigo, 0);
  }

  void operator()(const LinhaLida& linha) {
    const std::string_view texto = linha.bytes;
    // Only lines of exactly record 74's length that start with "74" count. The product code is
    // trimmed before lookup, and a product that already has a line keeps its first one.
    if (texto.size() != sintegra::kLeiaute74.comprimento || !texto.starts_with("74")) return;
    const auto produto = linhas_.find(sintegra::Aparar(sintegra::CampoEm(texto, kProduto74)));
    if (produto != linhas_.end() && produto->second == 0) produto->second = linha.numero;
  }

  // 0 when the file has no record 74 of the product.
  std::int64_t Linha(const std::string& codigo) const {
    const auto produto = linhas_.find(codigo);
    return produto == linhas_.end() ? 0 : produto->second;
  }

 private:
  std::map<std::string, std::int64_t, std::less<>> linhas_;
};

// A quantity as people write it: "-4,5".
std::string QuantidadeParaMensagem(std::string quantidade) {
  // Every dot becomes a comma, so "-4.5" becomes "-4,5".
  std::replace(quantidade.begin(), quantidade.end(), '.', ',');
  return quantidade;
}

std::vector<Achado> AchadosDoEstoqueNegativo(const FatosDaGeracao& fatos,
                                             const LinhasDoInventario& linhas) {
  std::vector<Achado> achados;
  // The date is added in parentheses only when the run had an inventory date; otherwise the
  // message goes without it.
  const std::string data = fatos.DataInventario
                               ? " (" + sintegra::FormatarDDMMAAAA(*fatos.DataInventario) + ")"
                               : std::string();
  for (const EstoqueNegativo& produto : fatos.EstoqueNegativo) {
    sintegra::LocalDoAchado local;
    // This is 0 when the file has no record 74 for the product.
    local.linha = linhas.Linha(produto.Codigo);
    local.registro = sintegra::kLeiaute74.tipo;
    local.campo = sintegra::kLeiaute74.campos[kQuantidade74.indice].nome;
    // `inicio` is an offset, so the columns are counted from 1: an offset of 10 with width 13
    // gives columns 11 to 23.
    local.inicio = kQuantidade74.inicio + 1;
    local.fim = kQuantidade74.inicio + kQuantidade74.largura;
    local.mostrar_valor = false;
    achados.push_back(sintegra::AchadoAcrescentado(
        kEstoqueNegativo, local,
        "o estoque na data do inventário" + data + " é de " +
            QuantidadeParaMensagem(produto.Quantidade) +
            ", informado como zero porque o arquivo não tem sinal; confira no ERP as entradas e "
            "as saídas do produto",
        sintegra::OrigemDoProduto(produto.Codigo)));
  }
  return achados;
}

}  // namespace

const sintegra::RegraAcrescentada& RegraEstoqueNegativo() {
  return kEstoqueNegativo;
}

sintegra::Verificacao VerificarArquivoGerado(const std::filesystem::path& arquivo,
                                             const FatosDaGeracao& fatos) {
  sintegra::VerificadorSintegra verificador;
  // The lines of the products below zero are found in the same reading of the file.
  LinhasDoInventario linhas(fatos.EstoqueNegativo);
  sintegra::DivisorDeLinhas<LinhasDoInventario> divisor(linhas);
  // With no product below zero, the lines are never split and every finding list stays empty.
  const bool procurar = !fatos.EstoqueNegativo.empty();
  sintegra::LerArquivoEmPedacos(arquivo, [&](std::string_view pedaco) {
    verificador.Acrescentar(pedaco);
    if (procurar) divisor.Acrescentar(pedaco);
  });
  // This comes after the reading and before the findings are built, so that the splitter has
  // passed on everything it still holds.
  divisor.Terminar();
  sintegra::Verificacao verificacao = verificador.Concluir();
  sintegra::AcrescentarAchados(verificacao, kEstoqueNegativo,
                               AchadosDoEstoqueNegativo(fatos, linhas));
  return verificacao;
}

}  // namespace app
