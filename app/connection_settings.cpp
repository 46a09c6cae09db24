#include "app/connection_settings.h"

#include <ini.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "common/error.h"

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

// A time limit in whole seconds, from 0 (no limit) to a day.
std::optional<int> Segundos(const std::string& texto) {
  if (texto.empty() || texto.size() > 5) return std::nullopt;
  int valor = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
    valor = valor * 10 + (c - '0');
  }
  if (valor > 86400) return std::nullopt;
  return valor;
}

// The longest line the ini reader takes whole (its buffer holds the line end and a NUL too).
constexpr std::size_t kLinhaMaxima = INI_MAX_LINE - 3;

// A settings file is a few hundred bytes; anything above this is not one.
constexpr std::size_t kTamanhoMaximo = 1024 * 1024;

// Whether the text has the header of section `secao` ("[KORVANEMPRESARIAL]", blanks and case
// aside), keys or not: the ini reader tells a section only through its keys.
bool TemSecao(std::string_view texto, std::string_view secao) {
  if (texto.rfind("\xEF\xBB\xBF", 0) == 0) texto.remove_prefix(3);  // UTF-8 mark
  const auto aparar = [](std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
      t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
      t.remove_suffix(1);
    return t;
  };
  std::size_t inicio = 0;
  while (inicio <= texto.size()) {
    std::size_t fim = texto.find('\n', inicio);
    if (fim == std::string_view::npos) fim = texto.size();
    const std::string_view linha = aparar(texto.substr(inicio, fim - inicio));
    if (linha.size() >= 2 && linha.front() == '[') {
      const std::size_t fecha = linha.find(']');
      if (fecha != std::string_view::npos &&
          IgualSemCaixa(aparar(linha.substr(1, fecha - 1)), secao)) {
        return true;
      }
    }
    inicio = fim + 1;
  }
  return false;
}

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
  const std::string nome = arquivo.string();
  const auto recusar = [&nome](const std::string& defeito) {
    return sintegra::ErroSintegra("O arquivo de configuração da conexão " + nome + " " + defeito);
  };
  std::error_code erro;
  if (std::filesystem::is_directory(arquivo, erro)) {
    throw recusar("é uma pasta, não um arquivo.");
  }
  std::ifstream entrada(arquivo, std::ios::binary);
  if (!entrada) {
    if (!std::filesystem::exists(arquivo, erro)) {
      throw sintegra::ErroSintegra("Arquivo de configuração da conexão não encontrado: " + nome);
    }
    throw recusar("não pode ser lido (sem permissão de leitura?).");
  }
  // Read at most one byte beyond the limit: a device or a huge file is not read whole.
  std::string conteudo(kTamanhoMaximo + 1, '\0');
  entrada.read(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
  if (entrada.bad()) throw recusar("não pode ser lido.");
  conteudo.resize(static_cast<std::size_t>(entrada.gcount()));
  if (conteudo.size() > kTamanhoMaximo) {
    throw recusar("tem mais de 1 MiB: não é um arquivo de configuração da conexão.");
  }
  if (conteudo.rfind("\xFF\xFE", 0) == 0 || conteudo.rfind("\xFE\xFF", 0) == 0) {
    throw recusar("está gravado em UTF-16: grave-o como texto ANSI ou UTF-8.");
  }

  // Byte by byte, line by line: a NUL would end the reading there, silently; another control
  // character is not text; the ini reader cuts longer lines (a long path would be read cut).
  std::size_t numero = 1;
  std::size_t inicio_da_linha = 0;
  for (std::size_t i = 0; i <= conteudo.size(); ++i) {
    const unsigned char c = i < conteudo.size() ? static_cast<unsigned char>(conteudo[i]) : '\n';
    if (c == '\n') {
      if (i - inicio_da_linha > kLinhaMaxima) {
        throw recusar("tem mais de " + std::to_string(kLinhaMaxima) + " caracteres na linha " +
                      std::to_string(numero) + ".");
      }
      ++numero;
      inicio_da_linha = i + 1;
    } else if (c == 0) {
      throw recusar("tem um caractere nulo na linha " + std::to_string(numero) +
                    ": não é um arquivo de texto.");
    } else if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) {
      char codigo[8];
      std::snprintf(codigo, sizeof codigo, "0x%02X", c);
      throw recusar("não é um arquivo de texto: caractere de controle " + std::string(codigo) +
                    " na linha " + std::to_string(numero) + ".");
    }
  }

  Leitura leitura{secao, false, {}};
  // Lines that are not key=value make ini_parse_string report their number; Windows ignores
  // them, and so do we.
  if (ini_parse_string(conteudo.c_str(), GuardarLinha, &leitura) < 0) {
    throw recusar("não pode ser lido.");
  }
  if (!leitura.achou && !TemSecao(conteudo, secao)) {
    throw sintegra::ErroSintegra("O arquivo " + nome + " não tem a seção [" + std::string(secao) +
                                 "] com a conexão do banco de dados.");
  }
  if (leitura.lista.Itens().empty()) {
    throw sintegra::ErroSintegra("A seção [" + std::string(secao) + "] de " + nome +
                                 " está vazia: informe nela ao menos o banco de dados (Database).");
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
  // The ERP's database and every statement of the program are of dialect 3; dialects 1 and 2
  // read dates and quoted names otherwise, and every run would fail.
  if (const auto dialeto = lista.Valor("SQLDialect"); dialeto && !dialeto->empty()) {
    if (*dialeto != "3") {
      throw sintegra::ErroSintegra("SQLDialect inválido em " + arquivo.string() + ": \"" +
                                   *dialeto +
                                   "\". O banco do ERP usa o dialeto 3 do Firebird: informe "
                                   "SQLDialect=3 ou retire a linha.");
    }
    p.dialeto = 3;
  }
  if (const auto charset = lista.Valor("ServerCharSet"); charset && !charset->empty()) {
    p.charset = *charset;
  }
  for (const auto& [chave, destino] : {std::pair{"ConnectTimeout", &p.segundosConexao},
                                       std::pair{"ResponseTimeout", &p.segundosSemResposta}}) {
    const auto valor = lista.Valor(chave);
    if (!valor || valor->empty()) continue;
    const auto segundos = Segundos(*valor);
    if (!segundos) {
      throw sintegra::ErroSintegra(std::string(chave) + " inválido em " + arquivo.string() +
                                   ": \"" + *valor +
                                   "\". Informe um número inteiro de segundos, de 0 (sem limite) "
                                   "a 86400.");
    }
    *destino = *segundos;
  }
  return p;
}

sintegra::fb::ParametrosConexao ConfiguracaoConexao::Parametros() const {
  return ParametrosDaLista(LerSecao(arquivo_), arquivo_);
}

}  // namespace app
