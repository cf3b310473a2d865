/*
 * Checks the cyclic, weekly, monthly and long timer records through Clear, SaveSection and
 * RestoreSection, plus the bit text made by Dec2Bin. The file tests write a section or save a
 * record, restore it into a record filled with other values, and compare fields. Three kinds of
 * outcome must be kept apart: what Clear leaves, what a missing key gives, and what a value that
 * does not fit its field gives. A change to one of them must not leak into the others.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>

#include "model/logic_records.h"
#include "model/saved_sections.h"
#include "platform/values.h"
#include "support/qt_print.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

using test::savedHeaders;
using test::savedSection;

class TimerFileTest : public testing::Test {
 protected:
  void put(const QByteArray& bytes) { file_.put(bytes); }
  test::TempConfigFile file_;
};

// Slots 0 to 7 go to the file and slot 8 does not. The values are all different and not zero, so a
// shifted, cleared or overwritten slot shows up.
ActionList someActions() { return ActionList{5, 6, 7, 8, 9, 10, 11, 12, 99}; }

// Appends the eight action lines that end a timer section. The blank after the equals sign is part
// of the format and fits only actions that are not negative.
QStringList withActions(QStringList lines, const ActionList& a = {}) {
  for (int j = 0; j < 8; ++j) lines << QStringLiteral("ACT( %1)= %2").arg(j).arg(a[j]);
  return lines;
}

// Clear sets neither the actions nor EnableFlag, so the zeros in the ACT and EQ lines come from
// the freshly constructed records. The headers come out in the order of the saves, not sorted by
// kind or number.
TEST_F(TimerFileTest, SectionsRightAfterClear) {
  CyclicTimer c;
  WeeklyTimer w;
  MonthlyTimer m;
  LongTimer l;
  c.Clear();
  w.Clear();
  m.Clear();
  l.Clear();
  c.SaveSection(0);
  w.SaveSection(15);
  m.SaveSection(3);
  l.SaveSection(12);
  EXPECT_EQ(savedHeaders(), QStringList({"CTIMER 0", "WTIMER 15", "MTIMER 3", "LTIMER 12"}));
  EXPECT_EQ(savedSection("CTIMER 0"),
            withActions({"HABIL=False", "PERIOD= 0", "SIEMPRE=True", "INICIO=0:00:00",
                         "FINAL=0:00:00", "SEMANA= 127", "EQ= 0"}));
  EXPECT_EQ(savedSection("WTIMER 15"),
            withActions({"HABIL=False", "INICIO=0:00:00", "SEMANA= 127"}));
  EXPECT_EQ(savedSection("MTIMER 3"), withActions({"HABIL=False", "INICIO=0:00:00", "MES= 0"}));
  EXPECT_EQ(savedSection("LTIMER 12"), withActions({"HABIL=False", "PERIOD= 0"}));
}

// Each record starts with values unlike the cleared ones, so a field that Clear misses is noticed.
// The actions survive in all four kinds, and so does the cyclic timer's EnableFlag.
TEST(TimerRecords, ClearKeepsWhatTheResetLeaves) {
  CyclicTimer c{-1, 90, 0, QTime(1, 2, 3), QTime(4, 5, 6), 3, 7, someActions()};
  c.Clear();
  EXPECT_EQ(c.Enabled, 0);
  EXPECT_EQ(c.Period, 0);
  EXPECT_EQ(c.Always, -1);
  EXPECT_EQ(c.WindowStart, QTime(0, 0));
  EXPECT_EQ(c.WindowEnd, QTime(0, 0));
  EXPECT_EQ(c.WeekMask, 127);
  EXPECT_EQ(c.EnableFlag, 7);
  EXPECT_EQ(c.Actions, someActions());

  WeeklyTimer w{-1, QTime(8, 0), 1, someActions()};
  w.Clear();
  EXPECT_EQ(w.Enabled, 0);
  EXPECT_EQ(w.RunAt, QTime(0, 0));
  EXPECT_EQ(w.WeekMask, 127);
  EXPECT_EQ(w.Actions, someActions());

  MonthlyTimer m{-1, QTime(8, 0), 5, someActions()};
  m.Clear();
  EXPECT_EQ(m.Enabled, 0);
  EXPECT_EQ(m.RunAt, QTime(0, 0));
  EXPECT_EQ(m.DayMask, 0);
  EXPECT_EQ(m.Actions, someActions());

  LongTimer l{-1, 30, someActions()};
  l.Clear();
  EXPECT_EQ(l.Enabled, 0);
  EXPECT_EQ(l.PeriodDays, 0);
  EXPECT_EQ(l.Actions, someActions());
}

TEST(TimerRecords, ClearTimersResetsZeroToFifteenOnly) {
  std::array<LongTimer, kTimerEntries> timers{};
  // Fills the entries past 15 too, so that a loop running one entry too far would change entry 16
  // and fail below.
  for (LongTimer& t : timers) t = LongTimer{-1, 9, someActions()};
  ClearTimers(timers);
  EXPECT_EQ(timers[0].PeriodDays, 0);
  EXPECT_EQ(timers[15].Enabled, 0);
  EXPECT_EQ(timers[15].Actions, someActions());
  EXPECT_EQ(timers[16].Enabled, -1);  // entry 16 is no page's
  EXPECT_EQ(timers[16].PeriodDays, 9);
}

// Uses values at the edge of their types: -32768 is the lowest int16_t, and 4294967295 sets all 32
// day bits and would not fit a signed 32-bit integer.
TEST_F(TimerFileTest, RoundTripOfEveryKind) {
  const CyclicTimer c{-1, 12345678, 0, QTime(7, 5, 0), QTime(23, 59, 59), 0x55, 16,
                      someActions()};
  const WeeklyTimer w{-1, QTime(13, 0, 1), 0, someActions()};
  const MonthlyTimer m{-1, QTime(0, 0, 59), 4294967295.0, someActions()};
  const LongTimer l{-1, -32768, someActions()};
  c.SaveSection(5);
  w.SaveSection(6);
  m.SaveSection(7);
  l.SaveSection(8);
  // A whole number below 2^24 is exact in a float, so 12345678 must come back unchanged although
  // its text has turned to exponent form.
  EXPECT_TRUE(savedSection("CTIMER 5").contains("PERIOD= 1.2345678E+07"));
  EXPECT_TRUE(savedSection("CTIMER 5").contains("INICIO=7:05:00"));
  EXPECT_TRUE(savedSection("CTIMER 5").contains("EQ= 16"));
  EXPECT_TRUE(savedSection("MTIMER 7").contains("MES= 4294967295"));
  // The minus sign takes the place of the blank that stands before other numbers.
  EXPECT_TRUE(savedSection("LTIMER 8").contains("PERIOD=-32768"));

  CyclicTimer c2;
  WeeklyTimer w2;
  MonthlyTimer m2;
  LongTimer l2;
  c2.RestoreSection(5);
  w2.RestoreSection(6);
  m2.RestoreSection(7);
  l2.RestoreSection(8);
  const ActionList used{5, 6, 7, 8, 9, 10, 11, 12, 0};  // slot 8 is never filed
  EXPECT_EQ(c2.Enabled, -1);
  EXPECT_EQ(c2.Period, 12345678.0f);
  EXPECT_EQ(c2.Always, 0);
  EXPECT_EQ(c2.WindowStart, c.WindowStart);
  EXPECT_EQ(c2.WindowEnd, c.WindowEnd);
  EXPECT_EQ(c2.WeekMask, 0x55);
  EXPECT_EQ(c2.EnableFlag, 16);
  EXPECT_EQ(c2.Actions, used);
  EXPECT_EQ(w2.Enabled, -1);
  EXPECT_EQ(w2.RunAt, w.RunAt);
  EXPECT_EQ(w2.WeekMask, 0);
  EXPECT_EQ(w2.Actions, used);
  EXPECT_EQ(m2.RunAt, m.RunAt);
  EXPECT_EQ(m2.DayMask, 4294967295.0);
  EXPECT_EQ(m2.Actions, used);
  EXPECT_EQ(l2.Enabled, -1);
  EXPECT_EQ(l2.PeriodDays, -32768);
  EXPECT_EQ(l2.Actions, used);
}

// Restoring from a file without the section differs from Clear: Always becomes 0 instead of -1,
// and the week mask 0 instead of 127.
TEST_F(TimerFileTest, MissingSectionsGiveZerosNotTheDefaults) {
  put("[General]\r\nVERSION=KTV640\r\n");
  CyclicTimer c{-1, 90, -1, QTime(1, 0), QTime(2, 0), 127, 5, someActions()};
  c.RestoreSection(5);
  EXPECT_EQ(c.Enabled, 0);
  EXPECT_EQ(c.Period, 0);
  EXPECT_EQ(c.Always, 0);
  EXPECT_EQ(c.WindowStart, QTime(0, 0));
  EXPECT_EQ(c.WindowEnd, QTime(0, 0));
  EXPECT_EQ(c.WeekMask, 0);
  EXPECT_EQ(c.EnableFlag, 0);
  // Slot 8 has no key in the file, so a restore leaves it alone even when the other slots go to 0.
  EXPECT_EQ(c.Actions, (ActionList{0, 0, 0, 0, 0, 0, 0, 0, 99}));

  WeeklyTimer w{-1, QTime(8, 0), 3, someActions()};
  w.RestoreSection(6);
  EXPECT_EQ(w.Enabled, 0);
  EXPECT_EQ(w.RunAt, QTime(0, 0));
  EXPECT_EQ(w.WeekMask, 0);
  EXPECT_EQ(w.Actions[0], 0);

  MonthlyTimer m{-1, QTime(8, 0), 77, someActions()};
  m.RestoreSection(1);
  EXPECT_EQ(m.Enabled, 0);
  EXPECT_EQ(m.DayMask, 0);
  EXPECT_EQ(m.RunAt, QTime(0, 0));

  LongTimer l{-1, 30, someActions()};
  l.RestoreSection(9);
  EXPECT_EQ(l.Enabled, 0);
  EXPECT_EQ(l.PeriodDays, 0);
  EXPECT_EQ(l.Actions[7], 0);
}

// What a value that does not fit leaves behind depends on the field. Period, start time and week
// mask end at the values Clear gives, while EnableFlag and the actions, which Clear does not
// touch, keep what they held before.
TEST_F(TimerFileTest, UnfitValuesKeepTheirFieldAndTheRestIsRead) {
  put("[CTIMER 2]\r\nHABIL=true\r\nPERIOD=1e39\r\nSIEMPRE=False\r\nINICIO=25:00:00\r\n"
      "FINAL=7:05:00 PM\r\nSEMANA=300\r\nEQ=40000\r\nACT( 0)=70000\r\nACT( 1)=2.5\r\n"
      "ACT( 2)=3.5\r\n"
      "[WTIMER 2]\r\nHABIL=True\r\nINICIO=x\r\nSEMANA=255\r\n"
      "[LTIMER 2]\r\nHABIL=True\r\nPERIOD=40000\r\nACT( 3)=-40000\r\nACT( 4)=12\r\n");
  CyclicTimer c{-1, 90, -1, QTime(1, 0), QTime(2, 0), 3, 9, someActions()};
  c.RestoreSection(2);
  EXPECT_EQ(c.Enabled, 0);  // only the exact "True"
  EXPECT_EQ(c.Period, 0);   // beyond a single
  EXPECT_EQ(c.Always, 0);
  EXPECT_EQ(c.WindowStart, QTime(0, 0));
  EXPECT_EQ(c.WindowEnd, QTime(19, 5));
  EXPECT_EQ(c.WeekMask, 127);  // the reset's value
  EXPECT_EQ(c.EnableFlag, 9);  // as before the restore
  // 70000 does not fit, so slot 0 keeps 5. Halves round to the even number, 2.5 to 2 and 3.5 to 4.
  // Slots 3 to 7 have no key and become 0.
  EXPECT_EQ(c.Actions, (ActionList{5, 2, 4, 0, 0, 0, 0, 0, 99}));

  WeeklyTimer w{0, QTime(8, 0), 3, {}};
  w.RestoreSection(2);
  EXPECT_EQ(w.Enabled, -1);
  EXPECT_EQ(w.RunAt, QTime(0, 0));
  EXPECT_EQ(w.WeekMask, 255);  // bit 7 is kept: the page drops it at its store

  LongTimer l{0, 30, someActions()};
  l.RestoreSection(2);
  EXPECT_EQ(l.Enabled, -1);
  EXPECT_EQ(l.PeriodDays, 0);
  // -40000 does not fit, so slot 3 keeps its 8; slot 4 takes 12 from the file.
  EXPECT_EQ(l.Actions, (ActionList{0, 0, 0, 8, 12, 0, 0, 0, 99}));
}

// Restore and save must not clamp the flag to the offered choices, or opening and saving a file
// would alter it. Text 17 is saved again as " 17", hence numText in the comparison.
TEST_F(TimerFileTest, FlagsOutsideTheListAreKept) {
  for (const char* eq : {"17", "-1", "32767"}) {
    SCOPED_TRACE(eq);
    put(QByteArray("[CTIMER 0]\r\nEQ=") + eq + "\r\n");
    CyclicTimer c;
    c.RestoreSection(0);
    EXPECT_EQ(c.EnableFlag, QByteArray(eq).toInt());
    c.SaveSection(0);
    EXPECT_TRUE(savedSection("CTIMER 0").contains(QStringLiteral("EQ=") + numText(c.EnableFlag)));
  }
}

// Midnight is also the result for text that is not accepted: a time without seconds, hour 24, or
// 13 together with PM. The records start at 9:09, so a midnight result proves that the field was
// written.
TEST_F(TimerFileTest, TimesInTheirWrittenForms) {
  struct Case {
    const char* text;
    QTime time;
  } cases[] = {
      {"7:05:09", QTime(7, 5, 9)},      {"07:05:09", QTime(7, 5, 9)},
      {"23:59:59", QTime(23, 59, 59)},  {"12:00:00 AM", QTime(0, 0)},
      {"12:30:00 PM", QTime(12, 30)},   {"7:05:00 p. m.", QTime(19, 5)},
      {"", QTime(0, 0)},                {"7:05", QTime(0, 0)},
      {"13:00:00 PM", QTime(0, 0)},     {"24:00:00", QTime(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put(QByteArray("[WTIMER 4]\r\nINICIO=") + c.text + "\r\n[MTIMER 4]\r\nINICIO=" + c.text +
        "\r\n");
    WeeklyTimer w{0, QTime(9, 9), 0, {}};
    MonthlyTimer m{0, QTime(9, 9), 0, {}};
    w.RestoreSection(4);
    m.RestoreSection(4);
    EXPECT_EQ(w.RunAt, c.time);
    EXPECT_EQ(m.RunAt, c.time);
  }
}

// The mask is cut to a whole number and held within 0 to 4294967295: 6.5 gives 6, -1 gives 0 and
// 1e400 gives the upper limit. Text that is not a number gives 0, and &H10 is read as hexadecimal
// 16. The starting 99 shows that the old mask is not kept.
TEST_F(TimerFileTest, DayMaskIsNormalisedWhenRead) {
  struct Case {
    const char* text;
    double mask;
  } cases[] = {
      {" 0", 0},
      {" 1", 1},
      {" 2147483648", 2147483648.0},
      {" 4294967295", 4294967295.0},
      {"4294967296", 4294967295.0},
      {"1E+20", 4294967295.0},
      {"1e400", 4294967295.0},
      {"-1", 0},
      {"-1e400", 0},
      {"6.5", 6},
      {".5", 0},
      {"4294967295.7", 4294967295.0},
      {"abc", 0},
      {"", 0},
      {"&H10", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put(QByteArray("[MTIMER 0]\r\nMES=") + c.text + "\r\n");
    MonthlyTimer m{0, QTime(0, 0), 99, {}};
    m.RestoreSection(0);
    EXPECT_EQ(m.DayMask, c.mask);
  }
}

// Character i stands for bit i, the reverse of the usual notation: 6.5 is cut to 6, bits 1 and 2,
// and gives 011 followed by zeros. Numbers from 2^32 up give all ones; negative numbers and NaN
// give all zeros.
TEST(TimerRecords, Dec2BinPutsBitZeroFirst) {
  struct Case {
    double n;
    const char* bits;
  } cases[] = {
      {0, "00000000000000000000000000000000"},
      {1, "10000000000000000000000000000000"},
      {2147483648.0, "00000000000000000000000000000001"},
      {4294967295.0, "11111111111111111111111111111111"},
      {1 + 1073741824.0 + 2147483648.0, "10000000000000000000000000000011"},
      {6.5, "01100000000000000000000000000000"},
      {4294967296.0, "11111111111111111111111111111111"},
      {1e300, "11111111111111111111111111111111"},
      {-1, "00000000000000000000000000000000"},
      {0.99, "00000000000000000000000000000000"},
      {std::nan(""), "00000000000000000000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Dec2Bin(c.n), QString::fromLatin1(c.bits));
  }
}

}  // namespace
}  // namespace talvo
