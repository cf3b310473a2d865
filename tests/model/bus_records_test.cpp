/*
 * Checks the Modbus, 1-Wire and math channel records by filling them with telling values,
 * resetting or filing them, and comparing the results. Each reset test copies the whole array
 * before the call, then builds the wanted record from a new one plus the fields that must survive,
 * so one comparison covers cleared, defaulted and kept fields together. The section tests write
 * into a MemorySection, which keeps the order of writing, and read back into a new record. The
 * baud rate is the exception: it has no record here and goes through the configuration file, under
 * a TempConfigFile that lives as long as the test.
 */
#include <gtest/gtest.h>

#include "model/bus_records.h"
#include "model/config_keys.h"
#include "model/memory_section.h"
#include "model/reset_sections.h"
#include "platform/values.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

// Every alarm field of a configuration away from both zero and the defaults.
void dirty(AlarmConfig& a, int tag) {
  a.Enabled = a.SendRestore = a.Resend = a.NotifySms = a.NotifyVoice = a.NotifyGprs = -1;
  a.Text = QStringLiteral("alarm %1").arg(tag);
  a.Minimum = 1.5f;
  a.Maximum = 2.5f;
  a.Hysteresis = 0.25f;
  a.Persistence = 9;
  // The resets put -1 here, so 0 is the value that shows whether a reset touched the field.
  a.Always = 0;
  a.WindowStart = QTime(7, 30, 0);
  // The odd 5 seconds make a round trip fail if the time text drops its seconds.
  a.WindowEnd = QTime(19, 0, 5);
  a.WeekMask = 3;
  a.EnableFlag = 5;
  // The tag makes the lists differ between records: record 3 holds 13 here, so a list taken from a
  // neighbour would show.
  a.ActionsHigh[0] = int16_t(10 + tag);
  a.ActionsLow[7] = 20;
  a.ActionsNominal[7] = 30;
}

template <class Record>
void dirtyAlarms(Record& r, int tag) {
  for (auto& a : r.Alarms) dirty(a, tag);
}

// What the resets put into a reset configuration; `keep` names the fields
// taken from `before` instead.
AlarmConfig resetAlarm(const AlarmConfig& before, AlarmFieldSet keep = {}) {
  // Fields not named below stay as in a new AlarmConfig, which means the reset is expected to
  // clear them.
  AlarmConfig a;
  a.Always = -1;
  a.WeekMask = 127;
  // The action lists outlive a reset, so they come from the record as it was.
  a.ActionsHigh = before.ActionsHigh;
  a.ActionsLow = before.ActionsLow;
  a.ActionsNominal = before.ActionsNominal;
  if (keep.has(AlarmField::Persistence)) a.Persistence = before.Persistence;
  if (keep.has(AlarmField::EnableFlag)) a.EnableFlag = before.EnableFlag;
  return a;
}

// A new record is not a reset one: Always and WeekMask start at 0, where a reset puts -1 and 127,
// and Multiplier starts at 0 instead of 1.
TEST(BusRecordsTest, StartAllZero) {
  const ModbusChannel m;
  const OneWireProbe p;
  const MathChannel c;
  EXPECT_EQ(m.Multiplier, 0.f);
  EXPECT_EQ(m.Alarms[0].Always, 0);
  EXPECT_EQ(m.Alarms[0].WeekMask, 0);
  EXPECT_TRUE(p.Address1.isEmpty());
  EXPECT_EQ(p.Alarms[4], AlarmConfig{});
  EXPECT_EQ(c.Interface, 0);
  EXPECT_TRUE(c.Equation.isEmpty());
}

TEST(BusRecordsTest, ModbusResetPutsDefaultsAndKeepsWhatItLeavesAlone) {
  ModbusChannelArray channels{};
  // Fills the entries past kModbusChannels too, so that the check after the loop can tell whether
  // the reset strayed into them.
  for (int n = 0; n < kModbusChannelEntries; ++n) {
    ModbusChannel& c = channels[n];
    c.Name = "name";
    c.Unit = "bar";
    c.AnalogMode = -1;
    c.SlaveAddress = 12;
    c.RegisterAddress = 40001;
    c.Size32 = -1;
    c.Multiplier = 3.5f;
    c.Constant = -2;
    c.Mask = 255;
    c.Negate = -1;
    dirtyAlarms(c, n);
  }
  // The copy has to be taken before the reset, as it is the sole source for the fields that must
  // survive.
  const ModbusChannelArray before = channels;
  ResetModbusChannels(channels);

  for (int n = 0; n < kModbusChannels; ++n) {
    SCOPED_TRACE(n);
    ModbusChannel want;
    want.AnalogMode = -1;  // stays
    want.Constant = -2;    // stays
    want.Multiplier = 1.0f;
    // Unlike the other two records, a Modbus channel keeps Persistence and EnableFlag of
    // configuration 0, here 9 and 5 from dirty().
    want.Alarms[0] = resetAlarm(before[n].Alarms[0], {AlarmField::Persistence, AlarmField::EnableFlag});
    want.Alarms[1] = before[n].Alarms[1];  // configuration 1 stays whole
    EXPECT_EQ(channels[n], want);
  }
  EXPECT_EQ(channels[32], before[32]);
}

