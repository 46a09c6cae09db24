// State registrations of the 27 states against the examples each state publishes with its
// check-digit rule, and the field of the file they come in.
#include "writer/check/state_registration.h"

#include <gtest/gtest.h>

#include <string>

namespace sintegra {
namespace {

using S = SituacaoInscricao;

struct Exemplo {
  const char* uf;
  const char* inscricao;
  // Position of a check digit to alter; -1 for the last character.
  int verificador = -1;
};

// The published examples of every state, and the special cases of their rules. The ones
// marked "by the rule" were worked out by hand from the state's rule, the sum shown.
const Exemplo kValidas[] = {
    {"AC", "0100482300112"},
    {"AL", "240000048"},
    {"AP", "030123459"},  // 03000001-03017000: p = 5, d = 0
    // By the rule: 5 + 0x9 + 3x8 + 2x2 = 33, remainder 0, 11 gives d = 0.
    {"AP", "030000020"},
    // By the rule, 03017001-03019022 (p = 9, d = 1): 9 + 24 + 6 + 35 + 2 = 76, 11 - 10 = 1;
    // 9 + 24 + 6 + 35 + 3 = 77, remainder 0, 11 gives d = 1.
    {"AP", "030170011"},
    {"AP", "030170101"},
    // By the rule, from 03019023 (p = 0): 24 + 6 + 45 + 6 + 6 = 87, 11 - 10 = 1.
    {"AP", "030190231"},
    {"AM", "999999990"},
    {"BA", "12345663"},   // 8 digits, modulus 10
    {"BA", "62345699"},   // 8 digits, first digit 6: modulus 11
    {"BA", "123456748"},  // 9 digits, modulus 10
    {"BA", "162345651"},  // 9 digits, second digit 6: modulus 11
    {"CE", "060000015"},
    {"DF", "0730000100109"},
    {"ES", "999999990"},
    {"GO", "109876547"},
    {"MA", "120000385"},
    {"MT", "00130000019"},
    {"MT", "130000019"},  // the same without the zeros on the left
    {"MS", "283120983"},
    {"MG", "0623079040081"},
    {"PA", "159999995"},
    {"PB", "060000015"},
    {"PR", "1234567850"},
    {"PE", "032141840"},       // eFisco
    {"PE", "18100100000049"},  // CACEPE
    {"PI", "012345679"},
    {"RJ", "99999993"},
    {"RN", "200400401"},
    {"RN", "2000400400"},
    {"RS", "2243658792"},
    {"RO", "101625213"},       // before 08/2000
    {"RO", "00000000625213"},  // the same number converted
    {"RR", "240066281"},
    {"SC", "251040852"},
    {"SP", "110042490114"},
    {"SP", "P011004243002", 9},  // rural producer: only the 9th digit is a check digit
    {"SE", "271234563"},
    {"TO", "29010227836"},
    {"TO", "290227836"},  // the same without the kind of company
};

TEST(InscricaoEstadual, ExemplosPublicadosEDigitoAlterado) {
  for (const Exemplo& e : kValidas) {
    const std::string inscricao = e.inscricao;
    EXPECT_EQ(VerificarInscricao(e.uf, inscricao), S::valida) << e.uf << " " << inscricao;
    // As the file holds it: left-aligned in 14 positions.
    const std::string campo = inscricao + std::string(14 - inscricao.size(), ' ');
    EXPECT_EQ(VerificarInscricao(e.uf, campo), S::valida) << e.uf << " [" << campo << "]";

    const std::size_t posicao = e.verificador < 0 ? inscricao.size() - 1 : e.verificador;
    for (char c = '0'; c <= '9'; ++c) {
      if (c == inscricao[posicao]) continue;
      std::string alterada = inscricao;
      alterada[posicao] = c;
      EXPECT_EQ(VerificarInscricao(e.uf, alterada), S::digito_invalido) << e.uf << " " << alterada;
    }
  }
  // Goiás, by the rule: 9 + 7 + 15 + 4 + 10 = 45, remainder 1 gives 0, or 1 inside
  // 10103105-10119997 (an older exception); 9 + 7 + 12 + 6 = 34 outside it gives 0 only.
  EXPECT_EQ(VerificarInscricao("GO", "101031050"), S::valida);
  EXPECT_EQ(VerificarInscricao("GO", "101031051"), S::valida);
  EXPECT_EQ(VerificarInscricao("GO", "101031052"), S::digito_invalido);
  EXPECT_EQ(VerificarInscricao("GO", "101200030"), S::valida);
  EXPECT_EQ(VerificarInscricao("GO", "101200031"), S::digito_invalido);
  // The last three digits of a rural producer of São Paulo are not checked.
  EXPECT_EQ(VerificarInscricao("SP", "P011004243999"), S::valida);
}

TEST(InscricaoEstadual, TamanhoEInicioDoEstado) {
  struct Caso {
    const char* uf;
    const char* inscricao;
    S esperada;
  };
  const Caso casos[] = {
      {"AC", "010048230011", S::tamanho_invalido},    {"AC", "0200482300112", S::prefixo_invalido},
      {"AL", "24000004", S::tamanho_invalido},        {"AL", "250000048", S::prefixo_invalido},
      {"AL", "241000048", S::prefixo_invalido},  // no company kind 1
      {"AP", "0301234590", S::tamanho_invalido},      {"AP", "040123459", S::prefixo_invalido},
      {"AM", "99999999", S::tamanho_invalido},        {"BA", "1234567", S::tamanho_invalido},
      {"BA", "1234567480", S::tamanho_invalido},      {"CE", "0600000150", S::tamanho_invalido},
      {"DF", "07300001001", S::tamanho_invalido},     {"DF", "0930000100109", S::prefixo_invalido},
      {"ES", "9999999", S::tamanho_invalido},         {"GO", "1098765470", S::tamanho_invalido},
      {"GO", "129876547", S::prefixo_invalido},       {"GO", "309876547", S::prefixo_invalido},
      {"MA", "12000038", S::tamanho_invalido},        {"MA", "130000385", S::prefixo_invalido},
      {"MT", "13000001", S::tamanho_invalido},        {"MT", "001300000190", S::tamanho_invalido},
      {"MS", "2831209830", S::tamanho_invalido},      {"MS", "293120983", S::prefixo_invalido},
      {"MG", "062307904008", S::tamanho_invalido},    {"PA", "15999999", S::tamanho_invalido},
      {"PA", "169999995", S::prefixo_invalido},       {"PB", "06000001", S::tamanho_invalido},
      {"PR", "123456785", S::tamanho_invalido},       {"PE", "0321418400", S::tamanho_invalido},
      {"PE", "1810010000004", S::tamanho_invalido},   {"PI", "01234567", S::tamanho_invalido},
      {"RJ", "999999930", S::tamanho_invalido},       {"RN", "20040040", S::tamanho_invalido},
      {"RN", "20004004000", S::tamanho_invalido},     {"RN", "210400401", S::prefixo_invalido},
      {"RS", "224365879", S::tamanho_invalido},       {"RO", "1016252130", S::tamanho_invalido},
      {"RO", "0000000062521", S::tamanho_invalido},   {"RR", "24006628", S::tamanho_invalido},
      {"RR", "250066281", S::prefixo_invalido},       {"SC", "25104085", S::tamanho_invalido},
      {"SE", "27123456", S::tamanho_invalido},        {"SP", "11004249011", S::tamanho_invalido},
      {"SP", "P01100424300", S::tamanho_invalido},    {"SP", "P111004243002", S::prefixo_invalido},
      {"TO", "2901022783", S::tamanho_invalido},      {"TO", "29040227836", S::prefixo_invalido},
      {"MG", "062307904008100", S::tamanho_invalido},  // beyond the width of the field
  };
  for (const Caso& c : casos)
    EXPECT_EQ(VerificarInscricao(c.uf, c.inscricao), c.esperada) << c.uf << " " << c.inscricao;
}

TEST(InscricaoEstadual, CampoDoArquivo) {
  struct Caso {
    const char* uf;
    const char* campo;
    S esperada;
  };
  const Caso casos[] = {
      {"SP", "ISENTO        ", S::isento},
      {"AC", "ISENTO", S::isento},
      {"EX", "ISENTO        ", S::isento},  // abroad
      {"SP", "isento        ", S::caractere_invalido},
      {"SP", " ISENTO       ", S::com_pontuacao},
      {"SP", "              ", S::vazia},
      {"SP", "", S::vazia},
      {"EX", "110042490114  ", S::uf_desconhecida},
      {"sp", "110042490114  ", S::uf_desconhecida},
      {"SP", "110.042.490.114", S::com_pontuacao},
      {"SP", " 110042490114 ", S::com_pontuacao},
      {"SP", "P-01100424.3/002", S::com_pontuacao},
      {"RJ", "99.999.99-3   ", S::com_pontuacao},
      {"RJ", "99.999.99-4   ", S::digito_invalido},     // the digits first: punctuation alone
      {"RJ", "P9999999-3    ", S::caractere_invalido},  // the P is São Paulo's only
      {"SP", "11004249011P  ", S::caractere_invalido},
      {"SP", "PP011004243002", S::caractere_invalido},
      {"SP", "1100424901A4  ", S::caractere_invalido},
      {"RJ", "99999993\t     ", S::caractere_invalido},
      {"RJ", "-.-           ", S::tamanho_invalido},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(VerificarInscricao(c.uf, c.campo), c.esperada) << c.uf << " [" << c.campo << "]";
}

TEST(InscricaoEstadual, MotivoParaOUsuario) {
  EXPECT_EQ(MotivoInscricao(S::tamanho_invalido, "RJ"), "tamanho inválido para RJ (8 dígitos)");
  EXPECT_EQ(MotivoInscricao(S::tamanho_invalido, "BA"),
            "tamanho inválido para BA (8 ou 9 dígitos)");
  EXPECT_EQ(MotivoInscricao(S::prefixo_invalido, "AC"), "início inválido para AC (começa com 01)");
  EXPECT_EQ(MotivoInscricao(S::digito_invalido, "SP"), "dígito verificador não confere para SP");
  EXPECT_EQ(MotivoInscricao(S::uf_desconhecida, "EX"),
            "no exterior (UF EX) a inscrição estadual é ISENTO");
  EXPECT_EQ(MotivoInscricao(S::valida, "SP"), "");
  EXPECT_EQ(MotivoInscricao(S::isento, "SP"), "");
  // A situation that cannot come from the state still gets a sentence, never a crash.
  EXPECT_EQ(MotivoInscricao(S::prefixo_invalido, "RJ"), "inscrição estadual inválida para RJ");
  EXPECT_EQ(MotivoInscricao(S::tamanho_invalido, "XX"), "inscrição estadual inválida para XX");
}

}  // namespace
}  // namespace sintegra
