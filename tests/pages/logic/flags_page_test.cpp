// The flag alarm page: one flag at a time, configuration 0 only, sections
// "FLAG 0" to "FLAG 15".
#include "pages/logic/flags_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "model/saved_sections.h"
#include "platform/codec.h"
#include "platform/values.h"
#include "shell/app_context.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

// Drives a FlagsPage through its frame and checks it against the model records and a temporary
// configuration file. ChangeIndex, deactivated and SaveConf carry edits from the widgets into
// flags_, while Clear and RestoreConf fill flags_ and then the widgets, so a test sets one side
// and reads the other. alarm() picks a record by flag and configuration; frame() gives the widgets
// on show. The constructor initialises the page without clearing it, so records start at zero and
// not at the defaults. The model holds true as -1.
class FlagsPageTest : public testing::Test {
 protected:
  FlagsPageTest() { page_.initialise(); }
  AlarmConfig& alarm(int n, int c = 0) { return flags_[n].Alarms[c]; }
  AlarmFrame& frame() { return page_.frame(); }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  std::array<FlagAlarm, kFlagAlarmEntries>& flags_ = ctx_.model.FlagAlarms;
  // The page needs ctx_ built before it and alive after it, so it has to stay below ctx_ in this
  // list.
  FlagsPage page_{ctx_};
};

// Builds the lines that a flag's section holds after Clear and SaveConf: 11 settings and 8 pairs
// of actions, 27 lines in all. Clear leaves the action codes alone, so low passes in those
// expected: {0, 21} gives "ACTLO( 0 1)= 21". The lists are compared whole, so the order counts.
QStringList clearedSection(const std::array<int16_t, 8>& low = {}) {
  QStringList out = {"HABIL( 0)=False", "REST( 0)=False",   "RENV( 0)=False",
                     "SMS( 0)=False",   "VOZ( 0)=False",    "GPRS( 0)=False",
                     "TEXTO( 0)=",      "SIEMPRE( 0)=True", "INICIO( 0)=0:00:00",
                     "FINAL( 0)=0:00:00", "SEMANA( 0)= 127"};
  for (int s = 0; s < 8; ++s)
    out << QStringLiteral("ACTHI( 0 %1)= 0").arg(s)
        << QStringLiteral("ACTLO( 0 %1)=%2").arg(s).arg(numText(low[size_t(s)]));
  return out;
}

TEST_F(FlagsPageTest, BeforeAnyReadOrOpenAFlagShowsZerosAndOnlyConfigurationZero) {
  EXPECT_EQ(page_.title()->text(), "Alarma en flag  0");
  EXPECT_FALSE(frame().HorarioHabil->isChecked());
  // The mask is 0 because nothing has been cleared yet; after Clear the seven boxes add up to 127.
  EXPECT_EQ(frame().checksToWeek(), 0);
  EXPECT_TRUE(frame().Config[0]->isChecked());
  for (int k = 1; k < 4; ++k) EXPECT_FALSE(frame().Config[k]->isEnabled());
  // No value boxes, no enabling flag, no "Valor nominal".
  EXPECT_EQ(frame().valueBox(AlarmField::Persistence), nullptr);
  EXPECT_TRUE(frame().FrameFlag == nullptr || frame().FrameFlag->isHidden());
  EXPECT_TRUE(frame().BotonNormal == nullptr || frame().BotonNormal->isHidden());
}

TEST_F(FlagsPageTest, ChangingTheFlagStoresTheOneLeftAndShowsTheNext) {
  alarm(13).Text = "trece";
  alarm(13).Enabled = -1;
  // Flag 0 is on show until this call, which stores it before loading flag 12.
  page_.ChangeIndex(12);
  EXPECT_EQ(page_.title()->text(), "Alarma en flag  12");
  frame().AlarmaHabil->setChecked(true);
  frame().TextoAlarma->setText("doce");
  frame().NotGPRS->setChecked(true);
  page_.ChangeIndex(13);
  EXPECT_EQ(alarm(12).Enabled, -1);
  EXPECT_EQ(alarm(12).Text, "doce");
  EXPECT_EQ(alarm(12).NotifyGprs, -1);
  EXPECT_EQ(alarm(12).NotifySms, 0);
  EXPECT_EQ(page_.title()->text(), "Alarma en flag  13");
  EXPECT_EQ(frame().TextoAlarma->text(), "trece");
  // Leaving the page stores too.
  frame().TextoAlarma->setText("otro");
  page_.deactivated();
  EXPECT_EQ(alarm(13).Text, "otro");
}

