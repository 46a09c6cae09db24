#include "writer/text.h"

#include <gtest/gtest.h>

#include "writer/encoding.h"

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

}  // namespace
}  // namespace sintegra
