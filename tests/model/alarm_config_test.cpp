/*
 * Checks what each kind of alarm record holds and what a clear does to it. The table-driven tests
 * run one loop over seven layouts, with the kind's name as the trace on a failure. The clearing
 * tests start from everythingSet(), whose values differ from the cleared ones, so a field that is
 * wrongly reset or wrongly kept shows up. Layouts come in two sizes, five slots with four used or
 * two with one used, and the last slot is spare.
 */
#include <gtest/gtest.h>

#include <array>

#include "model/alarm_config.h"

namespace talvo {
namespace {

using F = AlarmField;

// A configuration with every field away from its default.
AlarmConfig everythingSet() {
  AlarmConfig a;
  a.Enabled = a.SendRestore = a.Resend = a.NotifySms = a.NotifyVoice = a.NotifyGprs = -1;
  a.Text = "alarm";
  a.Minimum = 1;
  a.Maximum = 2;
  a.Hysteresis = 3;
  a.Persistence = 4;
  a.Rearm = 5;
  // A clear sets Always to -1, so 0 is the value that tells a cleared record from an untouched
  // one.
  a.Always = 0;
  a.WindowStart = QTime(1, 2, 3);
  a.WindowEnd = QTime(4, 5, 6);
  a.WeekMask = 3;
  a.EnableFlag = 17;
  a.ActionsHigh.fill(7);
  a.ActionsLow.fill(8);
  a.ActionsNominal.fill(9);
  return a;
}

TEST(AlarmLayout, TheRecordKindsHoldTheirSubsets) {
  struct Case {
    const char* kind;
    const AlarmLayout& layout;
    int configSlots, used;
    std::vector<F> lacks;
    const char* persistKey;
  };
  const Case cases[] = {
      {"flow", kFlowAlarms, 5, 4, {F::Persistence, F::Rearm}, nullptr},
      {"digital", kDigitalAlarms, 5, 4,
       {F::Minimum, F::Maximum, F::Hysteresis, F::ActionsNominal}, "PERSIST("},
      {"analog", kAnalogAlarms, 5, 4, {F::Rearm}, "PERSISTENCIA("},
      {"1-wire", kOneWireAlarms, 5, 4, {F::Rearm}, "PERSISTENCIA("},
      {"modbus", kModbusAlarms, 2, 1, {F::Rearm}, "PERSIST("},
      {"math", kMathAlarms, 2, 1, {F::Rearm}, "PERSISTENCIA("},
      {"flag", kFlagAlarms, 2, 1,
       {F::Minimum, F::Maximum, F::Hysteresis, F::Persistence, F::Rearm, F::EnableFlag,
        F::ActionsNominal},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.layout.configSlots, c.configSlots);
    EXPECT_EQ(c.layout.used, c.used);
    // The loop stops at ActionsNominal, so an enumerator placed after it would go unchecked. Both
    // directions are tested: a field listed in lacks must be absent, and any other must be
    // present.
    for (int f = 0; f <= int(F::ActionsNominal); ++f) {
      const bool lacked = std::find(c.lacks.begin(), c.lacks.end(), F(f)) != c.lacks.end();
      EXPECT_EQ(c.layout.fields.has(F(f)), !lacked) << "field " << f;
    }
    // EXPECT_STREQ takes two null pointers as equal, which is how flow and flag, having no
    // Persistence field, pass with nullptr.
    EXPECT_STREQ(c.layout.persistKey, c.persistKey);
  }
}

TEST(ClearAlarm, PutsTheDefaultsAndKeepsWhatEachKindKeeps) {
  struct Case {
    const char* kind;
    const AlarmLayout& layout;
    // Modbus is the special case: its layout holds Persistence and EnableFlag, yet a clear leaves
    // both.
    bool keepsPersistence, keepsEnableFlag;
  };
  const Case cases[] = {
      {"flow", kFlowAlarms, true /* not held */, true},
      {"digital", kDigitalAlarms, false, false},
      {"analog", kAnalogAlarms, false, false},
      {"1-wire", kOneWireAlarms, false, false},
      {"modbus", kModbusAlarms, true, true},
      {"math", kMathAlarms, false, false},
      {"flag", kFlagAlarms, true /* not held */, true /* not held */},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    AlarmConfig a = everythingSet();
    const AlarmConfig before = a;
    clearAlarm(a, c.layout);
    EXPECT_EQ(a.Enabled, 0);
    EXPECT_EQ(a.NotifySms, 0);
    EXPECT_EQ(a.NotifyVoice, 0);
    EXPECT_EQ(a.NotifyGprs, 0);
    EXPECT_EQ(a.Text, "");
    EXPECT_EQ(a.Always, -1);
    EXPECT_EQ(a.WindowStart, QTime(0, 0));
    EXPECT_EQ(a.WindowEnd, QTime(0, 0));
    EXPECT_EQ(a.WeekMask, 127);
    // With the values of everythingSet(), modbus must still show 4 here and 17 for EnableFlag,
    // while analog must show 0 for both.
    EXPECT_EQ(a.Persistence, c.keepsPersistence ? before.Persistence : 0.f);
    EXPECT_EQ(a.EnableFlag, c.keepsEnableFlag ? before.EnableFlag : 0);
    // Fields a kind does not hold are not its Clear's business.
    EXPECT_EQ(a.Minimum, c.layout.fields.has(F::Minimum) ? 0.f : before.Minimum);
    EXPECT_EQ(a.Rearm, c.layout.fields.has(F::Rearm) ? 0.f : before.Rearm);
    // No reset touches an action list.
    EXPECT_EQ(a.ActionsHigh, before.ActionsHigh);
    EXPECT_EQ(a.ActionsLow, before.ActionsLow);
    EXPECT_EQ(a.ActionsNominal, before.ActionsNominal);
  }
}

TEST(ClearAlarm, LeavesTheSpareSlotsAlone) {
  std::array<AlarmConfig, 5> five;
  five.fill(everythingSet());
  clearAlarms(five, kDigitalAlarms);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(five[c].WeekMask, 127) << c;
  // Four of the five slots are used, so index 4 must come through unchanged, field for field.
  EXPECT_EQ(five[4], everythingSet());

  std::array<AlarmConfig, 2> two;
  two.fill(everythingSet());
  clearAlarms(two, kFlagAlarms);
  EXPECT_EQ(two[0].Always, -1);
  EXPECT_EQ(two[1], everythingSet());
}

TEST(ActionListOf, NamesTheThreeDirections) {
  AlarmConfig a = everythingSet();
  // Comparing addresses proves that actionList returns the member itself, so writing through the
  // result changes the record.
  EXPECT_EQ(&actionList(a, F::ActionsHigh), &a.ActionsHigh);
  EXPECT_EQ(&actionList(a, F::ActionsLow), &a.ActionsLow);
  EXPECT_EQ(&actionList(a, F::ActionsNominal), &a.ActionsNominal);
}

}  // namespace
}  // namespace talvo
