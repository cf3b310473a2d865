/*
 * Sets up the four timer pages on one model and checks what they show, store, file and restore.
 * Every page has four frames and a base index: frame i shows timer base + i, with the common
 * widgets in frameAt(i) and those of its kind in own[i]. LoadData copies the model to the widgets,
 * and ChangeIndex stores the widgets before it loads the new group, so ChangeIndex(0) on the first
 * group serves as a plain store. SaveConf stores as well before it writes the file. Tests that set
 * model records directly therefore call LoadData first, or the next store would overwrite them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <cmath>

#include "model/saved_sections.h"
#include "pages/digital/typing.h"
#include "pages/logic/timer_pages.h"
#include "platform/values.h"
#include "shell/act_edit.h"
#include "shell/app_context.h"
#include "support/qt_print.h"
#include "support/red_box.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

using test::savedHeaders;
using test::savedSection;

// The pages are initialised but not cleared, so the records are zero at the start of a test, where
// the running tool would already hold the defaults.
class TimerPagesTest : public testing::Test {
 protected:
  TimerPagesTest() {
    for (TimerPage* p : pages()) p->initialise();
  }
  // The order is relied on: the titles test matches it to its list of kinds, and the save test
  // expects the sections in the same sequence.
  std::array<TimerPage*, 4> pages() { return {&cyclic_, &weekly_, &monthly_, &long_}; }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  // This reference and the four pages are built from ctx_, so they have to stay below it.
  ConfigModel& model_ = ctx_.model;
  CyclicTimerPage cyclic_{ctx_};
  WeeklyTimerPage weekly_{ctx_};
  MonthlyTimerPage monthly_{ctx_};
  LongTimerPage long_{ctx_};
};

TEST_F(TimerPagesTest, TitlesOfEachGroupOfFour) {
  const char* kinds[] = {"ciclicos", "semanales", "mensuales", "largos"};
  for (int k = 0; k < 4; ++k) {
    TimerPage* p = pages()[k];
    for (int base : {0, 4, 8, 12}) {
      SCOPED_TRACE(base);
      // With base 12 the title ends in "12 a 15" and the frames are numbered 12 to 15.
      p->ChangeIndex(int16_t(base));
      EXPECT_EQ(p->PageBase(), base);
      EXPECT_EQ(p->title()->text(), QStringLiteral("Configuracion temporizadores %1  %2 a %3")
                                        .arg(QString::fromLatin1(kinds[k]))
                                        .arg(base)
                                        .arg(base + 3));
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p->frameAt(i).FrameTimer->title(), "Temporizador  " + QString::number(base + i));
    }
  }
  EXPECT_EQ(long_.own[0].LabelCada->text(), "Ejecutar cada:");
  EXPECT_EQ(long_.frameAt(3).FrameHorario->title(), "Periodo");
  EXPECT_EQ(weekly_.frameAt(1).FrameHorario->title(), "Hora de ejecucion");
  // The 32nd box stands for the last day of the month, after the 31 numbered days.
  EXPECT_EQ(monthly_.own[2].Days[31]->text(), "Ultimo del mes");
}

TEST_F(TimerPagesTest, AnEditSurvivesPagingAway) {
  cyclic_.frameAt(2).TimerHabil->setChecked(true);
  cyclic_.own[2].Period->setText("90");
  // Entry 0 of the list is "TRUE" and the flags follow it, so entry 3 is F2 and 3 is what gets
  // stored.
  cyclic_.own[2].FlagCombo->setCurrentIndex(3);
  weekly_.own[2].HoraInicio->setTime(QTime(6, 30));
  monthly_.own[2].Days[4]->setChecked(true);
  long_.own[2].Period->setText("30");
  for (TimerPage* p : pages()) p->ChangeIndex(4);
  // Stored before the move; the frames now show timers 4 to 7.
  EXPECT_EQ(model_.CyclicTimers[2].Period, 90);
  EXPECT_EQ(model_.CyclicTimers[2].EnableFlag, 3);
  EXPECT_EQ(model_.WeeklyTimers[2].RunAt, QTime(6, 30));
  // Days[4] is bit 4 of the mask, 2^4 = 16.
  EXPECT_EQ(model_.MonthlyTimers[2].DayMask, 16);
  EXPECT_EQ(model_.LongTimers[2].PeriodDays, 30);
  // Frame 2 now belongs to timer 6, which nobody has edited, so it has to show zeros and not what
  // timer 2 left in the widgets.
  EXPECT_FALSE(cyclic_.frameAt(2).TimerHabil->isChecked());
  EXPECT_EQ(cyclic_.own[2].Period->text(), " 0");
  EXPECT_EQ(long_.own[2].Period->text(), " 0");
  for (TimerPage* p : pages()) p->ChangeIndex(0);
  EXPECT_TRUE(cyclic_.frameAt(2).TimerHabil->isChecked());
  EXPECT_EQ(cyclic_.own[2].Period->text(), " 90");
  EXPECT_EQ(cyclic_.own[2].FlagCombo->currentText(), "F2");
  EXPECT_EQ(weekly_.own[2].HoraInicio->time(), QTime(6, 30));
  EXPECT_TRUE(monthly_.own[2].Days[4]->isChecked());
  EXPECT_EQ(long_.own[2].Period->text(), " 30");
  // Leaving the page stores too.
  long_.own[3].Period->setText("7");
  long_.deactivated();
  EXPECT_EQ(model_.LongTimers[3].PeriodDays, 7);
}

TEST_F(TimerPagesTest, EachKindSavesSixteenSectionsRightAfterClear) {
  // These records show what Clear does not reset: the enabling flag and the action codes come out
  // in the file as they went in.
  model_.CyclicTimers[3].EnableFlag = 4;
  model_.LongTimers[15].Actions = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  model_.LongTimers[16].PeriodDays = 5;
  for (TimerPage* p : pages()) {
    p->Clear();
    p->SaveConf();
  }
  QStringList expected;
  for (const char* kind : {"CTIMER", "WTIMER", "MTIMER", "LTIMER"})
    for (int n = 0; n < 16; ++n) expected << QString::fromLatin1(kind) + numText(n);
  EXPECT_EQ(savedHeaders(), expected);
  const QStringList none = {"ACT( 0)= 0", "ACT( 1)= 0", "ACT( 2)= 0", "ACT( 3)= 0",
                            "ACT( 4)= 0", "ACT( 5)= 0", "ACT( 6)= 0", "ACT( 7)= 0"};
  // Clear sets "Siempre" and all seven days, 127, while EQ keeps the 4 set above.
  EXPECT_EQ(savedSection("CTIMER 3"),
            QStringList({"HABIL=False", "PERIOD= 0", "SIEMPRE=True", "INICIO=0:00:00",
                         "FINAL=0:00:00", "SEMANA= 127", "EQ= 4"}) +
                none);
  EXPECT_EQ(savedSection("WTIMER 0"),
            QStringList({"HABIL=False", "INICIO=0:00:00", "SEMANA= 127"}) + none);
  // The monthly mask is cleared to 0, so no day is chosen, unlike the week masks with their 127.
  EXPECT_EQ(savedSection("MTIMER 9"),
            QStringList({"HABIL=False", "INICIO=0:00:00", "MES= 0"}) + none);
  // Eight of the nine action slots are filed; the 9 in the last one has no key.
  EXPECT_EQ(savedSection("LTIMER 15"),
            QStringList({"HABIL=False", "PERIOD= 0", "ACT( 0)= 1", "ACT( 1)= 2", "ACT( 2)= 3",
                         "ACT( 3)= 4", "ACT( 4)= 5", "ACT( 5)= 6", "ACT( 6)= 7", "ACT( 7)= 8"}));
  EXPECT_EQ(model_.LongTimers[16].PeriodDays, 5);  // entry 16 is no page's
}

TEST_F(TimerPagesTest, MonthlyTimersStartZeroedAndSaveSo) {
  // Start-up does not clear the monthly page: its records are the zeros.
  AppContext fresh;
  // A context and page of their own, never cleared, show what is written when a save comes
  // straight after start-up.
  MonthlyTimerPage page(fresh);
  page.initialise();
  page.SaveConf();
  EXPECT_EQ(savedSection("MTIMER 15"),
            QStringList({"HABIL=False", "INICIO=0:00:00", "MES= 0", "ACT( 0)= 0", "ACT( 1)= 0",
                         "ACT( 2)= 0", "ACT( 3)= 0", "ACT( 4)= 0", "ACT( 5)= 0", "ACT( 6)= 0",
                         "ACT( 7)= 0"}));
  for (QCheckBox* d : page.own[0].Days) EXPECT_FALSE(d->isChecked());
}

TEST_F(TimerPagesTest, CyclicEnablingAndWindowRules) {
  CyclicTimer& t = model_.CyclicTimers[1];
  // -1 is true in the model. Both values go in before LoadData, which sets the boxes and with them
  // what is greyed.
  t.Enabled = -1;
  t.Always = -1;
  cyclic_.LoadData();
  auto& c = cyclic_.own[1];
  const TimerFrame& f = cyclic_.frameAt(1);
  for (QWidget* w : std::initializer_list<QWidget*>{c.HorarioHabil, c.Period, f.BotonEditar,
                                                    c.FlagCombo, c.LabelFlag, c.LabelTrue})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(c.HoraInicio->isEnabled());  // "Siempre" greys the window
  EXPECT_FALSE(c.HoraFinal->isEnabled());
  EXPECT_FALSE(c.week->Days[6]->isEnabled());
  // The click takes "Siempre" off, and only then do the window's times and days count.
  c.HorarioHabil->click();
  EXPECT_TRUE(c.HoraInicio->isEnabled());
  EXPECT_TRUE(c.week->Days[0]->isEnabled());
  EXPECT_FALSE(cyclic_.frameAt(0).TimerHabil->isChecked());  // other frames untouched
  EXPECT_FALSE(cyclic_.own[0].Period->isEnabled());

  // A disabled timer greys every input but its enable box, "Siempre" and the
  // window included, whatever the window shows; the values stay and are stored.
  t = CyclicTimer{0, 45, 0, QTime(8, 0), QTime(9, 0), 0x21, 2, {}};
  cyclic_.LoadData();
  EXPECT_TRUE(f.TimerHabil->isEnabled());
  for (QWidget* w : std::initializer_list<QWidget*>{c.HorarioHabil, c.HoraInicio, c.HoraFinal,
                                                    c.Period, f.BotonEditar, c.FlagCombo,
                                                    c.week->Days[0], c.week->Days[5]})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(c.Label5->isEnabled());
  EXPECT_TRUE(c.LabelSeg->isEnabled());
  // Storing from greyed widgets must not lose anything, so each field is compared with the record
  // above.
  cyclic_.ChangeIndex(0);
  EXPECT_EQ(t.Period, 45);
  EXPECT_EQ(t.WindowStart, QTime(8, 0));
  EXPECT_EQ(t.WeekMask, 0x21);
  EXPECT_EQ(t.EnableFlag, 2);
  EXPECT_EQ(t.Always, 0);
}

TEST_F(TimerPagesTest, OtherKindsGreyTheirInputsWithTheEnableBox) {
  // The boxes start unticked because the records are zero, so one click enables frame 0 of each
  // page.
  weekly_.frameAt(0).TimerHabil->click();
  monthly_.frameAt(0).TimerHabil->click();
  long_.frameAt(0).TimerHabil->click();
  EXPECT_TRUE(weekly_.own[0].HoraInicio->isEnabled());
  EXPECT_TRUE(weekly_.own[0].week->Days[3]->isEnabled());
  EXPECT_TRUE(weekly_.frameAt(0).BotonEditar->isEnabled());
  EXPECT_TRUE(monthly_.own[0].Days[31]->isEnabled());
  EXPECT_TRUE(long_.own[0].Period->isEnabled());
  // Frame 1 of each stays greyed; labels and frames never are.
  EXPECT_FALSE(weekly_.own[1].week->Days[3]->isEnabled());
  EXPECT_FALSE(monthly_.own[1].Days[0]->isEnabled());
  EXPECT_FALSE(monthly_.own[1].HoraInicio->isEnabled());
  EXPECT_FALSE(long_.own[1].Period->isEnabled());
  EXPECT_FALSE(long_.frameAt(1).BotonEditar->isEnabled());
  EXPECT_TRUE(long_.own[1].LabelCada->isEnabled());
  EXPECT_TRUE(monthly_.own[1].Label5->isEnabled());
  // LoadData changing the box runs the rule as a click does.
  model_.LongTimers[1].Enabled = -1;
  model_.LongTimers[0].Enabled = 0;
  long_.LoadData();
  EXPECT_TRUE(long_.own[1].Period->isEnabled());
  EXPECT_FALSE(long_.own[0].Period->isEnabled());
}

TEST_F(TimerPagesTest, FlagsOutsideTheListShowNoEntryAndAreKept) {
  model_.CyclicTimers[0].EnableFlag = 17;
  model_.CyclicTimers[1].EnableFlag = -3;
  model_.CyclicTimers[2].EnableFlag = 16;
  model_.CyclicTimers[3].Period = 77;
  cyclic_.LoadData();
  // The list runs from 0 to 16, so 17 and -3 have no entry while 16 is the last one, F15.
  EXPECT_EQ(cyclic_.own[0].FlagCombo->currentIndex(), -1);
  EXPECT_EQ(cyclic_.own[1].FlagCombo->currentIndex(), -1);
  EXPECT_EQ(cyclic_.own[2].FlagCombo->currentText(), "F15");
  EXPECT_EQ(cyclic_.own[3].Period->text(), " 77");  // the display went on
  cyclic_.ChangeIndex(0);  // stores, refills the lists, shows again
  // With no entry selected the store leaves the record alone; writing the index would have turned
  // 17 into -1.
  EXPECT_EQ(model_.CyclicTimers[0].EnableFlag, 17);
  EXPECT_EQ(model_.CyclicTimers[1].EnableFlag, -3);
  EXPECT_EQ(cyclic_.own[0].FlagCombo->count(), 17);
  EXPECT_EQ(cyclic_.own[0].FlagCombo->itemText(0), "TRUE");
  EXPECT_EQ(cyclic_.own[0].FlagCombo->itemData(1).toInt(), 1);
  // Once an entry is chosen it is stored, and the 17 kept until then gives way to 0.
  cyclic_.own[0].FlagCombo->setCurrentIndex(0);
  cyclic_.ChangeIndex(0);
  EXPECT_EQ(model_.CyclicTimers[0].EnableFlag, 0);
}

TEST_F(TimerPagesTest, WeekMasksDropBitSeven) {
  // 0x81 is bits 0 and 7. The seven boxes can carry only bits 0 to 6, so the store gives 0x01, and
  // in the same way 0xFE becomes 0x7E.
  model_.WeeklyTimers[0].WeekMask = 0x81;
  model_.CyclicTimers[0].WeekMask = 0xFE;
  weekly_.LoadData();
  cyclic_.LoadData();
  EXPECT_TRUE(weekly_.own[0].week->Days[0]->isChecked());
  EXPECT_FALSE(weekly_.own[0].week->Days[1]->isChecked());
  weekly_.ChangeIndex(0);
  cyclic_.ChangeIndex(0);
  EXPECT_EQ(model_.WeeklyTimers[0].WeekMask, 0x01);
  EXPECT_EQ(model_.CyclicTimers[0].WeekMask, 0x7E);
  // With no box ticked the mask is 0, which is filed as it stands and not replaced by 127.
  weekly_.own[1].week->weekToChecks(0);
  weekly_.SaveConf();
  EXPECT_TRUE(savedSection("WTIMER 1").contains("SEMANA= 0"));
}

// Colour and stored value are decided apart. "1,5" turns red and stores 1, as reading stops at the
// comma; "1.5" turns red too, yet stores 1.5. "1e39" is beyond a float, so the old value stays and
// the box is not coloured.
TEST_F(TimerPagesTest, CyclicPeriodIsCheckedAndStoredByItsLeadingNumber) {
  struct Case {
    const char* text;
    float stored;
    bool red;
  } cases[] = {
      {"90", 90, false},   {"1,5", 1, true},  {"1.5", 1.5f, true}, {"abc", 0, true},
      {"", 0, true},       {" 60", 60, false}, {"1e39", 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // 7 is no case's own result, so a 7 afterwards means that the store kept the old value.
    model_.CyclicTimers[0].Period = 7;
    cyclic_.LoadData();
    cyclic_.own[0].Period->setText(QString::fromLatin1(c.text));
    cyclic_.tick();
    EXPECT_EQ(test::isRed(cyclic_.own[0].Period), c.red);
    cyclic_.ChangeIndex(0);
    EXPECT_EQ(model_.CyclicTimers[0].Period, c.stored);
  }
  // Showing a period never changes it, however many digits it has.
  for (float period : {12345678.0f, 123456789.0f, 0.1f, 1e20f}) {
    model_.CyclicTimers[1].Period = period;
    cyclic_.LoadData();
    cyclic_.ChangeIndex(0);
    EXPECT_EQ(model_.CyclicTimers[1].Period, period);
  }
  model_.CyclicTimers[1].Period = 12345678;
  cyclic_.LoadData();
  EXPECT_EQ(cyclic_.own[1].Period->text(), " 1.2345678E+07");
}

// Days are whole 16-bit numbers. A fraction turns red and is rounded, halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. 40000 is above 32767, so the 7 stays and the box keeps
// its colour.
TEST_F(TimerPagesTest, LongPeriodIsCheckedEverySecondAndAtStore) {
  struct Case {
    const char* text;
    int16_t stored;
    bool red;
  } cases[] = {
      {"30", 30, false}, {"2.5", 2, true},  {"3.5", 4, true},     {"abc", 0, true},
      {"9999", 9999, false}, {"40000", 7, false}, {"-5", -5, false}, {"1,5", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    model_.LongTimers[2].PeriodDays = 7;
    long_.LoadData();
    long_.tick();
    // The box may still be red from the case before; the tick after loading has to take the colour
    // off.
    ASSERT_FALSE(test::isRed(long_.own[2].Period));
    long_.own[2].Period->setText(QString::fromLatin1(c.text));
    long_.tick();
    EXPECT_EQ(test::isRed(long_.own[2].Period), c.red);
    // A valid number and a tick remove the colour, so that any red seen after SaveConf comes from
    // the store and not from the timer.
    long_.own[2].Period->setText(" 1");
    long_.tick();
    long_.own[2].Period->setText(QString::fromLatin1(c.text));
    long_.SaveConf();  // the store's own check colours it too
    EXPECT_EQ(test::isRed(long_.own[2].Period), c.red);
    EXPECT_EQ(model_.LongTimers[2].PeriodDays, c.stored);
  }
}

TEST_F(TimerPagesTest, PeriodsStopAtTheirTypingLimit) {
  // Both timers are enabled because a disabled box ignores key events, and the typing below would
  // leave it empty.
  model_.LongTimers[0].Enabled = model_.CyclicTimers[0].Enabled = -1;
  long_.LoadData();
  cyclic_.LoadData();
  long_.own[0].Period->clear();
  cyclic_.own[0].Period->clear();
  test::typeText(long_.own[0].Period, "123456");
  test::typeText(cyclic_.own[0].Period, "123456789012");
  // The limits are 4 characters for days and 10 for a cyclic period; further keys are dropped.
  EXPECT_EQ(long_.own[0].Period->text(), "1234");
  EXPECT_EQ(cyclic_.own[0].Period->text(), "1234567890");
  long_.ChangeIndex(0);
  EXPECT_EQ(model_.LongTimers[0].PeriodDays, 1234);  // in days, as typed
  // Text set from code is never cut.
  model_.CyclicTimers[0].Period = -1.234567e-20f;
  cyclic_.LoadData();
  EXPECT_EQ(cyclic_.own[0].Period->text(), numTextSingleExact(-1.234567e-20f));
  EXPECT_GT(cyclic_.own[0].Period->text().size(), CyclicTimerPage::kPeriodLimit);
}

// Box k stands for bit k - 1 of the mask, which is a double because 32 bits do not fit a signed
// 32-bit integer. Boxes 1, 31 and 32 give 1 + 1073741824 + 2147483648 = 3221225473. A fraction is
// dropped, a negative mask ticks nothing, and 2^32 is held to 2^32 - 1, which ticks every box.
TEST_F(TimerPagesTest, MonthlyMaskThroughTheBoxesAndBack) {
  struct Case {
    double mask;
    std::vector<int> days;  // the boxes ticked, 1..32
    double stored;
  } cases[] = {
      {0, {}, 0},
      {1, {1}, 1},
      {2147483648.0, {32}, 2147483648.0},
      {1 + std::ldexp(1.0, 30) + std::ldexp(1.0, 31), {1, 31, 32}, 3221225473.0},
      {6.5, {2, 3}, 6},
      {-1, {}, 0},
      {4294967296.0, {}, 4294967295.0},  // all 32: filled below
      {4294967295.0, {}, 4294967295.0},
  };
  for (Case& c : cases) {
    // The two largest masks tick all 32 boxes, so their list is filled by this loop; that is why
    // the case is not const.
    if (c.mask >= 4294967295.0)
      for (int k = 1; k <= 32; ++k) c.days.push_back(k);
    SCOPED_TRACE(c.mask);
    model_.MonthlyTimers[3].DayMask = c.mask;
    monthly_.LoadData();
    for (int k = 1; k <= 32; ++k)
      EXPECT_EQ(monthly_.own[3].Days[k - 1]->isChecked(),
                std::find(c.days.begin(), c.days.end(), k) != c.days.end())
          << k;
    // The store puts the mask together again from the boxes, so 6.5 comes back as 6, which is 2 +
    // 4.
    monthly_.SaveConf();
    EXPECT_EQ(model_.MonthlyTimers[3].DayMask, c.stored);
    EXPECT_TRUE(savedSection("MTIMER 3").contains("MES=" + numTextDouble(c.stored)));
  }
  EXPECT_TRUE(savedSection("MTIMER 3").contains("MES= 4294967295"));
  // The digits run from the lowest bit to the highest, so bit 31 is the last character, after 31
  // zeros.
  EXPECT_EQ(MonthlyTimerPage::Dec2Bin(2147483648.0), QString(31, u'0') + u'1');
}

TEST_F(TimerPagesTest, RestoreShowsTheFileAndGoesOnPastWhatDoesNotFit) {
  // A 4 in every slot tells the three outcomes apart below: kept, replaced and zeroed.
  model_.LongTimers[2].Actions = {4, 4, 4, 4, 4, 4, 4, 4, 4};
  file_.put(
      "[CTIMER 1]\r\nHABIL=True\r\nPERIOD= 12345678\r\nSIEMPRE=False\r\nINICIO=07:05:00\r\n"
      "FINAL=7:05:00 PM\r\nSEMANA= 3\r\nEQ= 20\r\n"
      "[WTIMER 0]\r\nHABIL=True\r\nINICIO=23:59:59\r\n"
      "[MTIMER 2]\r\nHABIL=True\r\nMES=6.5\r\n"
      "[LTIMER 2]\r\nHABIL=True\r\nPERIOD=40000\r\nACT( 0)=70000\r\nACT( 1)= 9\r\n"
      "[LTIMER 3]\r\nHABIL=True\r\nPERIOD= 30\r\n");
  // All the sections are in one file, and each page picks out its own kind.
  for (TimerPage* p : pages()) p->RestoreConf();
  EXPECT_TRUE(cyclic_.frameAt(1).TimerHabil->isChecked());
  EXPECT_EQ(cyclic_.own[1].Period->text(), " 1.2345678E+07");
  EXPECT_FALSE(cyclic_.own[1].HorarioHabil->isChecked());
  // Both ways of writing a time are read, 24 hours with a leading zero and 12 hours with PM: 7:05
  // PM is 19:05.
  EXPECT_EQ(cyclic_.own[1].HoraInicio->time(), QTime(7, 5));
  EXPECT_EQ(cyclic_.own[1].HoraFinal->time(), QTime(19, 5));
  // EQ= 20 is past the last entry, 16, so the list shows no choice.
  EXPECT_EQ(cyclic_.own[1].FlagCombo->currentIndex(), -1);
  // The window is open because the file enables the timer and turns "Siempre" off.
  EXPECT_TRUE(cyclic_.own[1].HoraInicio->isEnabled());
  // Timer 0 has no section: zeros, not the defaults.
  EXPECT_FALSE(cyclic_.own[0].HorarioHabil->isChecked());
  EXPECT_FALSE(cyclic_.own[0].week->Days[0]->isChecked());
  EXPECT_EQ(weekly_.own[0].HoraInicio->time(), QTime(23, 59, 59));
  EXPECT_TRUE(monthly_.own[2].Days[1]->isChecked());
  EXPECT_TRUE(monthly_.own[2].Days[2]->isChecked());
  EXPECT_EQ(model_.MonthlyTimers[2].DayMask, 6);  // as the page stores it
  // 40000 does not fit the 16-bit day count, so the 0 from the reset stays, and the sections after
  // it are still read.
  EXPECT_EQ(long_.own[2].Period->text(), " 0");
  // Slot 0 keeps its 4 because 70000 does not fit, slot 1 takes the 9, slots 2 to 7 have no key
  // and become 0, and slot 8 is not filed and stays 4.
  EXPECT_EQ(model_.LongTimers[2].Actions, (ActionList{4, 9, 0, 0, 0, 0, 0, 0, 4}));
  EXPECT_EQ(long_.own[3].Period->text(), " 30");
  EXPECT_TRUE(long_.own[3].Period->isEnabled());
}

TEST_F(TimerPagesTest, EditChangesTheTimersListAtOnce) {
  // Timer 5 is frame 1 of the group that starts at 4. Its codes are 42 and 80 with empty slots
  // between them, and 33 in the ninth slot.
  model_.WeeklyTimers[5].Actions = {42, 0, 0, 80, 0, 0, 0, 0, 33};
  weekly_.ChangeIndex(4);
  // The edit button is greyed until the timer is enabled, so this click has to come before the one
  // on the button.
  weekly_.frameAt(1).TimerHabil->click();
  // The handler has to be queued before the button is clicked, since the click returns only when
  // the dialog has closed.
  dialogs_.modalHandlers.push_back([&](QDialog& d) {
    auto& editor = dynamic_cast<ActEdit&>(d);
    // The editor lists the two codes in use among the first eight slots; the 33 in the ninth is
    // not offered.
    EXPECT_EQ(editor.DeviceList->count(), 2);
    editor.DeviceList->setCurrentRow(0);
    editor.DelButton->click();
    editor.OKButton->click();
    return d.result();
  });
  weekly_.frameAt(1).BotonEditar->click();
  // Deleting 42 moves 80 up to slot 0, and the ninth slot is left as it was.
  EXPECT_EQ(model_.WeeklyTimers[5].Actions, (ActionList{80, 0, 0, 0, 0, 0, 0, 0, 33}));
  // The ticked box has not reached the record, which shows that the editor wrote the list by
  // itself.
  EXPECT_EQ(model_.WeeklyTimers[5].Enabled, 0);  // no store was needed
  dialogs_.modalHandlers.push_back([](QDialog& d) {
    dynamic_cast<ActEdit&>(d).CancelButton->click();
    return d.result();
  });
  weekly_.frameAt(1).BotonEditar->click();
  // Cancelling leaves the list from the first edit as it is.
  EXPECT_EQ(model_.WeeklyTimers[5].Actions, (ActionList{80, 0, 0, 0, 0, 0, 0, 0, 33}));
  // An empty queue confirms that both clicks really opened a dialog.
  EXPECT_TRUE(dialogs_.modalHandlers.empty());
}

}  // namespace
}  // namespace talvo
