// The text and order of the configuration lines, built from the records.
#include <gtest/gtest.h>

#include "transfer/config_lines.h"

namespace talvo {
namespace {

constexpr int32_t kAllFeatures = 0x1FFF;

struct Lines : ::testing::Test {
  Lines() {
    profile.DigitalCount = 1;
    profile.FlowCount = 1;
  }
  QStringList lines(int32_t features) const {
    return ConfigLines({model, profile, Features{features}});
  }
  ConfigModel model{};
  EditionProfile profile = EditionProfile::ThisEdition();
};

ActionList acts(std::initializer_list<int16_t> codes) {
  ActionList list{};
  size_t i = 0;
  for (int16_t c : codes) list[i++] = c;
  return list;
}

TEST_F(Lines, AClearedModelInOrder) {
  const QStringList expected = {
      "ID=", "CSM=", "PTLF=", "REST=", "RETRYMAX= 0", "RETRYTIME= 0", "CLRTLF",
      "DINAME0=", "-ALMD0,INDEX= 0", "-ALMD0,INDEX= 1", "-ALMD0,INDEX= 2", "-ALMD0,INDEX= 3",
      "FLOWCONF0=,UNIT=,TB=0,RATIO=0", "-ALMFLOW0,INDEX= 0", "-ALMFLOW0,INDEX= 1",
      "-ALMFLOW0,INDEX= 2", "-ALMFLOW0,INDEX= 3"};
  const QStringList tail = {
      "CLEARMACRO",
      "APNSERVER=", "APNPASS=", "APNUSER=", "APNRETRIES= 10", "APNRETRYTIME= 60",
      "APNTIMEOUT= 120", "APNALCON=0", "SERVERIP=0", "SERVERPORT= 0", "SERVERTIMEOUT= 300",
      "GPRSDIS", "FTPIP=0", "FTPPATH=", "FTPUSER=", "FTPPASS=", "FTPRETRIES= 10",
      "FTPRETRYTIME= 60"};
  QStringList flags;
  for (int n = 0; n < 16; ++n) flags << QString("-ALMF%1,INDEX= 0").arg(n);
  EXPECT_EQ(lines(kAllFeatures), expected + flags + tail);
}

TEST_F(Lines, AFilledModel) {
  GeneralSettings& g = model.General;
  g.DeviceName = "Pozo,3";  // the whole value of its line: sent as it is
  g.SmsCentre = "+34607003110";
  g.OwnNumber = "600000001";
  g.RestoreText = "OK";
  g.ResendCount = 3;
  g.ResendMinutes = 5;
  g.Phones[3] = "600111222,Prio=1,PRV0D0";
  g.Phones[7] = "600333444,PRV3";
  g.Phones[20] = "never";

  DigitalInput& d = model.DigitalInputs[0];
  d.Name = "Puerta";
  d.NormallyClosed = -1;
  AlarmConfig& a0 = d.Alarms[0];
  a0.Enabled = -1;
  a0.Text = "Abierta";
  a0.Persistence = 2;
  a0.Rearm = 5;
  a0.SendRestore = -1;
  a0.NotifySms = -1;
  a0.Always = -1;
  a0.EnableFlag = 3;
  a0.ActionsHigh = acts({5, 0, 0, 12});
  AlarmConfig& a1 = d.Alarms[1];
  a1.Enabled = -1;
  a1.Text = "Noche";
  a1.Resend = -1;
  a1.NotifyVoice = -1;
  a1.NotifyGprs = -1;
  a1.WindowStart = QTime(8, 0);
  a1.WindowEnd = QTime(17, 30, 5);
  a1.WeekMask = 0x9F;  // bit 7 is not a day
  a1.ActionsLow = acts({-1, 7});
  d.Alarms[2].Enabled = 1;  // only -1 is enabled
  d.Alarms[4].Enabled = -1;  // never sent

  FlowMeter& f = model.FlowMeters[0];
  f.Name = "Agua";
  f.Unit = "m3";
  f.Interface = 6;
  f.TimeBase = 3600;
  f.Ratio = 0.25f;
  AlarmConfig& fa = f.Alarms[0];
  fa.Enabled = -1;
  fa.Text = "Alta";
  fa.Maximum = 100;
  fa.Minimum = 10;
  fa.Hysteresis = 2.5f;
  fa.Always = -1;
  fa.ActionsNominal = acts({40});

  for (FlagAlarm& flag : model.FlagAlarms) flag.Clear();
  AlarmConfig& fl = model.FlagAlarms[15].Alarms[0];
  fl.Enabled = -1;
  fl.Text = "Nivel";
  fl.NotifyGprs = -1;
  fl.EnableFlag = 4;  // a flag alarm has no enabling flag on the line
  fl.ActionsHigh = acts({2});
  fl.ActionsLow = acts({3, 4});
  model.FlagAlarms[16].Alarms[0].Enabled = -1;  // only a read fills it; never sent

  model.MacroLines[0] = "MACRO0={SET OUT0}";
  model.MacroLines[2] = "F1={F0&F2}";
  model.MacroLines[45] = "MACRO45={x}";

  GprsSettings& gp = model.Gprs;
  gp.ApnServer = "movistar.es";
  gp.ApnPassword = "a,b";
  gp.AlwaysConnected = -1;
  gp.Enabled = -1;
  gp.ServerIp = "10.0.0.1";
  gp.ServerPort = 70000;

  const QStringList expected = {
      "ID=Pozo,3", "CSM=+34607003110", "PTLF=600000001", "REST=OK", "RETRYMAX= 3",
      "RETRYTIME= 300", "CLRTLF", "+TLF=600111222,Prio=1,PRV0D0", "+TLF=600333444,PRV3",
      "DINAME0=Puerta,NC",
      "+ALMD0=Abierta,INDEX= 0,PC= 2,PO= 5,SREST,EQ= 3,ACTCLOSE= 5 12,ACTOPEN=",
      "+ALMD0=Noche,INDEX= 1,PC= 0,PO= 0,RESEND,RING,GPRS,START=8:00:00,STOP=17:30:05,"
      "WEEK=1111100,EQ= 0,ACTCLOSE=,ACTOPEN= 7",
      "-ALMD0,INDEX= 2", "-ALMD0,INDEX= 3",
      "FLOWCONF0=Agua,UNIT=m3,TB= 3600,RATIO=0.25",
      "+ALMFLOW0=Alta,INDEX= 0,MAX= 100,MIN= 10,HIST= 2.5,NOSEND,EQ= 0,ACTHI=,ACTLO=,ACTNOM= 40",
      "-ALMFLOW0,INDEX= 1", "-ALMFLOW0,INDEX= 2", "-ALMFLOW0,INDEX= 3",
      "-ALMF0,INDEX= 0", "-ALMF1,INDEX= 0", "-ALMF2,INDEX= 0", "-ALMF3,INDEX= 0",
      "-ALMF4,INDEX= 0", "-ALMF5,INDEX= 0", "-ALMF6,INDEX= 0", "-ALMF7,INDEX= 0",
      "-ALMF8,INDEX= 0", "-ALMF9,INDEX= 0", "-ALMF10,INDEX= 0", "-ALMF11,INDEX= 0",
      "-ALMF12,INDEX= 0", "-ALMF13,INDEX= 0", "-ALMF14,INDEX= 0",
      "+ALMF15=Nivel,INDEX= 0,GPRS,ACTHI= 2,ACTLO= 3 4",
      "CLEARMACRO", "MACRO0={SET OUT0}", "F1={F0&F2}",
      "APNSERVER=movistar.es", "APNPASS=a,b", "APNUSER=", "APNRETRIES= 10", "APNRETRYTIME= 60",
      "APNTIMEOUT= 120", "APNALCON=1", "SERVERIP=10.0.0.1", "SERVERPORT= 70000",
      "SERVERTIMEOUT= 300", "GPRSEN", "FTPIP=0", "FTPPATH=", "FTPUSER=", "FTPPASS=",
      "FTPRETRIES= 10", "FTPRETRYTIME= 60"};
  EXPECT_EQ(lines(kAllFeatures), expected);
}

TEST_F(Lines, FeatureGates) {
  model.DigitalInputs[0].NormallyClosed = -1;
  struct Case {
    int32_t features;
    bool resend, normallyClosed, gprs, ftp, flags;
  };
  const Case cases[] = {
      {0, false, false, false, false, false},
      {FeatureResendSettings, true, false, false, false, false},
      {FeatureNormallyClosed, false, true, false, false, false},
      {FeatureGprs, false, false, true, false, false},
      {FeatureFtp, false, false, false, false, false},  // FTP only with GPRS
      {FeatureGprs | FeatureFtp, false, false, true, true, false},
      {FeatureFlagAlarms, false, false, false, false, true},
      {kAllFeatures, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    const QStringList l = lines(c.features);
    const auto has = [&](const char* prefix) {
      return std::any_of(l.begin(), l.end(), [&](const QString& s) { return s.startsWith(prefix); });
    };
    SCOPED_TRACE(c.features);
    EXPECT_EQ(has("RETRYMAX="), c.resend);
    EXPECT_EQ(has("RETRYTIME="), c.resend);
    EXPECT_EQ(l.contains("DINAME0=,NC"), c.normallyClosed);
    EXPECT_EQ(l.contains("DINAME0="), !c.normallyClosed);
    EXPECT_EQ(has("APNSERVER="), c.gprs);
    EXPECT_EQ(has("GPRSDIS"), c.gprs);
    EXPECT_EQ(has("FTPIP="), c.ftp);
    EXPECT_EQ(has("FTPRETRYTIME="), c.ftp);
    EXPECT_EQ(l.filter("ALMF", Qt::CaseSensitive).size() - l.filter("ALMFLOW").size(),
              c.flags ? 16 : 0);
  }
}

TEST_F(Lines, ThisEditionsChannelsAndMacroBound) {
  profile = EditionProfile::ThisEdition();
  for (int i = 0; i < kMacroLineEntries; ++i) model.MacroLines[size_t(i)] = QString("MACRO%1={x}").arg(i);
  const QStringList l = lines(0);
  // 4 unit settings, CLRTLF, 9 digital inputs and 8 flow meters of 5 lines,
  // CLEARMACRO and entries 0 to 39.
  EXPECT_EQ(l.size(), 4 + 1 + 45 + 40 + 1 + 40);
  EXPECT_EQ(l.last(), "MACRO39={x}");
  EXPECT_EQ(l.filter("DINAME").size(), 9);
  EXPECT_EQ(l.filter("FLOWCONF").size(), 8);
}

// The alarm line of each kind: its tag, value tokens, ",EQ=" and action keys.
TEST(AlarmLines, EveryKind) {
  AlarmConfig a;
  a.Enabled = -1;
  a.Text = "T";
  a.NotifySms = -1;
  a.Always = -1;
  a.Maximum = 9;
  a.Minimum = -1;
  a.Hysteresis = 0.5f;
  a.Persistence = 4;
  struct Case {
    const AlarmLineKind* kind;
    int32_t features;
    const char* line;
  };
  const Case cases[] = {
      {&kAnalogAlarmLine, 0, "+ALMA1=T,INDEX= 2,MAX= 9,MIN=-1,HIST= .5,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
      {&kAnalogAlarmLine, FeatureAnalogPersistence,
       "+ALMA1=T,INDEX= 2,MAX= 9,MIN=-1,HIST= .5,P= 4,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
      {&kFlowAlarmLine, kAllFeatures, "+ALMFLOW1=T,INDEX= 2,MAX= 9,MIN=-1,HIST= .5,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
      {&kFlagAlarmLine, kAllFeatures, "+ALMF1=T,INDEX= 2,ACTHI=,ACTLO="},
      {&kModbusAlarmLine, 0, "+ALMMB1=T,INDEX= 2,MAX= 9,MIN=-1,HIST= .5,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
      {&kModbusAlarmLine, FeatureModbusScaling,
       "+ALMMB1=T,INDEX= 2,MAX= 9,MIN=-1,HIST= .5,P= 4,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
      {&kOneWireAlarmLine, 0, "+ALMOW1=T,INDEX= 2,MAX= 9,MIN=-1,HIST= .5,P= 4,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
      {&kMathAlarmLine, 0, "+ALMM1=T,INDEX= 2,MAX= 9,MIN=-1,HIST= .5,P= 4,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
      {&kAuxAlarmLine, 0, "+ALMAUX1=T,INDEX= 2,MAX= 9,MIN=-1,HIST= .5,P= 4,EQ= 0,ACTHI=,ACTLO=,ACTNOM="},
      {&kDigitalAlarmLine, 0, "+ALMD1=T,INDEX= 2,PC= 4,PO= 0,EQ= 0,ACTCLOSE=,ACTOPEN="},
  };
  for (const Case& c : cases) EXPECT_EQ(AlarmLine(*c.kind, 1, 2, a, Features{c.features}), c.line);
  a.Enabled = 0;
  EXPECT_EQ(AlarmLine(kDigitalAlarmLine, 4, 2, a, Features{}), "-ALMD4,INDEX= 2");
}

TEST(LineForms, ActionsAndTimes) {
  EXPECT_EQ(lines::actions(acts({3, 7})), " 3 7");
  ActionList nine{};
  nine.fill(1);
  EXPECT_EQ(lines::actions(nine), " 1 1 1 1 1 1 1 1") << "slot 8 is never read";
  EXPECT_EQ(lines::time(QTime(0, 5, 9)), "0:05:09");
  EXPECT_EQ(lines::time(QTime(23, 59, 59)), "23:59:59");
  EXPECT_EQ(lines::window(1, QTime(1, 0), QTime(2, 0), 1), "");
  EXPECT_EQ(lines::window(0, QTime(1, 0), QTime(2, 0), 1), ",START=1:00:00,STOP=2:00:00,WEEK=1000000");
}

}  // namespace
}  // namespace talvo
