// The macro page: lines built, refused, deleted, filed and reopened, and the
// remaining-memory figure.
#include "pages/logic/macros_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "model/saved_sections.h"
#include "platform/codec.h"
#include "shell/app_context.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

// Works a MacrosPage through its boxes and buttons and compares its list with the model's lines_
// and with the [MACROS] section of a temporary file. Adding and deleting change the list on show
// and store it at once into lines_, from the first entry on without gaps. LoadData goes the other
// way, from lines_ to the list, and a test that writes lines_ directly must call it before it
// looks at the page. Refusals and notices arrive as messages, which dialogs_ records and answers
// with Ok.
class MacrosPageTest : public testing::Test {
 protected:
  MacrosPageTest() {
    page_.initialise();
    page_.Clear();
    dialogs_.defaultMessageAnswer = MsgResult::Ok;
  }
  // Fills the three boxes as a user would before pressing an add button. The name is emptied when
  // none is given, so nothing is left over from an earlier line.
  void type(int number, const QString& command, const QString& name = {}) {
    page_.MacroNum->setCurrentIndex(number);
    page_.MacroCommand->setText(command);
    page_.MacroName->setText(name);
  }
  // Copies the first n model entries, empty ones included, so a comparison also shows where the
  // lines end.
  QStringList stored(int n = kMacroLinesFiled) const {
    QStringList out;
    for (int i = 0; i < n; ++i) out << lines_[size_t(i)];
    return out;
  }
  QStringList messageTexts() const {
    QStringList out;
    for (const auto& m : dialogs_.messages) out << m.text;
    return out;
  }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  MacroLineList& lines_ = ctx_.model.MacroLines;
  // Built from ctx_, so it has to be declared after it.
  MacrosPage page_{ctx_};
};

TEST_F(MacrosPageTest, LoadedAndClearedState) {
  EXPECT_EQ(page_.MacroNum->count(), 56);
  EXPECT_EQ(page_.MacroNum->itemText(0), " 0");
  EXPECT_EQ(page_.MacroNum->itemText(55), " 55");
  EXPECT_FALSE(page_.MacroNum->isEditable());
  // The figure is 1024 less the characters of the lines. A figure that is not negative has a blank
  // in front of it.
  EXPECT_EQ(page_.FreeMem->text(), "Memoria restante 1024");
  lines_.fill("x");
  page_.MacroNum->setCurrentIndex(7);
  page_.MacroName->setText("n");
  page_.Clear();
  for (const QString& l : lines_) EXPECT_TRUE(l.isEmpty());
  EXPECT_EQ(page_.MacroNum->currentIndex(), 0);
  EXPECT_EQ(page_.MacroName->text(), "");
  EXPECT_EQ(page_.MacroPool->count(), 0);
}

TEST_F(MacrosPageTest, AddingMacrosAdvancesTheNumberBelow39) {
  type(5, "OUT1=1");
  page_.AddBut->click();
  type(6, "OUT2=0", "riego");
  EXPECT_EQ(page_.MacroNum->currentIndex(), 6);
  page_.AddBut->click();
  EXPECT_EQ(page_.MacroNum->currentIndex(), 7);
  EXPECT_EQ(page_.MacroCommand->text(), "");
  EXPECT_EQ(page_.MacroName->text(), "");
  type(39, "A");
  // From 39 on the number stays after an add: 39 remains 39 and 45 remains 45, while 6 moved on to
  // 7.
  page_.AddBut->click();
  EXPECT_EQ(page_.MacroNum->currentIndex(), 39);
  type(45, "B");
  page_.AddBut->click();
  EXPECT_EQ(page_.MacroNum->currentIndex(), 45);
  type(45, "B");  // the same number twice is kept
  page_.AddBut->click();
  // Lines stand in the order they were added, whatever their numbers, so MACRO5 is entry 0 and
  // entry 5 is still empty.
  const QStringList expected = {"MACRO5={OUT1=1}", "MACRO6={OUT2=0,NAME=riego}", "MACRO39={A}",
                                "MACRO45={B}", "MACRO45={B}"};
  EXPECT_EQ(page_.poolLines(), expected);
  EXPECT_EQ(stored(5), expected);
  EXPECT_EQ(lines_[5], "");
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MacrosPageTest, FlagEquationsTheirNumberLimitAndTheDroppedName) {
  type(14, "F1&F2");
  page_.AddEqBut->click();
  EXPECT_EQ(page_.MacroNum->currentIndex(), 15);
  page_.MacroCommand->setText("F3|F4");
  page_.AddEqBut->click();
  // 15 is the last equation number, so the box stops there and the next add would use 15 again.
  EXPECT_EQ(page_.MacroNum->currentIndex(), 15);
  type(16, "F0", "nombre");
  page_.AddEqBut->click();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Debe seleccionar un numero de ecuacion menor a 16");
  EXPECT_EQ(dialogs_.messages[0].title, ctx_.profile.ModelName);
  EXPECT_EQ(dialogs_.messages[0].buttons, MsgButtons::Ok);
  // A refused line leaves the boxes as typed, so that only the number has to be corrected.
  EXPECT_EQ(page_.MacroCommand->text(), "F0");
  EXPECT_EQ(page_.MacroName->text(), "nombre");
  type(3, "!F2", "nombre");
  page_.AddEqBut->click();
  // An equation has no place for a name: the message says so, and the line is added without it.
  EXPECT_EQ(messageTexts().back(), "El campo nombre se descartara");
  EXPECT_EQ(page_.poolLines(), QStringList({"F14={F1&F2}", "F15={F3|F4}", "F3={!F2}"}));
  EXPECT_EQ(lines_[2], "F3={!F2}");
}

