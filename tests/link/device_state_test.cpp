// The unit's clock, counters, live values and outputs against the simulated
// unit, and the clock's forms on the line.
#include "link/device_state.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "link/link_fixtures.h"
#include "platform/clock.h"

namespace talvo::test {
namespace {

// Broken dates in a reply carry over instead of being refused. Both directions of the line form
// are tested here: ClockOfReply reads the text after the #A2 prefix, and ClockDigits writes the
// twelve digits that a set request carries.
TEST(ClockForms, RepliesCarryAsACalendar) {
  // Each field overflows into the next larger one. Month 13 of 2024 becomes January 2025, 30
  // February 2024 becomes 1 March, and hour 25 becomes 01:00 on the following day. Missing digits
  // count as zero: a bare #A2 is year 2000, month 0, day 0, so month 0 steps back to December 1999
  // and day 0 to 30 November. In #A22403311 the hour has one digit and reads as 1.
  const std::pair<const char*, QDateTime> cases[] = {
      {"#A2241231235959", {QDate(2024, 12, 31), QTime(23, 59, 59)}},
      {"#A2241301000000", {QDate(2025, 1, 1), QTime(0, 0)}},
      {"#A2", {QDate(1999, 11, 30), QTime(0, 0)}},
      {"#A2240230000000", {QDate(2024, 3, 1), QTime(0, 0)}},
      {"#A2240100120000", {QDate(2023, 12, 31), QTime(12, 0)}},
      {"#A2240101250000", {QDate(2024, 1, 2), QTime(1, 0)}},
      {"#A22403311", {QDate(2024, 3, 31), QTime(1, 0)}},
  };
  for (const auto& [reply, time] : cases) EXPECT_EQ(ClockOfReply(reply), time) << reply;
  EXPECT_EQ(ClockDigits({QDate(2024, 3, 5), QTime(14, 7, 9)}), "240305140709");
  // Two digits are kept for the year, so 2100 goes out as 00, which a reply would bring back as
  // 2000.
  EXPECT_EQ(ClockDigits({QDate(2100, 1, 2), QTime(3, 4, 5)}), "000102030405");
}

// Gives each test a linked Comms, a simulated unit and short names for both ends: unit() is the
// state the simulator answers from, live() is the model that the reads fill. Tests set one side,
// run a request and compare the other.
class UnitState : public SimLink {
 protected:
  // The fixed time is static state of Clock, so it has to be released here or the tests that run
  // afterwards would see it.
  void TearDown() override { Clock::setFixed(std::nullopt); }
  // Replaces the whole feature mask, so other feature bits are cleared as well.
  void withMath(bool on) { ctx.model.Info.Features.Mask = on ? FeatureMathChannels : 0; }
  // Full request bodies in the order sent, code and data together, for example 5C followed by
  // twelve clock digits.
  std::vector<QByteArray> bodies() const {
    std::vector<QByteArray> out;
    for (const auto& r : sim.journal()) out.push_back(r.body);
    return out;
  }
  sim::SimDevice& unit() { return sim.device(); }
  LiveValues& live() { return ctx.model.Live; }
};

TEST_F(UnitState, TheClockIsReadAndSet) {
  EXPECT_EQ(ctx.model.Clock.Time, ZeroDateTime());
  unit().clock = {QDate(2024, 12, 31), QTime(23, 59, 59)};
  // Two requests are lost and the third is answered, so the read succeeds on the last of its three
  // sends.
  sim.faults("5D").dropFirst = 2;
  comms.setReplyTimeOut(60);
  EXPECT_TRUE(comms.ReadDeviceRTC());
  EXPECT_EQ(ctx.model.Clock.Time, unit().clock);

  // WriteDeviceRTC takes no time argument; it sends what Clock gives, which must be fixed for the
  // digits to be predictable.
  Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
  sim.clearJournal();
  EXPECT_TRUE(comms.WriteDeviceRTC());
  EXPECT_EQ(bodies(), std::vector<QByteArray>{"5C240305140709"});
  EXPECT_EQ(unit().clock, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
  // Setting leaves the clock read alone.
  EXPECT_EQ(ctx.model.Clock.Time, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
}

// A reply with a wrong code is asked for again, three sends in all, and then the read fails with
// the earlier time still in the model.
TEST_F(UnitState, AClockThatDoesNotAnswerKeepsItsValue) {
  sim.setReply("5D", "240101000000");
  // The digits themselves are a valid time, so nothing but the reply code can make this read fail.
  sim.faults("5D").wrongCode = "A3";
  ctx.model.Clock.Time = QDateTime(QDate(2023, 6, 1), QTime(8, 0));
  EXPECT_FALSE(comms.ReadDeviceRTC());
  EXPECT_EQ(sim.requests("5D"), 3);
  EXPECT_EQ(ctx.model.Clock.Time, QDateTime(QDate(2023, 6, 1), QTime(8, 0)));
  // Only exactly "#A3" sets it.
  sim.setReply("5C", "0");
  EXPECT_FALSE(comms.WriteDeviceRTC());
}

// The unit has nine counts and the model ten slots. Slot 9 has no source and keeps 90; slot 8 is
// offered 99999999999, which does not fit 32 bits, and keeps 80 while the read as a whole still
// succeeds.
TEST_F(UnitState, TotalisersAreReadAndSet) {
  unit().counts = {"1", "2", "3", "4", "-5", "6", "7", "8", "99999999999"};
  ctx.model.Totals[8] = 80;
  ctx.model.Totals[9] = 90;
  EXPECT_TRUE(comms.ReadTotalCount());
  EXPECT_EQ(ctx.model.Totals.Counts, (std::array<int32_t, 10>{1, 2, 3, 4, -5, 6, 7, 8, 80, 90}));

  sim.clearJournal();
  EXPECT_TRUE(comms.SetTotalCNT(3, 12345));
  EXPECT_TRUE(comms.SetTotalCNT(0, -7));
  EXPECT_EQ(bodies(), (std::vector<QByteArray>{"41CNT3=12345", "41CNT0=-7"}));
  EXPECT_EQ(unit().counts[3], "12345");
  // The counts are read again, not changed by the set.
  EXPECT_EQ(ctx.model.Totals[3], 4);

  // Two ways for a set to fail: the unit answers but refuses the value, then the command is
  // removed and no answer comes.
  unit().acceptValues = false;
  EXPECT_FALSE(comms.SetTotalCNT(3, 1));
  comms.setReplyTimeOut(60);
  sim.removeCommand("41");
  EXPECT_FALSE(comms.SetTotalCNT(3, 1));
}

TEST_F(UnitState, TotalisersThatDoNotAnswerStayAsTheyWere) {
  sim.faults("20").wrongCode = "DD";
  ctx.model.Totals[0] = 11;
  EXPECT_FALSE(comms.ReadTotalCount());
  EXPECT_EQ(sim.requests("20"), 3);
  EXPECT_EQ(ctx.model.Totals[0], 11);
}

// Names and units are read group by group, and the math group is asked for when the feature mask
// has its bit. Counters and flows have nine entries, analogs, probes and maths four.
TEST_F(UnitState, NamesAndUnits) {
  for (int i = 0; i < 9; ++i) {
    unit().counterNames[size_t(i)] = "Cnt" + QByteArray::number(i);
    unit().flowNames[size_t(i)] = "Flow" + QByteArray::number(i);
    unit().flowUnits[size_t(i)] = "m3/h";
  }
  for (int i = 0; i < 4; ++i) {
    unit().analogNames[size_t(i)] = "An" + QByteArray::number(i);
    unit().analogUnits[size_t(i)] = "bar";
    unit().probeNames[size_t(i)] = "T" + QByteArray::number(i);
    unit().probeUnits[size_t(i)] = "C";
    unit().mathNames[size_t(i)] = "M" + QByteArray::number(i);
    unit().mathUnits[size_t(i)] = "%";
  }
  withMath(false);
  EXPECT_TRUE(comms.ReadIOParameter());
  // The order of the requests is part of the check; with math on, 2A is added at the end.
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"35", "26", "27", "25"}));
  EXPECT_EQ(live().CounterNames[8], "Cnt8");
  EXPECT_EQ(live().FlowNames[4], "Flow4");
  EXPECT_EQ(live().FlowUnits[8], "m3/h");
  EXPECT_EQ(live().AnalogNames[3], "An3");
  EXPECT_EQ(live().AnalogUnits[0], "bar");
  EXPECT_EQ(live().ProbeNames[2], "T2");
  EXPECT_EQ(live().ProbeUnits[3], "C");
  // Still blank although the unit has a name for it, because 2A was not sent.
  EXPECT_EQ(live().MathNames[0], "");
  EXPECT_EQ(live().CounterNames[9], "");

