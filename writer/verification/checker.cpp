#include "writer/verification/checker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "writer/check/state_registration.h"
#include "writer/check/tax_ids.h"
#include "writer/verification/digits.h"
#include "writer/verification/field_profiles.h"
#include "writer/verification/reader.h"
#include "writer/verification/relations.h"
#include "writer/verification/source_text.h"

namespace sintegra {
namespace {

// Printable ASCII, from the space (0x20) to the tilde (0x7E).
bool Imprimivel(unsigned char b) {
  return static_cast<unsigned char>(b - 0x20) < 0x5F;
}

bool EAlgarismo(unsigned char b) {
  return static_cast<unsigned char>(b - '0') < 10;
}

// What one look at every byte of a line of its layout's length tells: whether some byte is not
// printable ASCII, and whether some position of a numeric field holds anything but a digit.
// Which bytes and which fields is left to the rules, for the few lines that have any.
struct ExameDosBytes {
  bool fora_do_ascii = false;
  bool nao_algarismo = false;
};

// Sixteen bytes at a time, each of the sixteen in a lane of its own that is joined to the others
// only at the end: the compiler makes the inner loop a few vector instructions. `numericas` has
// one entry per byte of the line (at least sixteen), 1 where a digit is due.
ExameDosBytes ExaminarBytes(std::string_view linha, const std::vector<unsigned char>& numericas) {
  std::array<unsigned char, 16> fora_do_ascii{};
  std::array<unsigned char, 16> nao_algarismo{};
  const auto examinar = [&](std::size_t inicio) {
    for (std::size_t k = 0; k < 16; ++k) {
      const auto b = static_cast<unsigned char>(linha[inicio + k]);
      fora_do_ascii[k] |= !Imprimivel(b);
      nao_algarismo[k] |= numericas[inicio + k] & !EAlgarismo(b);
    }
  };
  std::size_t inicio = 0;
  for (; inicio + 16 <= linha.size(); inicio += 16)
    examinar(inicio);
  // The bytes left, with the sixteen that end the line: a byte seen twice gives the same answer.
  if (inicio < linha.size()) examinar(linha.size() - 16);
  // The lanes joined: any of the sixteen bytes not zero.
  const auto algum = [](const std::array<unsigned char, 16>& faixas) {
    std::uint64_t metades[2];
    std::memcpy(metades, faixas.data(), sizeof metades);
    return (metades[0] | metades[1]) != 0;
  };
  return {algum(fora_do_ascii), algum(nao_algarismo)};
}

bool Controle(unsigned char b) {
  return b < 0x20 || b == 0x7F;
}

// The bytes Windows-1252 leaves without a character.
bool Indefinido(unsigned char b) {
  return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

std::string NomeDoControle(unsigned char b) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string nome = "código ";
  nome += kHex[b >> 4];
  nome += kHex[b & 0xF];
  switch (b) {
    case 0x00:
      return nome + ", NUL";
    case 0x09:
      return nome + ", TAB";
    case 0x0D:
      return nome + ", CR sem LF";
    case 0x0C:
      return nome + ", quebra de página";
    case 0x1A:
      return nome + ", fim de arquivo do DOS";
    default:
      return nome;
  }
}

bool TudoIgual(std::string_view texto, char c) {
  return texto.find_first_not_of(c) == std::string_view::npos;
}

std::int64_t Numero(std::string_view algarismos) {
  return ValorDosAlgarismos(algarismos);
}

// AAAAMMDD as a number, when it is a day of the calendar.
std::optional<std::int32_t> Data(std::string_view aaaammdd) {
  const auto ano = static_cast<int>(Numero(aaaammdd.substr(0, 4)));
  const auto mes = static_cast<unsigned>(Numero(aaaammdd.substr(4, 2)));
  const auto dia = static_cast<unsigned>(Numero(aaaammdd.substr(6, 2)));
  if (ano == 0) return std::nullopt;
  const std::chrono::year_month_day data{std::chrono::year{ano}, std::chrono::month{mes},
                                         std::chrono::day{dia}};
  if (!data.ok()) return std::nullopt;
  return static_cast<std::int32_t>(Numero(aaaammdd));
}

// MMAAAA as AAAAMM, when the month exists.
std::optional<std::int32_t> MesAno(std::string_view mmaaaa) {
  const auto mes = Numero(mmaaaa.substr(0, 2));
  const auto ano = Numero(mmaaaa.substr(2, 4));
  if (mes < 1 || mes > 12 || ano == 0) return std::nullopt;
  return static_cast<std::int32_t>(ano * 100 + mes);
}

std::string DataDeNumero(std::int32_t aaaammdd) {
  return FormatarData(std::to_string(aaaammdd));
}

std::string MesDeNumero(std::int32_t aaaamm) {
  const std::string m = std::to_string(aaaamm);
  return m.substr(4, 2) + "/" + m.substr(0, 4);
}

bool NoDominio(std::string_view valor, std::string_view dominio) {
  while (!valor.empty() && valor.back() == ' ')
    valor.remove_suffix(1);
  if (valor.empty()) return false;
  while (!dominio.empty()) {
    const std::size_t espaco = dominio.find(' ');
    if (dominio.substr(0, espaco) == valor) return true;
    if (espaco == std::string_view::npos) break;
    dominio.remove_prefix(espaco + 1);
  }
  return false;
}

std::string ValoresDoDominio(std::string_view dominio) {
  std::string texto;
  std::size_t inicio = 0;
  while (inicio <= dominio.size()) {
    std::size_t espaco = dominio.find(' ', inicio);
    if (espaco == std::string_view::npos) espaco = dominio.size();
    if (!texto.empty()) texto += espaco == dominio.size() ? " ou " : ", ";
    texto += dominio.substr(inicio, espaco - inicio);
    inicio = espaco + 1;
  }
  return texto;
}

// Hundredths of a percent.
std::string Percentual(std::int64_t centesimos) {
  std::string texto = FormatarReais(centesimos);
  return texto + "%";
}

// What the first digit of a CFOP says of the other party: 1/5 same state, 2/6 another state,
// 3/7 abroad.
char ClasseDoCfop(char primeiro) {
  switch (primeiro) {
    case '1':
    case '5':
      return 'I';
    case '2':
    case '6':
      return 'E';
    default:
      return 'X';
  }
}

std::string_view NomeDaClasse(char classe) {
  switch (classe) {
    case 'I':
      return "operação interna (1 ou 5)";
    case 'E':
      return "operação interestadual (2 ou 6)";
    default:
      return "operação com o exterior (3 ou 7)";
  }
}

constexpr std::uint8_t kOrdemDo55 = 6;

LocalDoAchado NaLinha(std::int64_t linha, std::string_view registro = {}) {
  LocalDoAchado local;
  local.linha = linha;
  local.registro = registro;
  return local;
}

}  // namespace

class VerificadorSintegra::Estado {
 public:
  explicit Estado(const OpcoesVerificacao& opcoes)
      : coletor_(opcoes.achados_por_regra), relacoes_(coletor_), divisor_(*this) {}

  void Acrescentar(std::string_view pedaco) { divisor_.Acrescentar(pedaco); }
  Verificacao Concluir();

  // One line of the file, as the divisor hands it on.
  void operator()(const LinhaLida& lida);

