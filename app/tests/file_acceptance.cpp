/*
 * Checks a written file in two passes. The first keeps only the checker's errors whose record
 * DoAssunto accepts. The second reads each 126-character line to catch a record 50 summary or a 54
 * item seen twice, and to add up the 50 values of each invoice under the key NotaNoArquivo builds.
 * Those sums are then compared with the caller's totals, and each mismatch becomes one more
 * sentence.
 */
#include "app/tests/file_acceptance.h"

#include <set>
#include <string_view>

#include "writer/tests/temp_dir.h"
#include "writer/verification/checker.h"

namespace app::teste {
namespace {

// Pads with zeros on the left up to largura, then keeps the last largura characters, so a longer
// text loses its left end: "123" at 6 gives "000123", "1234567" at 6 gives "234567".
std::string Zeros(std::string texto, std::size_t largura) {
  while (texto.size() < largura)
    texto.insert(texto.begin(), '0');
  return texto.substr(texto.size() - largura);
}

// The records this check answers for; the fiscal printers and consumer e-invoices have their
// own.
bool DoAssunto(const std::string& registro) {
  // The empty code lets through findings that carry no record code.
  for (std::string_view r : {"", "10", "11", "50", "51", "53", "54", "55", "75", "90"}) {
    if (registro == r) return true;
  }
  return false;
}

}  // namespace

std::string NotaNoArquivo(const std::string& cnpj, const std::string& modelo,
                          const std::string& numero) {
  // Builds the same key that ProblemasDoArquivo makes from offsets 2, 40 and 45 of a line, so a
  // caller's totals only match the file's sums when their keys come from here.
  return Zeros(cnpj, 14) + "|" + Zeros(modelo, 2) + "|" + Zeros(numero, 6);
}

std::vector<std::string> ProblemasDoArquivo(const std::filesystem::path& arquivo,
                                            const std::map<std::string, std::int64_t>& totais) {
  std::vector<std::string> problemas;
  const sintegra::Verificacao verificacao = sintegra::VerificarArquivo(arquivo);
  for (const sintegra::Achado& a : verificacao.achados) {
    if (a.gravidade == sintegra::Gravidade::erro && DoAssunto(a.registro))
      problemas.push_back(std::string(a.codigo) + ": " + a.mensagem);
  }

  std::set<std::string> resumos50;
  std::set<std::string> itens54;
  std::map<std::string, std::int64_t> somas;
  for (const std::string& linha :
       sintegra::teste::LinhasCrLf(sintegra::teste::LerArquivo(arquivo.string()))) {
    if (linha.size() != 126) continue;  // the checker says so
    if (linha.rfind("50", 0) == 0) {
      // CNPJ, date, model, series, number, CFOP, issuer and rate: one record per combination.
      const std::string resumo = linha.substr(2, 14) + linha.substr(30, 26) + linha.substr(121, 4);
      if (!resumos50.insert(resumo).second) problemas.push_back("50 repetido: " + linha);
      // Offset 56, 13 characters: the value is read as an integer number of cents, and std::stoll
      // throws if the field is not a number.
      somas[linha.substr(2, 14) + "|" + linha.substr(40, 2) + "|" + linha.substr(45, 6)] +=
          std::stoll(linha.substr(56, 13));
    } else if (linha.rfind("54", 0) == 0) {
      // CNPJ, model, series, number and item number.
      const std::string item = linha.substr(2, 25) + linha.substr(34, 3);
      if (!itens54.insert(item).second) problemas.push_back("54 repetido: " + linha);
    }
  }
  for (const auto& [nota, soma] : somas) {
    const auto total = totais.find(nota);
    // A sum that matches adds nothing, and an invoice of the file missing from totais is skipped.
    if (total != totais.end() && total->second != soma) {
      problemas.push_back("registros 50 da nota " + nota + " somam " + std::to_string(soma) +
                          " centavos, a nota " + std::to_string(total->second));
    }
  }
  return problemas;
}

}  // namespace app::teste
