// The dump line parser from tables of lines: the numbering, the keys of the
// records and what a line the records cannot hold leaves behind.
#include <gtest/gtest.h>

#include <QLocale>
#include <QRandomGenerator>
#include <memory>

#include "support/qt_print.h"
#include "transfer/dump_line.h"

namespace talvo {
namespace {

// A model of zeros and the lines fed in as a dump from 000.
class DumpLines : public ::testing::Test {
 protected:
  // Each "KEY,fields" numbered in turn; false at the first refused line.
  bool feed(std::initializer_list<const char*> lines) {
    // The first refused line ends the loop, so later lines are not parsed, while what the earlier
    // ones stored stays in the model. An empty list returns true.
    for (const char* l : lines) {
      // The number comes from the cursor itself, so several feeds in one test go on with the same
      // sequence and the numbering check cannot be what refuses a line here. Padding to three
      // places turns 7 into "#BD007". The text is decoded as UTF-8 because some lines carry
      // accented letters.
      const QString frame =
          QStringLiteral("#BD") + QString::number(cursor.ExpectedLine).rightJustified(3, u'0') +
          QString::fromUtf8(l);
      if (!ParseConfLine(frame, cursor, model)) return false;
    }
    return true;
  }

  // This must stay above the reference below: members are initialised in the order they are
  // declared, and the reference binds to what this pointer owns.
  std::unique_ptr<ConfigModel> owned = std::make_unique<ConfigModel>();
  ConfigModel& model = *owned;
  // Carries the next line number and the macro count from one feed to the next. Each test gets a
  // fixture of its own, so both start afresh there.
  DumpCursor cursor;
};

TEST_F(DumpLines, NumberingFromZeroAndUnknownKeysAccepted) {
  EXPECT_TRUE(ParseConfLine("#BD000ZZZ,1", cursor, model));
  // Keys are matched with their case: "dname" counts as unknown, so the line is accepted and the
  // device name stays empty.
  EXPECT_TRUE(ParseConfLine("#BD001dname,lower case", cursor, model));
  EXPECT_TRUE(model.General.DeviceName.isEmpty());
  // Number 3 arrives while 2 is expected. The next line has the right number but the wrong prefix,
  // so either fault alone is enough for a refusal.
  EXPECT_FALSE(ParseConfLine("#BD003DNAME,gap", cursor, model));
  EXPECT_FALSE(ParseConfLine("#BB002DNAME,other reply", cursor, model));
  EXPECT_EQ(cursor.ExpectedLine, 2);
  EXPECT_TRUE(ParseConfLine("#BD002DNAME,Pozo", cursor, model));
  EXPECT_EQ(model.General.DeviceName, "Pozo");
  // This is the number of the line just accepted, not of the one expected next.
  EXPECT_EQ(cursor.LineNumber, 2);
  // Number characters that are no digits read as 0: only a first line.
  DumpCursor fresh;
  // "abc" reads as 0 and matches the fresh cursor. The same line again still reads 0 but 1 is now
  // expected, so it is refused. A bare prefix without number or key is refused too.
  EXPECT_TRUE(ParseConfLine("#BDabcDNAME,x", fresh, model));
  EXPECT_FALSE(ParseConfLine("#BDabcDNAME,x", fresh, model));
  EXPECT_FALSE(ParseConfLine("#BD", fresh, model));
}

TEST_F(DumpLines, GeneralSettings) {
  ASSERT_TRUE(feed({"DNAME,Depósito 3", "SMC,+34607003110", "PTLF,600111222", "REST,Fin", "RENVN,4",
                    "RENVT,300"}));
  // A reference, not a copy, so the checks after the later feeds see the values those feeds
  // stored.
  const GeneralSettings& g = model.General;
  EXPECT_EQ(g.DeviceName, QString::fromUtf8("Depósito 3"));
  EXPECT_EQ(g.SmsCentre, "+34607003110");
  EXPECT_EQ(g.OwnNumber, "600111222");
  EXPECT_EQ(g.RestoreText, "Fin");
  EXPECT_EQ(g.ResendCount, 4);
  EXPECT_EQ(g.ResendMinutes, 5);
  // Seconds to minutes, halves to even.
  for (auto [seconds, minutes] : {std::pair{"89", 1}, {"90", 2}, {"150", 2}, {"30", 0}}) {
    // The joined byte array is a temporary that lives until the end of this statement, so the
    // pointer taken from it stays valid while feed runs.
    feed({(QByteArray("RENVT,") + seconds).constData()});
    // 89 / 60 is 1.48 and gives 1. The halves go to the even neighbour: 1.5 gives 2, 2.5 gives 2
    // and 0.5 gives 0.
    EXPECT_EQ(g.ResendMinutes, minutes) << seconds;
  }
  // Too large for its field: the value stays.
  feed({"RENVN,40000"});
  // 40000 is beyond a signed 16-bit number, so the 4 from the first feed remains. The line itself
  // still counts as accepted.
  EXPECT_EQ(g.ResendCount, 4);
}

// An entry is one string: the number, "Prio=" with the next field, "PRV" with the one after, then
// a token for each mask bit that has one. The wide-mask feature decides which bit means which
// token and which mask value yields no tokens at all.
TEST_F(DumpLines, TelephoneEntriesCarryTheirMaskTokens) {
  struct Case {
    const char* line;
    bool wide;
    QString entry;
  };
  // Both token strings begin with a comma, so they can be appended directly to the PRV part.
  const QString d12 = ",D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11";
  const QString all16 = d12 + ",A0,A1,A2,A3";
  // 259 is 256 + 2 + 1, bits 8, 1 and 0, which without the feature give A0, D1 and D0. D tokens
  // are written before A tokens whatever their bits. 65535 means no tokens in the narrow layout
  // but all sixteen in the wide one. For -1 it is the reverse: none when wide, all twenty-four
  // when narrow. Bit 24 has no token, so 16781312 leaves only D8 from bit 12.
  const Case cases[] = {
      {"TLF,0,600111222,1,2,259", false, "600111222,Prio=1,PRV2,D0,D1,A0"},
      {"TLF,0,600111222,1,2,65535", false, "600111222,Prio=1,PRV2"},
      {"TLF,0,600111222,1,2,65535", true, "600111222,Prio=1,PRV2" + all16},
      {"TLF,0,600111222,1,2,-1", true, "600111222,Prio=1,PRV2"},
      {"TLF,0,600111222,1,2,-1", false,
       "600111222,Prio=1,PRV2" + d12 + ",D12,D13,D14,D15,A0,A1,A2,A3,A4,A5,A6,A7"},
      {"TLF,0,600111222,,0,0", false, "600111222,Prio=,PRV0"},
      {"TLF,0,600111222,3,1,16781312", false, "600111222,Prio=3,PRV1,D8"},  // bits 12, 24
  };
  for (const Case& c : cases) {
    // Set before the feed, because the parser consults the feature mask while it reads the line.
    model.Info.Features.Mask = c.wide ? FeatureWidePhoneMask : 0;
    cursor = {};
    ASSERT_TRUE(feed({c.line}));
    EXPECT_EQ(model.General.Phones[0], c.entry) << c.line << " wide " << c.wide;
  }
  // Entry 20 exists; 21 does not; a number of two characters, a mask too
  // large or an index that is no whole number store nothing.
  model.General.Phones[0] = "kept";
  // All five lines are accepted and advance the numbering, though only the first is stored. The
  // mask 4294967296 is 2 to the power 32, one more than 32 bits hold. The last case above left the
  // features at 0, so 65535 adds no tokens to entry 20.
  ASSERT_TRUE(feed({"TLF,20,611,1,0,65535", "TLF,21,622,1,0,65535", "TLF,0,61,1,0,65535",
                    "TLF,0,633,1,0,4294967296", "TLF,0.5,644,1,0,65535"}));
  EXPECT_EQ(model.General.Phones[20], "611,Prio=1,PRV0");
  EXPECT_EQ(model.General.Phones[0], "kept");
}

TEST_F(DumpLines, GprsSettings) {
  ASSERT_TRUE(feed({"GPRS,apn.net,pw,user,5,30,90,2,10.0.0.1,8080,200,0,ftp.host,/up,fu,fp,3,45"}));
  const GprsSettings& g = model.Gprs;
  EXPECT_EQ(g.ApnServer, "apn.net");
  EXPECT_EQ(g.ApnPassword, "pw");
  EXPECT_EQ(g.ApnUser, "user");
  EXPECT_EQ(g.ApnRetries, 5);
  EXPECT_EQ(g.ApnRetryTime, 30);
  EXPECT_EQ(g.ApnTimeOut, 90);
  // The line carries 2 here. The model stores true as -1, so a flag must not be compared with 1 or
  // with the number received.
  EXPECT_EQ(g.AlwaysConnected, -1);
  EXPECT_EQ(g.ServerIp, "10.0.0.1");
  EXPECT_EQ(g.ServerPort, 8080);
  EXPECT_EQ(g.ServerTimeOut, 200);
  EXPECT_EQ(g.Enabled, 0);
  EXPECT_EQ(g.FtpIp, "ftp.host");
  EXPECT_EQ(g.FtpPath, "/up");
  EXPECT_EQ(g.FtpUser, "fu");
  EXPECT_EQ(g.FtpPassword, "fp");
  EXPECT_EQ(g.FtpRetries, 3);
  EXPECT_EQ(g.FtpRetryTime, 45);
  // A short line: missing texts read empty and numbers 0; a number that does
  // not fit keeps its value.
  ASSERT_TRUE(feed({"GPRS,apn2,,,99999,7"}));
  EXPECT_EQ(g.ApnServer, "apn2");
  EXPECT_EQ(g.ApnRetries, 5);
  EXPECT_EQ(g.ApnRetryTime, 7);
  // A missing number is not the same as one too large: the earlier 90 is overwritten with 0, while
  // the retries keep their 5 because 99999 was present but did not fit.
  EXPECT_EQ(g.ApnTimeOut, 0);
  EXPECT_EQ(g.AlwaysConnected, 0);
  EXPECT_TRUE(g.FtpPassword.isEmpty());
}

TEST_F(DumpLines, MacroLinesFillTheEntriesInTheOrderReceived) {
  // The text runs from the opening brace to the first closing one, so commas inside survive and
  // "{A}}B}" ends as "{A}". Without an opening brace it is empty, and without a closing one it
  // runs to the end of the line and gets its brace added.
  ASSERT_TRUE(feed({"MACROS,3,{SMS 1,2}", "F,0,{F1&F2}", "MACROS,-2,{A}}B}", "F,4,no brace",
                    "MACROS,x,{dropped}", "MACROS,5,{open"}));
  EXPECT_EQ(model.MacroLines[0], "MACRO3={SMS 1,2}");
  EXPECT_EQ(model.MacroLines[1], "F0={F1&F2}");
  EXPECT_EQ(model.MacroLines[2], "MACRO-2={A}");
  EXPECT_EQ(model.MacroLines[3], "F4={}");
  EXPECT_EQ(model.MacroLines[4], "MACRO5={open}");
  EXPECT_TRUE(model.MacroLines[5].isEmpty());
  // Six lines were fed but "x" is no number, so that line took no entry and the next one moved up
  // into its place.
  EXPECT_EQ(cursor.MacroReadCount, 5);
  // The 58th line has no entry.
  cursor.MacroReadCount = kMacroLineEntries - 1;
  ASSERT_TRUE(feed({"MACROS,1,{last}", "MACROS,2,{one too many}"}));
  // The count stood at the last entry, so the first line fills it. The second is accepted but
  // dropped, and the count stays at the limit instead of passing it.
  EXPECT_EQ(model.MacroLines.back(), "MACRO1={last}");
  EXPECT_EQ(cursor.MacroReadCount, kMacroLineEntries);
}

TEST_F(DumpLines, TimerActionListsFillSlotsZeroToSeven) {
  model.CyclicTimers[3].Actions[8] = 99;
  // A list has nine slots and a line fills at most eight. The ninth code here, 9, is ignored and
  // the 99 in slot 8 survives. Index 16 is stored, while 17 must not reach any monthly timer.
  ASSERT_TRUE(feed({"CTIMER.ACTION,3,1,2,3,4,5,6,7,8,9", "WTIMER.ACTION,16,7", "MTIMER.ACTION,17,5",
                    "LTIMER.ACTION,0,4,70000,6"}));
  EXPECT_EQ(model.CyclicTimers[3].Actions, (ActionList{1, 2, 3, 4, 5, 6, 7, 8, 99}));
  EXPECT_EQ(model.WeeklyTimers[16].Actions[0], 7);
  for (const MonthlyTimer& t : model.MonthlyTimers) EXPECT_EQ(t.Actions[0], 0);
  // A code too large keeps the slot's code; a missing one reads 0.
  model.LongTimers[0].Actions[1] = 12;
  model.LongTimers[0].Actions[4] = 12;
  ASSERT_TRUE(feed({"LTIMER.ACTION,0,4,70000,6"}));
  // Slot 1 keeps its 12 because 70000 does not fit. Slot 4 loses its 12 because the line ends
  // after three codes and the missing ones read 0.
  EXPECT_EQ(model.LongTimers[0].Actions, (ActionList{4, 12, 6, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DumpLines, DigitalAndFlowChannels) {
  // Index 9 is stored and 10 is not. An index must be written as a whole number: "2.0" is turned
  // away although its value is 2.
  ASSERT_TRUE(feed({"DIGITAL,9,Puerta,1", "DIGITAL,10,outside,1", "DIGITAL,2.0,not whole,1",
                    "CAUDAL,0,Pozo,m3,60,0.25", "CAUDAL,1,Rio,l,0,2.5"}));
  EXPECT_EQ(model.DigitalInputs[9].Name, "Puerta");
  EXPECT_EQ(model.DigitalInputs[9].NormallyClosed, -1);
  EXPECT_TRUE(model.DigitalInputs[2].Name.isEmpty());
  const FlowMeter& a = model.FlowMeters[0];
  EXPECT_EQ(a.Name, "Pozo");
  EXPECT_EQ(a.Unit, "m3");
  EXPECT_EQ(a.TimeBase, 60);
  EXPECT_FLOAT_EQ(a.Ratio, 0.25f);
  // The line has no field for this. It follows from the time base: 60 gives 6, and the 0 of the
  // second meter gives 0.
  EXPECT_EQ(a.Interface, 6);
  EXPECT_EQ(model.FlowMeters[1].Interface, 0);
  EXPECT_FLOAT_EQ(model.FlowMeters[1].Ratio, 2.5f);
  // A time base too large keeps the stored one, which decides the state.
  ASSERT_TRUE(feed({"CAUDAL,0,Pozo,m3,99999,0.25"}));
  EXPECT_EQ(a.TimeBase, 60);
  EXPECT_EQ(a.Interface, 6);
}

TEST_F(DumpLines, AlarmLinesOfEachLayout) {
  // The layouts differ. Flow lines carry limits and hysteresis, digital lines have persistence and
  // rearm in their place, and flag lines go straight from the text to the time window. The
  // trailing 44 and 5 are not stored in the fields checked below.
  ASSERT_TRUE(feed({"CAUDAL.ALM,2,4,Alto,1.5,9.5,0.5,3600,7200,31,17,3,44",
                    "DIGITAL.ALM,9,0,Abierta,2.5,10,0,86400,127,6,16",
                    "FLAG.ALM,16,1,Bandera,60,120,65,8,5"}));
  const AlarmConfig& f = model.FlowMeters[2].Alarms[4];
  EXPECT_EQ(f.Text, "Alto");
  EXPECT_FLOAT_EQ(f.Minimum, 1.5f);
  EXPECT_FLOAT_EQ(f.Maximum, 9.5f);
  EXPECT_FLOAT_EQ(f.Hysteresis, 0.5f);
  // Times arrive as seconds since midnight, so 3600 is 01:00.
  EXPECT_EQ(f.WindowStart, QTime(1, 0));
  EXPECT_EQ(f.WindowEnd, QTime(2, 0));
  EXPECT_EQ(f.WeekMask, 31);
  EXPECT_EQ(f.Enabled, -1);
  EXPECT_EQ(f.Always, 0);
  EXPECT_EQ(f.EnableFlag, 3);
  EXPECT_FLOAT_EQ(f.Persistence, 0);  // flow meters carry none
  EXPECT_EQ(f.NotifySms, -1);
  EXPECT_EQ(f.NotifyGprs, -1);
  EXPECT_EQ(f.NotifyVoice, 0);
  EXPECT_EQ(f.Resend, 0);
  EXPECT_EQ(f.SendRestore, 0);

  const AlarmConfig& d = model.DigitalInputs[9].Alarms[0];
  EXPECT_FLOAT_EQ(d.Persistence, 2.5f);
  EXPECT_FLOAT_EQ(d.Rearm, 10);
  EXPECT_EQ(d.Always, -1);
  // 86400 is one second past the last valid time of day, so it is stored as 23:59:59. With a start
  // of 0 and week 127 it also makes the alarm permanent.
  EXPECT_EQ(d.WindowEnd, QTime(23, 59, 59));
  EXPECT_EQ(d.NotifyVoice, -1);
  EXPECT_EQ(d.SendRestore, -1);
  EXPECT_EQ(d.EnableFlag, 16);

  const AlarmConfig& b = model.FlagAlarms[16].Alarms[1];
  EXPECT_EQ(b.WindowStart, QTime(0, 1));
  EXPECT_EQ(b.WeekMask, 65);
  EXPECT_EQ(b.Resend, -1);
  EXPECT_EQ(b.EnableFlag, 0);  // the flag alarm reads no enabling flag
}

TEST_F(DumpLines, AlarmFieldsThatDoNotFitKeepTheirValues) {
  AlarmConfig& a = model.OneWireProbes[32].Alarms[0];
  a.WindowStart = QTime(5, 0);
  a.WindowEnd = QTime(6, 0);
  a.WeekMask = 3;
  a.EnableFlag = 2;
  a.NotifyVoice = -1;  // a clear bit leaves its field
  // Each field is judged by itself: one that does not fit keeps its old value, and the fields
  // after it are still read. The times -1 and 90000 lie outside a day, and 300 and 70000 are too
  // large for the week and the flag.
  ASSERT_TRUE(feed({"ONEWIRE.ALM,32,0,T,1e40,2,x,-1,90000,300,0,70000,7.5"}));
  EXPECT_EQ(a.Text, "T");
  EXPECT_FLOAT_EQ(a.Minimum, 0);  // beyond a single: kept
  EXPECT_FLOAT_EQ(a.Maximum, 2);
  EXPECT_FLOAT_EQ(a.Hysteresis, 0);  // no number reads 0
  EXPECT_EQ(a.WindowStart, QTime(5, 0));
  EXPECT_EQ(a.WindowEnd, QTime(6, 0));
  EXPECT_EQ(a.WeekMask, 3);
  // The enabled state comes from the number on the line, not from the stored mask, so it is set
  // although 300 was not stored and the mask still says 3.
  EXPECT_EQ(a.Enabled, -1);  // 300 > 0
  EXPECT_EQ(a.EnableFlag, 2);
  EXPECT_EQ(a.NotifyVoice, -1);
  EXPECT_FLOAT_EQ(a.Persistence, 7.5f);
  // A negative week disables; indexes outside the arrays store nothing.
  ASSERT_TRUE(feed({"ONEWIRE.ALM,32,0,U,0,0,0,0,0,-5,0,0,0", "ONEWIRE.ALM,33,0,V",
                    "ONEWIRE.ALM,0,5,W", "MATH.ALM,0,2,X", "FLAG.ALM,17,0,Y"}));
  // The reverse of the case above: -5 switches the alarm off while the mask keeps its 3. The two
  // fields can therefore disagree.
  EXPECT_EQ(a.Enabled, 0);
  EXPECT_EQ(a.WeekMask, 3);
  // Alarm index 5 is outside a probe's alarms. Scanning every probe also catches a write that
  // spilled into a neighbour's record.
  for (const auto& p : model.OneWireProbes)
    for (const auto& c : p.Alarms) EXPECT_NE(c.Text, "W");
}

TEST_F(DumpLines, FeatureGatesAndTheLocale) {
  // The MODBUS persistence needs the scaling feature.
  ASSERT_TRUE(feed({"MODBUS.ALM,32,1,M,1,2,0,0,0,1,0,0,4.5"}));
  EXPECT_FLOAT_EQ(model.ModbusChannels[32].Alarms[1].Persistence, 0);
  model.Info.Features.Mask = FeatureModbusScaling;
  ASSERT_TRUE(feed({"MODBUS.ALM,32,1,M,1,2,0,0,0,1,0,0,4.5"}));
  EXPECT_FLOAT_EQ(model.ModbusChannels[32].Alarms[1].Persistence, 4.5f);
  // Numbers take "." whatever the desktop's locale.
  const QLocale old;
  // The default locale is shared by the whole process, so it is put back once the lines are
  // parsed. In German the comma marks decimals and the point groups digits, so parsing by locale
  // would misread "2.5".
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  ASSERT_TRUE(feed({"DIGITAL.ALM,0,0,D,2.5,1.25,0,0,0,0,0", "CAUDAL,0,P,u,60,0.125"}));
  QLocale::setDefault(old);
  EXPECT_FLOAT_EQ(model.DigitalInputs[0].Alarms[0].Persistence, 2.5f);
  EXPECT_FLOAT_EQ(model.DigitalInputs[0].Alarms[0].Rearm, 1.25f);
  EXPECT_FLOAT_EQ(model.FlowMeters[0].Ratio, 0.125f);
}

TEST_F(DumpLines, ActionLinesInPairsAndTriples) {
  ASSERT_TRUE(feed({"DIGITAL.ACT,1,4,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
                    "FLAG.ACT,16,1,21,22", "MATH.ACT,4,1,1,2,3,4,5,6,7",
                    "ANALOG.ACT,5,0,1", "MODBUS.ACT,0,2,1"}));
  const AlarmConfig& d = model.DigitalInputs[1].Alarms[4];
  // Sixteen codes make eight pairs, high code first: the odd ones go high and the even ones low.
  // Slot 8 is not part of the line and stays 0.
  EXPECT_EQ(d.ActionsHigh, (ActionList{1, 3, 5, 7, 9, 11, 13, 15, 0}));
  EXPECT_EQ(d.ActionsLow, (ActionList{2, 4, 6, 8, 10, 12, 14, 16, 0}));
  EXPECT_EQ(model.FlagAlarms[16].Alarms[1].ActionsHigh[0], 21);
  EXPECT_EQ(model.FlagAlarms[16].Alarms[1].ActionsLow[0], 22);
  // A triple line that ends after field 10: slots 0 and 1 and the high code
  // of slot 2; the rest reads 0.
  const AlarmConfig& m = model.MathChannels[4].Alarms[1];
  // The seven codes split into (1,2,3), (4,5,6) and a lone 7, each triple in the order high,
  // nominal, low.
  EXPECT_EQ(m.ActionsHigh, (ActionList{1, 4, 7, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.ActionsNominal, (ActionList{2, 5, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.ActionsLow, (ActionList{3, 6, 0, 0, 0, 0, 0, 0, 0}));
}

// The alarm lines of analog and auxiliary inputs carry the persistence in
// field 13; their action lines and the probes' come in triples.
TEST_F(DumpLines, AnalogAuxiliaryAndProbeAlarmAndActionLines) {
  ASSERT_TRUE(feed({"ANALOG.ALM,3,2,Alto,1.5,9.5,0.5,0,86400,127,3,4,12.5",
                    "AUX.ALM,1,3,Bajo,-1,2,0.25,3600,7200,31,16,5,2.5",
                    "AUX.ACT,1,3,1,2,3,4,5,6", "ONEWIRE.ACT,2,1,7,8,9"}));
  const AlarmConfig& a = model.AnalogInputs[3].Alarms[2];
  EXPECT_EQ(a.Text, "Alto");
  EXPECT_FLOAT_EQ(a.Minimum, 1.5f);
  EXPECT_FLOAT_EQ(a.Maximum, 9.5f);
  EXPECT_FLOAT_EQ(a.Hysteresis, 0.5f);
  EXPECT_EQ(a.Always, -1);
  EXPECT_EQ(a.Enabled, -1);
  EXPECT_EQ(a.NotifySms, -1);
  // The 3 in the notification field is 2 + 1, voice and SMS. The auxiliary line below carries 16,
  // which is GPRS alone.
  EXPECT_EQ(a.NotifyVoice, -1);
  EXPECT_EQ(a.EnableFlag, 4);
  EXPECT_FLOAT_EQ(a.Persistence, 12.5f);
  const AlarmConfig& x = model.AuxInputs[1].Alarms[3];
  EXPECT_EQ(x.Text, "Bajo");
  EXPECT_FLOAT_EQ(x.Minimum, -1);
  EXPECT_FLOAT_EQ(x.Hysteresis, 0.25f);
  EXPECT_EQ(x.WindowStart, QTime(1, 0));
  EXPECT_EQ(x.WindowEnd, QTime(2, 0));
  EXPECT_EQ(x.WeekMask, 31);
  EXPECT_EQ(x.Always, 0);
  EXPECT_EQ(x.NotifyGprs, -1);
  EXPECT_EQ(x.NotifySms, 0);
  EXPECT_EQ(x.EnableFlag, 5);
  EXPECT_FLOAT_EQ(x.Persistence, 2.5f);
  EXPECT_EQ(x.ActionsHigh, (ActionList{1, 4, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(x.ActionsNominal, (ActionList{2, 5, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(x.ActionsLow, (ActionList{3, 6, 0, 0, 0, 0, 0, 0, 0}));
  const AlarmConfig& p = model.OneWireProbes[2].Alarms[1];
  EXPECT_EQ(p.ActionsHigh, (ActionList{7, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p.ActionsNominal, (ActionList{8, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p.ActionsLow, (ActionList{9, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DumpLines, AnalogAuxiliaryAndGroupChannels) {
  // Starting values other than 0 make a kept interface distinguishable from one that was cleared.
  model.AnalogInputs[1].Interface = 2;
  model.AuxInputs[1].Interface = 6;
  ASSERT_TRUE(feed({"ANALOG,0,Nivel,m,2,3,4,0,20,10", "ANALOG,1,N,u,4,0", "ANALOG,2,N,u,1.0,0",
                    "AUX,0,Bateria,V,1,9,0,1,24,2", "AUX,1,A,u,2", "GROUP,4,2,12,150.5"}));
  const AnalogInput& a = model.AnalogInputs[0];
  EXPECT_EQ(a.Name, "Nivel");
  EXPECT_EQ(a.Unit, "m");
  EXPECT_EQ(a.Interface, 2);
  EXPECT_EQ(a.Group, 3);
  EXPECT_FLOAT_EQ(a.RawStart, 4);
  EXPECT_FLOAT_EQ(a.EngStart, 0);
  EXPECT_FLOAT_EQ(a.RawFull, 20);
  EXPECT_FLOAT_EQ(a.EngFull, 10);
  EXPECT_EQ(model.AnalogInputs[1].Interface, 2);  // code 4 stands for nothing
  // A code may be written "1.0", unlike an index, which has to be a whole number in its spelling
  // too.
  EXPECT_EQ(model.AnalogInputs[2].Interface, 1);
  const AuxInput& x = model.AuxInputs[0];
  // Auxiliary inputs translate the code: 1 on the line becomes 6 in the model, whereas the analog
  // input above stores its 2 unchanged.
  EXPECT_EQ(x.Interface, 6);
  EXPECT_FLOAT_EQ(x.RawStart, 0);  // field 6 is not read
  EXPECT_FLOAT_EQ(x.EngStart, 1);
  EXPECT_FLOAT_EQ(x.EngFull, 2);
  EXPECT_EQ(model.AuxInputs[1].Interface, 6);
  EXPECT_EQ(model.AnalogGroups[4].Output, 2);
  EXPECT_EQ(model.AnalogGroups[4].Voltage, 12);
  EXPECT_FLOAT_EQ(model.AnalogGroups[4].Period, 150.5f);
}

TEST_F(DumpLines, ModbusChannelsAndTheirFeatureGates) {
  ModbusChannel& c = model.ModbusChannels[32];
  // These three values differ from those on the first line, which shows that the line leaves them
  // alone while the scaling feature is off.
  c.Constant = 7;
  c.Mask = 255;
  c.Negate = -1;
  ASSERT_TRUE(feed({"MODBUS,32,Caudal,l/s,3,40001,0.5,2,15,0,1"}));
  EXPECT_EQ(c.Name, "Caudal");
  EXPECT_EQ(c.Unit, "l/s");
  EXPECT_EQ(c.SlaveAddress, 3);
  EXPECT_EQ(c.RegisterAddress, 40001);
  EXPECT_FLOAT_EQ(c.Multiplier, 0.5f);
  // Derived from the multiplier: 0.5 is positive and gives -1, while the 0 and -1 tried below give
  // 0.
  EXPECT_EQ(c.AnalogMode, -1);
  EXPECT_FLOAT_EQ(c.Constant, 7);  // kept without the scaling feature
  EXPECT_EQ(c.Mask, 255);
  EXPECT_EQ(c.Negate, -1);
  EXPECT_EQ(c.Size32, 0);  // false without the 32-bit feature
  model.Info.Features.Mask = FeatureModbusScaling | FeatureModbus32Bit;
  for (const char* multiplier : {"0", "-1"}) {
    ASSERT_TRUE(feed({(QByteArray("MODBUS,32,C,u,3,1,") + multiplier + ",2,15,0,1").constData()}));
    EXPECT_EQ(c.AnalogMode, 0) << multiplier;
  }
  EXPECT_FLOAT_EQ(c.Constant, 2);
  EXPECT_EQ(c.Mask, 15);
  EXPECT_EQ(c.Negate, 0);
  EXPECT_EQ(c.Size32, -1);
  ASSERT_TRUE(feed({"MODBUS.PRM,19200"}));
  EXPECT_EQ(model.ModbusBaud, 19200);
}

TEST_F(DumpLines, OneWireProbesAndComputedChannels) {
  model.OneWireProbes[2].Interface = 4;
  ASSERT_TRUE(feed({"ONEWIRE,0,Sonda,C,2,000,000,000,000,000,000,000,000",
                    "ONEWIRE,1,S,C,1,0,0,0,0,0,0,0,0", "ONEWIRE,2,S,C,3,040,170,012,003"}));
  const OneWireProbe& p = model.OneWireProbes[0];
  // Type 2 becomes interface 5 and type 1 becomes 4.
  EXPECT_EQ(p.Name, "Sonda");
  EXPECT_EQ(p.Interface, 5);
  // Eight fields form two addresses of four groups. The groups are joined as text, so "000" keeps
  // its three digits and "0" its one.
  EXPECT_EQ(p.Address1, "000.000.000.000");
  EXPECT_EQ(p.UseId, 0);
  EXPECT_EQ(model.OneWireProbes[1].Interface, 4);
  EXPECT_EQ(model.OneWireProbes[1].Address2, "0.0.0.0");
  EXPECT_EQ(model.OneWireProbes[1].UseId, -1);
  EXPECT_EQ(model.OneWireProbes[2].Interface, 4);  // type 3 stands for nothing
  EXPECT_EQ(model.OneWireProbes[2].Address1, "040.170.012.003");
  // The line stops after the first address. The four missing groups read empty and only the dots
  // between them remain.
  EXPECT_EQ(model.OneWireProbes[2].Address2, "...");

  model.MathChannels[1].Interface = 6;
  ASSERT_TRUE(feed({"MATH,0,Suma,l,A0+A1,1", "MATH,1,M,u,A0,2", "MATH,2,Max,u,MAX(A0,A1,A2),1",
                    "MATH,3,Short,u,A3"}));
  EXPECT_EQ(model.MathChannels[0].Equation, "A0+A1");
  EXPECT_EQ(model.MathChannels[0].Interface, 6);
  EXPECT_EQ(model.MathChannels[1].Interface, 6);
  // An equation with commas keeps them and the channel its enable code.
  EXPECT_EQ(model.MathChannels[2].Equation, "MAX(A0,A1,A2)");
  EXPECT_EQ(model.MathChannels[2].Interface, 6);
  EXPECT_EQ(model.MathChannels[3].Equation, "A3");
  // This line has no enable code, and a missing code reads 0, which leaves the channel off.
  EXPECT_EQ(model.MathChannels[3].Interface, 0);

  // The equation spreads only over a line of more than six fields whose
  // last is a whole number; otherwise it is field 5 and the code field 6.
  struct Case {
    const char* line;
    const char* equation;
    int16_t interface;
  };
  // Counting the key as field 1, "MATH,1,M,u,A0,1,0" has seven fields and ends in a whole number,
  // so the equation is "A0,1" and the code 0. With "x", "1.5" or nothing at the end the equation
  // is just "A0" and the code is the 1 after it. "-0" still counts as a whole number.
  const Case cases[] = {
      {"MATH,3,Y,u,A0,1,,", "A0", 6},
      {"MATH,1,M,u,A0,1,x", "A0", 6},
      {"MATH,1,M,u,A0,1,0", "A0,1", 0},
      {"MATH,1,M,u,A0,1,1", "A0,1", 6},
      {"MATH,1,M,u,A0,1,-0", "A0,1", 0},
      {"MATH,1,M,u,A0,1,1.5", "A0", 6},
      {"MATH,1,M,u,A0,1", "A0", 6},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that an interface or equation left by the one before cannot pass
    // for a result.
    model.MathChannels[1] = {};
    model.MathChannels[3] = {};
    ASSERT_TRUE(feed({c.line})) << c.line;
    // Character 5 is the one right after "MATH,", which works because the indexes in the table are
    // single digits.
    const MathChannel& m = model.MathChannels[c.line[5] == '3' ? 3 : 1];
    EXPECT_EQ(m.Equation, c.equation) << c.line;
    EXPECT_EQ(m.Interface, c.interface) << c.line;
  }
}

TEST_F(DumpLines, TimersAndTheirEnablingRules) {
  ASSERT_TRUE(feed({"CTIMER,0,127,3600,7200,0,3", "CTIMER,1,0,0,0,10,0", "CTIMER,16,127,0,86400,10,17",
                    "WTIMER,0,0,3600", "WTIMER,1,65,43200", "MTIMER,0,2147483648,60",
                    "LTIMER,0,86399", "LTIMER,1,172800", "LTIMER,2,0", "ANX,5,10,0.25"}));
  const CyclicTimer& c0 = model.CyclicTimers[0];
  EXPECT_EQ(c0.WeekMask, 127);
  EXPECT_EQ(c0.WindowStart, QTime(1, 0));
  EXPECT_EQ(c0.WindowEnd, QTime(2, 0));
  EXPECT_EQ(c0.EnableFlag, 3);
  // A cyclic timer needs both a week and a period. This one has week 127 but no period, the next
  // has period 10 but week 0, and only the third has both.
  EXPECT_EQ(c0.Enabled, 0);  // period 0
  EXPECT_EQ(c0.Always, 0);
  EXPECT_EQ(model.CyclicTimers[1].Enabled, 0);  // week 0
  const CyclicTimer& c16 = model.CyclicTimers[16];
  EXPECT_EQ(c16.Enabled, -1);
  EXPECT_EQ(c16.Always, -1);
  EXPECT_EQ(c16.WindowEnd, QTime(23, 59, 59));
  EXPECT_FLOAT_EQ(c16.Period, 10);
  EXPECT_EQ(c16.EnableFlag, 17);
  EXPECT_EQ(model.WeeklyTimers[0].Enabled, 0);
  EXPECT_EQ(model.WeeklyTimers[0].WeekMask, 0);
  EXPECT_EQ(model.WeeklyTimers[1].Enabled, -1);
  EXPECT_EQ(model.WeeklyTimers[1].RunAt, QTime(12, 0));
  // 2147483648 is bit 31 alone. It is one more than a signed 32-bit number can hold, so the mask
  // must not be narrowed to one.
  EXPECT_EQ(model.MonthlyTimers[0].DayMask, 2147483648.0);
  EXPECT_EQ(model.MonthlyTimers[0].Enabled, -1);
  EXPECT_EQ(model.MonthlyTimers[0].RunAt, QTime(0, 1));
  // The period is cut to whole days, so 86399 seconds give 0 days. The timer is enabled all the
  // same, because that is decided by the seconds and not by the days.
  EXPECT_EQ(model.LongTimers[0].PeriodDays, 0);
  EXPECT_EQ(model.LongTimers[0].Enabled, -1);
  EXPECT_EQ(model.LongTimers[1].PeriodDays, 2);
  EXPECT_EQ(model.LongTimers[2].Enabled, 0);
  EXPECT_EQ(model.Cathodic.OffTime, 5);
  EXPECT_EQ(model.Cathodic.SampleRate, 10);
  EXPECT_FLOAT_EQ(model.Cathodic.ShuntRatio, 0.25f);
}

TEST(CheckSiempre, WholeDayOnEveryDay) {
  // The end may be 86399 or later, and the week needs its seven low bits: 255 contains 127, while
  // 63 lacks bit 6. One second less at either end already fails.
  EXPECT_TRUE(CheckSiempre(0, 86399, 127));
  EXPECT_TRUE(CheckSiempre(0, 86400, 255));
  EXPECT_FALSE(CheckSiempre(1, 86399, 127));
  EXPECT_FALSE(CheckSiempre(0, 86398, 127));
  EXPECT_FALSE(CheckSiempre(0, 86399, 63));
}

// Random lines of every key, numbered or not, with random fields: each is
// accepted or refused, and nothing is written outside a record.
TEST(DumpLineFuzz, RandomLinesNeverBreakTheParser) {
  const QStringList keys = DumpKeyNames();
  // Ties the test to the size of the key table, so adding or removing a key means changing this
  // number.
  ASSERT_EQ(keys.size(), 44);
  const char* pieces[] = {"",   "0",    "-1",   "1",  "16",     "17",   "32",  "33",    "9",
                          "10", "4.5",  "1e9",  "1e40", "-1e40", "nan", "86400", "86401",
                          "255", "256", "65535", "-32769", "&H10", "{", "}", " 3 ", "x", "2147483648"};
  // The fixed seed gives the same lines on every run, so a failure can be repeated.
  QRandomGenerator rng(18);
  auto model = std::make_unique<ConfigModel>();
  // All feature bits are on, so the fields behind a feature are parsed as well.
  model->Info.Features.Mask = -1;
  DumpCursor cursor;
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    // About one line in fifty starts a new dump, which also resets the macro count so that macro
    // entries are filled again from the first.
    if (rng.bounded(50) == 0) cursor = {};
    // About one line in forty is numbered 999 and is refused unless that number happens to be due.
    // The others carry the expected number.
    QString line = QStringLiteral("#BD") +
                   QString::number(rng.bounded(40) == 0 ? 999 : cursor.ExpectedLine)
                       .rightJustified(3, u'0') +
                   keys[rng.bounded(int(keys.size()))];
    const int fields = int(rng.bounded(30));
    for (int f = 0; f < fields; ++f)
      line += u',' + QString::fromLatin1(pieces[rng.bounded(int(std::size(pieces)))]);
    if (ParseConfLine(line, cursor, *model)) ++accepted;
  }
  // Some 19500 of the 20000 lines carry the right number, so this bound leaves wide room and fails
  // only if the parser refuses lines on a large scale.
  EXPECT_GT(accepted, 10000);
  EXPECT_LE(cursor.MacroReadCount, kMacroLineEntries);
}

}  // namespace
}  // namespace talvo
