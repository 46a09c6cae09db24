#include "app/tests/summary_properties.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include "writer/record_fields.h"
#include "writer/verification/checker.h"
#include "writer/verification/reader.h"

namespace app::fixture {
namespace {

using sintegra::CampoLeiaute;
using sintegra::Conteudo;
using sintegra::LeiauteRegistro;

// The types whose lines are looked at.
bool DosResumos(std::string_view tipo) {
  return tipo.starts_with("60") || tipo.starts_with("61") || tipo == "74";
}

// The text of the field named `nome` of a line of `leiaute`; empty when the layout has none.
std::string_view Campo(std::string_view linha, const LeiauteRegistro& leiaute,
                       std::string_view nome) {
  for (std::size_t i = 0; i < leiaute.campos.size(); ++i) {
    if (leiaute.campos[i].nome == nome) {
      return sintegra::CampoDaLinha(linha, leiaute.Inicio(i) - 1, leiaute.campos[i].largura);
    }
  }
  return {};
}

// A field of digits as the integer it writes (an amount in cents, a rate in hundredths).
std::int64_t Inteiro(std::string_view digitos) {
  std::int64_t valor = 0;
  std::from_chars(digitos.data(), digitos.data() + digitos.size(), valor);
  return valor;
}

// The first amount of the line: the value of the summary.
std::int64_t PrimeiroValor(std::string_view linha, const LeiauteRegistro& leiaute) {
  for (std::size_t i = 0; i < leiaute.campos.size(); ++i) {
    if (leiaute.campos[i].conteudo == Conteudo::Valor) {
      return Inteiro(
          sintegra::CampoDaLinha(linha, leiaute.Inicio(i) - 1, leiaute.campos[i].largura));
    }
  }
  return 0;
}

// What makes a summary one: every field but its figures (quantities, amounts, the first and
// last numbers) and the blanks.
std::string Chave(std::string_view linha, const LeiauteRegistro& leiaute) {
  std::string chave;
  for (std::size_t i = 0; i < leiaute.campos.size(); ++i) {
    const CampoLeiaute& c = leiaute.campos[i];
    if (c.conteudo == Conteudo::Valor || c.conteudo == Conteudo::Quantidade ||
        c.conteudo == Conteudo::Numero || c.conteudo == Conteudo::Brancos) {
      continue;
    }
    chave += sintegra::CampoDaLinha(linha, leiaute.Inicio(i) - 1, c.largura);
    chave += '|';
  }
  return chave;
}

}  // namespace

std::vector<std::string> ProblemasDosResumos(const std::filesystem::path& arquivo,
                                             const std::string& inventario) {
  std::vector<std::string> problemas;
  const sintegra::Verificacao verificacao = sintegra::VerificarArquivo(arquivo);
  for (const sintegra::Achado& a : verificacao.achados) {
    if (a.gravidade == sintegra::Gravidade::erro && DosResumos(a.registro)) {
      problemas.push_back(a.mensagem);
    }
  }

  std::ifstream entrada(arquivo, std::ios::binary);
  std::map<std::string, std::set<std::string>> chaves;  // per record type
  std::string linha;
  for (std::int64_t numero = 1; std::getline(entrada, linha); ++numero) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    const LeiauteRegistro* leiaute = sintegra::LeiauteDaLinha(linha);
    if (leiaute == nullptr || !DosResumos(leiaute->tipo)) continue;
    const std::string_view tipo = leiaute->tipo;
    const std::string onde = "Linha " + std::to_string(numero) + " (" + std::string(tipo) + "): ";
    if (tipo == "60D" || tipo == "60R" || tipo == "61" || tipo == "61R") {
      if (!chaves[std::string(tipo)].insert(Chave(linha, *leiaute)).second) {
        problemas.push_back(onde + "outro registro com a mesma chave");
      }
    }
    if (tipo == "60D" || tipo == "60I" || tipo == "60R") {
      const std::int64_t base = Inteiro(Campo(linha, *leiaute, "Base de cálculo do ICMS"));
      if (base > PrimeiroValor(linha, *leiaute)) {
        problemas.push_back(onde + "base de cálculo acima do valor");
      }
    }
    if (tipo == "61") {
      // Cents times hundredths of a percent: the ICMS of the base at the rate, in cents.
      const std::int64_t base = Inteiro(Campo(linha, *leiaute, "Base de cálculo do ICMS"));
      const std::int64_t aliquota = Inteiro(Campo(linha, *leiaute, "Alíquota"));
      const std::int64_t icms = Inteiro(Campo(linha, *leiaute, "Valor do ICMS"));
      const std::int64_t esperado = (base * aliquota + 5000) / 10000;
      if (std::llabs(icms - esperado) > 1 + esperado / 200) {
        problemas.push_back(onde + "ICMS " + std::to_string(icms) +
                            " centavos, longe da base vezes a alíquota (" +
                            std::to_string(esperado) + ")");
      }
    }
    if (tipo == "74" && Campo(linha, *leiaute, "Data do inventário") != inventario) {
      problemas.push_back(onde + "datado de " +
                          std::string(Campo(linha, *leiaute, "Data do inventário")) +
                          ", não da data do inventário " + inventario);
    }
  }
  return problemas;
}

}  // namespace app::fixture