TEST(BusRecordsTest, OneWireResetPutsDefaultsAndKeepsWhatItLeavesAlone) {
  OneWireProbeArray probes{};
  for (int n = 0; n < kOneWireProbeEntries; ++n) {
    OneWireProbe& p = probes[n];
    p.Name = "t";
    p.Unit = "C";
    p.Interface = 5;
    p.UseId = -1;
    p.Address1 = "040.001.002.003";
    p.Address2 = "004.005.006.007";
    dirtyAlarms(p, n);
  }
  const OneWireProbeArray before = probes;
  ResetOneWireProbes(probes);

  for (int n = 0; n < kOneWireProbes; ++n) {
    SCOPED_TRACE(n);
    OneWireProbe want;
    want.UseId = -1;  // stays
    // A reset address is the text "0", not the empty text that a new probe starts with.
    want.Address1 = "0";
    want.Address2 = "0";
    // Configurations 0 to 3 are reset in full, Persistence and EnableFlag included; the fifth is
    // left alone.
    for (int c = 0; c < 4; ++c) want.Alarms[c] = resetAlarm(before[n].Alarms[c]);
    want.Alarms[4] = before[n].Alarms[4];
    EXPECT_EQ(probes[n], want);
  }
  for (int n = kOneWireProbes; n < kOneWireProbeEntries; ++n) EXPECT_EQ(probes[n], before[n]);
}

TEST(BusRecordsTest, MathResetPutsDefaultsAndKeepsWhatItLeavesAlone) {
  MathChannelArray channels{};
  for (int n = 0; n < kMathChannelEntries; ++n) {
    channels[n].Name = "sum";
    channels[n].Unit = "l";
    channels[n].Interface = 6;
    channels[n].Equation = "A0+A1,2";
    dirtyAlarms(channels[n], n);
  }
  const MathChannelArray before = channels;
  ResetMathChannels(channels);

  for (int n = 0; n < kMathChannels; ++n) {
    SCOPED_TRACE(n);
    MathChannel want;
    // Name, Unit, Interface and Equation are not set in `want`, so the reset must empty or zero
    // them.
    want.Alarms[0] = resetAlarm(before[n].Alarms[0]);
    want.Alarms[1] = before[n].Alarms[1];
    EXPECT_EQ(channels[n], want);
  }
  EXPECT_EQ(channels[4], before[4]);
}

TEST(BusRecordsTest, SectionsAfterResetReadAsExpected) {
  MathChannelArray math{};
  ResetMathChannels(math);
  test::MemorySection m;
  // A record does not know its own number; the section name is built apart from it, as the last
  // checks show.
  math[2].WriteSection(m);
  EXPECT_EQ(m.lines(), test::resetMathSection());

  OneWireProbeArray probes{};
  ResetOneWireProbes(probes);
  test::MemorySection w;
  probes[3].WriteSection(w);
  EXPECT_EQ(w.lines(), test::resetOneWireSection());

  ModbusChannelArray bus{};
  ResetModbusChannels(bus);
  test::MemorySection b;
  bus[31].WriteSection(b);
  EXPECT_EQ(b.lines(), test::resetModbusSection());

  EXPECT_EQ(ModbusSectionName(31), "MODBUS 31");
  EXPECT_EQ(OneWireSectionName(0), "1WIRE 0");
  EXPECT_EQ(MathSectionName(3), "MATH 3");
}

