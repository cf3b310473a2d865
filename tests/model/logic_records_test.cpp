// The flag alarm and macro records: resets, sections, the built lines and
// the remaining-memory figure.
#include "model/logic_records.h"

#include <gtest/gtest.h>

#include "model/saved_sections.h"
#include "platform/codec.h"
#include "support/qt_print.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

AlarmConfig busy() {
  AlarmConfig a;
  a.Enabled = a.SendRestore = a.Resend = a.NotifyGprs = -1;
  a.Text = QStringLiteral("alarma");
  a.WindowStart = QTime(8, 0);
  a.WindowEnd = QTime(18, 30);
  a.WeekMask = 31;
  a.ActionsHigh[0] = 12;
  a.ActionsLow[7] = 13;
  return a;
}

TEST(FlagAlarmRecord, ClearResetsConfigurationZeroAndKeepsActionsAndSpare) {
  FlagAlarm f;
  f.Alarms[0] = busy();
  f.Alarms[1] = busy();
  f.Clear();
  AlarmConfig expected;  // the reset values, action lists as they were
  expected.Always = -1;
  expected.WeekMask = 127;
  expected.ActionsHigh = busy().ActionsHigh;
  expected.ActionsLow = busy().ActionsLow;
  EXPECT_EQ(f.Alarms[0], expected);
  EXPECT_EQ(f.Alarms[1], busy());
}

class LogicSectionTest : public testing::Test {
 protected:
  test::TempConfigFile file_;
};

TEST_F(LogicSectionTest, SectionTextAfterClear) {
  FlagAlarm f;
  f.Clear();
  f.SaveSection(15);
  QStringList expected = {"HABIL( 0)=False", "REST( 0)=False",    "RENV( 0)=False",
                          "SMS( 0)=False",   "VOZ( 0)=False",     "GPRS( 0)=False",
                          "TEXTO( 0)=",      "SIEMPRE( 0)=True",  "INICIO( 0)=0:00:00",
                          "FINAL( 0)=0:00:00", "SEMANA( 0)= 127"};
  for (int s = 0; s < 8; ++s)
    expected << QStringLiteral("ACTHI( 0 %1)= 0").arg(s) << QStringLiteral("ACTLO( 0 %1)= 0").arg(s);
  EXPECT_EQ(test::savedHeaders(), QStringList{"FLAG 15"});
  EXPECT_EQ(test::savedSection("FLAG 15"), expected);
}

TEST_F(LogicSectionTest, RoundTripAndDamagedValuesKeepTheirField) {
  FlagAlarm saved;
  saved.Alarms[0] = busy();
  saved.SaveSection(2);
  FlagAlarm back;
  back.Clear();
  back.RestoreSection(2);
  EXPECT_EQ(back.Alarms[0], busy());
  EXPECT_EQ(back.Alarms[1], AlarmConfig{});

  file_.put(toAnsi("[FLAG 3]\r\nINICIO( 0)=roto\r\nSEMANA( 0)= 300\r\nACTHI( 0 1)= 70000\r\n"
                   "HABIL( 0)=true\r\n"));
  FlagAlarm damaged;
  damaged.Alarms[0] = busy();
  damaged.Alarms[0].ActionsHigh[1] = 5;
  damaged.Alarms[1] = busy();
  damaged.RestoreSection(3);
  EXPECT_EQ(damaged.Alarms[0].WindowStart, QTime(0, 0));  // as the reset put them
  EXPECT_EQ(damaged.Alarms[0].WeekMask, 127);
  EXPECT_EQ(damaged.Alarms[0].ActionsHigh[0], 0);  // missing: 0
  EXPECT_EQ(damaged.Alarms[0].ActionsHigh[1], 5);  // does not fit: as it was
  EXPECT_EQ(damaged.Alarms[1], busy());
  EXPECT_EQ(damaged.Alarms[0].Enabled, 0);  // only "True" is true
  EXPECT_EQ(damaged.Alarms[0].Text, "");    // a missing key reads empty
}

TEST_F(LogicSectionTest, MacroSectionKeysAndGaps) {
  MacroLineList lines;
  lines[0] = "MACRO0={OUT1=1}";
  lines[2] = "F3={F1&F2}";
  lines[55] = "MACRO39={X}";
  lines[56] = "never filed";
  SaveMacroSection(lines);
  const QStringList keys = test::savedKeys("MACROS");
  ASSERT_EQ(keys.size(), 56);
  EXPECT_EQ(keys.front(), "LINE( 0)");
  EXPECT_EQ(keys.back(), "LINE( 55)");
  EXPECT_EQ(test::savedSection("MACROS")[1], "LINE( 1)=");

  MacroLineList back;
  back.fill("old");
  RestoreMacroSection(back);
  lines[56].clear();
  EXPECT_EQ(back, lines);
  ClearMacroLines(back);
  for (const QString& l : back) EXPECT_TRUE(l.isEmpty());
}

TEST(MacroLines, BuiltForms) {
  EXPECT_EQ(BuildMacroLine(5, "OUT1=1"), "MACRO5={OUT1=1}");
  EXPECT_EQ(BuildMacroLine(45, "OUT1=1", "riego"), "MACRO45={OUT1=1,NAME=riego}");
  EXPECT_EQ(BuildEquationLine(15, "F1|F2"), "F15={F1|F2}");
}

TEST(MacroLines, FreeMemory) {
  EXPECT_EQ(MacroFreeMemory({}), 1024);
  EXPECT_EQ(MacroFreeMemory({QString(20, u'x')}), 1004);
  EXPECT_EQ(MacroFreeMemory({QString(1000, u'x'), QString(30, u'y')}), -6);
  // Characters above 127 take one byte each in the unit.
  EXPECT_EQ(MacroFreeMemory({QString::fromUtf8("MACRO1={ñáé€}")}), 1024 - 13);
  // A full pool of the longest lines; lines beyond the 56th are not counted.
  QStringList full(56, QString(254, u'z'));
  EXPECT_EQ(MacroFreeMemory(full), 1024 - 56 * 254);
  full << QString(500, u'q');
  EXPECT_EQ(MacroFreeMemory(full), 1024 - 56 * 254);
  // Lines that a 16-bit figure could not hold do not wrap it.
  EXPECT_EQ(MacroFreeMemory(QStringList(56, QString(1000, u'z'))), 1024 - 56000);
}

}  // namespace
}  // namespace talvo