 private:
  // A line of a known type and of its layout's length, under examination.
  struct Linha {
    const LinhaLida& lida;
    const PerfilLeiaute& perfil;
    std::uint64_t nao_numericos = 0;  // fields refused by CAMPO-NUMERICO
    bool normal = true;               // not a cancelled, denied or voided document

    std::string_view Campo(std::size_t i) const {
      const CampoVerificado& c = perfil.campos[i];
      return std::string_view(lida.bytes.data() + c.inicio, c.largura);
    }
    // The number of a numeric field whose bytes are all digits.
    std::int64_t Valor(std::size_t i) const {
      const CampoVerificado& c = perfil.campos[i];
      return ValorDoCampo(lida.bytes, c.inicio, c.largura);
    }
    bool Numerico(std::size_t i) const { return (nao_numericos >> i & 1u) == 0; }
    // A field without information: zeros in a numeric field, blanks in another.
    bool SemInformacao(std::size_t i) const {
      return TudoIgual(Campo(i), perfil.campos[i].campo->formato == Formato::N ? '0' : ' ');
    }
    std::string_view Tipo() const { return perfil.leiaute->tipo; }
    TipoRegistro Id() const { return perfil.tipo; }
  };

  // Findings.
  void AcharNoCampo(Regra regra, const Linha& linha, std::size_t campo, std::string_view motivo,
                    bool mostrar_valor = true);
  void AcharNaLinha(Regra regra, const LinhaLida& lida, const PerfilLeiaute* perfil,
                    std::string_view motivo);
  void AcharNoArquivo(Regra regra, std::string_view motivo);

  // Structure.
  void NotarFimDeLinha(const LinhaLida& lida);
  void ConferirBytes(const LinhaLida& lida, const PerfilLeiaute* perfil);
  void ConferirLugar(const LinhaLida& lida, const PerfilLeiaute* perfil);
  void ConferirOrdem(const LinhaLida& lida, const PerfilLeiaute& perfil);
  void AcharDepoisDo90(const LinhaLida& lida, const PerfilLeiaute* perfil);
  void AcharForaDeOrdem(const LinhaLida& lida, const PerfilLeiaute& perfil);
  void ConferirTamanho(const LinhaLida& lida, const PerfilLeiaute& perfil);
  const PerfilLeiaute& Perfil(const LeiauteRegistro& leiaute);

  // Fields.
  void ConferirNumericos(Linha& linha);
  void ConferirConteudo(const Linha& linha);
  void ConferirData(const Linha& linha, std::size_t i, bool opcional);
  void ConferirMesAno(const Linha& linha, std::size_t i, bool opcional);
  void ConferirUf(const Linha& linha, std::size_t i, bool opcional);
  void ConferirCnpj(const Linha& linha, std::size_t i);
  void ConferirInscricao(const Linha& linha, std::size_t i, bool opcional);
  void ConferirAliquota(const Linha& linha, std::size_t i);
  void AcharAliquota(const Linha& linha, std::size_t i, std::int64_t centesimos);
  void AcharCnpj(const Linha& linha, std::size_t i, SituacaoCnpjCpf situacao);
  void AcharIcms(const Linha& linha, std::size_t i_icms, std::int64_t icms, std::int64_t base);
  void ConferirCodigoCfop(const Linha& linha, std::size_t i, bool opcional);
  void ConferirDominio(const Linha& linha, std::size_t i, bool opcional);
  bool CfopExiste(std::string_view cfop);
  std::string_view UfDaInscricao(const Linha& linha, const CampoVerificado& campo) const;

  // Records.
  void ConferirRegistro(const Linha& linha);
  void Registro10(const Linha& linha);
  void Registro54(const Linha& linha);
  void Registro61(const Linha& linha);
  void Registro90(const Linha& linha);
  void ConferirCfop(const Linha& linha);
  void ConferirCfopDaUf(const Linha& linha, std::size_t i_cfop);
  void ConferirIcms(const Linha& linha);

  void ConcluirEstrutura();
  void Concluir90();

  ColetorDeAchados coletor_;
  RelacoesEntreRegistros relacoes_;
  DivisorDeLinhas<Estado> divisor_;

  std::int64_t linhas_ = 0;
  std::int64_t linhas_com_conteudo_ = 0;
  std::int64_t ultima_linha_ = 0;

  // Line ends.
  std::int64_t linhas_crlf_ = 0;
  std::int64_t linhas_lf_ = 0;
  std::optional<FimDeLinha> primeiro_fim_;
  std::int64_t linha_mista_ = 0;
  std::int64_t linha_sem_fim_ = 0;

  // Place and order of the types.
  std::uint8_t maior_ordem_ = 0;
  std::int64_t linha_da_maior_ordem_ = 0;
  std::string_view tipo_da_maior_ordem_;
  int ordem_anterior_ = -1;
  std::int64_t primeiro_90_ = 0;
  std::int64_t linhas_90_ = 0;
  bool depois_do_90_ = false;

  // The informant, from record 10 in the first line.
  bool tem_informante_ = false;
  std::string cnpj_informante_;
  std::string inscricao_informante_;
  std::string uf_informante_;           // empty when record 10's UF is not a state
  std::optional<std::int32_t> inicio_;  // AAAAMMDD
  std::optional<std::int32_t> fim_;

  // Record 90.
  struct Entrada90 {
    int tipo;
    std::int64_t total;
    std::int64_t linha;
    std::size_t campo;  // the field of the total in the line
  };
  std::vector<Entrada90> entradas90_;
  std::vector<std::pair<std::int64_t, char>> posicoes126_;
  std::array<std::int64_t, 100> por_tipo_{};  // lines of each type, by its first two digits

  // The last check-digit answers: the lines of one invoice repeat the same party.
  std::array<char, 14> cnpj_recente_{};
  SituacaoCnpjCpf situacao_cnpj_recente_ = SituacaoCnpjCpf::formato_invalido;
  std::array<char, 16> inscricao_recente_{};  // UF and registration
  SituacaoInscricao situacao_inscricao_recente_ = SituacaoInscricao::vazia;

  // The last CFOP looked up and the answer: the items of an invoice repeat it.
  std::array<char, 4> cfop_recente_{};  // four NULs, which no CFOP is
  bool cfop_recente_existe_ = false;

