#include "writer/format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "common/error.h"

#include "writer/text.h"

namespace sintegra {
namespace {

// The appenders behind both the primitives and the field kinds, so that a line is built in
// one buffer without a temporary string per field.

void AcrescentarDireita(std::string& saida, std::string_view s, int n, char c) {
  if (n <= 0) return;
  const std::size_t largura = static_cast<std::size_t>(n);
  const std::size_t comprimento = Comprimento(s);
  if (comprimento >= largura) {
    saida.append(PrimeirosCaracteres(s, largura));
  } else {
    saida.append(s);
    saida.append(largura - comprimento, c);
  }
}

void AcrescentarEsquerda(std::string& saida, std::string_view s, int n, char c) {
  if (n <= 0) return;
  const std::size_t largura = static_cast<std::size_t>(n);
  const std::size_t comprimento = Comprimento(s);
  if (comprimento >= largura) {
    saida.append(PrimeirosCaracteres(s, largura));
  } else {
    saida.append(largura - comprimento, c);
    saida.append(s);
  }
}

void AcrescentarZerosPrefixados(std::string& saida, std::string_view s, int n) {
  const std::size_t comprimento = Comprimento(s);
  if (n > 0 && comprimento < static_cast<std::size_t>(n)) {
    saida.append(static_cast<std::size_t>(n) - comprimento, '0');
  }
  saida.append(s);
}

void AcrescentarSemPontuacao(std::string& saida, std::string_view s) {
  for (char c : s) {
    if (!Pontuacao(c)) saida.push_back(c);
  }
}

std::string_view TextoInteiro(std::int64_t v, char (&buffer)[24]) {
  auto [fim, erro] = std::to_chars(buffer, buffer + sizeof buffer, v);
  (void)erro;  // 24 characters hold every 64-bit value
  return std::string_view(buffer, static_cast<std::size_t>(fim - buffer));
}

// Room for the digits of any amount: a double below 2^1024 has at most 309 integer digits.
constexpr std::size_t kDigitosValor = 400;

// Writes the digits of an amount (see DigitosValor) into `buffer` and returns how many.
std::size_t EscreverDigitosValor(double valor, Padrao padrao, char (&buffer)[kDigitosValor]) {
  int casas = 2;
  std::size_t minimo = 3;  // at least one integer digit and the decimals
  std::uint64_t escala = 100;
  if (padrao == Padrao::TresCasas) {
    casas = 3;
    minimo = 4;
    escala = 1000;
  } else if (padrao == Padrao::SemCasas) {
    casas = 0;
    minimo = 3;
    escala = 1;
  }
  if (!std::isfinite(valor)) valor = 0.0;
  valor = std::fabs(valor);

  // The double is exactly m * 2^e with m below 2^53, read straight from its bits; m * escala
  // stays below 2^63, so the rounding is decided on the exact value with integer arithmetic
  // alone.
  const auto bits = std::bit_cast<std::uint64_t>(valor);
  const auto campo_expoente = static_cast<int>(bits >> 52);  // the sign bit is clear
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int expoente = -1074;  // subnormal numbers
  if (campo_expoente != 0) {
    mantissa |= std::uint64_t{1} << 52;
    expoente = campo_expoente - 1075;
  }
  const std::uint64_t n = mantissa * escala;

  // Leading zeros up to the minimum number of digits, then the digits themselves.
  char* const inicio = buffer + minimo;
  char* fim = inicio;
  if (expoente >= 0) {
    // Whole numbers of 2^53 and above: the exact integer digits, then the decimals as zeros.
    fim = std::to_chars(inicio, buffer + kDigitosValor - 4, valor, std::chars_format::fixed, 0).ptr;
    for (int i = 0; i < casas; ++i)
      *fim++ = '0';
  } else {
    const int deslocamento = -expoente;
    std::uint64_t quociente = 0;
    if (deslocamento < 64) {
      quociente = n >> deslocamento;
      const std::uint64_t resto = n & ((std::uint64_t{1} << deslocamento) - 1);
      const std::uint64_t metade = std::uint64_t{1} << (deslocamento - 1);
      if (resto >= metade) ++quociente;  // ties go away from zero
    }
    // From a shift of 64 on, the value is below half a unit of the last decimal: zero.
    fim = std::to_chars(inicio, buffer + kDigitosValor, quociente).ptr;
  }
  const std::size_t tamanho = static_cast<std::size_t>(fim - inicio);
  if (tamanho >= minimo) {
    std::memmove(buffer, inicio, tamanho);
    return tamanho;
  }
  // Fewer digits than the minimum: shift them to the end of the minimum width.
  std::memmove(buffer + (minimo - tamanho), inicio, tamanho);
  std::memset(buffer, '0', minimo - tamanho);
  return minimo;
}

}  // namespace

std::string CompletarDireita(std::string_view s, int n, char c) {
  std::string saida;
  AcrescentarDireita(saida, s, n, c);
  return saida;
}

std::string CompletarEsquerda(std::string_view s, int n, char c) {
  std::string saida;
  AcrescentarEsquerda(saida, s, n, c);
  return saida;
}

std::string ZerosEsquerda(std::string_view s, int n) {
  std::string saida;
  AcrescentarEsquerda(saida, Aparar(s), n, '0');
  return saida;
}

std::string InteiroZeros(std::int64_t v, int n) {
  char buffer[24];
  return ZerosEsquerda(TextoInteiro(v, buffer), n);
}

bool Pontuacao(char c) {
  switch (c) {
    case ' ':
    case '(':
    case ')':
    case ',':
    case '-':
    case '.':
    case '/':
      return true;
    default:
      return false;
  }
}

std::string RemoverPontuacao(std::string_view s) {
  std::string saida;
  AcrescentarSemPontuacao(saida, s);
  return saida;
}

std::string PrefixarZeros(std::string_view s, int n) {
  std::string saida;
  AcrescentarZerosPrefixados(saida, s, n);
  return saida;
}

std::string Espacos(int n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : "";
}

std::string DigitosValor(double valor, Padrao padrao) {
  char buffer[kDigitosValor];
  return std::string(buffer, EscreverDigitosValor(valor, padrao, buffer));
}

// --- The line builder -------------------------------------------------------------------

namespace {

Padrao PadraoDe(const CampoLeiaute& campo) {
  switch (campo.decimais) {
    case 0:
      return Padrao::SemCasas;
    case 3:
      return Padrao::TresCasas;
    default:
      return Padrao::DuasCasas;
  }
}

// A value as the user reads it in a message: a control character shown as a space and a byte
// that is not UTF-8 as "?", so that the message itself stays one readable line.
std::string ValorParaMensagem(std::string_view valor) {
  std::string saida;
  for (std::size_t i = 0; i < valor.size();) {
    const CaractereUtf8 c = LerCaractere(valor, i);
    if (c.codigo == kCaractereInvalido) {
      saida.push_back('?');
    } else if (c.codigo < 0x20 || (c.codigo >= 0x7F && c.codigo <= 0x9F)) {
      saida.push_back(' ');
    } else {
      saida.append(valor.substr(i, c.bytes));
    }
    i += c.bytes;
  }
  return saida;
}

// An amount written the Brazilian way, with the field's decimals: -1.531,24.
std::string ValorBrasileiro(double valor, Padrao padrao, int casas) {
  std::string digitos = DigitosValor(valor, padrao);
  std::string inteiros = digitos.substr(0, digitos.size() - static_cast<std::size_t>(casas));
  inteiros.erase(0, std::min(inteiros.find_first_not_of('0'), inteiros.size() - 1));
  std::string saida = std::signbit(valor) ? "-" : "";
  for (std::size_t i = 0; i < inteiros.size(); ++i) {
    if (i > 0 && (inteiros.size() - i) % 3 == 0) saida.push_back('.');
    saida.push_back(inteiros[i]);
  }
  if (casas > 0) saida += "," + digitos.substr(digitos.size() - static_cast<std::size_t>(casas));
  return saida;
}

}  // namespace

Linha::Linha(const LeiauteRegistro& leiaute) : leiaute_(&leiaute), texto_(leiaute.tipo) {
  texto_.reserve(leiaute.comprimento + 32);
  while (campo_ < leiaute.campos.size() && leiaute.campos[campo_].conteudo == Conteudo::Tipo)
    ++campo_;
}

const CampoLeiaute& Linha::ProximoEmBrancoOuErro(Classe classe) {
  if (campo_ >= leiaute_->campos.size()) {
    throw std::logic_error("Registro " + std::string(leiaute_->tipo) + ": mais campos que os " +
                           std::to_string(leiaute_->campos.size()) + " do leiaute.");
  }
  const CampoLeiaute& campo = leiaute_->campos[campo_];
  if (classe == Classe::Brancos && campo.pode_ficar_em_branco) {
    ++campo_;
    return campo;
  }
  throw std::logic_error("Registro " + std::string(leiaute_->tipo) + ", campo \"" +
                         std::string(campo.nome) + "\": o campo numérico não aceita " +
                         (classe == Classe::Brancos ? "brancos." : "texto alinhado à esquerda."));
}

void Linha::Recusar(const CampoLeiaute& campo, std::string_view valor,
                    std::string_view motivo) const {
  const std::size_t indice = static_cast<std::size_t>(&campo - leiaute_->campos.data());
  const std::size_t inicio = leiaute_->Inicio(indice);
  const std::size_t fim = leiaute_->Fim(indice);
  std::string mensagem =
      "Registro " + std::string(leiaute_->tipo) + ", campo \"" + std::string(campo.nome) + "\" (";
  mensagem += inicio == fim ? "posição " + std::to_string(inicio)
                            : "posições " + std::to_string(inicio) + " a " + std::to_string(fim);
  mensagem += "): \"" + ValorParaMensagem(valor) + "\" ";
  mensagem += motivo;
  mensagem += ".";
  throw ErroSintegra(mensagem);
}

void Linha::TrocarControles(std::size_t inicio) {
  const std::string limpo = SemControles(std::string_view(texto_).substr(inicio));
  texto_.replace(inicio, std::string::npos, limpo);
}

void Linha::ExigirCompleta() const {
  if (campo_ != leiaute_->campos.size()) {
    throw std::logic_error("Registro " + std::string(leiaute_->tipo) + ": " +
                           std::to_string(campo_) + " campos preenchidos dos " +
                           std::to_string(leiaute_->campos.size()) + " do leiaute.");
  }
}

const std::string& Linha::Texto() const& {
  ExigirCompleta();
  return texto_;
}

std::string Linha::Texto() && {
  ExigirCompleta();
  return std::move(texto_);
}

Linha& Linha::Alfa(std::string_view s) {
  const CampoLeiaute& campo = Proximo(Classe::Texto);
  const std::size_t inicio = texto_.size();
  AcrescentarDireita(texto_, s, campo.largura, ' ');
  // The value is at most as long as what it put in the field (its start, then spaces).
  if (TemControle(s)) [[unlikely]]
    TrocarControles(inicio);
  return *this;
}

// The two kinds without punctuation strip the text straight into the line, then fill or cut
// what they appended: no text of their own per field.

Linha& Linha::AlfaSemPontuacao(std::string_view s) {
  const CampoLeiaute& campo = Proximo(Classe::Texto);
  const std::size_t inicio = texto_.size();
  AcrescentarSemPontuacao(texto_, s);
  const std::string_view acrescentado = std::string_view(texto_).substr(inicio);
  const std::size_t largura = campo.largura;
  const std::size_t comprimento = Comprimento(acrescentado);
  if (comprimento >= largura) {
    texto_.resize(inicio + PosicaoDoCaractere(acrescentado, largura));
  } else {
    texto_.append(largura - comprimento, ' ');
  }
  ConferirTexto(inicio);
  return *this;
}

Linha& Linha::DigitosSemPontuacao(std::string_view s) {
  const CampoLeiaute& campo = Proximo(Classe::Qualquer);
  const std::size_t inicio = texto_.size();
  AcrescentarSemPontuacao(texto_, s);
  const std::size_t comprimento = Comprimento(std::string_view(texto_).substr(inicio));
  if (comprimento < campo.largura) texto_.insert(inicio, campo.largura - comprimento, '0');
  Conferir(campo, inicio, s);
  return *this;
}

Linha& Linha::TextoNumerico(std::string_view s) {
  const CampoLeiaute& campo = Proximo(Classe::Qualquer);
  const std::size_t inicio = texto_.size();
  AcrescentarZerosPrefixados(texto_, s, campo.largura);
  Conferir(campo, inicio, s);
  return *this;
}

Linha& Linha::AlinhadoDireita(std::string_view s) {
  const CampoLeiaute& campo = Proximo(Classe::Qualquer);
  const std::size_t inicio = texto_.size();
  AcrescentarEsquerda(texto_, s, campo.largura, '0');
  Conferir(campo, inicio, s);
  return *this;
}

Linha& Linha::DigitosCortados(std::string_view s) {
  const CampoLeiaute& campo = Proximo(Classe::Qualquer);
  const std::size_t inicio = texto_.size();
  AcrescentarEsquerda(texto_, RemoverPontuacao(s), campo.largura, '0');
  Conferir(campo, inicio, s);
  return *this;
}

Linha& Linha::UltimosDigitos(std::string_view s) {
  const CampoLeiaute& campo = Proximo(Classe::Qualquer);
  const std::size_t inicio = texto_.size();
  AcrescentarZerosPrefixados(texto_, UltimosCaracteres(s, campo.largura), campo.largura);
  Conferir(campo, inicio, s);
  return *this;
}

Linha& Linha::CodigoNumerico(std::string_view s) {
  const CampoLeiaute& campo = Proximo(Classe::Qualquer);
  const std::size_t inicio = texto_.size();
  AcrescentarSemPontuacao(texto_, s);
  const std::string_view acrescentado = std::string_view(texto_).substr(inicio);
  const std::size_t largura = campo.largura;
  const std::size_t comprimento = Comprimento(acrescentado);
  std::size_t valor = texto_.size() - inicio;
  if (comprimento >= largura) {
    valor = PosicaoDoCaractere(acrescentado, largura);
    texto_.resize(inicio + valor);
  } else if (comprimento == 0 && campo.formato == Formato::N) {
    // A numeric field without information holds zeros: blanks there make the validator
    // refuse the file.
    texto_.append(largura, '0');
  } else {
    texto_.append(largura - comprimento, ' ');
  }
  Conferir(campo, inicio, s, valor);  // the digits, not the spaces that fill a short code
  return *this;
}

Linha& Linha::Inteiro(std::int64_t v) {
  const CampoLeiaute& campo = Proximo(Classe::Qualquer);
  char buffer[24];
  const std::string_view texto = TextoInteiro(v, buffer);
  if (v < 0 && campo.formato == Formato::N) Recusar(campo, texto, "não pode ser negativo");
  AcrescentarEsquerda(texto_, texto, campo.largura, '0');
  return *this;
}

Linha& Linha::InteiroSemCorte(std::int64_t v) {
  const CampoLeiaute& campo = Proximo(Classe::Qualquer);
  char buffer[24];
  const std::string_view texto = TextoInteiro(v, buffer);
  if (v < 0 && campo.formato == Formato::N) Recusar(campo, texto, "não pode ser negativo");
  AcrescentarZerosPrefixados(texto_, texto, campo.largura);
  return *this;
}

Linha& Linha::Valor(double v) {
  const CampoLeiaute& campo = Proximo(Classe::Qualquer);
  // Digits only, so bytes are characters: zero-filled here without measuring the text.
  char buffer[kDigitosValor];
  const std::size_t tamanho = EscreverDigitosValor(v, PadraoDe(campo), buffer);
  // One comparison for the usual case; below zero, NaN and infinities are looked at apart.
  if (!(v >= 0.0 && v <= std::numeric_limits<double>::max())) [[unlikely]]
    ConferirValorForaDoComum(campo, v, std::string_view(buffer, tamanho));
  if (tamanho < campo.largura) texto_.append(campo.largura - tamanho, '0');
  texto_.append(buffer, tamanho);
  return *this;
}

void Linha::ConferirValorForaDoComum(const CampoLeiaute& campo, double v,
                                     std::string_view digitos) const {
  if (!std::isfinite(v)) Recusar(campo, std::to_string(v), "não é numérico");
  // An amount that rounds to zero at the field's decimals is zero, whatever its sign.
  if (campo.formato == Formato::N && digitos.find_first_not_of('0') != std::string_view::npos) {
    Recusar(campo, ValorBrasileiro(v, PadraoDe(campo), campo.decimais), "não pode ser negativo");
  }
}

Linha& Linha::Data(DataHora data) {
  const CampoLeiaute& campo = Proximo(Classe::Qualquer);
  const int ano = static_cast<int>(data.Data().year());
  if (ano < 1 || ano > 9999) Recusar(campo, FormatarDDMMAAAA(data), "não é uma data válida");
  texto_.append(FormatarAAAAMMDD(data));
  return *this;
}

Linha& Linha::Literal(std::string_view s) {
  const CampoLeiaute& campo = Proximo(Classe::Qualquer);
  const std::size_t inicio = texto_.size();
  texto_.append(s);
  Conferir(campo, inicio, s);
  return *this;
}

Linha& Linha::Brancos() {
  const CampoLeiaute& campo = Proximo(Classe::Brancos);
  texto_.append(campo.largura, ' ');
  return *this;
}

}  // namespace sintegra
