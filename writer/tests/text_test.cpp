#include "writer/text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/encoding.h"

namespace sintegra {
namespace {

TEST(Texto, LarguraEmCaracteres) {
  EXPECT_EQ(Comprimento(""), 0u);
  EXPECT_EQ(Comprimento("Ação"), 4u);
  EXPECT_EQ(Comprimento("São João"), 8u);
  EXPECT_EQ(Comprimento("\xff"
                        "a"),
            2u);  // a stray byte counts as one position
  EXPECT_EQ(PrimeirosCaracteres("Ação", 2), "Aç");
  EXPECT_EQ(UltimosCaracteres("Ação", 2), "ão");
  EXPECT_EQ(UltimosCaracteres("12", 6), "12");
  EXPECT_EQ(Aparar(" \t ab c\r\n"), "ab c");
  EXPECT_EQ(Aparar("   "), "");
}

TEST(Texto, Windows1252UmBytePorCaractere) {
  EXPECT_EQ(Utf8ParaWindows1252("Ação"), "A\xe7\xe3o");
  EXPECT_EQ(Utf8ParaWindows1252("Saídas €"),
            "Sa\xed"
            "das \x80");
  // What the code page cannot hold becomes one "?" per character.
  EXPECT_EQ(Utf8ParaWindows1252("a\xe2\x86\x92"
                                "b"),
            "a?b");  // an arrow
  EXPECT_EQ(Utf8ParaWindows1252("日本"), "??");
  EXPECT_EQ(Utf8ParaWindows1252("x\xff"
                                "y"),
            "x?y");  // broken UTF-8
  EXPECT_EQ(Windows1252ParaUtf8("A\xe7\xe3o \x80"), "Ação €");
  EXPECT_EQ(Windows1252ParaUtf8("a\x81"
                                "b"),
            "a?b");  // a byte Windows-1252 leaves undefined
}

TEST(Texto, CaracteresDeControle) {
  const std::pair<std::string, bool> casos[] = {
      {"Rua das Flores, 123 - Centro", false},
      {"A\xc3\xa7\xc3\xa3o S\xc3\xa3o Jo\xc3\xa3o \xc2\xa0 \xc2\xbf ~", false},  // no C1
      {"Rua das Flores\n123", true},
      {"Rua das Flores, 1\x7f", true},
      {std::string("12345678901234\0", 15), true},
      {"Rua das Flores \xc2\x85", true},
      {"Rua das Flores \xc2\x9f!", true},
      {"Rua das Flores \xc2"
       "A",
       false},  // a broken sequence, not a control
      {"\t", true},
      {"", false},
  };
  for (const auto& [texto, controle] : casos) {
    EXPECT_EQ(TemControle(texto), controle) << texto;
    EXPECT_EQ(TemControle(SemControles(texto)), false) << texto;
    EXPECT_EQ(Comprimento(SemControles(texto)), Comprimento(texto)) << texto;
  }
}

// The width of a text and its bytes in Windows-1252 come from one decoder: whatever the
// bytes, the file gets exactly one byte per counted position.
TEST(Texto, LarguraEConversaoContamIgual) {
  struct Caso {
    std::string texto;
    std::string windows1252;
  };
  const Caso casos[] = {
      {"Ana \xc0\xaf\xc0\xaf", "Ana ????"},  // overlong forms: one "?" per byte
      {"\xed\xa0\x80x", "???x"},             // a surrogate
      {"\xf4\x90\x80\x80", "????"},          // above U+10FFFF
      {"\xe2\x82"
       "a",
       "??a"},                                                   // a sequence cut short
      {"\xf0\x9f\x98\x80!", "?!"},                               // a character Windows-1252 lacks
      {"\xc2\x85\xc2\xa0", "?\xa0"},                             // C1 control, no-break space
      {"\xe2\x82\xac \xc5\x92 \xe2\x84\xa2", "\x80 \x8c \x99"},  // euro, OE, trade mark
      {"\x80\xbf", "??"},                                        // stray continuation bytes
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(Utf8ParaWindows1252(caso.texto), caso.windows1252) << caso.texto;
    EXPECT_EQ(Comprimento(caso.texto), caso.windows1252.size()) << caso.texto;
  }
  // Every character of Windows-1252 goes there and back.
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    const std::string um(1, static_cast<char>(byte));
    const std::string utf8 = Windows1252ParaUtf8(um);
    if (utf8 == "?" && byte != '?') continue;  // 81, 8D, 8F, 90 and 9D are not defined
    EXPECT_EQ(Utf8ParaWindows1252(utf8), um) << byte;
    EXPECT_EQ(Comprimento(utf8), 1u) << byte;
  }
}

}  // namespace
}  // namespace sintegra
