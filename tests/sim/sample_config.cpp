#include "sim/sample_config.h"

namespace talvo::sim {
namespace {

ActionList actionsFor(int seed) {
  ActionList list{};
  for (int i = 0; i < seed % 5; ++i) list[size_t(i * 2)] = int16_t(1 + (seed * 7 + i * 13) % 72);
  return list;
}

void fillAlarm(AlarmConfig& a, int seed, const QString& text) {
  a.Enabled = seed % 4 == 3 ? 0 : -1;
  a.Text = text;
  a.SendRestore = seed % 2 ? -1 : 0;
  a.Resend = seed % 3 ? 0 : -1;
  a.NotifySms = seed % 4 == 1 ? 0 : -1;
  a.NotifyVoice = seed % 5 == 2 ? -1 : 0;
  a.NotifyGprs = seed % 4 == 1 ? 0 : seed % 3 == 1 ? -1 : 0;
  a.Maximum = 100.5f + float(seed);
  a.Minimum = -float(seed) * 0.25f;
  a.Hysteresis = 1.5f;
  a.Persistence = float(seed % 60);
  a.Rearm = float((seed * 3) % 100);
  a.Always = seed % 2 ? -1 : 0;
  a.WindowStart = QTime(seed % 24, (seed * 7) % 60, seed % 60);
  a.WindowEnd = QTime((seed + 9) % 24, 30, 0);
  a.WeekMask = uint8_t((seed * 37) & 0x7F);
  a.EnableFlag = int16_t(seed % 17);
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
  for (int i = 0; i < kListedPhones; i += 3)
    g.Phones[size_t(i)] = QStringLiteral("6001000%1,Prio=%2,PRV%3D0A1").arg(i, 2, 10, QLatin1Char('0'))
                              .arg(1 + i % 8).arg(i % 4);
  for (int n = 0; n < profile.DigitalCount; ++n) {
    DigitalInput& d = m.DigitalInputs[size_t(n)];
    d.Name = QStringLiteral("Entrada %1").arg(n);
    d.NormallyClosed = n % 2 ? -1 : 0;
    for (int c = 0; c < 4; ++c) fillAlarm(d.Alarms[size_t(c)], n * 4 + c, QStringLiteral("Alarma D%1.%2").arg(n).arg(c));
  }
  for (int n = 0; n < profile.FlowCount; ++n) {
    FlowMeter& f = m.FlowMeters[size_t(n)];
    f.Name = QStringLiteral("Caudal %1").arg(n);
    f.Unit = QStringLiteral("m3");
    f.Interface = n % 3 ? 6 : 0;
    f.Ratio = 0.125f * float(n + 1);
    f.TimeBase = int16_t(n % 2 ? 3600 : 60);
    for (int c = 0; c < 4; ++c) fillAlarm(f.Alarms[size_t(c)], n * 5 + c + 1, QStringLiteral("Caudal %1 alto").arg(n));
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
