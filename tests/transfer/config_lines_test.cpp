// The text and order of the configuration lines, built from the records.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "transfer/config_lines.h"

namespace talvo {
namespace {

// Sets the low 13 bits. The last case of FeatureGates relies on this mask opening all ten of its
// gates at once.
constexpr int32_t kAllFeatures = 0x1FFF;

// Cuts the counted inputs to one of each kind, so that the expected lists stay short enough to
// write out. The initializer of profile runs before the constructor body, so the other values of
// this edition stay. ModbusCount does not shorten its section: the expected lists still hold all
// 32 channels.
struct Lines : ::testing::Test {
  Lines() {
    profile.DigitalCount = 1;
    profile.FlowCount = 1;
    profile.AnalogCount = 1;
    profile.ModbusCount = 1;
    profile.OneWireCount = 1;
    profile.AuxCount = 1;
  }
  // Builds the lines afresh from the current records on each call, so a test fills the model first
  // and may call again with other feature bits.
  QStringList lines(int32_t features) const {
    return ConfigLines({model, profile, Features{features}});
  }
  ConfigModel model{};
  EditionProfile profile = EditionProfile::ThisEdition();
};

// "-LT0" .. "-LT15" and the like.
QStringList disabledTimers(const char* tag) {
  QStringList out;
  for (int n = 0; n < 16; ++n) out << QString("-%1%2").arg(tag).arg(n);
  return out;
}

// Configurations count from 0: ("ALMD", 0, 4) gives "-ALMD0,INDEX= 0" to "-ALMD0,INDEX= 3". The
// space after the equals sign is the place of the minus sign, as in "CONST=-2" against "CONST= 0".
QStringList disabledAlarms(const char* tag, int n, int configurations) {
  QStringList out;
  for (int c = 0; c < configurations; ++c) out << QString("-%1%2,INDEX= %3").arg(tag).arg(n).arg(c);
  return out;
}

// The MODBUS group with channels `from` on disabled.
QStringList disabledModbus(int from) {
  // A channel gives two lines, its own and that of its single alarm. From 2 on, that is 30
  // channels and 60 lines, the first two being "DISMB2" and "-ALMMB2,INDEX= 0".
  QStringList out;
  for (int n = from; n < 32; ++n) out << QString("DISMB%1").arg(n) << disabledAlarms("ALMMB", n, 1);
  return out;
}

// Slots behind the given codes stay 0, which the lines leave out. Pass no more codes than the list
// has slots.
ActionList acts(std::initializer_list<int16_t> codes) {
  ActionList list{};
  size_t i = 0;
  for (int16_t c : codes) list[i++] = c;
  return list;
}

// Compares the whole list, so a line that is missing, extra or out of place fails the test. A
// change to the order of the sections has to be made here and in AFilledModel alike.
TEST_F(Lines, AClearedModelInOrder) {
  QStringList expected = {"ID=", "CSM=", "PTLF=", "REST=", "RETRYMAX= 0", "RETRYTIME= 0", "CLRTLF"};
  expected << disabledTimers("LT") << disabledTimers("CT") << disabledTimers("WT")
           << disabledTimers("MT");
  // A digital input without a name still gets its DINAME line, with nothing after the equals sign;
  // there is no disabling line for it as there is for the analog input below.
  expected << "DINAME0=" << disabledAlarms("ALMD", 0, 4);
  expected << "DISAI0" << disabledAlarms("ALMA", 0, 4);
  // A cleared flow meter keeps its configuration line too. Its time base is written "TB=0" without
  // the space, while a set one is written "TB= 3600".
  expected << "FLOWCONF0=,UNIT=,TB=0,RATIO=0" << disabledAlarms("ALMFLOW", 0, 4);
  expected << "AGRP0= 0,T= 0,V= 0";
  // Flag alarms have one configuration each and go out for 16 flags, a number the fixture's counts
  // do not touch.
  for (int n = 0; n < 16; ++n) expected << disabledAlarms("ALMF", n, 1);
  expected << "BAUD= 0" << disabledModbus(0);
  expected << "DISONEW0" << disabledAlarms("ALMOW", 0, 4);
  for (int n = 0; n < 4; ++n) expected << QString("DISMC%1").arg(n) << disabledAlarms("ALMM", n, 1);
  expected << "CLEARMACRO";
  // The retry, time and timeout values are not zero although the test sets none of them: a model
  // without any input still sends these defaults.
  expected << "APNSERVER=" << "APNPASS=" << "APNUSER=" << "APNRETRIES= 10" << "APNRETRYTIME= 60"
           << "APNTIMEOUT= 120" << "APNALCON=0" << "SERVERIP=0" << "SERVERPORT= 0"
           << "SERVERTIMEOUT= 300" << "GPRSDIS" << "FTPIP=0" << "FTPPATH=" << "FTPUSER="
           << "FTPPASS=" << "FTPRETRIES= 10" << "FTPRETRYTIME= 60";
  // The auxiliary input comes after the GPRS and FTP lines, not beside the other inputs.
  expected << "DISAUX0" << disabledAlarms("ALMAUX", 0, 4);
  EXPECT_EQ(lines(kAllFeatures), expected);
}

// Fills at least one record of each kind and leaves gaps between the entries, so that the test
// also shows which values are skipped, converted or sent unchanged.
TEST_F(Lines, AFilledModel) {
  GeneralSettings& g = model.General;
  g.DeviceName = "Pozo,3";  // the whole value of its line: sent as it is
  g.SmsCentre = "+34607003110";
  g.OwnNumber = "600000001";
  g.RestoreText = "OK";
  g.ResendCount = 3;
  // Minutes in the record, seconds on the line: 5 becomes "RETRYTIME= 300".
  g.ResendMinutes = 5;
  // Empty entries between the numbers are skipped without leaving a line. Entry 20 is past the 20
  // that are sent, so its text must not appear.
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
  // An SMS notification adds no token of its own. It still matters, because an alarm with none of
  // the SMS, voice and GPRS notifications gets ",NOSEND", as the flow alarm below does.
  a0.NotifySms = -1;
  // Leaves START, STOP and WEEK off the line. The second alarm does not set it and so shows all
  // three.
  a0.Always = -1;
  a0.EnableFlag = 3;
  // Zero slots are skipped, not taken as the end of the list: 5, 0, 0, 12 is sent as " 5 12".
  a0.ActionsHigh = acts({5, 0, 0, 12});
  AlarmConfig& a1 = d.Alarms[1];
  a1.Enabled = -1;
  a1.Text = "Noche";
  a1.Resend = -1;
  a1.NotifyVoice = -1;
  a1.NotifyGprs = -1;
  a1.WindowStart = QTime(8, 0);
  a1.WindowEnd = QTime(17, 30, 5);
  // The week text starts with bit 0. 0x9F has bits 0 to 4 and bit 7 set, which gives "1111100".
  a1.WeekMask = 0x9F;  // bit 7 is not a day
  // A code of -1 is left out just as 0 is, so the line ends in "ACTOPEN= 7".
  a1.ActionsLow = acts({-1, 7});
  d.Alarms[2].Enabled = 1;  // only -1 is enabled
  d.Alarms[4].Enabled = -1;  // never sent

  FlowMeter& f = model.FlowMeters[0];
  f.Name = "Agua";
  f.Unit = "m3";
  f.Interface = 6;
  f.TimeBase = 3600;
  // Ratios and limits are written in different forms: a ratio has no space and keeps its leading
  // zero, "RATIO=0.25", while a hysteresis of 0.5 is written "HIST= .5".
  f.Ratio = 0.25f;
  // This alarm is copied to an analog input and a MODBUS channel further down, so that the three
  // lines differ in tag, index and persistence alone. Changing a value here changes all three.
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

  LongTimer& lt = model.LongTimers[2];
  lt.Enabled = -1;
  // Days in the record, seconds on the line: 1 day becomes "LT2= 86400".
  lt.PeriodDays = 1;
  lt.Actions = acts({5, 0, 0, 12});
  model.LongTimers[7].Enabled = 1;  // only -1 is enabled
  CyclicTimer& ct = model.CyclicTimers[1];
  ct.Enabled = -1;
  ct.Period = 12345678;  // every digit, in exponent form beyond seven before the point
  ct.WindowStart = QTime(6, 0);
  ct.WindowEnd = QTime(22, 0);
  ct.WeekMask = 127;
  ct.EnableFlag = 2;
  ct.Actions = acts({9});
  CyclicTimer& ct2 = model.CyclicTimers[2];
  ct2.Enabled = -1;
  ct2.Period = 0.5f;
  ct2.Always = -1;
  WeeklyTimer& wt = model.WeeklyTimers[0];
  wt.Enabled = -1;
  wt.RunAt = QTime(7, 30);
  // 0x41 is bit 0 and bit 6, the first and the last digit of "1000001".
  wt.WeekMask = 0x41;
  wt.Actions = acts({1});
  MonthlyTimer& mt = model.MonthlyTimers[3];
  mt.Enabled = -1;
  mt.RunAt = QTime(23, 59, 59);
  // This is 2^32 - 1, all 32 bits set. Single precision would round it to 4294967296, so the
  // expected text also checks that the mask keeps its last digit.
  mt.DayMask = 4294967295.0;

  AnalogInput& ai = model.AnalogInputs[0];
  ai.Name = "Nivel";
  ai.Unit = "m";
  ai.Interface = 1;
  ai.RawStart = 4;
  ai.RawFull = 20;
  ai.EngFull = 10;
  ai.Group = 2;
  ai.Alarms[1] = fa;
  ai.Alarms[1].Persistence = 30;
  AnalogGroup& ag = model.AnalogGroups[0];
  ag.Output = 1;
  ag.Period = 150;
  ag.Voltage = 12;
  model.ModbusBaud = 9600;
  ModbusChannel& mb = model.ModbusChannels[0];
  mb.Name = "Pres";
  mb.Unit = "bar";
  mb.SlaveAddress = 3;
  mb.RegisterAddress = 40001;
  mb.Size32 = -1;
  // Analog mode is what lets the multiplier through as "RATIO=0.1". Channel 1 leaves the mode
  // unset, and its multiplier of 2 is sent as "RATIO=0".
  mb.AnalogMode = -1;
  mb.Multiplier = 0.1f;
  mb.Constant = -2;
  mb.Mask = 255;
  mb.Negate = -1;
  ModbusChannel& md = model.ModbusChannels[1];
  md.Name = "Dig";
  md.SlaveAddress = 4;
  md.RegisterAddress = 7;
  md.Multiplier = 2;
  md.Alarms[0] = fa;
  OneWireProbe& ow = model.OneWireProbes[0];
  ow.Name = "Temp";
  ow.Unit = "C";
  ow.Interface = 4;
  // The two halves are joined by a dot into one ONEWADD value of eight parts.
  ow.Address1 = "1.2.3.4";
  ow.Address2 = "5.6.7.8";
  MathChannel& mc = model.MathChannels[0];
  mc.Name = "Suma";
  mc.Unit = "l";
  mc.Interface = 6;
  mc.Equation = "A0+A1,2";  // the last token: as typed
  AuxInput& ax = model.AuxInputs[0];
  ax.Name = "Bat";
  ax.Unit = "V";
  ax.Interface = 9;
  ax.RawFull = 5;
  ax.EngFull = 15;

  // Macro texts are sent as stored, whatever name they start with. The empty entry 1 gives no
  // line, and entry 45 lies past the 40 entries that are sent.
  model.MacroLines[0] = "MACRO0={SET OUT0}";
  model.MacroLines[2] = "F1={F0&F2}";
  model.MacroLines[45] = "MACRO45={x}";

  GprsSettings& gp = model.Gprs;
  gp.ApnServer = "movistar.es";
  gp.ApnPassword = "a,b";
  gp.AlwaysConnected = -1;
  gp.Enabled = -1;
  gp.ServerIp = "10.0.0.1";
  // Larger than a 16-bit port number, yet sent as it is: building the lines does not limit it.
  gp.ServerPort = 70000;

  QStringList expected = {"ID=Pozo,3", "CSM=+34607003110", "PTLF=600000001", "REST=OK",
                         "RETRYMAX= 3", "RETRYTIME= 300", "CLRTLF",
                         "+TLF=600111222,Prio=1,PRV0D0", "+TLF=600333444,PRV3"};
  // Starts from sixteen disabled timers and replaces the ones set above. LT7 stays disabled, since
  // its Enabled is 1 and not -1.
  QStringList timers = disabledTimers("LT");
  timers[2] = "LT2= 86400,ACT= 5 12";
  expected << timers;
  timers = disabledTimers("CT");
  timers[1] = "CT1= 1.2345678E+07,START=6:00:00,STOP=22:00:00,WEEK=1111111,EQ= 2,ACT= 9";
  timers[2] = "CT2= .5,EQ= 0,ACT=";
  expected << timers;
  timers = disabledTimers("WT");
  timers[0] = "WT0=7:30:00,WEEK=1000001,ACT= 1";
  expected << timers;
  timers = disabledTimers("MT");
  timers[3] = "MT3=23:59:59,MASK= 4294967295,ACT=";
  expected << timers;
  // %1 is the index of the configuration and %2 the optional persistence token: ",P= 30" for the
  // analog input, ",P= 0" for the MODBUS channel and nothing for the flow meter.
  const QString flowAlarm = "=Alta,INDEX= %1,MAX= 100,MIN= 10,HIST= 2.5%2,NOSEND,EQ= 0,ACTHI=,ACTLO=,ACTNOM= 40";
  expected << "DINAME0=Puerta,NC"
           << "+ALMD0=Abierta,INDEX= 0,PC= 2,PO= 5,SREST,EQ= 3,ACTCLOSE= 5 12,ACTOPEN="
           << "+ALMD0=Noche,INDEX= 1,PC= 0,PO= 0,RESEND,RING,GPRS,START=8:00:00,STOP=17:30:05,"
              "WEEK=1111100,EQ= 0,ACTCLOSE=,ACTOPEN= 7"
           << "-ALMD0,INDEX= 2" << "-ALMD0,INDEX= 3";
  expected << "AICONF0=Nivel,UNIT=m,CURRENT,BSVAL= 4,FSVAL= 20,BSUNIT= 0,FSUNIT= 10,GROUP= 2"
           << "-ALMA0,INDEX= 0" << "+ALMA0" + flowAlarm.arg(1).arg(",P= 30") << "-ALMA0,INDEX= 2"
           << "-ALMA0,INDEX= 3";
  // Configuration 0 is the enabled one, so mid(1) drops its disabled line and keeps those of 1 to
  // 3.
  expected << "FLOWCONF0=Agua,UNIT=m3,TB= 3600,RATIO=0.25" << "+ALMFLOW0" + flowAlarm.arg(0).arg("")
           << disabledAlarms("ALMFLOW", 0, 4).mid(1);
  expected << "AGRP0= 1,T= 150,V= 12";
  // Stops before flag 15, which has the enabled alarm and follows on its own.
  for (int n = 0; n < 15; ++n) expected << disabledAlarms("ALMF", n, 1);
  expected << "+ALMF15=Nivel,INDEX= 0,GPRS,ACTHI= 2,ACTLO= 3 4";
  expected << "BAUD= 9600"
           << "MBCONF0=Pres,UNIT=bar,SLAVE= 3,REGADD= 40001,32BIT,CONST=-2,MASK= 255,NEGATE,RATIO=0.1"
           << "-ALMMB0,INDEX= 0" << "MBCONF1=Dig,UNIT=,SLAVE= 4,REGADD= 7,CONST= 0,MASK= 0,RATIO=0"
           << "+ALMMB1" + flowAlarm.arg(0).arg(",P= 0") << disabledModbus(2);
  expected << "ONEWCONF0=Temp,UNIT=C,ONEWADD=1.2.3.4.5.6.7.8,1WTEMP" << disabledAlarms("ALMOW", 0, 4);
  expected << "MCCONF0=Suma,UNIT=l,EQ=A0+A1,2" << "-ALMM0,INDEX= 0";
  for (int n = 1; n < 4; ++n) expected << QString("DISMC%1").arg(n) << disabledAlarms("ALMM", n, 1);
  // The command that clears the macros has to come before the first macro line, otherwise it would
  // wipe what was just sent.
  expected << "CLEARMACRO" << "MACRO0={SET OUT0}" << "F1={F0&F2}";
  expected << "APNSERVER=movistar.es" << "APNPASS=a,b" << "APNUSER=" << "APNRETRIES= 10"
           << "APNRETRYTIME= 60" << "APNTIMEOUT= 120" << "APNALCON=1" << "SERVERIP=10.0.0.1"
           << "SERVERPORT= 70000" << "SERVERTIMEOUT= 300" << "GPRSEN" << "FTPIP=0" << "FTPPATH="
           << "FTPUSER=" << "FTPPASS=" << "FTPRETRIES= 10" << "FTPRETRYTIME= 60";
  expected << "AUXCONF0=Bat,UNIT=V,BSVAL= 0,FSVAL= 5,BSUNIT= 0,FSUNIT= 15"
           << disabledAlarms("ALMAUX", 0, 4);
  EXPECT_EQ(lines(kAllFeatures), expected);
}

// Switches the feature bits on one at a time and checks that a bit brings its own lines or tokens
// and none of the others. The flags of a case stand in the order of the members of Case.
TEST_F(Lines, FeatureGates) {
  model.DigitalInputs[0].NormallyClosed = -1;
  struct Case {
    int32_t features;
    bool resend, normallyClosed, gprs, ftp, flags, monthly, math, modbusScaling, modbus32,
        analogPersistence;
  };
  const Case cases[] = {
      {0, false, false, false, false, false, false, false, false, false, false},
      {FeatureResendSettings, true, false, false, false, false, false, false, false, false, false},
      {FeatureNormallyClosed, false, true, false, false, false, false, false, false, false, false},
      {FeatureGprs, false, false, true, false, false, false, false, false, false, false},
      // FTP only with GPRS
      {FeatureFtp, false, false, false, false, false, false, false, false, false, false},
      {FeatureGprs | FeatureFtp, false, false, true, true, false, false, false, false, false, false},
      {FeatureFlagAlarms, false, false, false, false, true, false, false, false, false, false},
      {FeatureMonthlyTimers, false, false, false, false, false, true, false, false, false, false},
      {FeatureMathChannels, false, false, false, false, false, false, true, false, false, false},
      {FeatureModbusScaling, false, false, false, false, false, false, false, true, false, false},
      {FeatureModbus32Bit, false, false, false, false, false, false, false, false, true, false},
      {FeatureAnalogPersistence, false, false, false, false, false, false, false, false, false, true},
      {kAllFeatures, true, true, true, true, true, true, true, true, true, true},
  };
  // AnalogMode stays unset here. The two enabled alarms are needed for the persistence checks, as
  // a disabled alarm line carries no values.
  ModbusChannel& mb = model.ModbusChannels[0];
  mb.SlaveAddress = 1;
  mb.Size32 = -1;
  mb.Multiplier = 0.5f;  // digital mode: 0 with the scaling
  mb.Alarms[0].Enabled = -1;
  model.AnalogInputs[0].Alarms[0].Enabled = -1;
  for (const Case& c : cases) {
    const QStringList l = lines(c.features);
    // Tells whether any line of the current case begins with the given text.
    const auto has = [&](const char* prefix) {
      return std::any_of(l.begin(), l.end(), [&](const QString& s) { return s.startsWith(prefix); });
    };
    SCOPED_TRACE(c.features);
    EXPECT_EQ(has("RETRYMAX="), c.resend);
    EXPECT_EQ(has("RETRYTIME="), c.resend);
    EXPECT_EQ(l.contains("DINAME0=,NC"), c.normallyClosed);
    EXPECT_EQ(l.contains("DINAME0="), !c.normallyClosed);
    EXPECT_EQ(has("APNSERVER="), c.gprs);
    // The model leaves GPRS disabled, so the feature shows by the line that switches it off.
    EXPECT_EQ(has("GPRSDIS"), c.gprs);
    EXPECT_EQ(has("FTPIP="), c.ftp);
    EXPECT_EQ(has("FTPRETRYTIME="), c.ftp);
    // The filter finds text anywhere in a line, so "ALMF" also matches the ALMFLOW lines. Taking
    // those away leaves the 16 flag alarms.
    EXPECT_EQ(l.filter("ALMF", Qt::CaseSensitive).size() - l.filter("ALMFLOW").size(),
              c.flags ? 16 : 0);
    EXPECT_EQ(l.filter(QRegularExpression("^-?MT\\d")).size(), c.monthly ? 16 : 0);
    EXPECT_EQ(l.filter(QRegularExpression("^(DISMC|MCCONF)")).size(), c.math ? 4 : 0);
    // The digit after the tag keeps the ALMMB lines of the MODBUS channels out of the count.
    EXPECT_EQ(l.filter(QRegularExpression("ALMM\\d")).size(), c.math ? 4 : 0);
    // value(0) gives an empty string when nothing matches, so a missing line fails the checks and
    // does not read outside the list.
    const QString mb0 = l.filter("MBCONF0=").value(0);
    // With the scaling, digital mode forces the ratio to 0. Without it CONST and MASK are absent
    // and the multiplier of 0.5 is sent even in digital mode.
    EXPECT_TRUE(mb0.endsWith(c.modbusScaling ? ",CONST= 0,MASK= 0,RATIO=0" : ",RATIO=0.5"))
        << mb0.toStdString();
    EXPECT_EQ(l.filter("MBCONF0=").value(0).contains(",32BIT"), c.modbus32);
    // The persistence of a MODBUS alarm follows the scaling bit, not the analog persistence bit
    // checked on the next line.
    EXPECT_EQ(l.filter("+ALMMB0=").value(0).contains(",P="), c.modbusScaling);
    EXPECT_EQ(l.filter("+ALMA0=").value(0).contains(",P="), c.analogPersistence);
  }
}

TEST_F(Lines, ThisEditionsCounts) {
  // Undoes the fixture's cuts, as this test is about the real counts.
  profile = EditionProfile::ThisEdition();
  EXPECT_EQ(lines(0).size(), 159) << "the fixed lines of a unit that reports no feature bit";
  for (int i = 0; i < kMacroLineEntries; ++i) model.MacroLines[size_t(i)] = QString("MACRO%1={x}").arg(i);
  for (QString& phone : model.General.Phones) phone = "600";
  const QStringList l = lines(kAllFeatures);
  // The 119 lines above the 159 are 20 phones, 40 macros, 2 resend lines, 16 monthly timers, 16
  // flag alarms, 8 math lines, 11 GPRS lines and 6 FTP lines. The remaining features change tokens
  // within a line and not the count.
  EXPECT_EQ(l.size(), 278) << "the most a write of this edition sends";
  EXPECT_EQ(l.filter("+TLF=").size(), 20);
  EXPECT_EQ(l.filter(QRegularExpression("^MACRO")).size(), 40);
  EXPECT_TRUE(l.contains("MACRO39={x}"));
  EXPECT_FALSE(l.contains("MACRO40={x}"));
}

// The alarm line of each kind: its tag, value tokens, ",EQ=" and action keys.
TEST(AlarmLines, EveryKind) {
  // One alarm goes through all kinds, so the differences between the lines come from the kind and
  // the feature bits. The persistence of 4 shows as "P= 4", as "PC= 4" or not at all.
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
  // The arguments 1 and 2 are the input number and the configuration index, as in "+ALMA1=T,INDEX=
  // 2".
  for (const Case& c : cases) EXPECT_EQ(AlarmLine(*c.kind, 1, 2, a, Features{c.features}), c.line);
  // Once disabled, the alarm sends its tag and index alone, though its text and limits are still
  // set.
  a.Enabled = 0;
  EXPECT_EQ(AlarmLine(kDigitalAlarmLine, 4, 2, a, Features{}), "-ALMD4,INDEX= 2");
}

TEST(LineForms, ActionsAndTimes) {
  EXPECT_EQ(lines::actions(acts({3, 7})), " 3 7");
  ActionList nine{};
  nine.fill(1);
  EXPECT_EQ(lines::actions(nine), " 1 1 1 1 1 1 1 1") << "slot 8 is never read";
  // Hours have no leading zero, minutes and seconds have two digits.
  EXPECT_EQ(lines::time(QTime(0, 5, 9)), "0:05:09");
  EXPECT_EQ(lines::time(QTime(23, 59, 59)), "23:59:59");
  // A first argument of 1 leaves the whole window out, so this flag does not need to be -1 as
  // Enabled does. With 0 the window is written, and mask 1 sets the first digit of WEEK.
  EXPECT_EQ(lines::window(1, QTime(1, 0), QTime(2, 0), 1), "");
  EXPECT_EQ(lines::window(0, QTime(1, 0), QTime(2, 0), 1), ",START=1:00:00,STOP=2:00:00,WEEK=1000000");
}

}  // namespace
}  // namespace talvo
