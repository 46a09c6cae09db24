#include "writer/check/state_registration.h"

#include <algorithm>
#include <iterator>

#include "writer/check/modulo.h"

namespace sintegra {
namespace {

using modulo::Modulo11;
using modulo::SomaDecrescente;
using modulo::SomaPonderada;
using Situacao = SituacaoInscricao;

// No state issues more than 14 digits, the width of the field.
constexpr int kMaximoAlgarismos = 14;

// The digits of a registration, still as characters, without what the field wraps them in.
struct Algarismos {
  char d[kMaximoAlgarismos] = {};
  int n = 0;
  bool rural = false;  // a "P" came before the digits: a rural producer of São Paulo

  int Num(int i) const { return d[i] - '0'; }
  // The number the first `k` digits make.
  int Inicio(int k) const {
    int numero = 0;
    for (int i = 0; i < k; ++i)
      numero = numero * 10 + Num(i);
    return numero;
  }
};

Situacao Confere(bool confere) {
  return confere ? Situacao::valida : Situacao::digito_invalido;
}

// 11 minus the remainder, less 10 when that gives 10 or 11 (so remainder 0 gives 1).
int Modulo11MenosDez(int soma) {
  const int digito = 11 - soma % 11;
  return digito >= 10 ? digito - 10 : digito;
}

// Ten times the sum, modulus 11; 10 gives 0.
int Modulo11VezesDez(int soma) {
  const int resto = soma * 10 % 11;
  return resto == 10 ? 0 : resto;
}

// The rightmost digit of the remainder modulus 11 (so remainder 10 gives 0).
int RestoModulo11(int soma) {
  return soma % 11 % 10;
}

// Nine digits, the last one by weights 9 to 2 and the usual modulus-11 digit: the rule of
// most states.
Situacao NoveDigitosModulo11(const Algarismos& a) {
  return Confere(Modulo11(SomaDecrescente(a.d, 9)) == a.Num(8));
}

Situacao SoNoveDigitos(const Algarismos& a) {
  if (a.n != 9) return Situacao::tamanho_invalido;
  return NoveDigitosModulo11(a);
}

// Acre and Distrito Federal: 13 digits, two check digits by weights 2 to 9 from the right.
Situacao TrezeDigitos(const Algarismos& a) {
  return Confere(Modulo11(SomaPonderada(a.d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == a.Num(11) &&
                 Modulo11(SomaPonderada(a.d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == a.Num(12));
}

Situacao Acre(const Algarismos& a) {
  if (a.n != 13) return Situacao::tamanho_invalido;
  if (a.Inicio(2) != 1) return Situacao::prefixo_invalido;
  return TrezeDigitos(a);
}

// Some restatements of the rule also give numbers starting with 08; they are accepted so that
// a real registration is never called wrong.
Situacao DistritoFederal(const Algarismos& a) {
  if (a.n != 13) return Situacao::tamanho_invalido;
  if (a.Inicio(2) != 7 && a.Inicio(2) != 8) return Situacao::prefixo_invalido;
  return TrezeDigitos(a);
}

// 24, then the kind of company: 0 normal, 3 rural producer, 5 substitute, 7 itinerant micro
// company, 8 micro company, 9 special (older lists).
Situacao Alagoas(const Algarismos& a) {
  if (a.n != 9) return Situacao::tamanho_invalido;
  const int tipo = a.Num(2);
  if (a.Inicio(2) != 24 || !(tipo == 0 || tipo == 3 || tipo == 5 || tipo == 7 || tipo >= 8))
    return Situacao::prefixo_invalido;
  return Confere(Modulo11VezesDez(SomaDecrescente(a.d, 9)) == a.Num(8));
}

// 03, and two constants chosen by the range of the first eight digits: p is added to the sum,
// d is the digit when 11 minus the remainder gives 11.
Situacao Amapa(const Algarismos& a) {
  if (a.n != 9) return Situacao::tamanho_invalido;
  if (a.Inicio(2) != 3) return Situacao::prefixo_invalido;
  const int numero = a.Inicio(8);
  int p = 0;
  int d = 0;
  if (numero <= 3017000) {
    p = 5;
  } else if (numero <= 3019022) {
    p = 9;
    d = 1;
  }
  const int digito = 11 - (p + SomaDecrescente(a.d, 9)) % 11;
  return Confere((digito == 10 ? 0 : digito == 11 ? d : digito) == a.Num(8));
}

// A sum below 11 gives 11 minus the sum itself.
Situacao Amazonas(const Algarismos& a) {
  if (a.n != 9) return Situacao::tamanho_invalido;
  const int soma = SomaDecrescente(a.d, 9);
  return Confere((soma < 11 ? 11 - soma : Modulo11(soma)) == a.Num(8));
}

// 8 digits (older numbers) or 9, the last two are check digits and the last one is worked
// out first. The first digit (8-digit numbers) or the second (9-digit) chooses the modulus:
// 6, 7 and 9 take modulus 11, the others modulus 10.
Situacao Bahia(const Algarismos& a) {
  if (a.n != 8 && a.n != 9) return Situacao::tamanho_invalido;
  const int base = a.n - 2;
  const int seletor = a.Num(a.n == 8 ? 0 : 1);
  const bool modulo10 = seletor != 6 && seletor != 7 && seletor != 9;
  auto digito = [modulo10](int soma) {
    if (!modulo10) return Modulo11(soma);
    const int resto = soma % 10;
    return resto == 0 ? 0 : 10 - resto;
  };
  const int segundo = digito(SomaDecrescente(a.d, base + 1));
  char comSegundo[8];
  std::copy_n(a.d, base, comSegundo);
  comSegundo[base] = static_cast<char>('0' + segundo);
  const int primeiro = digito(SomaDecrescente(comSegundo, base + 2));
  return Confere(primeiro == a.Num(base) && segundo == a.Num(base + 1));
}

// 10, 11 or 20 to 29 on the state's page; 15 (rural producers) in older restatements. The
// older rule also gave check digit 1 for remainder 1 between 10103105 and 10119997: either
// digit is accepted there, the state's page having dropped the exception.
Situacao Goias(const Algarismos& a) {
  if (a.n != 9) return Situacao::tamanho_invalido;
  const int inicio = a.Inicio(2);
  if (inicio != 10 && inicio != 11 && inicio != 15 && (inicio < 20 || inicio > 29))
    return Situacao::prefixo_invalido;
  const int soma = SomaDecrescente(a.d, 9);
  const int numero = a.Inicio(8);
  if (soma % 11 == 1 && numero >= 10103105 && numero <= 10119997 && a.Num(8) == 1)
    return Situacao::valida;
  return NoveDigitosModulo11(a);
}

Situacao Maranhao(const Algarismos& a) {
  if (a.n != 9) return Situacao::tamanho_invalido;
  if (a.Inicio(2) != 12) return Situacao::prefixo_invalido;
  return NoveDigitosModulo11(a);
}

// 11 digits; shorter numbers take zeros on the left, which add nothing to the sum, so 9 and
// 10 digits are accepted too.
Situacao MatoGrosso(const Algarismos& a) {
  if (a.n < 9 || a.n > 11) return Situacao::tamanho_invalido;
  char onze[11];
  std::fill_n(onze, 11 - a.n, '0');
  std::copy_n(a.d, a.n, onze + (11 - a.n));
  return Confere(Modulo11(SomaPonderada(onze, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == onze[10] - '0');
}

// 28 on the state's page; newer numbers are said to start with 50 and are accepted too.
Situacao MatoGrossoDoSul(const Algarismos& a) {
  if (a.n != 9) return Situacao::tamanho_invalido;
  if (a.Inicio(2) != 28 && a.Inicio(2) != 50) return Situacao::prefixo_invalido;
  return NoveDigitosModulo11(a);
}

// Municipality (3), registration (6), establishment (2), two check digits. The first one is
// worked out with a 0 after the municipality, weights 1 and 2 alternating and the digits of
// the products added; it is what lacks to the next multiple of ten.
Situacao MinasGerais(const Algarismos& a) {
  if (a.n != 13) return Situacao::tamanho_invalido;
  char doze[12];
  std::copy_n(a.d, 3, doze);
  doze[3] = '0';
  std::copy_n(a.d + 3, 8, doze + 4);
  int soma = 0;
  for (int i = 0; i < 12; ++i) {
    const int produto = (doze[i] - '0') * (i % 2 == 0 ? 1 : 2);
    soma += produto / 10 + produto % 10;
  }
  const int primeiro = (10 - soma % 10) % 10;
  return Confere(primeiro == a.Num(11) &&
                 Modulo11(SomaPonderada(a.d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == a.Num(12));
}

Situacao Para(const Algarismos& a) {
  if (a.n != 9) return Situacao::tamanho_invalido;
  if (a.Inicio(2) != 15) return Situacao::prefixo_invalido;
  return NoveDigitosModulo11(a);
}

// Two check digits by weights 2 to 7 from the right.
Situacao Parana(const Algarismos& a) {
  if (a.n != 10) return Situacao::tamanho_invalido;
  return Confere(Modulo11(SomaPonderada(a.d, {3, 2, 7, 6, 5, 4, 3, 2})) == a.Num(8) &&
                 Modulo11(SomaPonderada(a.d, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == a.Num(9));
}

// 9 digits (eFisco, two check digits) or the 14 of the older CACEPE numbers (one).
Situacao Pernambuco(const Algarismos& a) {
  if (a.n == 9) {
    return Confere(Modulo11(SomaDecrescente(a.d, 8)) == a.Num(7) &&
                   Modulo11(SomaDecrescente(a.d, 9)) == a.Num(8));
  }
  if (a.n == 14) {
    return Confere(Modulo11MenosDez(SomaPonderada(a.d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})) ==
                   a.Num(13));
  }
  return Situacao::tamanho_invalido;
}

Situacao RioDeJaneiro(const Algarismos& a) {
  if (a.n != 8) return Situacao::tamanho_invalido;
  return Confere(Modulo11(SomaPonderada(a.d, {2, 7, 6, 5, 4, 3, 2})) == a.Num(7));
}

// 20, then 9 or 10 digits.
Situacao RioGrandeDoNorte(const Algarismos& a) {
  if (a.n != 9 && a.n != 10) return Situacao::tamanho_invalido;
  if (a.Inicio(2) != 20) return Situacao::prefixo_invalido;
  return Confere(Modulo11VezesDez(SomaDecrescente(a.d, a.n)) == a.Num(a.n - 1));
}

// Municipality (3), company (6), check digit. The municipality is not checked against a
// list: the published one stops at 467 and the state has created municipalities since.
Situacao RioGrandeDoSul(const Algarismos& a) {
  if (a.n != 10) return Situacao::tamanho_invalido;
  return Confere(Modulo11(SomaPonderada(a.d, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == a.Num(9));
}

// 14 digits since 08/2000; before, 9 digits whose first three (the municipality) are left out.
// Converted numbers kept their digits, the zeros on the left adding nothing.
Situacao Rondonia(const Algarismos& a) {
  if (a.n == 9)
    return Confere(Modulo11MenosDez(SomaPonderada(a.d + 3, {6, 5, 4, 3, 2})) == a.Num(8));
  if (a.n == 14) {
    return Confere(Modulo11MenosDez(SomaPonderada(a.d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) ==
                   a.Num(13));
  }
  return Situacao::tamanho_invalido;
}

// 24, and the check digit by modulus 9 with weights 1 to 8.
Situacao Roraima(const Algarismos& a) {
  if (a.n != 9) return Situacao::tamanho_invalido;
  if (a.Inicio(2) != 24) return Situacao::prefixo_invalido;
  return Confere(SomaPonderada(a.d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == a.Num(8));
}

// 12 digits whose 9th and 12th are check digits. Rural producers: P, 0 and 11 more digits
// of which only the 9th is a check digit.
Situacao SaoPaulo(const Algarismos& a) {
  if (a.n != 12) return Situacao::tamanho_invalido;
  const bool nono = RestoModulo11(SomaPonderada(a.d, {1, 3, 4, 5, 6, 7, 8, 10})) == a.Num(8);
  if (a.rural) {
    if (a.Num(0) != 0) return Situacao::prefixo_invalido;
    return Confere(nono);
  }
  return Confere(nono && RestoModulo11(SomaPonderada(a.d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})) ==
                             a.Num(11));
}

// 11 digits whose 3rd and 4th are the kind of company (01, 02, 03 or 99) and stay out of the
// sum; the 9-digit numbers without the kind are accepted with the same digit.
Situacao Tocantins(const Algarismos& a) {
  if (a.n == 9) return NoveDigitosModulo11(a);
  if (a.n != 11) return Situacao::tamanho_invalido;
  const int tipo = a.Num(2) * 10 + a.Num(3);
  if (tipo != 1 && tipo != 2 && tipo != 3 && tipo != 99) return Situacao::prefixo_invalido;
  const char oito[8] = {a.d[0], a.d[1], a.d[4], a.d[5], a.d[6], a.d[7], a.d[8], a.d[9]};
  return Confere(Modulo11(SomaDecrescente(oito, 9)) == a.Num(10));
}

struct RegraEstado {
  std::string_view uf;
  Situacao (*verificar)(const Algarismos&);
  const char* tamanhos;  // the lengths the state issues, for the message
  const char* inicio;    // what the state fixes at the start, for the message; null if nothing
};

constexpr RegraEstado kEstados[] = {
    {"AC", Acre, "13 dígitos", "começa com 01"},
    {"AL", Alagoas, "9 dígitos", "começa com 24 e o 3º dígito é 0, 3, 5, 7, 8 ou 9"},
    {"AM", Amazonas, "9 dígitos", nullptr},
    {"AP", Amapa, "9 dígitos", "começa com 03"},
    {"BA", Bahia, "8 ou 9 dígitos", nullptr},
    {"CE", SoNoveDigitos, "9 dígitos", nullptr},
    {"DF", DistritoFederal, "13 dígitos", "começa com 07 ou 08"},
    {"ES", SoNoveDigitos, "9 dígitos", nullptr},
    {"GO", Goias, "9 dígitos", "começa com 10, 11, 15 ou 20 a 29"},
    {"MA", Maranhao, "9 dígitos", "começa com 12"},
    {"MG", MinasGerais, "13 dígitos", nullptr},
    {"MS", MatoGrossoDoSul, "9 dígitos", "começa com 28 ou 50"},
    {"MT", MatoGrosso, "11 dígitos, ou 9 ou 10 sem os zeros à esquerda", nullptr},
    {"PA", Para, "9 dígitos", "começa com 15"},
    {"PB", SoNoveDigitos, "9 dígitos", nullptr},
    {"PE", Pernambuco, "9 dígitos, ou 14 no número antigo", nullptr},
    {"PI", SoNoveDigitos, "9 dígitos", nullptr},
    {"PR", Parana, "10 dígitos", nullptr},
    {"RJ", RioDeJaneiro, "8 dígitos", nullptr},
    {"RN", RioGrandeDoNorte, "9 ou 10 dígitos", "começa com 20"},
    {"RO", Rondonia, "14 dígitos, ou 9 no número antigo", nullptr},
    {"RR", Roraima, "9 dígitos", "começa com 24"},
    {"RS", RioGrandeDoSul, "10 dígitos", nullptr},
    {"SC", SoNoveDigitos, "9 dígitos", nullptr},
    {"SE", SoNoveDigitos, "9 dígitos", nullptr},
    {"SP", SaoPaulo, "12 dígitos, ou P e 12 dígitos no produtor rural",
     "no produtor rural, P seguido de 0"},
    {"TO", Tocantins, "11 dígitos, ou 9 sem o tipo de empresa",
     "com 11 dígitos, o 3º e o 4º são 01, 02, 03 ou 99"},
};

const RegraEstado* RegraDe(std::string_view uf) {
  if (uf.size() != 2) return nullptr;
  // Two letters compared as letters: every invoice line asks for its party's state.
  const auto* regra =
      std::find_if(std::begin(kEstados), std::end(kEstados),
                   [uf](const RegraEstado& r) { return r.uf[0] == uf[0] && r.uf[1] == uf[1]; });
  return regra == std::end(kEstados) ? nullptr : regra;
}

// What the writer takes out of tax ids, and the validator refuses in them.
bool Pontuacao(char c) {
  return c == ' ' || c == '(' || c == ')' || c == ',' || c == '-' || c == '.' || c == '/';
}

}  // namespace

SituacaoInscricao VerificarInscricao(std::string_view uf, std::string_view inscricao) {
  const std::size_t fim = inscricao.find_last_not_of(' ');
  if (fim == std::string_view::npos) return Situacao::vazia;
  const std::string_view valor = inscricao.substr(0, fim + 1);
  const std::size_t inicio = valor.find_first_not_of(' ');
  if (valor.substr(inicio) == "ISENTO")
    return inicio == 0 ? Situacao::isento : Situacao::com_pontuacao;

  const RegraEstado* regra = RegraDe(uf);
  if (regra == nullptr) return Situacao::uf_desconhecida;

  Algarismos a;
  bool pontuacao = false;
  for (char c : valor) {
    if (c >= '0' && c <= '9') {
      if (a.n == kMaximoAlgarismos) return Situacao::tamanho_invalido;
      a.d[a.n++] = c;
    } else if (Pontuacao(c)) {
      pontuacao = true;
    } else if (c == 'P' && a.n == 0 && !a.rural && regra->uf == "SP") {
      a.rural = true;
    } else {
      return Situacao::caractere_invalido;
    }
  }
  const Situacao situacao = regra->verificar(a);
  return situacao == Situacao::valida && pontuacao ? Situacao::com_pontuacao : situacao;
}

std::string MotivoInscricao(SituacaoInscricao situacao, std::string_view uf) {
  const RegraEstado* regra = RegraDe(uf);
  const std::string estado(uf);
  switch (situacao) {
    case Situacao::valida:
    case Situacao::isento:
      return {};
    case Situacao::vazia:
      return "inscrição estadual em branco (sem inscrição, informe ISENTO)";
    case Situacao::uf_desconhecida:
      if (uf == "EX") return "no exterior (UF EX) a inscrição estadual é ISENTO";
      return "UF \"" + estado + "\" desconhecida: não há como conferir a inscrição estadual";
    case Situacao::caractere_invalido:
      if (uf == "SP") {
        return "a inscrição estadual só tem algarismos (com P na frente no produtor rural) "
               "ou é ISENTO, em maiúsculas";
      }
      return "a inscrição estadual só tem algarismos ou é ISENTO, em maiúsculas";
    case Situacao::tamanho_invalido:
      if (regra == nullptr) break;
      return "tamanho inválido para " + estado + " (" + regra->tamanhos + ")";
    case Situacao::prefixo_invalido:
      if (regra == nullptr || regra->inicio == nullptr) break;
      return "início inválido para " + estado + " (" + regra->inicio + ")";
    case Situacao::digito_invalido:
      return "dígito verificador não confere para " + estado;
    case Situacao::com_pontuacao:
      return "inscrição estadual com pontos, traços, barras ou espaços: informe só os "
             "algarismos, alinhados à esquerda";
  }
  return "inscrição estadual inválida para " + estado;
}

}  // namespace sintegra
