/*
 * Checks the page for the four analog groups, which are all shown at once. Each group has an
 * output list, a voltage list and a period box; deactivated and SaveConf store them in
 * AnalogGroups, and RestoreConf fills the records and the widgets from the file. A choice missing
 * from its list leaves the list unselected and the record unchanged, and a period's red mark does
 * not keep its number from being stored.
 */
#include "pages/analog/groups_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "model/analog_sections.h"
#include "model/saved_sections.h"
#include "pages/digital/typing.h"
#include "platform/codec.h"
#include "platform/values.h"
#include "shell/app_context.h"
#include "support/qt_print.h"
#include "support/red_box.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

// The captions of a list in order, so that one comparison covers both the choices and their
// sequence.
QStringList items(const QComboBox* list) {
  QStringList out;
  for (int k = 0; k < list->count(); ++k) out << list->itemText(k);
  return out;
}

class GroupsPageTest : public testing::Test {
 protected:
  GroupsPageTest() { page_.initialise(); }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  std::array<AnalogGroup, 5>& groups_ = ctx_.model.AnalogGroups;
  GroupsPage page_{ctx_};
};

TEST_F(GroupsPageTest, FourFramesTwoByTwoWithTheirChoices) {
  // Sized and shown first because the comparisons of geometry below need a finished layout.
  page_.resize(kPageArea);
  page_.show();
  EXPECT_EQ(page_.title()->text(), "Configuracion de grupos de canales analogicos");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(page_.FrameGrupo[i]->title(), "Grupo " + numText(i));
    EXPECT_EQ(items(page_.ComboSalida[i]), (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(items(page_.ComboTension[i]), (QStringList{"0", "12", "24"}));
    EXPECT_EQ(page_.LabelSec[i]->text(), "1/100 Seg.");
  }
  EXPECT_EQ(page_.FrameGrupo[1]->title(), "Grupo  1");
  // Frames 0 and 1 form the upper row, 2 and 3 the lower one.
  const auto at = [&](int i) { return page_.FrameGrupo[i]->geometry(); };
  EXPECT_EQ(at(0).top(), at(1).top());
  EXPECT_LT(at(0).right(), at(1).left());
  EXPECT_EQ(at(0).left(), at(2).left());
  EXPECT_LT(at(0).bottom(), at(2).top());
  EXPECT_EQ(at(2).top(), at(3).top());

  GroupsPage fresh(ctx_);  // nothing selected at design
  EXPECT_EQ(fresh.ComboSalida[0]->currentIndex(), -1);
  EXPECT_EQ(fresh.ComboTension[3]->currentIndex(), -1);
}

TEST_F(GroupsPageTest, SaveAfterClearAndTheChoicesReachTheFile) {
  for (AnalogGroup& g : groups_) g = {3, 24, 50};
  page_.Clear();
  page_.SaveConf();
  EXPECT_EQ(test::savedHeaders(), (QStringList{"GRUPO 0", "GRUPO 1", "GRUPO 2", "GRUPO 3"}));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(test::savedSection("GRUPO" + numText(i)), test::clearedGroupSection()) << i;
  EXPECT_EQ(groups_[4], (AnalogGroup{3, 24, 50}));  // never touched

  page_.ComboSalida[2]->setCurrentIndex(3);
  // The record takes the voltage itself, not the position in the list: index 2 of 0, 12, 24 is
  // stored as 24.
  page_.ComboTension[2]->setCurrentIndex(2);
  page_.Period[2]->setText("250");
  page_.ComboTension[1]->setCurrentIndex(1);
  page_.deactivated();
  EXPECT_EQ(groups_[2], (AnalogGroup{3, 24, 250}));
  EXPECT_EQ(groups_[1], (AnalogGroup{0, 12, 0}));
  page_.SaveConf();
  EXPECT_EQ(test::savedSection("GRUPO 2"),
            (QStringList{"SALIDA= 3", "VOLTAJE= 24", "PERIOD= 250"}));
}

TEST_F(GroupsPageTest, RestoreKeepsUnknownChoicesAndSkipsWhatDoesNotFit) {
  test::putFile({
      "[GRUPO 1]", "SALIDA= 99999", "VOLTAJE= 12", "PERIOD= 12.5",  // the output does not fit
      "[GRUPO 2]", "SALIDA= 2",     "VOLTAJE= 5",  "PERIOD= 50",    // no such voltage
      "[GRUPO 3]", "SALIDA= 7",     "VOLTAJE= 24", "PERIOD=1e39",   // no such output
  });
  // The ones show that nothing old survives: an absent section and a value that does not fit both
  // end as 0.
  for (AnalogGroup& g : groups_) g = {1, 1, 1};
  page_.RestoreConf();
  EXPECT_EQ(groups_[0], (AnalogGroup{0, 0, 0}));  // no section at all
  EXPECT_EQ(groups_[1], (AnalogGroup{0, 12, 12.5f}));
  EXPECT_EQ(groups_[2], (AnalogGroup{2, 5, 50}));
  EXPECT_EQ(groups_[3], (AnalogGroup{7, 24, 0}));

  // Unlike the scale boxes of the channel pages, the period box shows the blank in the sign's
  // place.
  EXPECT_EQ(page_.Period[1]->text(), " 12.5");
  EXPECT_EQ(page_.ComboTension[2]->currentIndex(), -1);
  EXPECT_EQ(page_.ComboSalida[2]->currentText(), "2");
  EXPECT_EQ(page_.ComboSalida[3]->currentIndex(), -1);
  EXPECT_EQ(page_.ComboTension[3]->currentText(), "24");

  // Shown, stored and saved again: each kept as the file had it.
  page_.ChangeIndex(0);
  page_.SaveConf();
  // The unselected lists must not write back: 5 and 7 come from the records, not from index -1.
  EXPECT_EQ(test::savedSection("GRUPO 2"), (QStringList{"SALIDA= 2", "VOLTAJE= 5", "PERIOD= 50"}));
  EXPECT_EQ(test::savedSection("GRUPO 3"), (QStringList{"SALIDA= 7", "VOLTAJE= 24", "PERIOD= 0"}));
  EXPECT_EQ(test::savedSection("GRUPO 1"),
            (QStringList{"SALIDA= 0", "VOLTAJE= 12", "PERIOD= 12.5"}));
}

// The check and the store use different rules: "12.5" is no integer and turns red, but is stored
// as 12.5; "1,5" gives 1 and "x" gives 0.
TEST_F(GroupsPageTest, PeriodsAreCheckedAsIntegersEverySecondAndAtStore) {
  struct Case {
    const char* typed;
    bool red;
    float stored;
  } const cases[] = {
      {"50", false, 50}, {"12.5", true, 12.5f}, {"1,5", true, 1}, {"x", true, 0}, {"-3", false, -3},
  };
  for (const Case& c : cases) {
    page_.Period[0]->setText(c.typed);
    page_.tick();
    EXPECT_EQ(test::isRed(page_.Period[0]), c.red) << c.typed;
    // Box 0 is made valid and box 3 gets the text without a tick, so any change of colour below
    // comes from the store in deactivated.
    page_.Period[0]->setText("7");
    page_.Period[3]->setText(c.typed);
    page_.deactivated();  // the store paints the boxes too
    EXPECT_FALSE(test::isRed(page_.Period[0])) << c.typed;
    EXPECT_EQ(test::isRed(page_.Period[3]), c.red) << c.typed;
    EXPECT_EQ(groups_[3].Period, c.stored) << c.typed;
  }
  page_.Period[1]->clear();
  // The box takes five typed characters, so the last two digits are dropped.
  test::typeText(page_.Period[1], "1234567");
  EXPECT_EQ(page_.Period[1]->text(), "12345");
}

}  // namespace
}  // namespace talvo
