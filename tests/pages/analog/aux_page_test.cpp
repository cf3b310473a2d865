/*
 * Checks the auxiliary input page: a title naming the range of an input, two interface options,
 * and conversion boxes that are hidden yet take full part in loading, storing, checking and
 * filing. Edits reach the AuxInputs records on deactivated or SaveConf, and SaveConf then writes
 * the records to the file. RestoreConf goes the other way and refreshes the widgets.
 */
#include "pages/analog/aux_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "model/analog_sections.h"
#include "model/saved_sections.h"
#include "platform/codec.h"
#include "platform/values.h"
#include "shell/app_context.h"
#include "support/qt_print.h"
#include "support/red_box.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

using F = AlarmField;

class AuxPageTest : public testing::Test {
 protected:
  AuxPageTest() { page_.initialise(); }

  static QString key(const QString& section, const QString& k) {
    return test::savedValue(section, k);
  }
  AlarmFrame& frame() { return page_.frame(); }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  std::array<AuxInput, 5>& inputs_ = ctx_.model.AuxInputs;
  AuxPage page_{ctx_};
};

TEST_F(AuxPageTest, TitlesNameTheRangeOfEachInput) {
  const char* const titles[] = {
      "Configuracion entrada auxiliar  0 (15VCC)", "Configuracion entrada auxiliar  1 (150mVCC)",
      "Configuracion entrada auxiliar  2 (100VCA)", "Configuracion entrada auxiliar  3 (100VCC)",
      "Configuracion entrada auxiliar  4"};
  // Index 4 has no range in its title, and it is not among the four sections the page files.
  for (int n = 0; n < 5; ++n) {
    page_.ChangeIndex(int16_t(n));
    EXPECT_EQ(page_.title()->text(), titles[n]);
  }
  EXPECT_EQ(page_.windowTitle(), "Configuracion entrada auxiliar");
}

// Neither Clear nor RestoreConf has run, so the codes are 0: the interface shows as not enabled,
// the flag as TRUE, and no weekday is ticked.
TEST_F(AuxPageTest, BeforeAnyReadTheZeroedRecordIsShown) {
  page_.ChangeIndex(2);
  EXPECT_TRUE(page_.Int_NoHabil->isChecked());
  for (QLineEdit* b : {page_.IE, page_.FE, page_.EqIE, page_.EqFE}) EXPECT_EQ(b->text(), "0");
  EXPECT_EQ(frame().valueBox(F::Persistence)->text(), "0");
  EXPECT_EQ(frame().FlagCombo->currentText(), "TRUE");
  EXPECT_FALSE(frame().AlarmaHabil->isChecked());
  EXPECT_FALSE(frame().HorarioHabil->isChecked());
  EXPECT_EQ(frame().checksToWeek(), 0);
}

TEST_F(AuxPageTest, TheTwoOptionsStandForZeroAndSix) {
  EXPECT_TRUE(page_.Int_Habil->isEnabled());
  inputs_[1].Interface = 6;
  page_.ChangeIndex(1);
  EXPECT_TRUE(page_.Int_Habil->isChecked());
  page_.Int_NoHabil->click();
  page_.deactivated();
  EXPECT_EQ(inputs_[1].Interface, 0);
  // The second option is stored as 6, not as its position in the frame.
  page_.Int_Habil->click();
  page_.deactivated();
  EXPECT_EQ(inputs_[1].Interface, 6);
  page_.SaveConf();
  EXPECT_EQ(key("AUX 1", "INTERFAZ"), " 6");
}

TEST_F(AuxPageTest, SectionsAfterClear) {
  for (AuxInput& in : inputs_) {
    in.Name = "old";
    in.Interface = 6;
    in.EngStart = 3;
    for (AlarmConfig& a : in.Alarms) a.Enabled = -1;
  }
  page_.Clear();
  page_.SaveConf();
  EXPECT_EQ(test::savedHeaders(), (QStringList{"AUX 0", "AUX 1", "AUX 2", "AUX 3"}));
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(test::savedSection("AUX" + numText(n)), test::clearedInputSection(false)) << n;
}

TEST_F(AuxPageTest, HiddenConversionValuesAreLoadedStoredCheckedAndFiled) {
  EXPECT_TRUE(page_.FrameConversion->isHidden());
  inputs_[0].RawStart = 1.5f;
  inputs_[0].RawFull = 150;
  inputs_[0].EngStart = -2;
  inputs_[0].EngFull = 0.25f;
  page_.LoadData();
  EXPECT_EQ(page_.IE->text(), "1.5");
  EXPECT_EQ(page_.EqFE->text(), "0.25");
  // Red does not stop the store: "2,5" is marked by tick, yet the 2 before the comma is stored.
  page_.FE->setText("2,5");
  page_.tick();
  EXPECT_TRUE(test::isRed(page_.FE));  // checked though never seen
  // SaveConf stores the widgets before it writes, so no deactivated is needed for the 2 to reach
  // the record.
  page_.SaveConf();
  EXPECT_EQ(inputs_[0].RawFull, 2);
  EXPECT_EQ(key("AUX 0", "IE"), " 1.5");
  EXPECT_EQ(key("AUX 0", "FE"), " 2");
  EXPECT_EQ(key("AUX 0", "EqIE"), "-2");
  // The file drops the zero before the point: 0.25 shows as "0.25" in the box but is filed as "
  // .25".
  EXPECT_EQ(key("AUX 0", "EqFE"), " .25");

  // Emptied so that the values below can come from the file alone.
  inputs_[0] = AuxInput{};
  page_.RestoreConf();
  EXPECT_EQ(inputs_[0].RawStart, 1.5f);
  EXPECT_EQ(inputs_[0].RawFull, 2);
  EXPECT_EQ(inputs_[0].EngStart, -2);
  EXPECT_EQ(inputs_[0].EngFull, 0.25f);
  EXPECT_EQ(page_.EqIE->text(), "-2");
}

}  // namespace
}  // namespace talvo