  sim.clearJournal();
  withMath(true);
  EXPECT_TRUE(comms.ReadIOParameter());
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"35", "26", "27", "25", "2A"}));
  EXPECT_EQ(live().MathNames[3], "M3");
  EXPECT_EQ(live().MathUnits[1], "%");
}

// Fields absent from an accepted reply are blanked, while a group whose reply has the wrong code
// keeps its old names. The call returns true in spite of that failed group, unlike ReadRealTime.
TEST_F(UnitState, AShortOrMissingNamesReply) {
  sim.setReply("35", ",0,0,Pressure,bar");
  sim.faults("26").wrongCode = "DF";
  live().CounterNames[0] = "kept";
  live().AnalogNames[1] = "old";
  EXPECT_TRUE(comms.ReadIOParameter());
  EXPECT_EQ(live().AnalogNames[0], "Pressure");
  EXPECT_EQ(live().AnalogUnits[0], "bar");
  EXPECT_EQ(live().AnalogNames[1], "");
  EXPECT_EQ(live().AnalogUnits[3], "");
  EXPECT_EQ(live().CounterNames[0], "kept");
}

// One read spreads several replies over the live values. The numbers are chosen for width and
// sign: 256 is input bit 8, 2 is output bit 1, and 32769 needs more than a signed 16-bit field.
TEST_F(UnitState, LiveValues) {
  unit().counts = {"10", "11", "12", "13", "14", "15", "16", "17", "18"};
  unit().flowRates = {"1.5", "0", "0", "0", "0", "0", "0", "0", "-2.25"};
  unit().inputs = 256;
  unit().outputs = 2;
  unit().flags = "32769";
  unit().probes = {"21.5", "-3", "0", "99"};
  unit().analogs = {"4", "5", "6", "7.5"};
  unit().maths = {"1", "2", "3", "4.5"};
  unit().registers = {"1.5", "-0.25", "1e20", "7", "", "x", "0", "12345678"};
  withMath(false);
  EXPECT_TRUE(comms.ReadRealTime());
  // Without math, 29 and 28 are left out, but 36 is still requested.
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"20", "22", "23", "36"}));
  EXPECT_EQ(live().CounterValues[8], 18);
  EXPECT_FLOAT_EQ(live().FlowRates[0], 1.5f);
  EXPECT_FLOAT_EQ(live().FlowRates[8], -2.25f);
  EXPECT_EQ(live().DigitalInputBits, 256);
  EXPECT_EQ(live().OutputBits, 2);
  EXPECT_EQ(live().FlagBits, 32769);
  EXPECT_FLOAT_EQ(live().ProbeValues[0], 21.5f);
  EXPECT_FLOAT_EQ(live().ProbeValues[3], 99);
  EXPECT_FLOAT_EQ(live().AnalogValues[3], 7.5f);
  EXPECT_FLOAT_EQ(live().MathValues[3], 0);
  // Totals are kept apart from the live counts.
  EXPECT_EQ(ctx.model.Totals[8], 0);

  sim.clearJournal();
  withMath(true);
  const QLocale before;
  // Spanish writes decimals with a comma. The unit's numbers use a point, so parsing and the
  // register texts must not follow the default locale. That default is shared by the whole process
  // and is put back straight after the call.
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  EXPECT_TRUE(comms.ReadRealTime());
  QLocale::setDefault(before);
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"20", "22", "23", "29", "28", "36"}));
  EXPECT_FLOAT_EQ(live().MathValues[3], 4.5f);
  // Registers are held as text: 1e20 is rewritten as 1E+20, an empty or unreadable one becomes 0,
  // and the ninth slot, for which the unit sends nothing, stays empty.
  EXPECT_EQ(live().MathRegisters,
            (std::array<QString, 9>{"1.5", "-0.25", "1E+20", "7", "0", "0", "0", "12345678", ""}));
}