  const LeiauteRegistro* leiaute_recente_ = nullptr;
  const PerfilLeiaute* perfil_recente_ = nullptr;
};

// --- Findings --------------------------------------------------------------------------------

void VerificadorSintegra::Estado::AcharNoCampo(Regra regra, const Linha& linha, std::size_t i,
                                               std::string_view motivo, bool mostrar_valor) {
  if (!coletor_.Contar(regra)) return;
  const CampoVerificado& c = linha.perfil.campos[i];
  LocalDoAchado local;
  local.linha = linha.lida.numero;
  local.registro = linha.Tipo();
  local.campo = c.campo->nome;
  local.inicio = c.inicio + 1u;
  local.fim = c.inicio + c.largura;
  local.valor = linha.Campo(i);
  local.mostrar_valor = mostrar_valor;
  coletor_.Guardar(regra, local, motivo, OrigemDaLinha(linha.perfil, linha.lida.bytes));
}

void VerificadorSintegra::Estado::AcharNaLinha(Regra regra, const LinhaLida& lida,
                                               const PerfilLeiaute* perfil,
                                               std::string_view motivo) {
  if (!coletor_.Contar(regra)) return;
  LocalDoAchado local;
  local.linha = lida.numero;
  if (perfil != nullptr) local.registro = perfil->leiaute->tipo;
  coletor_.Guardar(regra, local, motivo,
                   perfil != nullptr ? OrigemDaLinha(*perfil, lida.bytes) : std::string());
}

void VerificadorSintegra::Estado::AcharNoArquivo(Regra regra, std::string_view motivo) {
  coletor_.Registrar(regra, LocalDoAchado{}, motivo);
}

// --- Lines -----------------------------------------------------------------------------------

const PerfilLeiaute& VerificadorSintegra::Estado::Perfil(const LeiauteRegistro& leiaute) {
  if (&leiaute != leiaute_recente_) {
    leiaute_recente_ = &leiaute;
    perfil_recente_ = &PerfilDe(leiaute);
  }
  return *perfil_recente_;
}

void VerificadorSintegra::Estado::operator()(const LinhaLida& lida) {
  // The end-of-file mark of old DOS programs right after the last line end is what the guide
  // calls the end of the file, not a line.
  if (lida.fim == FimDeLinha::Nenhum && lida.comprimento == 1 && lida.bytes == "\x1A" &&
      linhas_ > 0) {
    return;
  }
  ++linhas_;
  ultima_linha_ = lida.numero;
  NotarFimDeLinha(lida);

  const LeiauteRegistro* leiaute = lida.comprimento == 0 ? nullptr : LeiauteDaLinha(lida.bytes);
  const PerfilLeiaute* perfil = leiaute != nullptr ? &Perfil(*leiaute) : nullptr;
  const TipoRegistro id = perfil != nullptr ? perfil->tipo : TipoRegistro::r88;
  ConferirLugar(lida, perfil);
  if (perfil == nullptr || (id != TipoRegistro::r60M && id != TipoRegistro::r60A &&
                            id != TipoRegistro::r60D && id != TipoRegistro::r60I)) {
    relacoes_.FimDoBloco60();
  }

  if (lida.comprimento == 0) {
    AcharNaLinha(Regra::EstrLinhaVazia, lida, nullptr,
                 "linha vazia: o arquivo só tem registros, e termina no CR LF do último 90");
    return;
  }
  ++linhas_com_conteudo_;
  // One look at every byte of a line of its layout's length finds both bytes that are not
  // printable ASCII and numeric positions that are not digits; a line of another length is
  // refused anyway, and only its bytes are looked at.
  const bool no_tamanho = perfil != nullptr && lida.comprimento == perfil->leiaute->comprimento;
  ExameDosBytes exame;
  if (no_tamanho) {
    exame = ExaminarBytes(lida.bytes, perfil->posicoes_numericas);
  } else {
    exame.fora_do_ascii = !std::all_of(lida.bytes.begin(), lida.bytes.end(), [](char c) {
      return Imprimivel(static_cast<unsigned char>(c));
    });
  }
  if (exame.fora_do_ascii) ConferirBytes(lida, perfil);
  if (perfil == nullptr) {
    std::string motivo = "tipo de registro desconhecido";
    std::string_view inicio = lida.bytes.substr(0, std::min<std::size_t>(8, lida.bytes.size()));
    while (!inicio.empty() && inicio.back() == ' ')
      inicio.remove_suffix(1);
    motivo += " (a linha começa com \"" + TextoParaMensagem(inicio) + "\")";
    AcharNaLinha(Regra::EstrTipo, lida, nullptr, motivo);
    return;
  }
  ++por_tipo_[static_cast<std::size_t>((lida.bytes[0] - '0') * 10 + (lida.bytes[1] - '0'))];
  ConferirOrdem(lida, *perfil);
  if (lida.comprimento != perfil->leiaute->comprimento) {
    ConferirTamanho(lida, *perfil);
    return;
  }

  Linha linha{lida, *perfil};
  if (exame.nao_algarismo || perfil->tem_numerico_em_branco) ConferirNumericos(linha);
  if (perfil->situacao != kSemCampo) {
    const char situacao = linha.Campo(static_cast<std::size_t>(perfil->situacao))[0];
    linha.normal = situacao != 'S' && situacao != 'X' && situacao != '2' && situacao != '4';
  }
  ConferirConteudo(linha);
  ConferirRegistro(linha);
}

// --- Structure -------------------------------------------------------------------------------

void VerificadorSintegra::Estado::NotarFimDeLinha(const LinhaLida& lida) {
  if (lida.fim == FimDeLinha::Nenhum) {
    linha_sem_fim_ = lida.numero;
    return;
  }
  (lida.fim == FimDeLinha::CrLf ? linhas_crlf_ : linhas_lf_)++;
  if (!primeiro_fim_) {
    primeiro_fim_ = lida.fim;
  } else if (lida.fim != *primeiro_fim_ && linha_mista_ == 0) {
    linha_mista_ = lida.numero;
  }
}

void VerificadorSintegra::Estado::ConferirBytes(const LinhaLida& lida,
                                                const PerfilLeiaute* perfil) {
  const std::string_view texto = lida.bytes;

  // The field that holds position `i`, if any.
  const auto campo_em = [&](std::size_t i) -> std::optional<std::size_t> {
    if (perfil == nullptr || lida.comprimento != perfil->leiaute->comprimento) return {};
    for (std::size_t c = 0; c < perfil->campos.size(); ++c) {
      if (i >= perfil->campos[c].inicio && i < perfil->campos[c].inicio + perfil->campos[c].largura)
        return c;
    }
    return {};
  };
  bool controle = false;
  bool indefinido = false;
  for (std::size_t i = 0; i < texto.size() && !(controle && indefinido); ++i) {
    const auto b = static_cast<unsigned char>(texto[i]);
    const std::optional<std::size_t> campo = campo_em(i);
    if (!controle && Controle(b)) {
      controle = true;
      const std::string motivo = "caractere de controle (" + NomeDoControle(b) + ") na posição " +
                                 std::to_string(i + 1) +
                                 ": o arquivo só pode ter números, letras e espaços";
      if (campo) {
        AcharNoCampo(Regra::EstrControle, Linha{lida, *perfil}, *campo, motivo, false);
      } else {
        AcharNaLinha(Regra::EstrControle, lida, perfil, motivo);
      }
    } else if (!indefinido && Indefinido(b)) {
      // In a numeric field the field's own rule refuses it.
      if (campo && perfil->campos[*campo].campo->formato == Formato::N) continue;
      indefinido = true;
      static constexpr char kHex[] = "0123456789ABCDEF";
      std::string motivo = "byte ";
      motivo += kHex[b >> 4];
      motivo += kHex[b & 0xF];
      motivo += " (hexadecimal) na posição " + std::to_string(i + 1) +
                ", que o Windows-1252 não define: não é letra nem símbolo";
      if (campo) {
        AcharNoCampo(Regra::EstrByteIndefinido, Linha{lida, *perfil}, *campo, motivo, false);
      } else {
        AcharNaLinha(Regra::EstrByteIndefinido, lida, perfil, motivo);
      }
    }
  }
}

void VerificadorSintegra::Estado::ConferirLugar(const LinhaLida& lida,
                                                const PerfilLeiaute* perfil) {
  const auto e = [perfil](TipoRegistro tipo) { return perfil != nullptr && perfil->tipo == tipo; };
  if (lida.numero == 1) {
    if (!e(TipoRegistro::r10)) {
      AcharNaLinha(Regra::Estr10, lida, perfil,
                   "o arquivo começa pelo registro 10 (o informante e o período)");
    }
  } else if (e(TipoRegistro::r10)) {
    AcharNaLinha(Regra::Estr10, lida, perfil,
                 "registro 10 fora da primeira linha: o arquivo tem um só registro 10, o "
                 "primeiro");
  }
  if (lida.numero == 2) {
    if (!e(TipoRegistro::r11)) {
      AcharNaLinha(Regra::Estr11, lida, perfil,
                   "a segunda linha é o registro 11 (endereço e contato do informante)");
    }
  } else if (e(TipoRegistro::r11)) {
    AcharNaLinha(Regra::Estr11, lida, perfil,
                 "registro 11 fora da segunda linha: o arquivo tem um só registro 11, logo "
                 "depois do 10");
  }
  if (e(TipoRegistro::r90)) {
    if (primeiro_90_ == 0) primeiro_90_ = lida.numero;
    ++linhas_90_;
  } else if (primeiro_90_ != 0 && !depois_do_90_ && lida.comprimento > 0) {
    depois_do_90_ = true;
    AcharDepoisDo90(lida, perfil);
  }
}

void VerificadorSintegra::Estado::AcharDepoisDo90(const LinhaLida& lida,
                                                  const PerfilLeiaute* perfil) {
  AcharNaLinha(Regra::Estr90Ultimo, lida, perfil,
               "linha depois do registro 90 da linha " + std::to_string(primeiro_90_) +
                   ": o 90 fecha o arquivo");
}

void VerificadorSintegra::Estado::ConferirOrdem(const LinhaLida& lida,
                                                const PerfilLeiaute& perfil) {
  const TipoRegistro tipo = perfil.tipo;
  if (tipo == TipoRegistro::r10 || tipo == TipoRegistro::r11 || tipo == TipoRegistro::r90) return;
  const std::uint8_t ordem = perfil.ordem;
  // Another line of the place just seen, already reached (most lines of a file), changes
  // nothing.
  if (ordem == ordem_anterior_ && ordem <= maior_ordem_) return;
  // A vehicle complement follows its item; some files put them all after the items instead.
  const bool complemento = tipo == TipoRegistro::r56;
  const bool fora = complemento ? maior_ordem_ > kOrdemDo55 : ordem < maior_ordem_;
  if (fora && ordem != ordem_anterior_) AcharForaDeOrdem(lida, perfil);
  ordem_anterior_ = ordem;
  if (ordem > maior_ordem_ && !complemento) {
    maior_ordem_ = ordem;
    linha_da_maior_ordem_ = lida.numero;
    tipo_da_maior_ordem_ = perfil.leiaute->tipo;
  }
}

void VerificadorSintegra::Estado::AcharForaDeOrdem(const LinhaLida& lida,
                                                   const PerfilLeiaute& perfil) {
  AcharNaLinha(Regra::EstrOrdem, lida, &perfil,
               "registro " + std::string(perfil.leiaute->tipo) + " depois do registro " +
                   std::string(tipo_da_maior_ordem_) + " da linha " +
                   std::to_string(linha_da_maior_ordem_) +
                   ": os tipos vão na ordem 10, 11, 50, 51, 53, 54, 55, 60, 61, 70, 71, 74, 75, "
                   "76, 77, 85, 86, 88 e 90");
}

void VerificadorSintegra::Estado::ConferirTamanho(const LinhaLida& lida,
                                                  const PerfilLeiaute& perfil) {
  const std::size_t esperado = perfil.leiaute->comprimento;
  std::string motivo = "a linha tem " + std::to_string(lida.comprimento) +
                       " posições e o registro " + std::string(perfil.leiaute->tipo) + " tem " +
                       std::to_string(esperado);
  // Two usual causes, told by the bytes themselves.
  std::size_t continuacoes = 0;
  bool utf8 = false;
  for (std::size_t i = 0; i < lida.bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(lida.bytes[i]);
    if ((b & 0xE0) == 0xC0 && i + 1 < lida.bytes.size() &&
        (static_cast<unsigned char>(lida.bytes[i + 1]) & 0xC0) == 0x80) {
      utf8 = true;
    }
    if ((b & 0xC0) == 0x80) ++continuacoes;
  }
  if (utf8 && lida.comprimento - continuacoes == esperado) {
    motivo +=
        "; as letras acentuadas estão gravadas em UTF-8, com dois bytes cada, e o "
        "arquivo vai em Windows-1252, uma posição por letra";
  } else if (lida.bytes.find('\r') != std::string_view::npos) {
    motivo += "; há um CR sem LF na linha: o fim de cada linha é CR LF";
  }
  AcharNaLinha(Regra::EstrTamanho, lida, &perfil, motivo);
}

// --- Fields ----------------------------------------------------------------------------------

void VerificadorSintegra::Estado::ConferirNumericos(Linha& linha) {
  const PerfilLeiaute& perfil = linha.perfil;

  for (std::size_t i = 0; i < perfil.campos.size(); ++i) {
    const CampoVerificado& c = perfil.campos[i];
    if (c.campo->formato != Formato::N) continue;
    const std::string_view valor = linha.Campo(i);
    if (c.campo->pode_ficar_em_branco && TudoIgual(valor, ' ')) continue;
    if (valor.find_first_not_of("0123456789") == std::string_view::npos) continue;
    linha.nao_numericos |= std::uint64_t{1} << i;
    std::string_view motivo =
        "caractere que não é algarismo: campo numérico só tem algarismos, sem pontos, vírgulas, "
        "barras, traços ou sinais";
    if (TudoIgual(valor, ' ')) {
      motivo = "campo numérico em branco: sem informação, vai preenchido com zeros";
    } else if (valor.find(' ') != std::string_view::npos &&
               valor.find_first_not_of("0123456789 ") == std::string_view::npos) {
      motivo =
          "campo numérico com brancos: os algarismos vão alinhados à direita, com zeros à "
          "esquerda";
    }
    AcharNoCampo(Regra::CampoNumerico, linha, i, motivo);
  }
}

void VerificadorSintegra::Estado::ConferirConteudo(const Linha& linha) {
  // Record 90 repeats the informant of record 10, which is checked there; the rule of the 90
  // compares the two.
  if (linha.Id() == TipoRegistro::r90) return;
  for (const std::uint8_t i : linha.perfil.com_conteudo) {
    if (!linha.Numerico(i)) continue;
    const CampoVerificado& c = linha.perfil.campos[i];
    // A document that is not normal may leave its fields without information.
    const bool opcional = (c.marcas & kOpcional) != 0 || !linha.normal;
    switch (c.campo->conteudo) {
      case Conteudo::Data:
        ConferirData(linha, i, opcional);
        break;
      case Conteudo::MesAno:
        ConferirMesAno(linha, i, opcional);
        break;
      case Conteudo::UF:
        ConferirUf(linha, i, opcional);
        break;
      case Conteudo::CnpjCpf:
        ConferirCnpj(linha, i);
        break;
      case Conteudo::Inscricao:
        ConferirInscricao(linha, i, opcional);
        break;
      case Conteudo::Cfop:
        ConferirCodigoCfop(linha, i, opcional);
        break;
      default:
        break;
    }
    if (!c.dominio.empty()) ConferirDominio(linha, i, opcional);
    if (c.marcas & kAliquotaIcms) ConferirAliquota(linha, i);
  }
}

void VerificadorSintegra::Estado::ConferirCodigoCfop(const Linha& linha, std::size_t i,
                                                     bool opcional) {
  if (CfopExiste(linha.Campo(i)) || (opcional && linha.SemInformacao(i))) return;
  AcharNoCampo(Regra::CfopInvalido, linha, i,
               "CFOP que não existe: quatro algarismos, o primeiro 1, 2 ou 3 nas entradas e 5, 6 "
               "ou 7 nas saídas, de um código da tabela (não o título de um grupo)");
}

void VerificadorSintegra::Estado::ConferirDominio(const Linha& linha, std::size_t i,
                                                  bool opcional) {
  const CampoVerificado& c = linha.perfil.campos[i];
  if (NoDominio(linha.Campo(i), c.dominio) || (opcional && linha.SemInformacao(i))) return;
  AcharNoCampo(Regra::CampoCodigo, linha, i,
               "código fora da tabela do campo: " + ValoresDoDominio(c.dominio));
}

void VerificadorSintegra::Estado::ConferirData(const Linha& linha, std::size_t i, bool opcional) {
  const std::string_view valor = linha.Campo(i);
  if (opcional && TudoIgual(valor, '0')) return;
  const std::optional<std::int32_t> data = Data(valor);
  if (!data) {
    AcharNoCampo(Regra::CampoData, linha, i,
                 TudoIgual(valor, '0') ? "data não informada"
                                       : "data que não existe no calendário (AAAAMMDD)");
    return;
  }
  if ((linha.perfil.campos[i].marcas & kNoPeriodo) && inicio_ && fim_ &&
      (*data < *inicio_ || *data > *fim_)) {
    AcharNoCampo(Regra::PerData, linha, i,
                 "data fora do período do arquivo (" + DataDeNumero(*inicio_) + " a " +
                     DataDeNumero(*fim_) + ", registro 10)");
  }
}

void VerificadorSintegra::Estado::ConferirMesAno(const Linha& linha, std::size_t i, bool opcional) {
  const std::string_view valor = linha.Campo(i);
  if (opcional && TudoIgual(valor, '0')) return;
  const std::optional<std::int32_t> mes = MesAno(valor);
  if (!mes) {
    AcharNoCampo(Regra::CampoData, linha, i, "mês e ano que não existem (MMAAAA)");
    return;
  }
  if ((linha.perfil.campos[i].marcas & kNoPeriodo) && inicio_ && fim_ &&
      (*mes < *inicio_ / 100 || *mes > *fim_ / 100)) {
    const std::string periodo =
        *inicio_ / 100 == *fim_ / 100
            ? MesDeNumero(*inicio_ / 100)
            : MesDeNumero(*inicio_ / 100) + " a " + MesDeNumero(*fim_ / 100);
    AcharNoCampo(Regra::PerMes, linha, i,
                 "mês fora do período do arquivo (" + periodo + ", registro 10)");
  }
}

void VerificadorSintegra::Estado::ConferirUf(const Linha& linha, std::size_t i, bool opcional) {
  const std::string_view valor = linha.Campo(i);
  if (opcional && TudoIgual(valor, ' ')) return;
  const bool informante = linha.Id() == TipoRegistro::r10;
  if (UfValida(valor, !informante)) return;
  std::string_view motivo =
      "UF que não existe: sigla de um dos 27 estados, em maiúsculas, ou EX "
      "para o exterior";
  if (TudoIgual(valor, ' ')) {
    motivo = "UF em branco";
  } else if (informante && valor == "EX") {
    motivo = "o informante fica num dos 27 estados: EX é só para a outra parte, no exterior";
  } else if (informante) {
    motivo = "UF que não existe: sigla de um dos 27 estados, em maiúsculas";
  }
  AcharNoCampo(Regra::CampoUf, linha, i, motivo);
}

void VerificadorSintegra::Estado::ConferirCnpj(const Linha& linha, std::size_t i) {
  const std::string_view valor = linha.Campo(i);
  SituacaoCnpjCpf situacao;
  std::uint64_t a0, a1, b0, b1;
  std::memcpy(&a0, cnpj_recente_.data(), 8);
  std::memcpy(&a1, cnpj_recente_.data() + 6, 8);
  std::memcpy(&b0, valor.data(), 8);
  std::memcpy(&b1, valor.data() + 6, 8);
  if (((a0 ^ b0) | (a1 ^ b1)) == 0) {
    situacao = situacao_cnpj_recente_;
  } else {
    situacao = VerificarCnpjCpf(valor);
    std::copy(valor.begin(), valor.end(), cnpj_recente_.begin());
    situacao_cnpj_recente_ = situacao;
  }
  if (!CnpjCpfAceito(situacao)) AcharCnpj(linha, i, situacao);
}

void VerificadorSintegra::Estado::AcharCnpj(const Linha& linha, std::size_t i,
                                            SituacaoCnpjCpf situacao) {
  if (situacao == SituacaoCnpjCpf::zerado) {
    if (linha.perfil.campos[i].marcas & kDoInformante) {
      AcharNoCampo(Regra::CampoCnpj, linha, i,
                   "CNPJ do informante zerado: zeros só para a outra parte no exterior ou sem "
                   "CNPJ e CPF");
    }
    return;
  }
  AcharNoCampo(Regra::CampoCnpj, linha, i, MotivoCnpjCpf(situacao, linha.Campo(i)));
}

std::string_view VerificadorSintegra::Estado::UfDaInscricao(const Linha& linha,
                                                            const CampoVerificado& campo) const {
  if (campo.campo_uf == kSemCampo) return uf_informante_;
  const std::string_view uf = linha.Campo(static_cast<std::size_t>(campo.campo_uf));
  // A UF that is not a state (nor EX) is the UF rule's finding; the registration waits for it.
  if (!linha.Numerico(static_cast<std::size_t>(campo.campo_uf)) || !UfValida(uf, true)) return {};
  return uf;
}

void VerificadorSintegra::Estado::ConferirInscricao(const Linha& linha, std::size_t i,
                                                    bool opcional) {
  const std::string_view valor = linha.Campo(i);
  if (opcional && TudoIgual(valor, ' ')) return;
  const CampoVerificado& c = linha.perfil.campos[i];
  // The GNRE of an informant without registration in the favoured state.
  if (linha.Id() == TipoRegistro::r55 && valor.starts_with("INEXISTENTE") &&
      TudoIgual(valor.substr(11), ' '))
    return;
  const std::string_view uf = UfDaInscricao(linha, c);
  if (uf.empty()) {
    if (TudoIgual(valor, ' ')) {
      AcharNoCampo(Regra::CampoIe, linha, i, MotivoInscricao(SituacaoInscricao::vazia, uf));
    }
    return;
  }
  std::array<char, 16> chave{};
  std::memcpy(chave.data(), uf.data(), 2);
  std::memcpy(chave.data() + 2, valor.data(), std::min<std::size_t>(14, valor.size()));
  SituacaoInscricao situacao;
  if (chave == inscricao_recente_) {
    situacao = situacao_inscricao_recente_;
  } else {
    situacao = VerificarInscricao(uf, valor);
    inscricao_recente_ = chave;
    situacao_inscricao_recente_ = situacao;
  }
  if (!InscricaoAceita(situacao))
    AcharNoCampo(Regra::CampoIe, linha, i, MotivoInscricao(situacao, uf));
}

bool VerificadorSintegra::Estado::CfopExiste(std::string_view cfop) {
  if (cfop.size() != cfop_recente_.size()) return CfopValido(cfop);
  if (std::memcmp(cfop.data(), cfop_recente_.data(), cfop_recente_.size()) != 0) {
    std::memcpy(cfop_recente_.data(), cfop.data(), cfop_recente_.size());
    cfop_recente_existe_ = CfopValido(cfop);
  }
  return cfop_recente_existe_;
}

void VerificadorSintegra::Estado::ConferirAliquota(const Linha& linha, std::size_t i) {
  const CampoVerificado& c = linha.perfil.campos[i];
  const std::string_view valor = linha.Campo(i);
  std::int64_t centesimos = 0;
  if (c.campo->formato == Formato::N) {
    centesimos = linha.Valor(i);
    for (int d = c.campo->decimais; d < 2; ++d)
      centesimos *= 10;
  } else {
    // A totalizer of the fiscal printer: a rate of four digits, or a code (F, I, N, CANC...).
    if (valor.size() != 4 || valor.find_first_not_of("0123456789") != std::string_view::npos)
      return;
    centesimos = Numero(valor);
  }
  if (centesimos > 2500) AcharAliquota(linha, i, centesimos);
}

void VerificadorSintegra::Estado::AcharAliquota(const Linha& linha, std::size_t i,
                                                std::int64_t centesimos) {
  AcharNoCampo(Regra::ValorAliquota, linha, i,
               "alíquota de ICMS de " + Percentual(centesimos) + ", acima de 25%");
}

// --- Records ---------------------------------------------------------------------------------

void VerificadorSintegra::Estado::ConferirRegistro(const Linha& linha) {
  using enum TipoRegistro;
  const std::string_view texto = linha.lida.bytes;
  const std::int64_t numero = linha.lida.numero;
  ConferirCfop(linha);
  ConferirIcms(linha);
  switch (linha.Id()) {
    case r10:
      Registro10(linha);
      break;
    case r90:
      Registro90(linha);
      break;
    case r50:
      relacoes_.Notas().Registro50(numero, texto, linha.normal, linha.nao_numericos == 0);
      break;
    case r51:
      relacoes_.Notas().Registro51(numero, texto);
      break;
    case r53:
    case r54: {
      static_assert(kCampos53[5].conteudo == Conteudo::Modelo &&
                    kCampos54[2].conteudo == Conteudo::Modelo);
      const std::size_t modelo = linha.Id() == r53 ? 5 : 2;
      const std::string_view m = linha.Campo(modelo);
      if ((m[0] == '0' && m[1] == '6') || (m[0] == '2' && m[1] == '2')) {
        AcharNoCampo(Regra::RelModelo, linha, modelo,
                     "conta de energia (06) e de telecomunicações (22) vão só no registro 50");
      }
      if (linha.Id() == r53) {
        relacoes_.Notas().Registro53(numero, texto);
      } else {
        Registro54(linha);
      }
      break;
    }
    case r60M:
      relacoes_.Registro60M(numero, texto);
      break;
    case r60A:
    case r60D:
    case r60I:
      relacoes_.Analitico60(numero, linha.perfil, texto);
      break;
    case r61:
      Registro61(linha);
      break;
    case r75:
      relacoes_.Registro75(numero, texto);
      break;
    default:
      break;
  }
  // The items' products are noted by Registro54, which knows the special items.
  if (linha.perfil.produto != kSemCampo && linha.Id() != r54 && linha.Id() != r75) {
    relacoes_.UsoDeProduto(numero, linha.perfil, static_cast<std::size_t>(linha.perfil.produto),
                           texto, linha.perfil.exige_75);
  }
}

void VerificadorSintegra::Estado::Registro61(const Linha& linha) {
  constexpr std::size_t inicial = 7;
  constexpr std::size_t final = 8;
  static_assert(kCampos61[inicial].nome == "Número inicial de ordem" &&
                kCampos61[final].nome == "Número final de ordem");
  if (linha.Numerico(inicial) && linha.Numerico(final) &&
      linha.Valor(inicial) > linha.Valor(final)) {
    AcharNoCampo(
        Regra::Valor61Numeracao, linha, inicial,
        "número inicial maior que o final (" + SemZerosAEsquerda(linha.Campo(final)) + ")");
  }
}

void VerificadorSintegra::Estado::Registro10(const Linha& linha) {
  if (linha.lida.numero != 1) return;  // a second 10 says nothing of the file
  tem_informante_ = true;
  cnpj_informante_ = std::string(linha.Campo(1));
  inscricao_informante_ = std::string(linha.Campo(2));
  const std::string_view uf = linha.Campo(5);
  if (UfValida(uf, false)) uf_informante_ = std::string(uf);
  constexpr std::size_t kInicial = 7;
  constexpr std::size_t kFinal = 8;
  static_assert(
      kCampos10[1].conteudo == Conteudo::CnpjCpf && kCampos10[2].conteudo == Conteudo::Inscricao &&
      kCampos10[5].conteudo == Conteudo::UF && kCampos10[kInicial].nome == "Data inicial" &&
      kCampos10[kFinal].nome == "Data final");
  if (!linha.Numerico(kInicial) || !linha.Numerico(kFinal)) return;
  const std::optional<std::int32_t> inicio = Data(linha.Campo(kInicial));
  const std::optional<std::int32_t> fim = Data(linha.Campo(kFinal));
  if (!inicio || !fim) return;
  if (*inicio > *fim) {
    AcharNoCampo(Regra::Per10, linha, kFinal,
                 "data final antes da data inicial (" + DataDeNumero(*inicio) +
                     "): as datas dos documentos não têm como ser conferidas");
    return;
  }
  inicio_ = inicio;
  fim_ = fim;
  const std::chrono::year_month_day primeiro{std::chrono::year{*inicio / 10000},
                                             std::chrono::month{unsigned(*inicio / 100 % 100)},
                                             std::chrono::day{1}};
  const std::chrono::year_month_day_last ultimo{primeiro.year(),
                                                std::chrono::month_day_last{primeiro.month()}};
  const auto ultimo_dia =
      static_cast<std::int32_t>(*inicio / 100 * 100 + static_cast<int>(unsigned(ultimo.day())));
  if (*inicio % 100 != 1) {
    AcharNoCampo(Regra::Per10, linha, kInicial,
                 "o período começa no dia primeiro do mês: o arquivo é de um mês inteiro");
  } else if (*fim != ultimo_dia) {
    AcharNoCampo(Regra::Per10, linha, kFinal,
                 "o período termina no último dia do mês da data inicial (" +
                     DataDeNumero(ultimo_dia) + "): o arquivo é de um mês inteiro");
  }
}

void VerificadorSintegra::Estado::Registro54(const Linha& linha) {
  constexpr std::size_t kCst = 6;
  constexpr std::size_t kItem = 7;
  constexpr std::size_t kProduto = 8;
  static_assert(kCampos54[kCst].nome == "CST" && kCampos54[kItem].conteudo == Conteudo::Item &&
                kCampos54[kProduto].conteudo == Conteudo::Produto);
  relacoes_.Notas().Registro54(linha.lida.numero, linha.lida.bytes, linha.nao_numericos == 0);
  if (!linha.Numerico(kItem)) return;
  constexpr Posicao kPosicaoDoItem = PosicaoDe(kLeiaute54, "Número do item");
  static_assert(kPosicaoDoItem.indice == kItem);
  const std::int64_t item =
      ValorNaPosicao<kPosicaoDoItem.inicio, kPosicaoDoItem.largura>(linha.lida.bytes);
  if (item == 0) {
    AcharNoCampo(Regra::Rel54Item, linha, kItem, "o primeiro item da nota é o 001");
  } else if (item > 990) {
    if (item != 991 && item != 992 && item != 999) {
      AcharNoCampo(Regra::Rel54Item, linha, kItem,
                   "acima de 990 só 991 (frete), 992 (seguro) e 999 (outras despesas)");
    } else if (!TudoIgual(linha.Campo(kProduto), ' ')) {
      AcharNoCampo(Regra::Rel54Item, linha, kProduto,
                   "frete, seguro e outras despesas (itens 991, 992 e 999) vão sem código de "
                   "produto");
    } else if (!TudoIgual(linha.Campo(kCst), ' ')) {
      AcharNoCampo(Regra::Rel54Item, linha, kCst,
                   "frete, seguro e outras despesas (itens 991, 992 e 999) vão com o CST em "
                   "branco");
    }
    return;
  }
  relacoes_.UsoDeProduto(linha.lida.numero, linha.perfil, kProduto, linha.lida.bytes, true);
}

void VerificadorSintegra::Estado::ConferirCfop(const Linha& linha) {
  const PerfilLeiaute& p = linha.perfil;
  if (p.cfop == kSemCampo || !linha.normal) return;
  const auto i_cfop = static_cast<std::size_t>(p.cfop);
  const std::string_view cfop = linha.Campo(i_cfop);
  if (!linha.Numerico(i_cfop) || !CfopExiste(cfop)) return;
  const bool saida = cfop[0] >= '5';
  if (p.emitente != kSemCampo && saida &&
      linha.Campo(static_cast<std::size_t>(p.emitente))[0] == 'T') {
    AcharNoCampo(Regra::CfopSentido, linha, i_cfop,
                 "CFOP de saída num documento emitido por terceiros (emitente T): nas entradas "
                 "vai o CFOP de entrada (1, 2 ou 3) do livro de entradas");
  }
  if (p.uf_da_parte != kSemCampo && !uf_informante_.empty()) ConferirCfopDaUf(linha, i_cfop);
}

void VerificadorSintegra::Estado::ConferirCfopDaUf(const Linha& linha, std::size_t i_cfop) {
  const std::string_view cfop = linha.Campo(i_cfop);
  const std::string_view uf = linha.Campo(static_cast<std::size_t>(linha.perfil.uf_da_parte));
  if (!UfValida(uf, true)) return;
  const char esperada = uf == "EX" ? 'X' : uf == uf_informante_ ? 'I' : 'E';
  const char classe = ClasseDoCfop(cfop[0]);
  if (classe == esperada) return;
  std::string motivo = "CFOP de " + std::string(NomeDaClasse(classe)) + ", mas a outra parte ";
  if (esperada == 'X') {
    motivo += "está no exterior (UF EX)";
  } else if (esperada == 'I') {
    motivo += "está na mesma UF do informante (" + uf_informante_ + ")";
  } else {
    motivo += "está em " + std::string(uf) + " e o informante em " + uf_informante_;
  }
  AcharNoCampo(Regra::CfopUf, linha, i_cfop, motivo);
}

void VerificadorSintegra::Estado::ConferirIcms(const Linha& linha) {
  const PerfilLeiaute& p = linha.perfil;
  if (p.base_icms == kSemCampo || p.valor_icms == kSemCampo || !linha.normal) return;
  const auto i_base = static_cast<std::size_t>(p.base_icms);
  const auto i_icms = static_cast<std::size_t>(p.valor_icms);
  if (!linha.Numerico(i_base) || !linha.Numerico(i_icms)) return;
  const std::int64_t base = linha.Valor(i_base);
  const std::int64_t icms = linha.Valor(i_icms);
  if (icms > base) AcharIcms(linha, i_icms, icms, base);
}

void VerificadorSintegra::Estado::AcharIcms(const Linha& linha, std::size_t i_icms,
                                            std::int64_t icms, std::int64_t base) {
  AcharNoCampo(Regra::ValorIcmsBase, linha, i_icms,
               "ICMS de R$ " + FormatarReais(icms) + " maior que a sua base de cálculo (R$ " +
                   FormatarReais(base) + ")",
               false);
}

void VerificadorSintegra::Estado::Registro90(const Linha& linha) {
  constexpr std::size_t kCnpj = 1;
  constexpr std::size_t kInscricao = 2;
  constexpr std::size_t kPrimeiraEntrada = 3;
  constexpr std::size_t kEntradas = 9;
  static_assert(kCampos90[kCnpj].conteudo == Conteudo::CnpjCpf &&
                kCampos90[kInscricao].conteudo == Conteudo::Inscricao &&
                kCampos90[kPrimeiraEntrada].pode_ficar_em_branco &&
                std::size(kCampos90) == kPrimeiraEntrada + 2 * kEntradas + 2);
  if (tem_informante_) {
    if (linha.Campo(kCnpj) != cnpj_informante_) {
      AcharNoCampo(Regra::Estr90Informante, linha, kCnpj,
                   "CNPJ diferente do registro 10 (" +
                       FormatarCnpjCpf(TextoParaMensagem(cnpj_informante_)) + ")");
    }
    if (linha.Campo(kInscricao) != inscricao_informante_) {
      AcharNoCampo(Regra::Estr90Informante, linha, kInscricao,
                   "inscrição estadual diferente da do registro 10 (" +
                       TextoParaMensagem(inscricao_informante_) + ")");
    }
  }
  for (std::size_t e = 0; e < kEntradas; ++e) {
    const std::size_t i_tipo = kPrimeiraEntrada + 2 * e;
    const std::size_t i_total = i_tipo + 1;
    const bool tipo_vazio = TudoIgual(linha.Campo(i_tipo), ' ');
    const bool total_vazio = TudoIgual(linha.Campo(i_total), ' ');
    if (tipo_vazio && total_vazio) continue;
    if (tipo_vazio || total_vazio) {
      AcharNoCampo(Regra::Estr90Total, linha, tipo_vazio ? i_tipo : i_total,
                   "cada total do registro 90 tem o tipo (2 posições) e a quantidade (8)");
      continue;
    }
    if (!linha.Numerico(i_tipo) || !linha.Numerico(i_total)) continue;
    entradas90_.push_back({static_cast<int>(Numero(linha.Campo(i_tipo))),
                           Numero(linha.Campo(i_total)), linha.lida.numero, i_total});
  }
  posicoes126_.emplace_back(linha.lida.numero, linha.lida.bytes.back());
}

// --- End of the file -------------------------------------------------------------------------

void VerificadorSintegra::Estado::ConcluirEstrutura() {
  if (linhas_ == 0) {
    AcharNoArquivo(Regra::Estr10, "o arquivo está vazio");
    return;
  }
  if (linhas_ == 1) AcharNoArquivo(Regra::Estr11, "o arquivo não tem o registro 11");
  if (linha_sem_fim_ != 0) {
    coletor_.Registrar(Regra::EstrFimAusente, NaLinha(linha_sem_fim_),
                       "a última linha termina sem CR LF: o arquivo termina logo após o CR LF "
                       "do último registro 90");
  }
  if (linha_mista_ != 0) {
    coletor_.Registrar(Regra::EstrFimMisto, NaLinha(linha_mista_),
                       *primeiro_fim_ == FimDeLinha::CrLf
                           ? "a linha termina só com LF, e a primeira linha com CR LF"
                           : "a linha termina com CR LF, e a primeira linha só com LF");
  } else if (linhas_lf_ > 0 && linhas_crlf_ == 0) {
    AcharNoArquivo(Regra::EstrFimLf,
                   "as linhas terminam só com LF (fim de linha do Linux); o arquivo pede CR LF");
  }
  if (primeiro_90_ == 0) {
    coletor_.Registrar(Regra::Estr90Ultimo, NaLinha(ultima_linha_),
                       "o arquivo não termina com o registro 90 (os totais do arquivo)");
  }
}

void VerificadorSintegra::Estado::Concluir90() {
  if (linhas_90_ == 0) return;
  const PerfilLeiaute& perfil = PerfilDe(kLeiaute90);
  const auto local = [&](std::int64_t linha, std::size_t campo) {
    LocalDoAchado l;
    l.linha = linha;
    l.registro = "90";
    l.campo = perfil.campos[campo].campo->nome;
    l.inicio = perfil.campos[campo].inicio + 1u;
    l.fim = perfil.campos[campo].inicio + perfil.campos[campo].largura;
    l.mostrar_valor = false;
    return l;
  };

  const char esperado = linhas_90_ <= 9 ? static_cast<char>('0' + linhas_90_) : '?';
  for (const auto& [linha, posicao] : posicoes126_) {
    if (posicao == esperado) continue;
    LocalDoAchado l = local(linha, perfil.campos.size() - 1);
    const std::string valor(1, posicao);
    l.valor = valor;
    l.mostrar_valor = true;
    coletor_.Registrar(Regra::Estr90Posicao126, l,
                       "o arquivo tem " + std::to_string(linhas_90_) +
                           (linhas_90_ == 1 ? " registro 90" : " registros 90") +
                           ", e a posição 126 de cada um diz quantos são");
  }

  const std::int64_t ultimo_90 = posicoes126_.empty() ? 0 : posicoes126_.back().first;
  std::array<const Entrada90*, 100> declarado{};
  int totais_gerais = 0;
  for (const Entrada90& e : entradas90_) {
    if (e.tipo == 99) {
      ++totais_gerais;
      if (e.linha != ultimo_90) {
        coletor_.Registrar(Regra::Estr90TotalGeral, local(e.linha, e.campo),
                           "o total geral (código 99) vai só no último registro 90");
      } else if (e.total != linhas_com_conteudo_) {
        coletor_.Registrar(Regra::Estr90TotalGeral, local(e.linha, e.campo),
                           "o total geral informa " + std::to_string(e.total) +
                               " registros e o arquivo tem " +
                               std::to_string(linhas_com_conteudo_) + " linhas");
      }
      continue;
    }
    if (e.tipo == 10 || e.tipo == 11 || e.tipo == 90) {
      coletor_.Registrar(Regra::Estr90Total, local(e.linha, e.campo - 1),
                         "os registros 10, 11 e 90 não têm total próprio: contam só no total "
                         "geral (99)");
      continue;
    }
    if (declarado[static_cast<std::size_t>(e.tipo)] != nullptr) {
      coletor_.Registrar(Regra::Estr90Total, local(e.linha, e.campo - 1),
                         "o tipo " + std::to_string(e.tipo) + " já tem total no registro 90");
      continue;
    }
    declarado[static_cast<std::size_t>(e.tipo)] = &e;
  }
  if (totais_gerais == 0) {
    coletor_.Registrar(Regra::Estr90TotalGeral, NaLinha(ultimo_90, "90"),
                       "o último registro 90 não tem o total geral (código 99)");
  }
  for (std::size_t tipo = 0; tipo < 100; ++tipo) {
    if (tipo == 10 || tipo == 11 || tipo == 90 || tipo == 99) continue;
    const std::int64_t linhas = por_tipo_[tipo];
    const std::string nome = (tipo < 10 ? "0" : "") + std::to_string(tipo);
    const Entrada90* e = declarado[tipo];
    if (e == nullptr) {
      if (linhas > 0) {
        coletor_.Registrar(
            Regra::Estr90Total, NaLinha(primeiro_90_, "90"),
            "o registro 90 não totaliza " +
                (linhas == 1 ? "o registro " + nome
                             : "os " + std::to_string(linhas) + " registros " + nome) +
                " do arquivo");
      }
    } else if (e->total != linhas) {
      coletor_.Registrar(Regra::Estr90Total, local(e->linha, e->campo),
                         "o registro 90 informa " + std::to_string(e->total) +
                             (e->total == 1 ? " registro " : " registros ") + nome +
                             " e o arquivo tem " + std::to_string(linhas));
    }
  }
}

Verificacao VerificadorSintegra::Estado::Concluir() {
  divisor_.Terminar();
  ConcluirEstrutura();
  Concluir90();
  relacoes_.Concluir();
  return coletor_.Concluir(linhas_);
}

// --- The interface ---------------------------------------------------------------------------

VerificadorSintegra::VerificadorSintegra(const OpcoesVerificacao& opcoes)
    : estado_(std::make_unique<Estado>(opcoes)) {}

VerificadorSintegra::~VerificadorSintegra() = default;

void VerificadorSintegra::Acrescentar(std::string_view pedaco) {
  estado_->Acrescentar(pedaco);
}

Verificacao VerificadorSintegra::Concluir() {
  return estado_->Concluir();
}

Verificacao VerificarArquivo(const std::filesystem::path& caminho,
                             const OpcoesVerificacao& opcoes) {
  VerificadorSintegra verificador(opcoes);
  LerArquivoEmPedacos(caminho, [&](std::string_view pedaco) { verificador.Acrescentar(pedaco); });
  return verificador.Concluir();
}

Verificacao VerificarBytes(std::string_view conteudo, const OpcoesVerificacao& opcoes) {
  VerificadorSintegra verificador(opcoes);
  verificador.Acrescentar(conteudo);
  return verificador.Concluir();
}

}  // namespace sintegra
