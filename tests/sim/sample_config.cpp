/*
 * Fills a ConfigModel with varied but repeatable values, all computed from channel numbers, so
 * that two runs give the same model. FillSampleConfig goes through the records group by group and
 * hands each alarm to fillAlarm with a seed; that seed decides the switches, limits, times and,
 * through actionsFor, the action lists. Switches are -1 for on and 0 for off. Nothing is reset
 * first, so records and fields that are passed over keep what the model held before.
 */
#include "sim/sample_config.h"

namespace talvo::sim {
namespace {

// Gives seed % 5 codes from 1 to 72, in every second slot so that the list has gaps. Seed 7 gives
// two codes: 1 + 49 = 50 in slot 0 and 1 + 62 = 63 in slot 2. A seed divisible by 5 gives an empty
// list.
ActionList actionsFor(int seed) {
  ActionList list{};
  for (int i = 0; i < seed % 5; ++i) list[size_t(i * 2)] = int16_t(1 + (seed * 7 + i * 13) % 72);
  return list;
}

// The switches use different divisors, so that their combinations vary from seed to seed. Seed 3,
// for example, is disabled, sends the restore text and also resends.
void fillAlarm(AlarmConfig& a, int seed, const QString& text) {
  a.Enabled = seed % 4 == 3 ? 0 : -1;
  a.Text = text;
  a.SendRestore = seed % 2 ? -1 : 0;
  a.Resend = seed % 3 ? 0 : -1;
  a.NotifySms = seed % 4 == 1 ? 0 : -1;
  a.NotifyVoice = seed % 5 == 2 ? -1 : 0;
  // Off whenever NotifySms is off, and otherwise on for every third seed: seed 4 turns it on, but
  // seed 1 does not, since 1 % 4 is 1.
  a.NotifyGprs = seed % 4 == 1 ? 0 : seed % 3 == 1 ? -1 : 0;
  a.Maximum = 100.5f + float(seed);
  // Quarters, like the halves used above, are exact in a float, so the values can be compared
  // without a tolerance.
  a.Minimum = -float(seed) * 0.25f;
  a.Hysteresis = 1.5f;
  a.Persistence = float(seed % 60);
  a.Rearm = float((seed * 3) % 100);
  a.Always = seed % 2 ? -1 : 0;
  // The remainders keep each part within its range, as QTime would be invalid otherwise. The end
  // is nine hours on by the hour, so from seed 15 it wraps past midnight: 15:45:15 to 00:30:00.
  a.WindowStart = QTime(seed % 24, (seed * 7) % 60, seed % 60);
  a.WindowEnd = QTime((seed + 9) % 24, 30, 0);
  // Seven bits, one per day: seed 4 gives 148 & 127 = 20. Seed 0 gives a mask with no day at all.
  a.WeekMask = uint8_t((seed * 37) & 0x7F);
  a.EnableFlag = int16_t(seed % 17);
  // Shifted seeds make the three lists differ in length: seed 3 gives four, no and one action.
  a.ActionsHigh = actionsFor(seed + 1);
  a.ActionsLow = actionsFor(seed + 2);
  a.ActionsNominal = actionsFor(seed + 3);
}

}  // namespace

void FillSampleConfig(ConfigModel& m, const EditionProfile& profile) {
  GeneralSettings& g = m.General;
  g.DeviceName = QStringLiteral("Estacion Norte 7");
  g.SmsCentre = QStringLiteral("+34607003110");
  g.ResendMinutes = 15;
  g.ResendCount = 3;
  g.OwnNumber = QStringLiteral("+34600123456");
  g.RestoreText = QStringLiteral("Normal");
  // Only every third phone is filled, so that the list has gaps. The D after %3 is plain text:
  // entry 3 ends in "03,Prio=4,PRV3D0A1".
  for (int i = 0; i < kListedPhones; i += 3)
    g.Phones[size_t(i)] = QStringLiteral("6001000%1,Prio=%2,PRV%3D0A1").arg(i, 2, 10, QLatin1Char('0'))
                              .arg(1 + i % 8).arg(i % 4);
  for (int n = 0; n < profile.DigitalCount; ++n) {
    DigitalInput& d = m.DigitalInputs[size_t(n)];
    d.Name = QStringLiteral("Entrada %1").arg(n);
    d.NormallyClosed = n % 2 ? -1 : 0;
    // The seeds run on from input to input, so no two digital alarms share one: input 2, alarm 3
    // has seed 11. The last alarm of each input has a seed of the form 4n + 3 and is therefore
    // disabled.
    for (int c = 0; c < 4; ++c) fillAlarm(d.Alarms[size_t(c)], n * 4 + c, QStringLiteral("Alarma D%1.%2").arg(n).arg(c));
  }
  for (int n = 0; n < profile.FlowCount; ++n) {
    FlowMeter& f = m.FlowMeters[size_t(n)];
    f.Name = QStringLiteral("Caudal %1").arg(n);
    f.Unit = QStringLiteral("m3");
    f.Interface = n % 3 ? 6 : 0;
    // Steps of an eighth, which a float holds exactly.
    f.Ratio = 0.125f * float(n + 1);
    f.TimeBase = int16_t(n % 2 ? 3600 : 60);
    for (int c = 0; c < 4; ++c) fillAlarm(f.Alarms[size_t(c)], n * 5 + c + 1, QStringLiteral("Caudal %1 alto").arg(n));
  }
  for (int n = 0; n < kTimersUsed; ++n) {
    LongTimer& lt = m.LongTimers[size_t(n)];
    lt.Enabled = n % 3 ? -1 : 0;
    lt.PeriodDays = int16_t(1 + n * 97);
    lt.Actions = actionsFor(n + 4);
    CyclicTimer& ct = m.CyclicTimers[size_t(n)];
    ct.Enabled = n % 4 ? -1 : 0;
    // Timer 5 has an eight-digit period, which is below 2^24 and so still exact in a float. The
    // others are short and end in a half, such as 60.5.
    ct.Period = n == 5 ? 12345678.0f : float(60 * (n + 1)) + 0.5f;
    ct.Always = n % 2 ? -1 : 0;
    ct.WindowStart = QTime(n % 24, 15, 0);
    ct.WindowEnd = QTime((n + 6) % 24, 45, 30);
    ct.WeekMask = uint8_t((n * 19) & 0x7F);
    ct.EnableFlag = int16_t(n % 17);
    ct.Actions = actionsFor(n + 5);
    WeeklyTimer& wt = m.WeeklyTimers[size_t(n)];
    wt.Enabled = n % 5 ? -1 : 0;
    wt.RunAt = QTime((n * 5) % 24, (n * 11) % 60, n);
    wt.WeekMask = uint8_t((n * 23 + 1) & 0x7F);
    wt.Actions = actionsFor(n + 6);
    MonthlyTimer& mt = m.MonthlyTimers[size_t(n)];
    mt.Enabled = n % 2 ? -1 : 0;
    mt.RunAt = QTime((n * 7) % 24, 0, 59);
    // Timer 1 has all 32 bits set, which is more than a signed 32-bit number can hold. The rest
    // add 3 to a single bit: timer 4 has 16 + 3 = 19. It is a sum and not an OR, so timer 0 has 4.
    mt.DayMask = n == 1 ? 4294967295.0 : double(1u << n) + 3;
    mt.Actions = actionsFor(n + 7);
  }
  // Limited both by the edition's count and by the number of inputs in use, whichever is smaller.
  for (int n = 0; n < profile.AnalogCount && n < kAnalogInputsUsed; ++n) {
    AnalogInput& a = m.AnalogInputs[size_t(n)];
    a.Name = QStringLiteral("Analog %1").arg(n);
    a.Unit = QStringLiteral("bar");
    a.Interface = int16_t(n % 4);
    a.RawStart = 4;
    a.RawFull = 20;
    a.EngStart = -1.5f;
    a.EngFull = 16.25f;
    a.Group = int16_t(n % 4);
    for (int c = 0; c < 4; ++c) fillAlarm(a.Alarms[size_t(c)], n * 3 + c + 2, QStringLiteral("Analog %1").arg(c));
    // This g hides the GeneralSettings reference of the same name until the end of the loop body.
    AnalogGroup& g = m.AnalogGroups[size_t(n)];
    g.Output = int16_t(n % 2);
    g.Voltage = int16_t(n % 2 ? 24 : 12);
    g.Period = 150.0f + float(n);
  }
  for (int n = 0; n < profile.AuxCount && n < kAuxInputsUsed; ++n) {
    AuxInput& a = m.AuxInputs[size_t(n)];
    a.Name = QStringLiteral("Aux %1").arg(n);
    a.Unit = QStringLiteral("V");
    a.Interface = int16_t(n % 2 ? 1 : 0);
    a.RawFull = 5;
    a.EngFull = 30;
    for (int c = 0; c < 4; ++c) fillAlarm(a.Alarms[size_t(c)], n + c + 5, QStringLiteral("Aux %1").arg(c));
  }
  if (profile.ModbusCount > 0) {
    m.ModbusBaud = 19200;
    // Every third channel only, so that unfilled channels lie between the filled ones.
    for (int n = 0; n < kModbusChannels; n += 3) {
      ModbusChannel& c = m.ModbusChannels[size_t(n)];
      c.Name = QStringLiteral("MB %1").arg(n);
      c.Unit = QStringLiteral("kW");
      c.SlaveAddress = int16_t(1 + n);
      // Above 32767, so the address would not fit the 16-bit type used for the slave address.
      c.RegisterAddress = 40001 + n;
      c.Size32 = n % 2 ? -1 : 0;
      c.AnalogMode = n % 2 ? -1 : 0;
      c.Multiplier = 0.5f;
      c.Constant = float(n) - 3;
      // The eight set bits move up with the channel: channel 3 has 255 * 8 = 2040.
      c.Mask = 0xFF << (n % 8);
      c.Negate = n % 4 ? 0 : -1;
      fillAlarm(c.Alarms[0], n, QStringLiteral("MB %1").arg(n));
    }
  }
  for (int n = 0; n < profile.OneWireCount && n < kOneWireProbeEntries; ++n) {
    OneWireProbe& p = m.OneWireProbes[size_t(n)];
    p.Name = QStringLiteral("Sonda %1").arg(n);
    p.Unit = QStringLiteral("C");
    p.Interface = int16_t(n == 0 ? 0 : n % 2 ? 4 : 5);
    p.Address1 = QStringLiteral("40.%1.0.12").arg(n);
    p.Address2 = QStringLiteral("8.0.0.%1").arg(200 + n);
    for (int c = 0; c < 4; ++c) fillAlarm(p.Alarms[size_t(c)], n * 2 + c, QStringLiteral("Sonda %1").arg(c));
  }
  for (int n = 0; n < kMathChannels; ++n) {
    MathChannel& c = m.MathChannels[size_t(n)];
    c.Name = QStringLiteral("Calc %1").arg(n);
    c.Unit = QStringLiteral("l/s");
    c.Interface = int16_t(n == 2 ? 0 : 6);
    // The equation has a comma inside, as in "MAX(C0,C1)*2", so a reader that splits the line at
    // commas would cut it short.
    c.Equation = QStringLiteral("MAX(C%1,C%2)*2").arg(n).arg(n + 1);
    fillAlarm(c.Alarms[0], n + 7, QStringLiteral("Calc %1").arg(n));
  }
  for (int n = 0; n < kFlagAlarmsUsed; ++n)
    fillAlarm(m.FlagAlarms[size_t(n)].Alarms[0], n + 2, QStringLiteral("Flag %1").arg(n));
  for (int i = 0; i < kMacroLinesSent; i += 2)
    m.MacroLines[size_t(i)] = i % 4 ? QStringLiteral("F%1={F%2&!F3}").arg(i / 4).arg(i % 16)
                                    : QStringLiteral("MACRO%1={OUT0=1,OUT1=0}").arg(i / 2);
  GprsSettings& p = m.Gprs;
  p.ApnServer = QStringLiteral("internet.example");
  p.ApnPassword = QStringLiteral("clave");
  p.ApnUser = QStringLiteral("usuario");
  p.ApnRetries = 5;
  p.ApnRetryTime = 30;
  p.ApnTimeOut = 240;
  p.AlwaysConnected = -1;
  p.Enabled = -1;
  p.ServerIp = QStringLiteral("192.168.10.20");
  p.ServerPort = 50123;
  p.ServerTimeOut = 90;
  p.FtpIp = QStringLiteral("10.1.2.3");
  p.FtpPath = QStringLiteral("/datos/norte");
  p.FtpUser = QStringLiteral("ftpuser");
  p.FtpPassword = QStringLiteral("ftppass");
  p.FtpRetries = 4;
  p.FtpRetryTime = 120;
}

}  // namespace talvo::sim
