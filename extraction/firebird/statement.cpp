/*
 * Prepares Firebird statements, fills their input message from typed parameters and decodes result
 * rows into program values. A Comando prepares the SQL on a transaction and keeps the server's
 * input description and, for a SELECT, a FormatoSaida shared with each Cursor it opens; Executar
 * and Abrir first rebuild the input message through MontarEntrada. A Cursor fetches raw rows into
 * its own buffer, and its readers decode each field by type, converting text to UTF-8 through
 * converters cached in the shared format. A Comando keeps a raw pointer to its Transacao, which
 * must outlive it.
 */
#include "extraction/firebird/statement.h"

#include <ibase.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "common/encoding.h"
#include "extraction/firebird/api.h"
#include "extraction/firebird/connection_state.h"
#include "extraction/firebird/error.h"

namespace sintegra::fb {
namespace {

using detalhe::Mestre;
using detalhe::Ref;
using detalhe::Status;

// ASCII-only upper-casing: other bytes, UTF-8 sequences included, are compared as they are.
char Maiuscula(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Hash and equality together make column lookup case-insensitive for ASCII, so "codigo" finds
// CODIGO; is_transparent lets find take a string_view without building a string.
struct HashSemCaixa {
  using is_transparent = void;
  std::size_t operator()(std::string_view texto) const {
    std::size_t h = 14695981039346656037ull;
    for (char c : texto)
      h = (h ^ static_cast<unsigned char>(Maiuscula(c))) * 1099511628211ull;
    return h;
  }
};

struct IgualSemCaixa {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (Maiuscula(a[i]) != Maiuscula(b[i])) return false;
    }
    return true;
  }
};

// memcpy reads from the message buffer with no alignment needed at origem.
template <typename T>
T Ler(const unsigned char* origem) {
  T valor;
  std::memcpy(&valor, origem, sizeof valor);
  return valor;
}

template <typename T>
void Gravar(unsigned char* destino, T valor) {
  std::memcpy(destino, &valor, sizeof valor);
}

// Capped at 10^18, the largest power of ten in int64: PotenciaDez(2) is 100, PotenciaDez(25) is
// still 10^18.
std::int64_t PotenciaDez(int expoente) {
  std::int64_t p = 1;
  for (int i = 0; i < expoente && i < 18; ++i)
    p *= 10;
  return p;
}

// Counts bytes that are not UTF-8 continuation bytes: "ção" is 5 bytes and 3 characters.
std::size_t ContarCaracteresUtf8(std::string_view texto) {
  std::size_t n = 0;
  for (char c : texto) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Keeps only the last two digits, zero-padded: 7 gives "07", 123 gives "23".
std::string DoisDigitos(unsigned valor) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02u", valor % 100);
  return buffer;
}

// Firebird times count ten-thousandths of a second and the fraction is dropped: 451230000 is 45123
// s, "12:32:03".
std::string HoraTexto(std::uint32_t fracoes) {
  const unsigned segundos = fracoes / 10000;
  return DoisDigitos(segundos / 3600) + ":" + DoisDigitos(segundos / 60 % 60) + ":" +
         DoisDigitos(segundos % 60);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Result rows

struct ColunaSaida {
  // The alias, or the field name without one; Indice looks columns up by it.
  std::string nome;
  unsigned tipo = 0;
  // Bytes in the message; CHAR(n) in a multi-byte charset takes n times its widest character.
  unsigned comprimento = 0;
  // Negative for decimals: -2 means the raw value counts hundredths.
  int escala = 0;
  unsigned offset = 0;
  // Offset of the short indicator, nonzero when the field is NULL.
  unsigned offsetNulo = 0;
  const InfoCharset* charset = nullptr;  // text columns only
  unsigned caracteres = 0;               // CHAR(n): n
};

// One per prepared SELECT, shared through shared_ptr by the Comando and every Cursor it opens, so
// it lives as long as the last of them.
struct FormatoSaida {
  Ref<Firebird::IMessageMetadata> metadados;
  unsigned tamanho = 0;
  std::vector<ColunaSaida> colunas;
  // On duplicate names emplace keeps the first column's index.
  std::unordered_map<std::string, std::size_t, HashSemCaixa, IgualSemCaixa> indices;
  std::map<std::string, std::unique_ptr<ConversorTexto>> conversores;

  // One converter per source charset, created on first use and reused for every later field and
  // row of any cursor of the statement.
  ConversorTexto& Conversor(const std::string& nomeIconv) {
    auto& conversor = conversores[nomeIconv];
    if (!conversor) conversor = std::make_unique<ConversorTexto>(nomeIconv.c_str(), "UTF-8");
    return *conversor;
  }
};

namespace {

// Text columns resolve their charset through Conexao::Estado::Charset, which may run its one-time
// query on the first of them.
std::shared_ptr<FormatoSaida> LerFormatoSaida(Firebird::IStatement* comando,
                                              Conexao::Estado& conexao,
                                              const std::string& contexto) {
  Status status;
  auto formato = std::make_shared<FormatoSaida>();
  formato->metadados.reset(comando->getOutputMetadata(&status));
  status.Verificar(contexto);
  Firebird::IMessageMetadata* m = formato->metadados.get();
  const unsigned quantidade = m->getCount(&status);
  formato->tamanho = m->getMessageLength(&status);
  status.Verificar(contexto);
  for (unsigned i = 0; i < quantidade; ++i) {
    ColunaSaida c;
    const char* alias = m->getAlias(&status, i);
    status.Verificar(contexto);
    // An empty or null alias falls back to the field name; both null give an empty name.
    const char* campo = (alias != nullptr && *alias != '\0') ? alias : m->getField(&status, i);
    status.Verificar(contexto);
    c.nome = campo != nullptr ? campo : "";
    c.tipo = m->getType(&status, i) & ~1u;
    c.comprimento = m->getLength(&status, i);
    c.escala = m->getScale(&status, i);
    c.offset = m->getOffset(&status, i);
    c.offsetNulo = m->getNullOffset(&status, i);
    // Only the low byte is kept, and that is the id looked up in the charset table.
    const unsigned charset = m->getCharSet(&status, i) & 0xFF;
    status.Verificar(contexto);
    if (c.tipo == SQL_TEXT || c.tipo == SQL_VARYING) {
      c.charset = &conexao.Charset(charset);
      // E.g. CHAR(10) in UTF8 is 40 bytes at 4 per character, so caracteres is 10.
      c.caracteres = c.comprimento / c.charset->bytesPorCaractere;
    }
    formato->indices.emplace(c.nome, formato->colunas.size());
    formato->colunas.push_back(std::move(c));
  }
  return formato;
}

}  // namespace

// linha_ is sized once to the message length; each fetch overwrites it.
Cursor::Cursor(Firebird::IResultSet* resultado, std::shared_ptr<FormatoSaida> formato,
               std::string contexto, Vigia* vigia)
    : resultado_(resultado),
      formato_(std::move(formato)),
      linha_(formato_->tamanho),
      contexto_(std::move(contexto)),
      vigia_(vigia) {}

// The moved-from cursor keeps no result set and no row, so its Proxima returns false and its
// destructor does nothing.
Cursor::Cursor(Cursor&& outro) noexcept
    : resultado_(std::exchange(outro.resultado_, nullptr)),
      formato_(std::move(outro.formato_)),
      linha_(std::move(outro.linha_)),
      temLinha_(std::exchange(outro.temLinha_, false)),
      contexto_(std::move(outro.contexto_)),
      vigia_(outro.vigia_) {}

Cursor& Cursor::operator=(Cursor&& outro) noexcept {
  if (this != &outro) {
    Fechar();
    resultado_ = std::exchange(outro.resultado_, nullptr);
    formato_ = std::move(outro.formato_);
    linha_ = std::move(outro.linha_);
    temLinha_ = std::exchange(outro.temLinha_, false);
    contexto_ = std::move(outro.contexto_);
    vigia_ = outro.vigia_;
  }
  return *this;
}

Cursor::~Cursor() {
  Fechar();
}

// temLinha_ is cleared first so every field reads as NULL once closed; a successful close releases
// the result set, a failed one leaves the reference to release.
void Cursor::Fechar() {
  temLinha_ = false;
  if (resultado_ == nullptr) return;
  Status status;
  const ChamadaVigiada chamada(vigia_);
  resultado_->close(&status);
  if (status.Falhou()) resultado_->release();
  resultado_ = nullptr;
}

// True with a row in linha_; false at the end, the cursor then being closed; a failure closes it
// as well before ErroBanco.
bool Cursor::Proxima() {
  if (resultado_ == nullptr) {
    temLinha_ = false;
    return false;
  }
  // The Vigia is consulted before each fetch, outside the watched call.
  if (vigia_ != nullptr) vigia_->Verificar();
  Status status;
  int resultado;
  {
    const ChamadaVigiada chamada(vigia_);
    resultado = resultado_->fetchNext(&status, linha_.data());
  }
  // A failed call answers 0, which is also RESULT_OK: the status decides, never the result.
  temLinha_ = false;
  if (status.Falhou()) {
    const std::string mensagem = status.Mensagem();
    Fechar();
    throw ErroBanco("Falha ao ler as linhas de " + contexto_ + ":\n" + mensagem);
  }
  if (resultado == Firebird::IStatus::RESULT_OK) {
    temLinha_ = true;
    return true;
  }
  Fechar();
  // Any answer besides RESULT_OK and RESULT_NO_DATA raises, after the close.
  if (resultado != Firebird::IStatus::RESULT_NO_DATA) {
    throw ErroBanco("Falha ao ler as linhas de " + contexto_ +
                    ": resposta inesperada do banco de dados (" + std::to_string(resultado) + ").");
  }
  return false;
}

std::size_t Cursor::QuantidadeColunas() const {
  return formato_->colunas.size();
}

const std::string& Cursor::NomeColuna(std::size_t coluna) const {
  // at() throws std::out_of_range for a bad column; the readers' [] relies on Campo's at() having
  // checked it.
  return formato_->colunas.at(coluna).nome;
}

std::optional<std::size_t> Cursor::Indice(std::string_view nome) const {
  const auto achado = formato_->indices.find(nome);
  if (achado == formato_->indices.end()) return std::nullopt;
  return achado->second;
}

// Null both for a NULL field and when no row is loaded, so the readers give their empty value in
// either case.
const unsigned char* Cursor::Campo(std::size_t coluna) const {
  const ColunaSaida& c = formato_->colunas.at(coluna);
  if (!temLinha_ || Ler<short>(linha_.data() + c.offsetNulo) != 0) return nullptr;
  return linha_.data() + c.offset;
}

bool Cursor::Nulo(std::size_t coluna) const {
  return Campo(coluna) == nullptr;
}

// Always throws, quoting the value as Texto renders it.
void Cursor::ErroConversao(std::size_t coluna, std::string_view para) const {
  throw ErroBanco("O valor \"" + Texto(coluna) + "\" da coluna " + NomeColuna(coluna) + " de " +
                  contexto_ + " não pode ser lido como " + std::string(para) + ".");
}

// NULL gives an empty string; every supported type is rendered as text, and anything else raises.
std::string Cursor::Texto(std::size_t coluna) const {
  const unsigned char* campo = Campo(coluna);
  if (campo == nullptr) return {};
  const ColunaSaida& c = formato_->colunas[coluna];
  switch (c.tipo) {
    case SQL_TEXT:
    case SQL_VARYING: {
      std::string_view bytes;
      if (c.tipo == SQL_TEXT) {
        // CHAR comes padded to its full byte length; VARCHAR starts with a two-byte length.
        bytes = {reinterpret_cast<const char*>(campo), c.comprimento};
      } else {
        bytes = {reinterpret_cast<const char*>(campo) + 2, Ler<unsigned short>(campo)};
      }
      std::string texto;
      if (c.charset->nomeIconv.empty()) {
        texto.assign(bytes);
      } else {
        formato_->Conversor(c.charset->nomeIconv).Converter(bytes, texto);
      }
      // A multi-byte CHAR(n) comes padded to n times the widest character: back to n.
      if (c.tipo == SQL_TEXT && c.charset->bytesPorCaractere > 1) {
        // CHAR(3) in UTF8 holding "ão" arrives as 12 bytes: trimmed to "ão" and counted as 2
        // characters, it gets one space back.
        while (!texto.empty() && texto.back() == ' ')
          texto.pop_back();
        const std::size_t n = ContarCaracteresUtf8(texto);
        if (n < c.caracteres) texto.append(c.caracteres - n, ' ');
      }
      return texto;
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
      return Decimal(coluna).Texto();
    case SQL_FLOAT:
    case SQL_DOUBLE: {
      const double valor = c.tipo == SQL_FLOAT ? Ler<float>(campo) : Ler<double>(campo);
      char buffer[64];
      // At most 15 significant digits, so 0.1 prints as 0.1, not its binary expansion.
      std::snprintf(buffer, sizeof buffer, "%.15g", valor);
      return buffer;
    }
    case SQL_TYPE_DATE:
      return FormatarDDMMAAAA(Data(coluna));
    case SQL_TIMESTAMP:
      // A timestamp holds the date in its first four bytes and the time in the next four.
      return FormatarDDMMAAAA(Data(coluna)) + " " + HoraTexto(Ler<ISC_TIME>(campo + 4));
    case SQL_TYPE_TIME:
      return HoraTexto(Ler<ISC_TIME>(campo));
    case SQL_BOOLEAN:
      return *campo != 0 ? "True" : "False";
    default:
      // Blobs, arrays and any other type not listed raise, naming the column and the type code.
      throw ErroBanco("A coluna " + c.nome + " de " + contexto_ +
                      " tem um tipo que o programa não lê (" + std::to_string(c.tipo) + ").");
  }
}

// NULL gives a default DecimalExato. Integer types keep their raw units and the column's scale:
// NUMERIC(15,2) holding 12.34 is {1234, -2}.
DecimalExato Cursor::Decimal(std::size_t coluna) const {
  const unsigned char* campo = Campo(coluna);
  if (campo == nullptr) return {};
  const ColunaSaida& c = formato_->colunas[coluna];
  switch (c.tipo) {
    case SQL_SHORT:
      return {Ler<std::int16_t>(campo), c.escala};
    case SQL_LONG:
      return {Ler<std::int32_t>(campo), c.escala};
    case SQL_INT64:
      return {Ler<std::int64_t>(campo), c.escala};
    case SQL_BOOLEAN:
      return {*campo != 0 ? 1 : 0, 0};
    case SQL_FLOAT:
    case SQL_DOUBLE: {
      // The 9.0e10 bound keeps valor * 1e8 under 9e18, inside int64: 1.5 becomes {150000000, -8};
      // larger values round to whole units with scale 0.
      const double valor = c.tipo == SQL_FLOAT ? Ler<float>(campo) : Ler<double>(campo);
      // Eight decimals hold every amount and rate the ERP stores in floating point.
      if (std::fabs(valor) < 9.0e10) return {std::llround(valor * 1e8), -8};
      return {std::llround(valor), 0};
    }
    case SQL_TEXT:
    case SQL_VARYING: {
      DecimalExato valor;
      // Text goes through DecimalExato::Ler; unreadable text raises.
      const std::string texto = Texto(coluna);
      if (!DecimalExato::Ler(texto, valor)) ErroConversao(coluna, "número");
      return valor;
    }
    default:
      ErroConversao(coluna, "número");
  }
}

// NULL gives 0. Text must be a whole integer after trimming spaces and one leading '+': " 42 " and
// "+7" read, while "4.5", "" and values beyond int64 raise.
std::int64_t Cursor::Inteiro(std::size_t coluna) const {
  const unsigned char* campo = Campo(coluna);
  if (campo == nullptr) return 0;
  const ColunaSaida& c = formato_->colunas[coluna];
  switch (c.tipo) {
    case SQL_TEXT:
    case SQL_VARYING: {
      std::string texto = Texto(coluna);
      std::string_view t(texto);
      while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
      while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
      if (!t.empty() && t.front() == '+') t.remove_prefix(1);
      std::int64_t valor = 0;
      const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), valor);
      if (t.empty() || erro != std::errc{} || fim != t.data() + t.size()) {
        ErroConversao(coluna, "número inteiro");
      }
      return valor;
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
    case SQL_BOOLEAN:
    case SQL_FLOAT:
    case SQL_DOUBLE: {
      const DecimalExato d = Decimal(coluna);
      // Positive scales multiply, {12, 2} giving 1200; negative ones divide toward zero, {-1299,
      // -2} giving -12.
      if (d.escala >= 0) return d.unidades * PotenciaDez(d.escala);
      return d.unidades / PotenciaDez(-d.escala);  // the whole part, as the ERP truncates
    }
    default:
      ErroConversao(coluna, "número inteiro");
  }
}

// NULL gives a default DataHora; text, with trailing spaces removed, goes to LerDataDDMMAAAA and
// raises when it does not parse.
DataHora Cursor::Data(std::size_t coluna) const {
  const unsigned char* campo = Campo(coluna);
  if (campo == nullptr) return {};
  const ColunaSaida& c = formato_->colunas[coluna];
  switch (c.tipo) {
    case SQL_TYPE_DATE:
      return DataDeFirebird(Ler<ISC_DATE>(campo));
    case SQL_TIMESTAMP:
      return DataHoraDeFirebird(Ler<ISC_DATE>(campo), Ler<ISC_TIME>(campo + 4));
    case SQL_TYPE_TIME:
      // A TIME becomes a fraction of a day with no date part.
      return DataHora{static_cast<double>(Ler<ISC_TIME>(campo)) / kFracoesPorDia};
    case SQL_TEXT:
    case SQL_VARYING: {
      std::string texto = Texto(coluna);
      while (!texto.empty() && texto.back() == ' ')
        texto.pop_back();
      if (const auto data = LerDataDDMMAAAA(texto)) return *data;
      ErroConversao(coluna, "data");
    }
    default:
      ErroConversao(coluna, "data");
  }
}

// ---------------------------------------------------------------------------------------
// Parameters

struct Comando::Parametro {
  // Tipo says which fields count: inteiro and escala for numbers, dias and fracoes for dates,
  // texto for Texto and Octetos.
  enum class Tipo { Nulo, Data, DataHora, Inteiro, Decimal, Texto, Octetos };
  Tipo tipo = Tipo::Nulo;
  std::int64_t inteiro = 0;
  int escala = 0;
  std::int32_t dias = 0;
  std::uint32_t fracoes = 0;
  std::string texto;
};

// The message of the parameters: its layout follows the types of the values set, and is
// rebuilt only when they change (a text longer than any before, a NULL set to a value).
struct Comando::Entrada {
  // One field of a message layout; == lets MontarEntrada compare a new layout with the current
  // one.
  struct Campo {
    unsigned tipo = 0;
    unsigned comprimento = 0;
    int escala = 0;
    unsigned charset = 0;
    bool operator==(const Campo&) const = default;
  };
  Ref<Firebird::IMessageMetadata> descrita;  // what the server expects
  // The server's own description, used for NULL parameters and as the least room given to texts.
  std::vector<Campo> descritos;
  Ref<Firebird::IMessageMetadata> atual;  // what we send
  // The layout last built, with its offsets and buffer, reused while the values' types stay the
  // same.
  std::vector<Campo> campos;
  std::vector<unsigned> offsets;
  std::vector<unsigned> offsetsNulo;
  std::vector<unsigned char> buffer;
};

// Prepares on the transaction's attachment with metadata prefetched, then reads the input
// description and, for SELECT and SELECT FOR UPDATE, the output format. A failure after the
// prepare releases the statement before rethrowing, since the destructor does not run for a
// half-built object.
Comando::Comando(Transacao& transacao, std::string_view sql, std::string nome)
    : transacao_(&transacao), vigia_(transacao.conexao().vigia), nome_(std::move(nome)) {
  if (nome_.empty()) nome_ = "um comando";
  Conexao::Estado& conexao = transacao.conexao();
  Status status;
  const std::string texto(sql);
  {
    const ChamadaVigiada chamada(conexao.vigia);
    comando_ = conexao.anexo->prepare(
        &status, transacao.handle(), static_cast<unsigned>(texto.size()), texto.c_str(),
        static_cast<unsigned>(conexao.dialeto), Firebird::IStatement::PREPARE_PREFETCH_METADATA);
  }
  status.Verificar("Erro ao preparar " + nome_);
  try {
    entrada_ = std::make_unique<Entrada>();
    entrada_->descrita.reset(comando_->getInputMetadata(&status));
    status.Verificar("Erro ao preparar " + nome_);
    const unsigned n = entrada_->descrita->getCount(&status);
    status.Verificar("Erro ao preparar " + nome_);
    for (unsigned i = 0; i < n; ++i) {
      Entrada::Campo c;
      c.tipo = entrada_->descrita->getType(&status, i) & ~1u;
      c.comprimento = entrada_->descrita->getLength(&status, i);
      c.escala = entrada_->descrita->getScale(&status, i);
      c.charset = entrada_->descrita->getCharSet(&status, i);
      entrada_->descritos.push_back(c);
    }
    status.Verificar("Erro ao preparar " + nome_);
    // One slot per input field, each starting as NULL.
    parametros_.resize(n);
    const unsigned tipo = comando_->getType(&status);
    status.Verificar("Erro ao preparar " + nome_);
    if (tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd) {
      saida_ = LerFormatoSaida(comando_, conexao, nome_);
    }
  } catch (...) {
    comando_->release();
    throw;
  }
}

// true asks the engine for its detailed plan; a statement without one gives an empty string.
std::string Comando::Plano() const {
  Status status;
  const char* plano = comando_->getPlan(&status, true);
  status.Verificar("Erro ao ler o plano de " + nome_);
  return plano != nullptr ? plano : "";
}

Comando::Comando(Comando&& outro) noexcept
    : comando_(std::exchange(outro.comando_, nullptr)),
      transacao_(outro.transacao_),
      vigia_(outro.vigia_),
      nome_(std::move(outro.nome_)),
      parametros_(std::move(outro.parametros_)),
      entrada_(std::move(outro.entrada_)),
      saida_(std::move(outro.saida_)) {}

Comando& Comando::operator=(Comando&& outro) noexcept {
  if (this != &outro) {
    if (comando_ != nullptr) comando_->release();
    comando_ = std::exchange(outro.comando_, nullptr);
    transacao_ = outro.transacao_;
    vigia_ = outro.vigia_;
    nome_ = std::move(outro.nome_);
    parametros_ = std::move(outro.parametros_);
    entrada_ = std::move(outro.entrada_);
    saida_ = std::move(outro.saida_);
  }
  return *this;
}

// free releases the statement on success; only a failed free leaves a reference to release.
Comando::~Comando() {
  if (comando_ == nullptr) return;
  Status status;
  const ChamadaVigiada chamada(vigia_);
  comando_->free(&status);
  if (status.Falhou()) comando_->release();
}

std::size_t Comando::QuantidadeParametros() const {
  return parametros_.size();
}

// Positions count from 0: with 3 parameters, position 3 raises ErroBanco.
Comando::Parametro& Comando::Posicao(std::size_t posicao) {
  if (posicao >= parametros_.size()) {
    throw ErroBanco("O parâmetro " + std::to_string(posicao) + " não existe em " + nome_ +
                    ", que tem " + std::to_string(parametros_.size()) + " parâmetros.");
  }
  return parametros_[posicao];
}

void Comando::DefinirNulo(std::size_t posicao) {
  Posicao(posicao) = Parametro{};
}

void Comando::DefinirData(std::size_t posicao, DataHora data) {
  Parametro& p = Posicao(posicao);
  p = Parametro{};
  p.tipo = Parametro::Tipo::Data;
  p.dias = DiasFirebird(data);
}

void Comando::DefinirDataHora(std::size_t posicao, DataHora dataHora) {
  Parametro& p = Posicao(posicao);
  p = Parametro{};
  p.tipo = Parametro::Tipo::DataHora;
  p.dias = DiasFirebird(dataHora);
  p.fracoes = FracoesFirebird(dataHora);
}

void Comando::DefinirInteiro(std::size_t posicao, std::int64_t valor) {
  Parametro& p = Posicao(posicao);
  p = Parametro{};
  p.tipo = Parametro::Tipo::Inteiro;
  p.inteiro = valor;
}

void Comando::DefinirDecimal(std::size_t posicao, DecimalExato valor) {
  Parametro& p = Posicao(posicao);
  p = Parametro{};
  p.tipo = Parametro::Tipo::Decimal;
  p.inteiro = valor.unidades;
  p.escala = valor.escala;
}

// The slot is not reset as the other setters do; tipo and texto are all that MontarEntrada reads
// for a text.
void Comando::DefinirTexto(std::size_t posicao, std::string_view utf8) {
  Parametro& p = Posicao(posicao);
  p.tipo = Parametro::Tipo::Texto;
  p.texto.assign(utf8);
}

void Comando::DefinirOctetos(std::size_t posicao, std::string_view bytes) {
  Parametro& p = Posicao(posicao);
  p.tipo = Parametro::Tipo::Octetos;
  p.texto.assign(bytes);
}

void Comando::LimparParametros() {
  for (Parametro& p : parametros_)
    p = Parametro{};
}

// Null when the statement has no parameters, so no message is sent. Otherwise a layout is derived
// from the values' types, the metadata and buffer are rebuilt only if that layout changed, and
// each indicator and value is written.
const unsigned char* Comando::MontarEntrada() {
  if (parametros_.empty()) return nullptr;
  Entrada& e = *entrada_;
  std::vector<Entrada::Campo> campos(parametros_.size());
  for (std::size_t i = 0; i < parametros_.size(); ++i) {
    const Parametro& p = parametros_[i];
    Entrada::Campo& c = campos[i];
    switch (p.tipo) {
      case Parametro::Tipo::Nulo:
        // A NULL takes the server's own type, so only its indicator matters.
        c = e.descritos[i];
        break;
      case Parametro::Tipo::Data:
        c = {SQL_TYPE_DATE, sizeof(ISC_DATE), 0, 0};
        break;
      case Parametro::Tipo::DataHora:
        c = {SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP), 0, 0};
        break;
      case Parametro::Tipo::Inteiro:
      case Parametro::Tipo::Decimal:
        // Both go as BIGINT with the value's scale: a decimal {1234, -2} is sent as 12.34;
        // integers have scale 0.
        c = {SQL_INT64, sizeof(std::int64_t), p.escala, 0};
        break;
      case Parametro::Tipo::Texto:
      case Parametro::Tipo::Octetos: {
        // Room for the longest text seen so far, so that the layout rarely changes.
        unsigned comprimento = e.campos.size() == campos.size() && e.campos[i].tipo == SQL_VARYING
                                   ? e.campos[i].comprimento
                                   : 0;
        if (e.descritos[i].tipo == SQL_TEXT || e.descritos[i].tipo == SQL_VARYING) {
          comprimento = std::max(comprimento, e.descritos[i].comprimento);
        }
        // For a parameter described as VARCHAR(10) in UTF8 (40 bytes), a 3-byte text gets 40; a
        // later 50-byte text grows it to 50, which stays for shorter texts.
        comprimento = std::max<unsigned>({comprimento, static_cast<unsigned>(p.texto.size()), 1u});
        // Longer texts raise ErroBanco before any message is built.
        if (comprimento > 32765) {
          throw ErroBanco("Texto longo demais para o parâmetro " + std::to_string(i) + " de " +
                          nome_ + ".");
        }
        // UTF8 (4) for the program's text; NONE (0) for bytes stored as they are.
        c = {SQL_VARYING, comprimento, 0, p.tipo == Parametro::Tipo::Texto ? 4u : 0u};
        break;
      }
    }
  }
  Status status;
  // Rebuilt when there is no metadata yet or any field's type, length, scale or charset changed.
  if (!e.atual || campos != e.campos) {
    Ref<Firebird::IMetadataBuilder> construtor(
        Mestre()->getMetadataBuilder(&status, static_cast<unsigned>(campos.size())));
    status.Verificar("Erro ao preparar os parâmetros de " + nome_);
    for (unsigned i = 0; i < campos.size(); ++i) {
      // | 1u makes every field nullable, so each has an indicator for NULL.
      construtor->setType(&status, i, campos[i].tipo | 1u);
      construtor->setSubType(&status, i, 0);
      construtor->setLength(&status, i, campos[i].comprimento);
      construtor->setScale(&status, i, campos[i].escala);
      construtor->setCharSet(&status, i, campos[i].charset);
    }
    e.atual.reset(construtor->getMetadata(&status));
    status.Verificar("Erro ao preparar os parâmetros de " + nome_);
    e.campos.clear();  // the layout is whole again only once every offset is read
    e.offsets.resize(campos.size());
    e.offsetsNulo.resize(campos.size());
    for (unsigned i = 0; i < campos.size(); ++i) {
      e.offsets[i] = e.atual->getOffset(&status, i);
      e.offsetsNulo[i] = e.atual->getNullOffset(&status, i);
    }
    const unsigned tamanho = e.atual->getMessageLength(&status);
    status.Verificar("Erro ao preparar os parâmetros de " + nome_);
    e.buffer.assign(tamanho, 0);
    e.campos = campos;
  }
  for (std::size_t i = 0; i < parametros_.size(); ++i) {
    const Parametro& p = parametros_[i];
    unsigned char* campo = e.buffer.data() + e.offsets[i];
    // The indicator is -1 for NULL and 0 for a value.
    Gravar<short>(e.buffer.data() + e.offsetsNulo[i], p.tipo == Parametro::Tipo::Nulo ? -1 : 0);
    switch (p.tipo) {
      case Parametro::Tipo::Nulo:
        break;
      case Parametro::Tipo::Data:
        Gravar<ISC_DATE>(campo, p.dias);
        break;
      case Parametro::Tipo::DataHora:
        Gravar<ISC_DATE>(campo, p.dias);
        Gravar<ISC_TIME>(campo + 4, p.fracoes);
        break;
      case Parametro::Tipo::Inteiro:
      case Parametro::Tipo::Decimal:
        Gravar<std::int64_t>(campo, p.inteiro);
        break;
      case Parametro::Tipo::Texto:
      case Parametro::Tipo::Octetos:
        // A varying field: two-byte length, then the bytes, within the room the layout gave it.
        Gravar<unsigned short>(campo, static_cast<unsigned short>(p.texto.size()));
        std::memcpy(campo + 2, p.texto.data(), p.texto.size());
        break;
    }
  }
  return e.buffer.data();
}

// Runs the statement with its current parameters; the message and its metadata go together, or
// both null without parameters.
void Comando::Executar() {
  const unsigned char* entrada = MontarEntrada();
  Status status;
  const ChamadaVigiada chamada(vigia_);
  comando_->execute(&status, transacao_->handle(), entrada ? entrada_->atual.get() : nullptr,
                    const_cast<unsigned char*>(entrada), nullptr, nullptr);
  status.Verificar("Erro ao executar " + nome_);
}

// The Cursor shares saida_ and the Vigia but fetches through this Comando's transaction, which
// must still be open while it reads.
Cursor Comando::Abrir() {
  if (!saida_) throw ErroBanco(nome_ + " não é uma consulta: não devolve linhas.");
  const unsigned char* entrada = MontarEntrada();
  Status status;
  const ChamadaVigiada chamada(vigia_);
  Firebird::IResultSet* resultado =
      comando_->openCursor(&status, transacao_->handle(), entrada ? entrada_->atual.get() : nullptr,
                           const_cast<unsigned char*>(entrada), saida_->metadados.get(), 0);
  status.Verificar("Erro ao abrir " + nome_);
  return Cursor(resultado, saida_, nome_, vigia_);
}

}  // namespace sintegra::fb