TEST_F(UnitState, ALiveGroupThatFailsKeepsItsValues) {
  live().OutputBits = 1;
  live().CounterValues[0] = 5;
  // Two kinds of failure in one pass: 23 answers with a wrong code and is not sent again, while 20
  // gets no answer and is sent four times. Either way the old values stay and the result is false.
  sim.faults("23").wrongCode = "DD";
  sim.removeCommand("20");
  comms.setReplyTimeOut(60);
  withMath(false);
  EXPECT_FALSE(comms.ReadRealTime());
  EXPECT_EQ(live().OutputBits, 1);
  EXPECT_EQ(live().CounterValues[0], 5);
  // The later requests still go out, each once.
  EXPECT_EQ(sim.requests("20"), 4);
  EXPECT_EQ(sim.requests("22"), 1);
  EXPECT_EQ(sim.requests("23"), 1);
  EXPECT_EQ(sim.requests("36"), 1);
}

TEST_F(UnitState, WildLiveNumbersSaturateOrKeepTheirField) {
  // The first three fields are bit sets and clamp to their type: 99999 to 32767, -99999 to -32768,
  // 1e12 to 2147483647. The fourth, 1e39, is beyond a float, so that probe keeps 9, and the fields
  // after it are still taken.
  sim.setReply("23", ",99999,-99999,1e12,1e39,2,3,4");
  // Counts do not clamp: 3000000000 exceeds 32 bits, so the first counter keeps 42 and the second
  // takes its 1.
  sim.setReply("20", ",3000000000,1,2,3,4,5,6,7,8");
  live().ProbeValues[0] = 9;
  live().CounterValues[0] = 42;
  comms.ReadRealTime();
  EXPECT_EQ(live().DigitalInputBits, 32767);
  EXPECT_EQ(live().OutputBits, -32768);
  EXPECT_EQ(live().FlagBits, 2147483647);
  EXPECT_FLOAT_EQ(live().ProbeValues[0], 9);
  EXPECT_FLOAT_EQ(live().ProbeValues[1], 2);
  EXPECT_EQ(live().CounterValues[0], 42);
  EXPECT_EQ(live().CounterValues[1], 1);
}

