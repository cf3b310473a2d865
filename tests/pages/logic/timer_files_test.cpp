// The timer pages in the running tool: their state after start-up, the tree
// choosing the four timers shown, and the whole-file save and open.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "model/saved_sections.h"
#include "pages/logic/timer_pages.h"
#include "shell/config_file.h"
#include "shell/main_fixture.h"
#include "support/file_bytes.h"
#include "support/qt_print.h"

namespace talvo::test {
namespace {

// Runs the timer pages inside the whole main window, where start-up, the tree and the file
// commands call them in place of a test. Nodes are opened with NodeClick, pages are then looked up
// with page(), and model() shows what was stored. The file test depends on the order edit, save,
// spoil the model, restore, so that the final values can have come only from the file.
class TimerFilesTest : public MainFixture {
 protected:
  // The configuration path outlives the fixture, so it is reset to keep this test's file from the
  // next test.
  ~TimerFilesTest() override { SetConfigFilePath(QString()); }
  template <class P>
  P* page(PageId id) {
    // The cast gives null for a page of another class, and for a null pointer too.
    return dynamic_cast<P*>(main().pages().existing(id));
  }
  ConfigModel& model() { return ctx_->model; }
};

TEST_F(TimerFilesTest, StartUpClearsAllButTheMonthlyTimers) {
  storeNormalSettings();
  start();
  // -1 and 127 show that a clear has run, since untouched records hold 0 in both.
  EXPECT_EQ(model().CyclicTimers[0].Always, -1);
  EXPECT_EQ(model().CyclicTimers[15].WeekMask, 127);
  EXPECT_EQ(model().WeeklyTimers[9].WeekMask, 127);
  EXPECT_EQ(model().MonthlyTimers[9].DayMask, 0);
  main().NodeClick("WTimer8_11");
  auto* weekly = page<WeeklyTimerPage>(PageId::WTimer);
  ASSERT_NE(weekly, nullptr);
  EXPECT_EQ(weekly->PageBase(), 8);
  EXPECT_FALSE(weekly->frameAt(0).TimerHabil->isChecked());
  // Frame 3 of the group that starts at 8 is timer 11, and its mask of 127 ticks all seven days.
  for (QCheckBox* d : weekly->own[3].week->Days) EXPECT_TRUE(d->isChecked());
  main().NodeClick("LTimer0_3");
  auto* longPage = page<LongTimerPage>(PageId::LTimer);
  EXPECT_EQ(longPage->own[0].Period->text(), " 0");
}

TEST_F(TimerFilesTest, WholeFileSaveAndOpenCarryTheTimers) {
  storeNormalSettings();
  Main& m = start();
  main().NodeClick("CTimer4_7");
  auto* cyclic = page<CyclicTimerPage>(PageId::CTimer);
  ASSERT_NE(cyclic, nullptr);
  // Frame 1 of the group 4 to 7 is timer 5, which is why "CTIMER 5" is looked up below.
  cyclic->frameAt(1).TimerHabil->setChecked(true);
  cyclic->own[1].Period->setText("12345678");
  model().LongTimers[9].PeriodDays = 30;
  model().MonthlyTimers[5].DayMask = 2147483648.0;  // not on show: no store overwrites it
  const QString file = cwd_.filePath(QStringLiteral("unit.zkr"));
  SetConfigFilePath(file);
  ASSERT_TRUE(m.SaveConf());  // the page on show stores first
  const QStringList headers = savedHeaders();
  const auto at = [&](const char* s) { return headers.indexOf(QString::fromLatin1(s)); };
  ASSERT_GE(at("CTIMER 0"), 0);
  // Sixteen sections without a gap put the last one 15 places after the first. The next three
  // checks chain the kinds in the order C, W, M, L.
  EXPECT_EQ(at("CTIMER 15") - at("CTIMER 0"), 15);
  EXPECT_EQ(at("WTIMER 0"), at("CTIMER 15") + 1);
  EXPECT_EQ(at("MTIMER 0"), at("WTIMER 15") + 1);
  EXPECT_EQ(at("LTIMER 0"), at("MTIMER 15") + 1);
  EXPECT_TRUE(savedSection("CTIMER 5").contains("PERIOD= 1.2345678E+07"));
  EXPECT_TRUE(savedSection("CTIMER 5").contains("HABIL=True"));
  EXPECT_TRUE(savedSection("MTIMER 5").contains("MES= 2147483648"));

  // The model is spoiled first, so that a restore that did nothing could not pass.
  model().CyclicTimers[5] = CyclicTimer{};
  model().LongTimers[9].PeriodDays = 1;
  model().MonthlyTimers[5].DayMask = 1;
  ASSERT_TRUE(m.RestoreConf());
  EXPECT_EQ(model().CyclicTimers[5].Enabled, -1);
  EXPECT_EQ(model().CyclicTimers[5].Period, 12345678.0f);
  EXPECT_EQ(model().LongTimers[9].PeriodDays, 30);
  EXPECT_EQ(model().MonthlyTimers[5].DayMask, 2147483648.0);
  EXPECT_EQ(cyclic->own[1].Period->text(), " 1.2345678E+07");
  EXPECT_TRUE(dialogs_.messages.empty());
}

}  // namespace
}  // namespace talvo::test
