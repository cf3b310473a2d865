/*
 * Checks how alarm configurations are turned into keyed text and read back, using an in-memory
 * section. One group of tests fixes the key names, their order and the text of each value; another
 * feeds the reader good, odd and missing text. The reader treats two failures differently: a value
 * that does not fit leaves the field as it was, while a missing key counts as empty text and
 * zeroes numbers and flags. Clock times have their own writer and reader, tested directly as well.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <array>

#include "model/alarm_keys.h"
#include "model/memory_section.h"

namespace talvo {
namespace {

using test::MemorySection;

// Drops the values, so that the order test compares key names alone.
QStringList keyNames(const MemorySection& s) {
  QStringList out;
  for (const auto& kv : s.keys) out << kv.first;
  return out;
}

TEST(AlarmKeyNames, CarryTheNumbersWithTheirBlank) {
  EXPECT_EQ(alarmKey("HABIL(", 0), "HABIL( 0)");
  EXPECT_EQ(alarmKey("SEMANA(", 3), "SEMANA( 3)");
  // The prefix brings its own opening bracket. The configuration number comes first, then the
  // action slot, each with a blank before it except where the bracket is already followed by one.
  EXPECT_EQ(actionKey("ACTHI(", 0, 7), "ACTHI( 0 7)");
  EXPECT_EQ(actionKey("ACTNO(", 2, 0), "ACTNO( 2 0)");
}

TEST(AlarmKeys, EachKindFilesItsKeysInOrder) {
  struct Case {
    const char* kind;
    const AlarmLayout& layout;
    QStringList singles;
    QStringList actions;  // per slot
  };
  const QStringList full = {"HABIL(",  "REST(",        "RENV(",   "SMS(",   "VOZ(",
                            "GPRS(",   "TEXTO(",       "MINIMO(", "MAXIMO(", "HISTERESIS("};
  const QStringList window = {"SIEMPRE(", "INICIO(", "FINAL(", "SEMANA("};
  // The first seven names, HABIL( to TEXTO(, are common to every kind; digital and flag go without
  // the three limit keys after them.
  const QStringList head = full.mid(0, 7);
  const QStringList three = {"ACTHI(", "ACTLO(", "ACTNO("};
  const QStringList two = {"ACTHI(", "ACTLO("};
  const Case cases[] = {
      {"flow", kFlowAlarms, full + window + QStringList{"FLAG("}, three},
      {"digital", kDigitalAlarms,
       head + QStringList{"PERSIST(", "REARM("} + window + QStringList{"FLAG("}, two},
      {"analog", kAnalogAlarms, full + QStringList{"PERSISTENCIA("} + window + QStringList{"FLAG("},
       three},
      {"1-wire", kOneWireAlarms,
       full + QStringList{"PERSISTENCIA("} + window + QStringList{"FLAG("}, three},
      {"modbus", kModbusAlarms, full + QStringList{"PERSIST("} + window + QStringList{"FLAG("},
       three},
      {"math", kMathAlarms, full + QStringList{"PERSISTENCIA("} + window + QStringList{"FLAG("},
       three},
      {"flag", kFlagAlarms, head + window, two},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    MemorySection s;
    std::array<AlarmConfig, 5> alarms{};
    // The span is cut to the record's own number of slots, 5 or 2, and the expected list below
    // covers only the used ones, so a key written for the spare slot fails the test.
    writeAlarmSection(s, c.layout, std::span(alarms).first(c.layout.configSlots));
    QStringList expected;
    for (int config = 0; config < c.layout.used; ++config) {
      for (const QString& p : c.singles) expected << alarmKey(p, config);
      // Actions go slot by slot, not list by list: ACTHI( 0 0), ACTLO( 0 0), ACTNO( 0 0), then
      // ACTHI( 0 1). Only slots 0 to 7 are filed. A flag alarm thus gives 11 single keys and 8 x 2
      // actions, 27 in all.
      for (int slot = 0; slot < 8; ++slot)
        for (const QString& p : c.actions) expected << actionKey(p, config, slot);
    }
    EXPECT_EQ(keyNames(s), expected);
  }
}

TEST(AlarmKeys, WritesTheValueForms) {
  AlarmConfig a;
  a.Enabled = -1;
  a.SendRestore = 1;  // not -1: not true
  a.Text = "Puerta abierta";
  a.Persistence = 2.5f;
  a.Rearm = -0.5f;
  a.Always = -1;
  a.WindowStart = QTime(7, 5, 9);
  a.WindowEnd = QTime(23, 59, 59);
  a.WeekMask = 127;
  a.EnableFlag = 17;
  a.ActionsHigh[0] = 42;
  a.ActionsHigh[7] = -3;
  MemorySection s;
  writeAlarmKeys(s, kDigitalAlarms, a, 1);
  // Numbers that are not negative carry a leading blank, negative ones have the sign in its place,
  // and a fraction has no zero before the point: -0.5 becomes -.5. Hours are not padded, minutes
  // and seconds are.
  const QStringList expected = {
      "HABIL( 1)=True",   "REST( 1)=False",  "RENV( 1)=False",    "SMS( 1)=False",
      "VOZ( 1)=False",    "GPRS( 1)=False",  "TEXTO( 1)=Puerta abierta", "PERSIST( 1)= 2.5",
      "REARM( 1)=-.5",    "SIEMPRE( 1)=True", "INICIO( 1)=7:05:09", "FINAL( 1)=23:59:59",
      "SEMANA( 1)= 127",  "FLAG( 1)= 17",    "ACTHI( 1 0)= 42",   "ACTLO( 1 0)= 0"};
  // Only the 14 single keys and the first two actions are compared in full; the last slot is
  // looked up by name below.
  EXPECT_EQ(s.lines().mid(0, expected.size()), expected);
  EXPECT_EQ(s.read("ACTHI( 1 7)"), "-3");
}

TEST(TimeOfDayText, IsWrittenHmmssWhateverTheLocale) {
  // The default locale belongs to the whole process, so it is saved and put back for the tests
  // that follow. EXPECT_EQ does not leave the function on a failure, so the last line is still
  // reached.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(timeOfDayText(QTime(0, 0)), "0:00:00");
  EXPECT_EQ(timeOfDayText(QTime(13, 4, 5)), "13:04:05");
  EXPECT_EQ(timeOfDayText(QTime(23, 59, 59)), "23:59:59");
  // A null QTime is written as midnight.
  EXPECT_EQ(timeOfDayText(QTime()), "0:00:00");
  QLocale::setDefault(before);
}

TEST(TimeOfDayText, ReadsTheFormsOfEitherKindOfDesktop) {
  struct Case {
    const char* text;
    std::optional<QTime> time;
  };
  // Without a marker the hour runs from 0 to 23; with one it runs from 1 to 12, so 12 AM is 0, 12
  // PM stays 12, and both 13 PM and 0 AM are refused. The marker may be lower case, dotted or
  // joined to the seconds. Seconds are required, and a date in front is not accepted.
  const Case cases[] = {
      {"0:00:00", QTime(0, 0)},           {"7:05:09", QTime(7, 5, 9)},
      {"07:05:09", QTime(7, 5, 9)},       {"23:59:59", QTime(23, 59, 59)},
      {" 8:30:00 ", QTime(8, 30)},        {"7:05:09 PM", QTime(19, 5, 9)},
      {"7:05:09 AM", QTime(7, 5, 9)},     {"12:00:00 AM", QTime(0, 0)},
      {"12:30:00 PM", QTime(12, 30)},     {"11:59:59 pm", QTime(23, 59, 59)},
      {"7:05:09PM", QTime(19, 5, 9)},     {"10:15:00 p. m.", QTime(22, 15)},
      {"", std::nullopt},                 {"abc", std::nullopt},
      {"24:00:00", std::nullopt},         {"7:60:00", std::nullopt},
      {"13:00:00 PM", std::nullopt},      {"0:00:00 AM", std::nullopt},
      {"7:05", std::nullopt},             {"1899-12-30 7:05:09", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(readTimeOfDay(c.text), c.time) << c.text;
}

TEST(AlarmKeys, ReadBackWhatWasWritten) {
  AlarmConfig a;
  a.Enabled = a.NotifyGprs = -1;
  a.Text = QString(60, u'x');
  // These limits strain the number text: a very small value, one with eight digits and, below, one
  // that needs an exponent. Each must come back as the same float, since the records are compared
  // whole.
  a.Minimum = 0.00001f;
  a.Maximum = 12345678.f;
  a.Hysteresis = -1.5f;
  a.Persistence = 3e-20f;
  a.Always = 0;
  a.WindowStart = QTime(6, 0);
  a.WindowEnd = QTime(18, 30, 15);
  a.WeekMask = 0x1F;
  a.EnableFlag = 16;
  for (int s = 0; s < 9; ++s) a.ActionsNominal[s] = int16_t(s + 1);
  MemorySection s;
  writeAlarmKeys(s, kAnalogAlarms, a, 2);
  AlarmConfig b;
  b.ActionsNominal[8] = 9;  // slot 8 is never filed
  readAlarmKeys(s, kAnalogAlarms, b, 2);
  EXPECT_EQ(b, a);
}

TEST(AlarmKeys, ReadSkipsWhatDoesNotConvertOrFit) {
  AlarmConfig cleared;
  clearAlarm(cleared, kDigitalAlarms);
  // A mark other than zero, so that an action value that is skipped can be told from one read as
  // 0.
  cleared.ActionsHigh.fill(5);
  struct Case {
    const char* key;
    const char* value;
    std::function<bool(const AlarmConfig&)> holds;
  };
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested on the
  // rounded value, so 255.4 still fits a byte as 255. A comma ends the number, blanks inside it
  // are passed over, and &H starts a hexadecimal one. 1e39 is beyond a float.
  const Case cases[] = {
      {"SEMANA( 0)", "300", [](auto& a) { return a.WeekMask == 127; }},
      {"SEMANA( 0)", "-1", [](auto& a) { return a.WeekMask == 127; }},
      {"SEMANA( 0)", "255.4", [](auto& a) { return a.WeekMask == 255; }},
      {"FLAG( 0)", "2.5", [](auto& a) { return a.EnableFlag == 2; }},
      {"FLAG( 0)", "3.5", [](auto& a) { return a.EnableFlag == 4; }},
      {"FLAG( 0)", "40000", [](auto& a) { return a.EnableFlag == 0; }},
      {"FLAG( 0)", " 17", [](auto& a) { return a.EnableFlag == 17; }},
      {"ACTHI( 0 3)", "70000", [](auto& a) { return a.ActionsHigh[3] == 5; }},
      {"ACTHI( 0 3)", "&H2A", [](auto& a) { return a.ActionsHigh[3] == 42; }},
      {"PERSIST( 0)", "1e39", [](auto& a) { return a.Persistence == 0; }},
      {"PERSIST( 0)", "1,5", [](auto& a) { return a.Persistence == 1; }},
      {"REARM( 0)", "1 000", [](auto& a) { return a.Rearm == 1000; }},
      {"INICIO( 0)", "25:00:00", [](auto& a) { return a.WindowStart == QTime(0, 0); }},
      {"INICIO( 0)", "8:00:00 PM", [](auto& a) { return a.WindowStart == QTime(20, 0); }},
      {"HABIL( 0)", "true", [](auto& a) { return a.Enabled == 0; }},
  };
  for (const auto& c : cases) {
    MemorySection s;
    writeAlarmKeys(s, kDigitalAlarms, cleared, 0);
    s.write(c.key, c.value);
    // The read starts from the same cleared record that was written, so only the key under test
    // can make a difference.
    AlarmConfig a = cleared;
    readAlarmKeys(s, kDigitalAlarms, a, 0);
    EXPECT_TRUE(c.holds(a)) << c.key << "=" << c.value;
  }
}

TEST(AlarmKeys, MissingKeysReadAsEmptyText) {
  AlarmConfig a;
  clearAlarm(a, kDigitalAlarms);
  a.ActionsHigh.fill(5);
  // Set away from zero to show that a missing key overwrites the field instead of leaving it.
  a.Persistence = 3;
  MemorySection empty;
  readAlarmKeys(empty, kDigitalAlarms, a, 0);
  EXPECT_EQ(a.Always, 0);     // not Clear's true
  EXPECT_EQ(a.WeekMask, 0);   // not Clear's 127
  EXPECT_EQ(a.Persistence, 0);
  EXPECT_EQ(a.WindowStart, QTime(0, 0));  // an empty text is no time
  for (int s = 0; s < 8; ++s) EXPECT_EQ(a.ActionsHigh[s], 0) << s;
  // Index 8 has no key, so a read cannot reach it.
  EXPECT_EQ(a.ActionsHigh[8], 5);
}

}  // namespace
}  // namespace talvo
