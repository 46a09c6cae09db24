#include "app/connection_settings.h"

#include <ini.h>

#include <fstream>
#include <iterator>

#include "writer/error.h"

namespace app {
namespace {

bool IgualSemCaixa(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto minuscula = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (minuscula(a[i]) != minuscula(b[i])) return false;
  }
  return true;
}

struct Leitura {
  std::string_view secao;
  bool achou = false;
  ListaParametros lista;
};

int GuardarLinha(void* usuario, const char* secao, const char* chave, const char* valor) {
  auto* leitura = static_cast<Leitura*>(usuario);
  if (!IgualSemCaixa(secao, leitura->secao)) return 1;
  leitura->achou = true;
  // A section header alone is reported with no key (INI_CALL_HANDLER_ON_NEW_SECTION builds).
  if (chave != nullptr && *chave != '\0') leitura->lista.Adicionar(chave, valor ? valor : "");
  return 1;
}

// The longest line the ini reader takes whole (its buffer holds the line end and a NUL too).
constexpr std::size_t kLinhaMaxima = INI_MAX_LINE - 3;

}  // namespace

void ListaParametros::Adicionar(std::string chave, std::string valor) {
  itens_.emplace_back(std::move(chave), std::move(valor));
}

std::optional<std::string> ListaParametros::Valor(std::string_view chave) const {
  for (const auto& [nome, valor] : itens_) {
    if (IgualSemCaixa(nome, chave)) return valor;
  }
  return std::nullopt;
}

ListaParametros LerSecao(const std::filesystem::path& arquivo, std::string_view secao) {
  std::ifstream entrada(arquivo, std::ios::binary);
  if (!entrada) {
    throw sintegra::ErroSintegra("Arquivo de configuração da conexão não encontrado: " +
                                 arquivo.string());
  }
  const std::string conteudo((std::istreambuf_iterator<char>(entrada)),
                             std::istreambuf_iterator<char>());
  // The ini reader cuts longer lines (a long path would be read cut): refuse them instead.
  std::size_t numero = 1;
  std::size_t inicio = 0;
  while (inicio <= conteudo.size()) {
    std::size_t fim = conteudo.find('\n', inicio);
    if (fim == std::string::npos) fim = conteudo.size();
    if (fim - inicio > kLinhaMaxima) {
      throw sintegra::ErroSintegra("A linha " + std::to_string(numero) + " do arquivo " +
                                   arquivo.string() + " tem mais de " +
                                   std::to_string(kLinhaMaxima) + " caracteres.");
    }
    inicio = fim + 1;
    ++numero;
  }
  Leitura leitura{secao, false, {}};
  // Lines that are not key=value make ini_parse_string report their number; Windows ignores
  // them, and so do we.
  if (ini_parse_string(conteudo.c_str(), GuardarLinha, &leitura) < 0) {
    throw sintegra::ErroSintegra("Não foi possível ler o arquivo de configuração da conexão: " +
                                 arquivo.string());
  }
  if (!leitura.achou) {
    throw sintegra::ErroSintegra("O arquivo " + arquivo.string() + " não tem a seção [" +
                                 std::string(secao) + "] com a conexão do banco de dados.");
  }
  return leitura.lista;
}

sintegra::fb::ParametrosConexao ParametrosDaLista(const ListaParametros& lista,
                                                  const std::filesystem::path& arquivo) {
  sintegra::fb::ParametrosConexao p;
  p.banco = lista.Valor("Database").value_or("");
  if (p.banco.empty()) {
    throw sintegra::ErroSintegra("A seção [" + std::string(kSecaoConexao) + "] de " +
                                 arquivo.string() + " não informa o banco de dados (Database).");
  }
  p.usuario = lista.Valor("User_Name").value_or("");
  p.senha = lista.Valor("Password").value_or("");
  p.papel = lista.Valor("Role").value_or("");
  if (const auto dialeto = lista.Valor("SQLDialect")) {
    if (*dialeto != "1" && *dialeto != "2" && *dialeto != "3") {
      throw sintegra::ErroSintegra("SQLDialect inválido em " + arquivo.string() + ": \"" +
                                   *dialeto + "\" (use 3).");
    }
    p.dialeto = *dialeto->c_str() - '0';
  }
  if (const auto charset = lista.Valor("ServerCharSet"); charset && !charset->empty()) {
    p.charset = *charset;
  }
  return p;
}

sintegra::fb::ParametrosConexao TDm::MyDBBeforeConnect() const {
  return ParametrosDaLista(LerSecao(arquivo_), arquivo_);
}

}  // namespace app