TEST_F(MacrosPageTest, AnEmptyCommandAddsNothingWithoutAWord) {
  type(2, "", "solo nombre");
  page_.AddBut->click();
  page_.AddEqBut->click();
  EXPECT_EQ(page_.MacroPool->count(), 0);
  // The number does not advance and the name stays, since neither button gets as far as adding a
  // line.
  EXPECT_EQ(page_.MacroNum->currentIndex(), 2);
  EXPECT_EQ(page_.MacroName->text(), "solo nombre");
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MacrosPageTest, DeletingClosesUpAndRefreshesEvenWithoutASelection) {
  for (int n = 0; n < 3; ++n) {
    type(n, QString(10, QChar(u'a' + n)));
    page_.AddBut->click();
  }
  // Each line has 19 characters, 8 for "MACRO0={", 10 for the command and 1 for the brace: 1024 -
  // 3 * 19 = 967. With one line deleted it is 1024 - 38 = 986.
  EXPECT_EQ(page_.FreeMem->text(), "Memoria restante 967");
  page_.MacroPool->setCurrentRow(1);
  page_.DelBut->click();
  EXPECT_EQ(stored(3), QStringList({"MACRO0={aaaaaaaaaa}", "MACRO2={cccccccccc}", ""}));
  EXPECT_EQ(page_.FreeMem->text(), "Memoria restante 986");
  // Entries that no longer follow the list are brought back in line.
  page_.MacroPool->clearSelection();
  lines_[2] = "stale";
  // With nothing selected no row goes, but the list is still stored: it has two rows, so entry 2
  // is emptied.
  page_.DelBut->click();
  EXPECT_EQ(page_.MacroPool->count(), 2);
  EXPECT_EQ(lines_[2], "");
}

TEST_F(MacrosPageTest, TheFigureFollowsTheLinesAndGoesBelowZero) {
  lines_[0] = QString(20, u'x');
  page_.LoadData();
  EXPECT_EQ(page_.FreeMem->text(), "Memoria restante 1004");
  lines_[1] = QString(1010, u'y');
  page_.LoadData();
  // 20 + 1010 characters are 6 more than 1024. The minus sign takes the place of the blank.
  EXPECT_EQ(page_.FreeMem->text(), "Memoria restante-6");
  // Characters above 127 count one each.
  ClearMacroLines(lines_);
  lines_[0] = QString::fromUtf8("MACRO1={ñandú}");
  page_.LoadData();
  // "MACRO1={ñandú}" is 14 characters, hence 1010; counted as UTF-8 bytes it would be 16.
  EXPECT_EQ(page_.FreeMem->text(), "Memoria restante 1010");
  // A full pool of long lines from a read does not wrap the figure.
  for (int i = 0; i < kMacroLineEntries; ++i) lines_[size_t(i)] = QString(1000, u'z');
  page_.LoadData();
  EXPECT_EQ(page_.MacroPool->count(), 56);
  // 56 lines of 1000 characters give 1024 - 56000 = -54976, which is below what 16 bits can hold.
  EXPECT_EQ(page_.FreeMem->text(), "Memoria restante-54976");
}