// Single outputs are numbered from 0, and the unit reports them as bits, so output 1 on reads as
// 2.
TEST_F(UnitState, OutputsAreSwitched) {
  EXPECT_TRUE(comms.SetSingleOutput(1, true));
  EXPECT_EQ(unit().outputs, 2);
  EXPECT_TRUE(comms.SetSingleOutput(1, false));
  EXPECT_EQ(unit().outputs, 0);
  ctx.profile.OutputCount = 2;
  // The argument is a bit pattern over OutputCount outputs, not an output number. With two
  // outputs, 1 means output 0 on and output 1 off, sent as 470 and 481.
  EXPECT_TRUE(comms.SetOutput(1));
  EXPECT_EQ(unit().switches, (QList<QByteArray>{"471", "481", "470", "481"}));
  EXPECT_EQ(unit().outputs, 1);
  // Every switch is answered: one send each.
  EXPECT_EQ(sim.requests("47") + sim.requests("48"), 4);
  comms.ReadRealTime();
  EXPECT_EQ(live().OutputBits, 1);
}

TEST_F(UnitState, NothingGoesOutWithThePortClosed) {
  comms.closePort();
  // Each buffer is loaded with the reply that would mean success, so a call that judged leftover
  // text instead of noticing the closed port would return true.
  comms.RxBuf = QStringLiteral("#BE1");
  EXPECT_FALSE(comms.SetTotalCNT(1, 1));
  comms.RxBuf = QStringLiteral("#A3");
  EXPECT_FALSE(comms.WriteDeviceRTC());
  comms.RxBuf = QStringLiteral("#A2241231235959");
  EXPECT_FALSE(comms.ReadDeviceRTC());
  EXPECT_EQ(ctx.model.Clock.Time, ZeroDateTime());
  EXPECT_FALSE(comms.ReadTotalCount());
  EXPECT_FALSE(comms.ReadRealTime());
  EXPECT_TRUE(sim.journal().empty());
}

}  // namespace
}  // namespace talvo::test