TEST_F(FlagsPageTest, ClearThenSaveWritesTheDefaultSectionsAndKeepsWhatTheResetLeaves) {
  for (auto& f : flags_)
    for (auto& a : f.Alarms) {
      a.Enabled = a.NotifyVoice = -1;
      a.Text = "x";
      a.WeekMask = 3;
      a.WindowStart = QTime(1, 2, 3);
    }
  alarm(0).ActionsLow[1] = 21;
  alarm(0).ActionsHigh[8] = 99;  // slot 8 is neither filed nor reset
  alarm(16).Text = "entry 16";
  // Clear resets configuration 0 of flags 0 to 15, but not their action codes, so the 21 set above
  // still reaches the file.
  page_.Clear();
  EXPECT_TRUE(frame().HorarioHabil->isChecked());
  EXPECT_EQ(frame().checksToWeek(), 127);
  page_.SaveConf();

  QStringList headers;
  for (int n = 0; n < 16; ++n) headers << "FLAG" + numText(n);
  EXPECT_EQ(test::savedHeaders(), headers);
  EXPECT_EQ(test::savedSection("FLAG 0"), clearedSection({0, 21}));
  EXPECT_EQ(test::savedSection("FLAG 15"), clearedSection());
  EXPECT_EQ(alarm(0).ActionsHigh[8], 99);
  EXPECT_EQ(alarm(16).Text, "entry 16");
  // Configuration 1 belongs to the same record but not to this page, so it comes through the clear
  // unchanged.
  EXPECT_EQ(alarm(3, 1).Text, "x");
  EXPECT_EQ(alarm(3, 1).WeekMask, 3);
}

TEST_F(FlagsPageTest, SaveLeavesKeysItDoesNotWrite) {
  test::putFile({"[FLAG 4]", "HABIL( 1)=True", "ACTHI( 0 8)= 5", "OTRA=valor"});
  page_.SaveConf();
  const QStringList s = test::savedSection("FLAG 4");
  EXPECT_EQ(s.mid(0, 3), QStringList({"HABIL( 1)=True", "ACTHI( 0 8)= 5", "OTRA=valor"}));
  // The three lines already there stay in front, and the 27 that the page writes follow them.
  EXPECT_EQ(s.size(), 3 + 27);
}

TEST_F(FlagsPageTest, RestoreGoesOnPastDamageAndShowsTheFlag) {
  alarm(2).ActionsHigh[3] = 7;  // a slot the file damages keeps its code
  alarm(16).Text = "entry 16";
  test::putFile({"[FLAG 2]", "HABIL( 0)=True", "SMS( 0)=True", "TEXTO( 0)=Nivel", "SIEMPRE( 0)=False",
           "INICIO( 0)=dañado", "FINAL( 0)=18:30:00", "SEMANA( 0)= 999", "ACTHI( 0 3)=70000",
           "ACTLO( 0 7)= 12", "[FLAG 15]", "GPRS( 0)=True"});
  page_.ChangeIndex(2);
  page_.RestoreConf();
  const AlarmConfig& a = alarm(2);
  EXPECT_EQ(a.Enabled, -1);
  EXPECT_EQ(a.NotifySms, -1);
  EXPECT_EQ(a.Text, "Nivel");
  EXPECT_EQ(a.Always, 0);
  // An unreadable time leaves the midnight that the reset put there.
  EXPECT_EQ(a.WindowStart, QTime(0, 0));
  EXPECT_EQ(a.WindowEnd, QTime(18, 30));
  EXPECT_EQ(a.WeekMask, 127);  // as the reset put it
  // 70000 does not fit a 16-bit code, so the slot keeps the 7 it had, which the reset does not
  // touch either.
  EXPECT_EQ(a.ActionsHigh[3], 7);
  EXPECT_EQ(a.ActionsLow[7], 12);
  EXPECT_EQ(alarm(15).NotifyGprs, -1);
  EXPECT_EQ(alarm(16).Text, "entry 16");
  // The page shows flag 2 as restored.
  EXPECT_TRUE(frame().AlarmaHabil->isChecked());
  EXPECT_EQ(frame().TextoAlarma->text(), "Nivel");
  EXPECT_EQ(frame().HoraFinal->time(), QTime(18, 30));
  EXPECT_FALSE(frame().HorarioHabil->isChecked());
}

TEST_F(FlagsPageTest, AFileWithoutFlagSectionsRestoresEveryFlagDisabledWithNoDay) {
  for (auto& f : flags_) {
    f.Alarms[0].Enabled = -1;
    f.Alarms[0].ActionsHigh[0] = 4;
  }
  test::putFile({"[GENERAL]", "NOMBRE=x"});
  page_.RestoreConf();
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(alarm(n).Enabled, 0);
    EXPECT_EQ(alarm(n).Always, 0);
    // A missing key reads as zero, whereas an unreadable one keeps the value it finds. The mask
    // therefore ends at 0 and not at the 127 of a reset, and the action code 4 set above is gone.
    EXPECT_EQ(alarm(n).WeekMask, 0);
    EXPECT_EQ(alarm(n).WindowStart, QTime(0, 0));
    EXPECT_EQ(alarm(n).Text, "");
    EXPECT_EQ(alarm(n).ActionsHigh[0], 0);
  }
  EXPECT_FALSE(frame().HorarioHabil->isChecked());
  EXPECT_EQ(frame().checksToWeek(), 0);
  EXPECT_FALSE(frame().AlarmaHabil->isChecked());
}

}  // namespace
}  // namespace talvo
