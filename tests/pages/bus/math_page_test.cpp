/*
 * Checks that a math channel's model record, the page's widgets and the configuration file agree
 * after each step of editing, saving and restoring. The tests fill one side, run the page's own
 * calls and compare another side. Widget edits stay in the widgets until a store runs, which
 * ChangeIndex, deactivated and SaveConf each trigger for the channel on show. RestoreConf goes the
 * other way, from file to model to widgets.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "model/reset_sections.h"
#include "model/saved_sections.h"
#include "pages/bus/math_page.h"
#include "platform/codec.h"
#include "shell/app_context.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

// Member order matters: page_ is built from ctx_, so it comes last and is destroyed first, while
// channels_ is a view into the same model the page edits.
class MathPageTest : public testing::Test {
 protected:
  MathPageTest() { page_.initialise(); }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  MathChannelArray& channels_ = ctx_.model.MathChannels;
  MathPage page_{ctx_};
};

TEST_F(MathPageTest, SaveRightAfterClearWritesTheDefaultSections) {
  for (auto& m : channels_) {
    m.Name = m.Unit = m.Equation = "old";
    m.Interface = 6;
    m.Alarms[0].Enabled = -1;
  }
  // Clear has to refresh the widgets as well as the records, because the save stores the channel
  // on show first and stale boxes would overwrite its reset record.
  page_.Clear();
  page_.SaveConf();
  EXPECT_EQ(test::savedHeaders(), QStringList({"MATH 0", "MATH 1", "MATH 2", "MATH 3"}));
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(test::savedSection(MathSectionName(n)), test::resetMathSection()) << n;
  EXPECT_EQ(channels_[4].Name, "old");  // entry 4 is never reset nor filed
}

TEST_F(MathPageTest, ShowsAndStoresTheChannelOnShow) {
  channels_[3].Name = "Suma";
  channels_[3].Unit = "l";
  // Interface 6 goes with Int_Habil and 0 with Int_NoHabil, as the clicks below and in the next
  // test confirm.
  channels_[3].Interface = 6;
  channels_[3].Equation = "C0+C1";
  page_.ChangeIndex(1);
  page_.Nombre->setText("uno");
  page_.Ecuacion->setText("MAX(A0,A1),{2}=x");
  page_.ChangeIndex(3);  // stores channel 1 first
  EXPECT_EQ(channels_[1].Name, "uno");
  EXPECT_EQ(channels_[1].Equation, "MAX(A0,A1),{2}=x");
  EXPECT_EQ(channels_[1].Interface, 0);
  EXPECT_EQ(page_.title()->text(), "Configuracion canal matematico  3");
  EXPECT_EQ(page_.Nombre->text(), "Suma");
  EXPECT_EQ(page_.Ecuacion->text(), "C0+C1");
  EXPECT_TRUE(page_.Int_Habil->isChecked());
  page_.Int_NoHabil->click();
  page_.deactivated();
  EXPECT_EQ(channels_[3].Interface, 0);
}

TEST_F(MathPageTest, TheEquationIsFiledAndRestoredWhole) {
  page_.ChangeIndex(2);
  page_.Ecuacion->setText("A0 , A1,{x}=2");  // commas, braces, an equals sign
  page_.Int_Habil->click();
  page_.SaveConf();
  // With the records emptied, the equation found after the restore can have come from the file
  // alone.
  for (auto& m : channels_) m = MathChannel{};
  page_.RestoreConf();
  EXPECT_EQ(channels_[2].Equation, "A0 , A1,{x}=2");
  EXPECT_EQ(channels_[2].Interface, 6);
  EXPECT_EQ(page_.Ecuacion->text(), "A0 , A1,{x}=2");
}

TEST_F(MathPageTest, OpeningAFileWithoutItsSectionsGivesTheMissingKeysValues) {
  // MATH 1 is present but incomplete and MATH 0 is absent, so both kinds of gap are covered. The
  // blanks in "INTERFAZ= 6" and "SIEMPRE( 0)" belong to the file format.
  test::putFile({"[General]", "VERSION=KTV640", "[MATH 1]", "NOMBRE=Nivel", "INTERFAZ= 6",
           "SIEMPRE( 0)=True", "SEMANA( 0)= 300"});
  channels_[0].Name = "old";
  channels_[0].Alarms[0].ActionsHigh[0] = 12;
  page_.RestoreConf();
  const MathChannel& m0 = channels_[0];
  EXPECT_TRUE(m0.Name.isEmpty());
  EXPECT_EQ(m0.Interface, 0);
  EXPECT_EQ(m0.Alarms[0].Always, 0);     // missing: false, not the reset's true
  EXPECT_EQ(m0.Alarms[0].WeekMask, 0);   // missing: 0
  EXPECT_EQ(m0.Alarms[0].ActionsHigh[0], 0);
  EXPECT_EQ(channels_[1].Name, "Nivel");
  EXPECT_EQ(channels_[1].Interface, 6);
  EXPECT_EQ(channels_[1].Alarms[0].Always, -1);
  EXPECT_EQ(channels_[1].Alarms[0].WeekMask, 127);  // 300 does not fit: the reset's value
}

TEST_F(MathPageTest, StartsAllZeroUntilAFileOrAReadFillsIt) {
  page_.ChangeIndex(1);
  EXPECT_TRUE(page_.Nombre->text().isEmpty());
  EXPECT_TRUE(page_.Int_NoHabil->isChecked());
  EXPECT_FALSE(page_.frame().AlarmaHabil->isChecked());
  EXPECT_FALSE(page_.frame().TextoAlarma->isEnabled());
  EXPECT_FALSE(page_.frame().HorarioHabil->isChecked());
  EXPECT_FALSE(page_.frame().Config[1]->isEnabled());
}

}  // namespace
}  // namespace talvo
