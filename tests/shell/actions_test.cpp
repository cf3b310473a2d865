// The catalogue of the actions this edition offers.
#include "shell/actions.h"

#include <gtest/gtest.h>

#include "support/temp_lang.h"

namespace talvo::test {
namespace {

TEST(ActionCatalogue, SeventyTwoEntriesInOrderWithTheirTexts) {
  const std::vector<ActionEntry>& c = ActionCatalogue();
  ASSERT_EQ(c.size(), 72u);
  EXPECT_EQ(ActionEntryText(c.front()), "1 - Ejecutar macro 0");
  // Codes 1 to 39 have no gap, so index 38 holds code 39; its suffix is 38 because the macros
  // count from 0.
  EXPECT_EQ(ActionEntryText(c[38]), "39 - Ejecutar macro 38");
  EXPECT_EQ(ActionEntryText(c.back()), "101 - Registrar sonda 3");
  EXPECT_EQ(ActionEntryText(*FindCatalogueEntry(42)), "42 - Sincronizar reloj");
  EXPECT_EQ(ActionEntryText(*FindCatalogueEntry(64)), "64 - Registrar contador 7");
  EXPECT_EQ(ActionEntryText(*FindCatalogueEntry(68)), "68 - Registrar caudal 6 y 7");
  EXPECT_EQ(ActionEntryText(*FindCatalogueEntry(93)), "93 - Leer canal matematico 3");
  EXPECT_EQ(ActionEntryText(*FindCatalogueEntry(94)), "94 - Registrar canal matematico 0");
  // Strictly rising codes also rule out duplicates, so a lookup by code has one possible answer.
  for (int i = 1; i < int(c.size()); ++i) EXPECT_LT(c[i - 1].Code, c[i].Code);
  // Codes from the gaps between the groups, plus the neighbours of both ends and a negative one.
  for (int code : {0, 40, 41, 44, 47, 49, 53, 56, 69, 78, 81, 88, 102, -1})
    EXPECT_EQ(FindCatalogueEntry(int16_t(code)), nullptr) << code;
}

TEST(ActionCatalogue, EveryEntryWithItsTextAndSuffix) {
  // A numbered range counts its suffix from its own first code: 64 in the range from 57 gives 64 -
  // 57 = 7, "Registrar contador 7".
  struct Range { int first, last; const char* text; bool numbered; };
  const Range ranges[] = {
      {1, 39, "Ejecutar macro", true},
      {42, 42, "Sincronizar reloj", false},
      {43, 43, "Encender GSM durante 5m", false},
      {48, 48, "Enviar SMS tipo Tybo", false},
      {50, 50, "Encender GSM durante 10m", false},
      {51, 51, "Encender GSM durante 20m", false},
      {52, 52, "Encender GSM durante 30m", false},
      {57, 64, "Registrar contador", true},
      {65, 65, "Registrar caudal 0 y 1", false},
      {66, 66, "Registrar caudal 2 y 3", false},
      {67, 67, "Registrar caudal 4 y 5", false},
      {68, 68, "Registrar caudal 6 y 7", false},
      {79, 79, "Iniciar conexion GPRS", false},
      {80, 80, "Registrar alarma", false},
      {89, 89, "Iniciar conexion FTP", false},
      {90, 93, "Leer canal matematico", true},
      {94, 97, "Registrar canal matematico", true},
      {98, 101, "Registrar sonda", true},
  };
  std::vector<QString> expected;
  for (const Range& r : ranges)
    for (int code = r.first; code <= r.last; ++code)
      expected.push_back(QString::number(code) + " - " + r.text +
                         (r.numbered ? " " + QString::number(code - r.first) : QString()));
  std::vector<QString> shown;
  for (const ActionEntry& e : ActionCatalogue()) shown.push_back(ActionEntryText(e));
  // One comparison covers count, order and text: a missing, extra or misplaced entry fails it. The
  // ranges add up to the 72 entries.
  EXPECT_EQ(shown, expected);
}

TEST(ActionCatalogue, TheTextIsTranslatedAndTheSuffixIsNot) {
  test::TempLang lang;
  // Each line holds a text in both languages, the first being the key. The entry for " 0" is a
  // trap: if the suffix, or the suffix with its space, went through the translation, macro 0 would
  // read "Run macro zero".
  ASSERT_TRUE(lang.init({QString::fromUtf8("{Español}{English}"), "{Ejecutar macro}{Run macro}",
                         "{Sincronizar reloj}{Set clock}", "{ 0}{ zero}"}));
  // Picks the second text of each line, here the English one.
  Lang::instance().LangSel = 2;
  EXPECT_EQ(ActionEntryText(ActionCatalogue().front()), "1 - Run macro 0");
  EXPECT_EQ(ActionEntryText(*FindCatalogueEntry(42)), "42 - Set clock");
}

}  // namespace
}  // namespace talvo::test
