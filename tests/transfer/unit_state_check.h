#pragma once
// Compares what the simulated unit holds after a write with the model sent,
// field by field, as far as the lines carry each field.
#include <gtest/gtest.h>

#include "shell/edition_profile.h"
#include "shell/model.h"
#include "sim/sim_config_state.h"

namespace talvo::test {

inline sim::SimActions codesOf(const ActionList& list) {
  sim::SimActions codes;
  for (int i = 0; i < kUsedActionSlots; ++i)
    if (list[size_t(i)] > 0) codes.push_back(list[size_t(i)]);
  return codes;
}

// The values go through seven significant digits on the line.
inline void expectNear(double held, float sent, const std::string& what) {
  EXPECT_NEAR(held, double(sent), 1e-6 * std::max(1.0, std::abs(double(sent)))) << what;
}

struct AlarmCarries {
  bool thresholds = false;
  bool persistence = false;
  bool digital = false;
  bool enableFlag = true;
  bool nominal = true;
};

inline void expectAlarm(const sim::SimAlarmState& u, const AlarmConfig& a, const AlarmCarries& k,
                        const std::string& where) {
  EXPECT_TRUE(u.set) << where;
  EXPECT_EQ(u.enabled, a.Enabled == -1) << where;
  if (a.Enabled != -1) return;
  EXPECT_EQ(u.text, a.Text) << where;
  EXPECT_EQ(u.sendRestore, a.SendRestore == -1) << where;
  EXPECT_EQ(u.resend, a.Resend == -1) << where;
  EXPECT_EQ(u.ring, a.NotifyVoice == -1) << where;
  EXPECT_EQ(u.gprs, a.NotifyGprs == -1) << where;
  EXPECT_EQ(u.noSend, a.NotifySms == 0 && a.NotifyVoice == 0 && a.NotifyGprs == 0) << where;
  if (k.thresholds) {
    expectNear(u.maximum, a.Maximum, where + " max");
    expectNear(u.minimum, a.Minimum, where + " min");
    expectNear(u.hysteresis, a.Hysteresis, where + " hist");
  }
  EXPECT_EQ(u.hasPersistence, k.persistence || k.digital) << where;
  if (k.persistence || k.digital) expectNear(u.persistence, a.Persistence, where + " persistence");
  if (k.digital) expectNear(u.rearm, a.Rearm, where + " rearm");
  EXPECT_EQ(u.window, a.Always == 0) << where;
  if (a.Always == 0) {
    EXPECT_EQ(u.start, a.WindowStart) << where;
    EXPECT_EQ(u.stop, a.WindowEnd) << where;
    EXPECT_EQ(u.weekMask, a.WeekMask & 0x7F) << where;
  }
  EXPECT_EQ(u.enableFlag, k.enableFlag ? a.EnableFlag : 0) << where;
  EXPECT_EQ(u.actionsHigh, codesOf(a.ActionsHigh)) << where;
  EXPECT_EQ(u.actionsLow, codesOf(a.ActionsLow)) << where;
  EXPECT_EQ(u.actionsNominal, k.nominal ? codesOf(a.ActionsNominal) : sim::SimActions{}) << where;
}

inline void expectUnitHolds(const sim::SimConfigState& u, const ConfigModel& m,
                            const EditionProfile& profile, Features f) {
  const GeneralSettings& g = m.General;
  EXPECT_EQ(u.deviceName, g.DeviceName);
  EXPECT_EQ(u.smsCentre, g.SmsCentre);
  EXPECT_EQ(u.ownNumber, g.OwnNumber);
  EXPECT_EQ(u.restoreText, g.RestoreText);
  if (f.has(FeatureResendSettings)) {
    EXPECT_EQ(u.resendCount, g.ResendCount);
    EXPECT_EQ(u.resendSeconds, double(g.ResendMinutes) * 60);
  }
  QList<QString> phones;
  for (int i = 0; i < kListedPhones; ++i)
    if (!g.Phones[size_t(i)].isEmpty()) phones << g.Phones[size_t(i)];
  EXPECT_EQ(u.phones, phones);

  for (int n = 0; n < profile.DigitalCount; ++n) {
    const DigitalInput& d = m.DigitalInputs[size_t(n)];
    const sim::SimDigitalState& s = u.digitalInputs[size_t(n)];
    EXPECT_EQ(s.name, d.Name) << "digital " << n;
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
    EXPECT_EQ(s.timeBase, fm.Interface != 0 ? fm.TimeBase : 0) << "flow " << n;
    expectNear(s.ratio, fm.Ratio, "flow ratio " + std::to_string(n));
    for (int c = 0; c < 4; ++c)
      expectAlarm(s.alarms[size_t(c)], fm.Alarms[size_t(c)], {.thresholds = true},
                  "flow " + std::to_string(n) + "." + std::to_string(c));
  }
  if (f.has(FeatureFlagAlarms)) {
    for (int n = 0; n < kFlagAlarmsUsed; ++n)
      expectAlarm(u.flagAlarms[size_t(n)], m.FlagAlarms[size_t(n)].Alarms[0],
                  {.enableFlag = false, .nominal = false}, "flag " + std::to_string(n));
  }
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
    if (f.has(FeatureFtp)) {
      EXPECT_EQ(s.ftpIp, p.FtpIp);
      EXPECT_EQ(s.ftpPath, p.FtpPath);
      EXPECT_EQ(s.ftpUser, p.FtpUser);
      EXPECT_EQ(s.ftpPassword, p.FtpPassword);
      EXPECT_EQ(s.ftpRetries, p.FtpRetries);
      EXPECT_EQ(s.ftpRetryTime, p.FtpRetryTime);
    }
  }
  EXPECT_TRUE(u.unknown.isEmpty()) << u.unknown.join(" | ").toStdString();
}

}  // namespace talvo::test
