// The catalogue of the actions this edition offers.
#include "shell/actions.h"

#include <gtest/gtest.h>

namespace talvo::test {
namespace {

TEST(ActionCatalogue, SeventyTwoEntriesInOrderWithTheirTexts) {
  const std::vector<ActionEntry>& c = ActionCatalogue();
  ASSERT_EQ(c.size(), 72u);
  EXPECT_EQ(ActionEntryText(c.front()), "1 - Ejecutar macro 0");
  EXPECT_EQ(ActionEntryText(c[38]), "39 - Ejecutar macro 38");
  EXPECT_EQ(ActionEntryText(c.back()), "101 - Registrar sonda 3");
  EXPECT_EQ(ActionEntryText(*FindCatalogueEntry(42)), "42 - Sincronizar reloj");
  EXPECT_EQ(ActionEntryText(*FindCatalogueEntry(64)), "64 - Registrar contador 7");
  EXPECT_EQ(ActionEntryText(*FindCatalogueEntry(68)), "68 - Registrar caudal 6 y 7");
  EXPECT_EQ(ActionEntryText(*FindCatalogueEntry(93)), "93 - Leer canal matematico 3");
  EXPECT_EQ(ActionEntryText(*FindCatalogueEntry(94)), "94 - Registrar canal matematico 0");
  for (int i = 1; i < int(c.size()); ++i) EXPECT_LT(c[i - 1].Code, c[i].Code);
  for (int code : {0, 40, 41, 44, 47, 49, 53, 56, 69, 78, 81, 88, 102, -1})
    EXPECT_EQ(FindCatalogueEntry(int16_t(code)), nullptr) << code;
}

}  // namespace
}  // namespace talvo::test
