/*
 * Checks a simulated unit's state against a model with non-fatal expectations, so one call reports
 * every mismatch it meets and returns nothing; a caller wanting a yes or no has to intercept the
 * failures, as the fault suite does. expectUnitHolds goes through the model group by group, with
 * the profile's counts bounding the channels and the feature bits deciding which fields apply.
 * Each alarm goes to expectAlarm together with an AlarmCarries that describes its record kind.
 * Most model switches count as on only when they equal -1.
 */
#pragma once
// Compares what the simulated unit holds after a write with the model sent,
// field by field, as far as the lines carry each field.
#include <gtest/gtest.h>

#include "model/model.h"
#include "shell/edition_profile.h"
#include "sim/sim_config_state.h"

namespace talvo::test {

// Gives the positive codes of the used slots in slot order with the gaps closed: slots holding 5,
// 0, 7 become 5, 7. Two lists that differ only in where their empty slots lie therefore compare
// equal.
inline sim::SimActions codesOf(const ActionList& list) {
  sim::SimActions codes;
  for (int i = 0; i < kUsedActionSlots; ++i)
    if (list[size_t(i)] > 0) codes.push_back(list[size_t(i)]);
  return codes;
}

// The values go through seven significant digits on the line.
inline void expectNear(double held, float sent, const std::string& what) {
  // The tolerance is relative above 1 and absolute below it: 2500 may be off by 0.0025, while 0.2
  // may be off by 0.000001. Rounding to seven significant digits shifts a value by at most 5e-7 of
  // itself, which stays inside this.
  EXPECT_NEAR(held, double(sent), 1e-6 * std::max(1.0, std::abs(double(sent)))) << what;
}

// Says which parts of an alarm to expect for a record kind. The defaults let a call name only what
// departs from them, and designated initializers must keep the order of declaration.
struct AlarmCarries {
  bool thresholds = false;
  bool persistence = false;
  // Covers both persistence and rearm, so a digital alarm need not set persistence too.
  bool digital = false;
  // When false, the unit must hold 0 whatever the model says; the field is still compared.
  bool enableFlag = true;
  // When false, the unit must hold an empty list of nominal actions.
  bool nominal = true;
};

inline void expectAlarm(const sim::SimAlarmState& u, const AlarmConfig& a, const AlarmCarries& k,
                        const std::string& where) {
  // Required of a disabled alarm too, since this comes before the early return.
  EXPECT_TRUE(u.set) << where;
  EXPECT_EQ(u.enabled, a.Enabled == -1) << where;
  // For a disabled alarm nothing further is compared, so its text, limits and actions may differ
  // between unit and model.
  if (a.Enabled != -1) return;
  EXPECT_EQ(u.text, a.Text) << where;
  EXPECT_EQ(u.sendRestore, a.SendRestore == -1) << where;
  EXPECT_EQ(u.resend, a.Resend == -1) << where;
  EXPECT_EQ(u.ring, a.NotifyVoice == -1) << where;
  EXPECT_EQ(u.gprs, a.NotifyGprs == -1) << where;
  // Expected only when all three channels are exactly 0. NotifySms has no comparison of its own
  // and enters only here: with SMS at -1 and the other two at 0, noSend must be false.
  EXPECT_EQ(u.noSend, a.NotifySms == 0 && a.NotifyVoice == 0 && a.NotifyGprs == 0) << where;
  if (k.thresholds) {
    expectNear(u.maximum, a.Maximum, where + " max");
    expectNear(u.minimum, a.Minimum, where + " min");
    expectNear(u.hysteresis, a.Hysteresis, where + " hist");
  }
  // Compared in both directions: a unit that holds a persistence for a kind that carries none
  // fails as well.
  EXPECT_EQ(u.hasPersistence, k.persistence || k.digital) << where;
  if (k.persistence || k.digital) expectNear(u.persistence, a.Persistence, where + " persistence");
  if (k.digital) expectNear(u.rearm, a.Rearm, where + " rearm");
  // The unit's flag is the inverse of the model's: Always at 0 means a time window applies.
  // Otherwise the start, stop and week mask are not compared.
  EXPECT_EQ(u.window, a.Always == 0) << where;
  if (a.Always == 0) {
    EXPECT_EQ(u.start, a.WindowStart) << where;
    EXPECT_EQ(u.stop, a.WindowEnd) << where;
    // Only the seven low bits, one per weekday, are expected to arrive: a model value of 0xFF must
    // be held as 0x7F.
    EXPECT_EQ(u.weekMask, a.WeekMask & 0x7F) << where;
  }
  EXPECT_EQ(u.enableFlag, k.enableFlag ? a.EnableFlag : 0) << where;
  EXPECT_EQ(u.actionsHigh, codesOf(a.ActionsHigh)) << where;
  EXPECT_EQ(u.actionsLow, codesOf(a.ActionsLow)) << where;
  EXPECT_EQ(u.actionsNominal, k.nominal ? codesOf(a.ActionsNominal) : sim::SimActions{}) << where;
}

// The features must be those the write was made with, because a missing bit changes what is
// expected or skips the comparison. The profile's counts must not exceed the sizes of the arrays
// they index.
inline void expectUnitHolds(const sim::SimConfigState& u, const ConfigModel& m,
                            const EditionProfile& profile, Features f) {
  const GeneralSettings& g = m.General;
  EXPECT_EQ(u.deviceName, g.DeviceName);
  EXPECT_EQ(u.smsCentre, g.SmsCentre);
  EXPECT_EQ(u.ownNumber, g.OwnNumber);
  EXPECT_EQ(u.restoreText, g.RestoreText);
  if (f.has(FeatureResendSettings)) {
    EXPECT_EQ(u.resendCount, g.ResendCount);
    // The model keeps minutes and the unit seconds: 5 must arrive as 300.
    EXPECT_EQ(u.resendSeconds, double(g.ResendMinutes) * 60);
  }
  // Empty slots are left out and the rest close up in order, so slots "A", "", "B" must be held as
  // the list A, B.
  QList<QString> phones;
  for (int i = 0; i < kListedPhones; ++i)
    if (!g.Phones[size_t(i)].isEmpty()) phones << g.Phones[size_t(i)];
  EXPECT_EQ(u.phones, phones);

  for (int n = 0; n < profile.DigitalCount; ++n) {
    const DigitalInput& d = m.DigitalInputs[size_t(n)];
    const sim::SimDigitalState& s = u.digitalInputs[size_t(n)];
    EXPECT_EQ(s.name, d.Name) << "digital " << n;
    // Without the feature the unit must hold false, even if the model has the input as normally
    // closed.
    EXPECT_EQ(s.normallyClosed, f.has(FeatureNormallyClosed) && d.NormallyClosed == -1) << n;
    for (int c = 0; c < 4; ++c)
      expectAlarm(s.alarms[size_t(c)], d.Alarms[size_t(c)], {.digital = true, .nominal = false},
                  "digital " + std::to_string(n) + "." + std::to_string(c));
  }
  for (int n = 0; n < profile.FlowCount; ++n) {
    const FlowMeter& fm = m.FlowMeters[size_t(n)];
    const sim::SimFlowState& s = u.flowMeters[size_t(n)];
    EXPECT_EQ(s.name, fm.Name) << "flow " << n;
    EXPECT_EQ(s.unit, fm.Unit) << "flow " << n;
    // A meter with Interface 0 must hold time base 0 whatever the model says, while its name,
    // unit, ratio and alarms are compared as usual.
    EXPECT_EQ(s.timeBase, fm.Interface != 0 ? fm.TimeBase : 0) << "flow " << n;
    expectNear(s.ratio, fm.Ratio, "flow ratio " + std::to_string(n));
    for (int c = 0; c < 4; ++c)
      expectAlarm(s.alarms[size_t(c)], fm.Alarms[size_t(c)], {.thresholds = true},
                  "flow " + std::to_string(n) + "." + std::to_string(c));
  }
  // Only the first alarm of each flag record is compared, and the unit must hold neither an enable
  // flag nor nominal actions for it.
  if (f.has(FeatureFlagAlarms)) {
    for (int n = 0; n < kFlagAlarmsUsed; ++n)
      expectAlarm(u.flagAlarms[size_t(n)], m.FlagAlarms[size_t(n)].Alarms[0],
                  {.enableFlag = false, .nominal = false}, "flag " + std::to_string(n));
  }
  // One index serves all four timer kinds. For a timer that is off, only its enabled state is
  // compared.
  for (int n = 0; n < kTimersUsed; ++n) {
    const std::string at = " timer " + std::to_string(n);
    const LongTimer& lt = m.LongTimers[size_t(n)];
    EXPECT_EQ(u.longTimers[size_t(n)].enabled, lt.Enabled == -1) << "long" << at;
    if (lt.Enabled == -1) {
      // Days become seconds: 3 days must be held as 259200.
      EXPECT_EQ(u.longTimers[size_t(n)].seconds, double(lt.PeriodDays) * 86400) << "long" << at;
      EXPECT_EQ(u.longTimers[size_t(n)].actions, codesOf(lt.Actions)) << "long" << at;
    }
    const CyclicTimer& ct = m.CyclicTimers[size_t(n)];
    const sim::SimCyclicTimerState& uc = u.cyclicTimers[size_t(n)];
    EXPECT_EQ(uc.enabled, ct.Enabled == -1) << "cyclic" << at;
    if (ct.Enabled == -1) {
      // Narrowed to the model's float so that exact equality can be asked for, unlike the values
      // that go through expectNear.
      EXPECT_EQ(float(uc.period), ct.Period) << "cyclic" << at;
      EXPECT_EQ(uc.window, ct.Always == 0) << "cyclic" << at;
      if (ct.Always == 0) {
        EXPECT_EQ(uc.start, ct.WindowStart) << "cyclic" << at;
        EXPECT_EQ(uc.stop, ct.WindowEnd) << "cyclic" << at;
        EXPECT_EQ(uc.weekMask, ct.WeekMask & 0x7F) << "cyclic" << at;
      }
      EXPECT_EQ(uc.enableFlag, ct.EnableFlag) << "cyclic" << at;
      EXPECT_EQ(uc.actions, codesOf(ct.Actions)) << "cyclic" << at;
    }
    const WeeklyTimer& wt = m.WeeklyTimers[size_t(n)];
    const sim::SimWeeklyTimerState& uw = u.weeklyTimers[size_t(n)];
    EXPECT_EQ(uw.enabled, wt.Enabled == -1) << "weekly" << at;
    if (wt.Enabled == -1) {
      EXPECT_EQ(uw.runAt, wt.RunAt) << "weekly" << at;
      EXPECT_EQ(uw.weekMask, wt.WeekMask & 0x7F) << "weekly" << at;
      EXPECT_EQ(uw.actions, codesOf(wt.Actions)) << "weekly" << at;
    }
    // Skips the rest of this pass, so the monthly part has to stay last in the loop; a check
    // placed after it would not run for units without the feature.
    if (!f.has(FeatureMonthlyTimers)) continue;
    const MonthlyTimer& mt = m.MonthlyTimers[size_t(n)];
    const sim::SimMonthlyTimerState& um = u.monthlyTimers[size_t(n)];
    EXPECT_EQ(um.enabled, mt.Enabled == -1) << "monthly" << at;
    if (mt.Enabled == -1) {
      EXPECT_EQ(um.runAt, mt.RunAt) << "monthly" << at;
      // Compared whole, without the seven-bit cut of the week masks, since it covers days of the
      // month.
      EXPECT_EQ(um.dayMask, mt.DayMask) << "monthly" << at;
      EXPECT_EQ(um.actions, codesOf(mt.Actions)) << "monthly" << at;
    }
  }
  const auto expectScaled = [](const sim::SimAnalogState& s, const ScaledInput& in, const std::string& at) {
    EXPECT_EQ(s.enabled, in.Interface != 0) << at;
    // Leaves only the lambda. The callers go on to compare the alarms of an input that is off.
    if (in.Interface == 0) return;
    EXPECT_EQ(s.name, in.Name) << at;
    EXPECT_EQ(s.unit, in.Unit) << at;
    expectNear(s.rawStart, in.RawStart, at);
    expectNear(s.rawFull, in.RawFull, at);
    expectNear(s.engStart, in.EngStart, at);
    expectNear(s.engFull, in.EngFull, at);
  };
  for (int n = 0; n < profile.AnalogCount; ++n) {
    const AnalogInput& a = m.AnalogInputs[size_t(n)];
    const sim::SimAnalogState& s = u.analogInputs[size_t(n)];
    const std::string at = "analog " + std::to_string(n);
    expectScaled(s, a, at);
    if (a.Interface != 0) {
      // Only 1 to 3 are held as they are; any other nonzero interface, such as 5, must read 0
      // although the input counts as enabled.
      EXPECT_EQ(s.interface, a.Interface >= 1 && a.Interface <= 3 ? a.Interface : 0) << at;
      EXPECT_EQ(s.group, a.Group) << at;
    }
    for (int c = 0; c < 4; ++c)
      expectAlarm(s.alarms[size_t(c)], a.Alarms[size_t(c)],
                  {.thresholds = true, .persistence = f.has(FeatureAnalogPersistence)}, at);
    // Groups are walked with the analog input's index, so AnalogCount bounds them too. The input's
    // own Group value plays no part in choosing which one is compared.
    const AnalogGroup& g = m.AnalogGroups[size_t(n)];
    EXPECT_EQ(u.analogGroups[size_t(n)].output, g.Output) << "group " << n;
    EXPECT_EQ(u.analogGroups[size_t(n)].voltage, g.Voltage) << "group " << n;
    expectNear(u.analogGroups[size_t(n)].period, g.Period, "group period");
  }
  // Persistence is always expected here, while for the analog inputs it depends on a feature.
  for (int n = 0; n < profile.AuxCount; ++n) {
    const std::string at = "aux " + std::to_string(n);
    expectScaled(u.auxInputs[size_t(n)], m.AuxInputs[size_t(n)], at);
    for (int c = 0; c < 4; ++c)
      expectAlarm(u.auxInputs[size_t(n)].alarms[size_t(c)], m.AuxInputs[size_t(n)].Alarms[size_t(c)],
                  {.thresholds = true, .persistence = true}, at);
  }
  if (profile.ModbusCount > 0) {
    EXPECT_EQ(u.modbusBaud, m.ModbusBaud);
    const bool scaling = f.has(FeatureModbusScaling);
    // ModbusCount only decides whether Modbus is compared at all; once it is above 0, all
    // kModbusChannels are checked. Slave address 0 marks a channel as off.
    for (int n = 0; n < kModbusChannels; ++n) {
      const ModbusChannel& c = m.ModbusChannels[size_t(n)];
      const sim::SimModbusState& s = u.modbusChannels[size_t(n)];
      const std::string at = "modbus " + std::to_string(n);
      EXPECT_EQ(s.enabled, c.SlaveAddress != 0) << at;
      if (c.SlaveAddress != 0) {
        EXPECT_EQ(s.name, c.Name) << at;
        EXPECT_EQ(s.unit, c.Unit) << at;
        EXPECT_EQ(s.slave, c.SlaveAddress) << at;
        EXPECT_EQ(s.registerAddress, c.RegisterAddress) << at;
        EXPECT_EQ(s.size32, f.has(FeatureModbus32Bit) && c.Size32 == -1) << at;
        if (scaling) {
          expectNear(s.constant, c.Constant, at);
          EXPECT_EQ(s.mask, c.Mask) << at;
          // Any nonzero value counts as on here, not just -1.
          EXPECT_EQ(s.negate, c.Negate != 0) << at;
        }
        // With scaling, the multiplier is expected only in analog mode: Multiplier 2.5 must be
        // held as 2.5 when AnalogMode is -1 and as 0 otherwise. Without scaling it is expected in
        // either mode.
        expectNear(s.ratio, scaling && c.AnalogMode != -1 ? 0.0f : c.Multiplier, at);
      }
      // Outside the slave address test, so the alarm of a channel that is off is compared as well.
      expectAlarm(s.alarm, c.Alarms[0], {.thresholds = true, .persistence = scaling}, at);
    }
  }
  for (int n = 0; n < profile.OneWireCount; ++n) {
    const OneWireProbe& p = m.OneWireProbes[size_t(n)];
    const sim::SimOneWireState& s = u.oneWireProbes[size_t(n)];
    const std::string at = "1-wire " + std::to_string(n);
    EXPECT_EQ(s.enabled, p.Interface != 0) << at;
    if (p.Interface != 0) {
      EXPECT_EQ(s.name, p.Name) << at;
      EXPECT_EQ(s.unit, p.Unit) << at;
      // The two halves are joined by a dot: "12" and "34" must be held as "12.34".
      EXPECT_EQ(s.address, p.Address1 + "." + p.Address2) << at;
      // Interfaces 4 and 5 are held as they are; any other nonzero one must read 0.
      EXPECT_EQ(s.type, p.Interface == 4 || p.Interface == 5 ? p.Interface : 0) << at;
    }
    for (int c = 0; c < 4; ++c)
      expectAlarm(s.alarms[size_t(c)], p.Alarms[size_t(c)], {.thresholds = true, .persistence = true}, at);
  }
  if (f.has(FeatureMathChannels)) {
    for (int n = 0; n < kMathChannels; ++n) {
      const MathChannel& c = m.MathChannels[size_t(n)];
      const sim::SimMathState& s = u.mathChannels[size_t(n)];
      const std::string at = "math " + std::to_string(n);
      EXPECT_EQ(s.enabled, c.Interface != 0) << at;
      if (c.Interface != 0) {
        EXPECT_EQ(s.name, c.Name) << at;
        EXPECT_EQ(s.unit, c.Unit) << at;
        EXPECT_EQ(s.equation, c.Equation) << at;
      }
      expectAlarm(s.alarm, c.Alarms[0], {.thresholds = true, .persistence = true}, at);
    }
  }
  // Empty lines are dropped as with the phones, so the unit's list may be shorter than
  // kMacroLinesSent and its positions need not match the model's slots.
  QList<QString> macros;
  for (int i = 0; i < kMacroLinesSent; ++i)
    if (!m.MacroLines[size_t(i)].isEmpty()) macros << m.MacroLines[size_t(i)];
  EXPECT_EQ(u.macros, macros);

  if (f.has(FeatureGprs)) {
    const GprsSettings& p = m.Gprs;
    const sim::SimGprsState& s = u.gprs;
    EXPECT_EQ(s.apnServer, p.ApnServer);
    EXPECT_EQ(s.apnPassword, p.ApnPassword);
    EXPECT_EQ(s.apnUser, p.ApnUser);
    EXPECT_EQ(s.apnRetries, p.ApnRetries);
    EXPECT_EQ(s.apnRetryTime, p.ApnRetryTime);
    EXPECT_EQ(s.apnTimeOut, p.ApnTimeOut);
    EXPECT_EQ(s.alwaysConnected, p.AlwaysConnected == -1);
    EXPECT_EQ(s.serverIp, p.ServerIp);
    EXPECT_EQ(s.serverPort, p.ServerPort);
    EXPECT_EQ(s.serverTimeOut, p.ServerTimeOut);
    EXPECT_EQ(s.enabled, p.Enabled == -1);
    // Nested, so the FTP fields are compared only when the unit has both the GPRS and the FTP
    // feature.
    if (f.has(FeatureFtp)) {
      EXPECT_EQ(s.ftpIp, p.FtpIp);
      EXPECT_EQ(s.ftpPath, p.FtpPath);
      EXPECT_EQ(s.ftpUser, p.FtpUser);
      EXPECT_EQ(s.ftpPassword, p.FtpPassword);
      EXPECT_EQ(s.ftpRetries, p.FtpRetries);
      EXPECT_EQ(s.ftpRetryTime, p.FtpRetryTime);
    }
  }
  // Anything the unit has collected in unknown fails the check even when every field above agrees,
  // and the entries are printed with the failure.
  EXPECT_TRUE(u.unknown.isEmpty()) << u.unknown.join(" | ").toStdString();
}

}  // namespace talvo::test