TEST(BusRecordsTest, SectionsRoundTripTheFiledFields) {
  ModbusChannel bus;
  bus.Name = "Caudal, total";
  bus.Unit = "m3";
  bus.AnalogMode = -1;
  bus.SlaveAddress = -7;
  // Above 65535, so the value survives only if the field and its text carry more than 16 bits.
  bus.RegisterAddress = 123456;
  bus.Size32 = -1;
  bus.Multiplier = 0.1f;
  // Eight digits that a float holds exactly, being below 2^24; text cut to seven significant
  // digits would read back as another number.
  bus.Constant = 12345678.f;
  // The lowest 32-bit value, spelled as a subtraction because 2147483648 alone does not fit an
  // int.
  bus.Mask = -2147483647 - 1;
  bus.Negate = -1;
  dirty(bus.Alarms[0], 1);
  test::MemorySection b;
  bus.WriteSection(b);
  ModbusChannel busBack;
  busBack.ReadSection(b);
  busBack.Alarms[1] = bus.Alarms[1];  // never filed
  EXPECT_EQ(busBack, bus);

  OneWireProbe probe;
  probe.Name = "Sonda";
  probe.Unit = "%";
  probe.Interface = 7;  // no option stands for it; kept as it is
  probe.UseId = -1;
  probe.Address1 = "040.170.012.003";
  probe.Address2 = "000.000.001.255";
  // Alarms[4] stays as new on both sides, so the whole records compare equal without copying it
  // over.
  for (int c = 0; c < 4; ++c) dirty(probe.Alarms[c], c);
  test::MemorySection w;
  probe.WriteSection(w);
  OneWireProbe probeBack;
  probeBack.ReadSection(w);
  EXPECT_EQ(probeBack, probe);

  MathChannel math;
  math.Name = "Suma";
  math.Unit = "l/s";
  math.Interface = 6;
  math.Equation = "MAX(A0,A1)*2,5={x}";  // commas and an equals sign, whole
  dirty(math.Alarms[0], 3);
  test::MemorySection m;
  math.WriteSection(m);
  EXPECT_EQ(m.read("ECUACION"), math.Equation);
  MathChannel mathBack;
  mathBack.ReadSection(m);
  EXPECT_EQ(mathBack, math);
}

TEST(BusRecordsTest, ReadingTakesEachKeyByItself) {
  ModbusChannel bus;
  // The reset sets Multiplier to 1, which lets the check below tell a missing key, giving 0, from
  // a key that was skipped.
  ResetOwnFields(bus);
  bus.SlaveAddress = 3;
  bus.Mask = 15;
  test::MemorySection b;  // missing keys read as "", 0 or false
  b.write("SLAVE", " 40000");  // does not fit 16 bits: keeps the field
  b.write("MASCARA", "2.5");   // halves to even
  b.write("ANALOG_MODE", "true");  // only the exact "True" is true
  bus.ReadOwnKeys(b);
  EXPECT_EQ(bus.SlaveAddress, 3);
  EXPECT_EQ(bus.Mask, 2);
  EXPECT_EQ(bus.Multiplier, 0.f);  // a missing MULT gives 0, not the reset's 1
  EXPECT_EQ(bus.AnalogMode, 0);

  OneWireProbe probe;
  probe.Interface = 4;
  test::MemorySection w;
  w.write("INTERFAZ", " 99999");
  w.write("ID", "True");
  probe.ReadOwnKeys(w);
  EXPECT_EQ(probe.Interface, 4);
  EXPECT_EQ(probe.UseId, -1);
  EXPECT_TRUE(probe.Address1.isEmpty());
}

TEST(BusRecordsTest, BaudRateKeyOfTheModbusSection) {
  test::TempConfigFile file;
  SaveModbusBaud(9600);
  EXPECT_EQ(ReadIni("MODBUS", "BAUD"), "9600");  // read back trimmed
  int32_t baud = 0;
  RestoreModbusBaud(baud);
  EXPECT_EQ(baud, 9600);

  WriteIni("MODBUS", "BAUD", "1E20");  // does not fit: the rate stays
  RestoreModbusBaud(baud);
  EXPECT_EQ(baud, 9600);
  WriteIni("MODBUS", "BAUD", " 300");  // any rate is held as it comes
  RestoreModbusBaud(baud);
  EXPECT_EQ(baud, 300);
  // Empty text counts as the number 0 and overwrites the rate, whereas a number too large leaves
  // it alone.
  WriteIni("MODBUS", "BAUD", "");
  RestoreModbusBaud(baud);
  EXPECT_EQ(baud, 0);
}

}  // namespace
}  // namespace talvo