TEST_F(MacrosPageTest, TheFullPoolTheLongLineAndThePast40Notices) {
  for (int i = 0; i < 40; ++i) lines_[size_t(i)] = "MACRO1={X}";
  page_.LoadData();
  type(1, "Y");
  page_.AddBut->click();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text,
            "Solo se envian al equipo las 40 primeras lineas: esta no se enviara");
  // The notice is no refusal: the 41st line is kept in entry 40.
  EXPECT_EQ(lines_[40], "MACRO1={Y}");

  // 254 characters are kept, 255 refused with the boxes as they were.
  const QString fits = QString(254 - 9, u'c');  // "MACRO2={" and "}" around it
  type(2, fits);
  page_.AddBut->click();
  EXPECT_EQ(lines_[41].size(), 254);
  type(3, fits + "c");
  page_.AddBut->click();
  EXPECT_EQ(messageTexts().back(),
            "La linea es demasiado larga: el archivo admite 254 caracteres como maximo");
  EXPECT_EQ(page_.MacroPool->count(), 42);
  EXPECT_EQ(page_.MacroCommand->text(), fits + "c");
  EXPECT_EQ(page_.MacroNum->currentIndex(), 3);

  // Entries 42 to 55 complete the 56 lines, so both adds below meet a full list.
  for (int i = 42; i < 56; ++i) lines_[size_t(i)] = "F1={X}";
  page_.LoadData();
  const size_t before = dialogs_.messages.size();
  type(4, "Z");
  page_.AddBut->click();
  type(4, "Z", "nombre");
  page_.AddEqBut->click();
  ASSERT_EQ(dialogs_.messages.size(), before + 2);  // no name message for a refused line
  EXPECT_EQ(messageTexts().back(), "La lista esta llena: admite 56 lineas como maximo");
  EXPECT_EQ(page_.MacroPool->count(), 56);
  EXPECT_EQ(page_.MacroCommand->text(), "Z");
}

TEST_F(MacrosPageTest, LinesFiledReopenedAndShownClosedUp) {
  type(0, "OUT1=1", "uno");
  page_.AddBut->click();
  type(1, QString::fromUtf8("SMS=\"señal\""));
  page_.AddBut->click();
  page_.SaveConf();
  const QStringList section = test::savedSection("MACROS");
  ASSERT_EQ(section.size(), 56);
  EXPECT_EQ(section[0], "LINE( 0)=MACRO0={OUT1=1,NAME=uno}");
  EXPECT_EQ(section[1], QString::fromUtf8("LINE( 1)=MACRO1={SMS=\"señal\"}"));
  EXPECT_EQ(section[2], "LINE( 2)=");
  EXPECT_EQ(section[55], "LINE( 55)=");

  test::putFile({"[MACROS]", "LINE( 0)=MACRO0={A}", "LINE( 3)=F2={F1}", "LINE( 55)=MACRO9={B}",
           "LINE( 56)=never read"});
  lines_[56] = "from a read";
  page_.RestoreConf();
  // Restoring keeps the gaps in the model, while the list on show leaves the empty entries out.
  EXPECT_EQ(lines_[3], "F2={F1}");  // the file's positions
  EXPECT_EQ(lines_[55], "MACRO9={B}");
  EXPECT_EQ(lines_[56], "");         // the reset empties it; the file never fills it
  EXPECT_EQ(page_.poolLines(), QStringList({"MACRO0={A}", "F2={F1}", "MACRO9={B}"}));
  page_.deactivated();  // the next store closes the gaps up
  // F2 moves from entry 3 to 1 and MACRO9 from 55 to 2, because the store writes the list row by
  // row.
  EXPECT_EQ(stored(4), QStringList({"MACRO0={A}", "F2={F1}", "MACRO9={B}", ""}));
  EXPECT_EQ(lines_[55], "");
}

TEST_F(MacrosPageTest, SaveAfterClearWritesAnEmptySection) {
  test::putFile({"[MACROS]", "LINE( 7)=MACRO7={old}", "LINE( 60)=kept"});
  page_.Clear();
  page_.SaveConf();
  QStringList expected = {"LINE( 60)=kept"};  // keys are never removed
  for (int i = 0; i < 56; ++i) expected << MacroLineKey(i) + "=";
  QStringList section = test::savedSection("MACROS");
  // The two old keys may stand anywhere among the new ones, so both lists are sorted and only
  // their contents are compared.
  section.sort();
  expected.sort();
  EXPECT_EQ(section, expected);
}

TEST_F(MacrosPageTest, AReadWithFewerLinesLeavesOnlyThose) {
  for (int i = 0; i < 10; ++i) lines_[size_t(i)] = "MACRO" + QString::number(i) + "={X}";
  page_.LoadData();
  page_.Clear();  // as the read does before it parses
  lines_[0] = "MACRO0={A}";
  lines_[1] = "MACRO1={B}";
  lines_[2] = "F0={F1}";
  page_.LoadData();
  EXPECT_EQ(page_.poolLines(), QStringList({"MACRO0={A}", "MACRO1={B}", "F0={F1}"}));
  // Entry 3 held "MACRO3={X}" before the clear. Without that call the seven longer-standing lines
  // would still follow the three new ones.
  EXPECT_EQ(stored(4), QStringList({"MACRO0={A}", "MACRO1={B}", "F0={F1}", ""}));
}

}  // namespace
}  // namespace talvo
