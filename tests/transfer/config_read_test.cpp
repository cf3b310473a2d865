// The configuration read against the simulated unit, with the real pages:
// a full dump into the records and the pages, and every way a dump fails,
// each leaving the model and the pages as they were.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/page_table.h"
#include "link/general_page.h"
#include "link/link_fixtures.h"
#include "pages/digital/caudal_page.h"
#include "pages/digital/digital_page.h"
#include "pages/logic/macros_page.h"
#include "shell/config_file.h"
#include "sim/sim_dump.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"
#include "transfer/config_read.h"
#include "transfer/model_diff.h"
#include "transfer/unit_transfer.h"

namespace talvo::test {
namespace {

// The payloads alone, without the line numbers of the stream. The tests refer to places in this
// list: index 20 is the first macro line, and the last line is used for a lost start. Inserting a
// line before the macros moves the fault of ABrokenAttemptIsFollowedByACompleteOne. The final
// UNKNOWN line checks that a read gets past a name it does not know.
QList<QByteArray> fullDump() {
  return {
      "DNAME,Pozo 3",
      "SMC,+34607003110",
      "PTLF,600111222",
      "REST,Normal",
      "RENVN,3",
      "RENVT,900",
      "TLF,0,600111222,1,2,259",
      "TLF,1,699000111,2,0,65535",
      "GPRS,apn.net,pw,usr,5,30,90,1,10.1.2.3,9000,200,1,ftp.x,/p,fu,fp,3,45",
      "DIGITAL,0,Puerta,1",
      "DIGITAL.ALM,0,0,Abierta,2,10,0,86400,127,1,4",
      "DIGITAL.ACT,0,0,1,2,3,4",
      "CAUDAL,0,Pozo,m3,60,0.5",
      "CAUDAL.ALM,0,1,Alto,1,100,5,3600,7200,31,17,2",
      "CAUDAL.ACT,0,1,3,4,5",
      "FLAG.ALM,2,0,Bandera,0,86399,65,8",
      "FLAG.ACT,2,0,7,8",
      "ONEWIRE.ALM,1,0,Frio,-5,40,1,0,86400,127,2,0,30",
      "MATH.ALM,0,1,Suma,0,10,1,0,0,0,0,0,5",
      "CTIMER.ACTION,0,5,6",
      "MACROS,0,{SMS 1,Hola}",
      "F,1,{F2&F3}",
      "MODBUS.PRM,9600",
      "ANALOG,0,Nivel,m,2,1,4,0,20,10",
      "AUX,0,Bateria,V,1,0,0,0,24,24",
      "GROUP,1,2,12,100",
      "MODBUS,3,Presion,bar,7,40001,0.1,0,0,0,0",
      "ONEWIRE,0,Sonda,C,1,040,170,012,003,000,000,000,001",
      "MATH,1,Total,m3,C0+C1,1",
      "CTIMER,2,31,0,3600,60,0",
      "WTIMER,3,65,43200",
      "MTIMER,4,3,60",
      "LTIMER,5,172800",
      "ANX,2,5,0.5",
      "UNKNOWN,1,2",
  };
}

// Joins the simulated unit to the real pages and file commands. The members depend on their order:
// pages needs client, commands needs pages, and the configuration path set by file outlives both,
// since destruction runs backwards.
class ConfigRead : public SimLink {
 protected:
  void SetUp() override {
    SimLink::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so this has to stop
    // the rest here.
    if (HasFatalFailure()) return;
    ctx.comms = &comms;
    ctx.pages = &pages;
    // The tests fill dump after this call, so the simulated unit has to work from the member
    // itself.
    sim::installDumpCommand(sim, dump);
  }

  // As the scheduler runs it: holding the link.
  bool read() {
    // The hold has to stay alive until the read returns.
    Comms::Hold hold = comms.tryAcquire();
    return ReadConfiguration(ctx, &bar);
  }
  // Saving first stores the controls of the pages in the records, so this call can change the
  // model as well as the file.
  QByteArray savedFile() {
    EXPECT_TRUE(commands.SaveConf());
    return file.bytes();
  }
  template <typename PageClass>
  PageClass& page(PageId id) {
    // The cast is unchecked: PageClass has to be the class that belongs to id.
    return *static_cast<PageClass*>(pages.page(id));
  }

  ScriptedDialogs seam;
  TempConfigFile file;
  QWidget client;
  Pages pages{ctx, &client, StandardPages()};
  ConfigFileCommands commands{pages, ctx.profile.ModelName, ctx.profile.FileTag};
  sim::SimDump dump;
  QProgressBar bar;
};

TEST_F(ConfigRead, AFullDumpFillsTheRecordsAndThePages) {
  // Records the reset leaves alone keep their values: the voice-call list.
  ctx.model.VoiceAuth.StoreNumbers({"600999888"});
  // The dump has no TLF line for entry 5, so this text can only go away through the reset. The
  // voice-call list above is the opposite case and must stay.
  ctx.model.General.Phones[5] = "reset by the general page";
  dump.lines = fullDump();
  std::vector<bool> navigation;
  // Records each change of the navigation. The read has to switch it off once and on again once,
  // in that order.
  ctx.setNavigationEnabled = [&](bool on) { navigation.push_back(on); };
  ASSERT_TRUE(read());
  EXPECT_FALSE(ctx.state.ReadInProgress);
  EXPECT_EQ(navigation, (std::vector<bool>{false, true}));
  EXPECT_EQ(sim.requests("42"), 1);
  EXPECT_EQ(bar.maximum(), kReadBarMaximum);
  EXPECT_EQ(bar.value(), kReadBarMaximum);

  const ConfigModel& m = ctx.model;
  EXPECT_EQ(m.General.DeviceName, "Pozo 3");
  // The dump gives 900 seconds and the record holds minutes.
  EXPECT_EQ(m.General.ResendMinutes, 15);
  // The last field of the TLF line is a bit mask: 259 is 256 + 2 + 1, where bits 0 and 1 give D0
  // and D1 and bit 8 gives A0. The second phone has all 16 bits set, 65535, and gets no input
  // names.
  EXPECT_EQ(m.General.Phones[0], "600111222,Prio=1,PRV2,D0,D1,A0");
  EXPECT_EQ(m.General.Phones[1], "699000111,Prio=2,PRV0");
  EXPECT_TRUE(m.General.Phones[5].isEmpty());
  EXPECT_EQ(m.Gprs.ServerPort, 9000);
  EXPECT_EQ(m.Gprs.Enabled, -1);
  EXPECT_EQ(m.DigitalInputs[0].Name, "Puerta");
  // The window from 0 to 86400 seconds with week mask 127 covers the whole week, which the record
  // keeps as Always.
  EXPECT_EQ(m.DigitalInputs[0].Alarms[0].Always, -1);
  EXPECT_EQ(m.DigitalInputs[0].Alarms[0].EnableFlag, 4);
  // Where a code lands depends on the kind of line. The fourth code of DIGITAL.ACT goes to the
  // second low slot, while the third of CAUDAL.ACT and the second of FLAG.ACT go to the first one.
  EXPECT_EQ(m.DigitalInputs[0].Alarms[0].ActionsLow[1], 4);
  // No field of the CAUDAL line holds a 6; the read supplies it. The same goes for the AUX and
  // MATH lines checked below.
  EXPECT_EQ(m.FlowMeters[0].Interface, 6);
  EXPECT_FLOAT_EQ(m.FlowMeters[0].Alarms[1].Maximum, 100);
  EXPECT_EQ(m.FlowMeters[0].Alarms[1].ActionsLow[0], 5);
  EXPECT_EQ(m.FlagAlarms[2].Alarms[0].Resend, -1);
  EXPECT_EQ(m.FlagAlarms[2].Alarms[0].ActionsLow[0], 8);
  EXPECT_FLOAT_EQ(m.OneWireProbes[1].Alarms[0].Persistence, 30);
  EXPECT_FLOAT_EQ(m.MathChannels[0].Alarms[1].Persistence, 5);
  EXPECT_EQ(m.CyclicTimers[0].Actions[1], 6);
  // The comma inside the braces belongs to the macro and must not split it. The read also puts the
  // "MACRO0=" in front that the stored lines carry.
  EXPECT_EQ(m.MacroLines[0], "MACRO0={SMS 1,Hola}");
  EXPECT_EQ(m.MacroLines[1], "F1={F2&F3}");
  EXPECT_EQ(m.ModbusBaud, 9600);
  EXPECT_EQ(m.VoiceAuth.ListEntries(), QStringList{"600999888"});
  EXPECT_EQ(m.AnalogInputs[0].Group, 1);
  EXPECT_EQ(m.AuxInputs[0].Interface, 6);
  EXPECT_FLOAT_EQ(m.AnalogGroups[1].Period, 100);
  EXPECT_EQ(m.ModbusChannels[3].AnalogMode, -1);
  // The last four of the eight address fields, joined by dots with their leading zeros kept.
  EXPECT_EQ(m.OneWireProbes[0].Address2, "000.000.000.001");
  EXPECT_EQ(m.MathChannels[1].Interface, 6);
  EXPECT_EQ(m.CyclicTimers[2].Enabled, -1);
  // 43200 seconds after midnight is 12:00. In the same way the 172800 seconds of the LTIMER line
  // become 2 days.
  EXPECT_EQ(m.WeeklyTimers[3].RunAt, QTime(12, 0));
  EXPECT_EQ(m.MonthlyTimers[4].Enabled, -1);
  EXPECT_EQ(m.LongTimers[5].PeriodDays, 2);
  EXPECT_FLOAT_EQ(m.Cathodic.ShuntRatio, 0.5f);

  // Every page shows its record from the new model.
  auto& general = page<GeneralPage>(PageId::General);
  EXPECT_EQ(general.NameBox->text(), "Pozo 3");
  EXPECT_EQ(general.ListaTlf->count(), 2);
  EXPECT_EQ(page<CaudalPage>(PageId::Caudal).Nombre->text(), "Pozo");
  EXPECT_EQ(page<DigitalPage>(PageId::E_Digital).Nombre->text(), "Puerta");
  // Storing the pages takes back what they show: the dump survives.
  savedFile();
  EXPECT_EQ(m.General.DeviceName, "Pozo 3");
  EXPECT_EQ(m.FlowMeters[0].Name, "Pozo");
  EXPECT_EQ(m.DigitalInputs[0].NormallyClosed, -1);
}

// Covers damage at the start, in the middle and at the end of the stream. A request count of 3
// means that the read tried again until its attempts ran out, a count of 1 that it gave up at
// once.
TEST_F(ConfigRead, EveryFailureLeavesTheModelAndThePagesAsTheyWere) {
  struct Case {
    const char* name;
    sim::DumpFaults faults;
    int requests;
  };
  auto faults = [](auto set) {
    sim::DumpFaults f;
    // Keeps the fault on for all attempts. With the default the attempt after the first comes
    // through whole, which the tests of a repeated read rely on.
    f.spoiled = -1;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"no dump line first", faults([](auto& f) { f.firstFrame = "BB000VERSION,305"; }), 3},
      {"bare end marker", faults([](auto& f) { f.bareEnd = true; }), 3},
      {"broken numbering", faults([](auto& f) { f.skipAt = 4; }), 3},
      {"silence after a good line", faults([](auto& f) { f.silentAfter = 6; }), 1},
      {"bad checksum inside the stream", faults([](auto& f) { f.badChecksumAt = 9; }), 1},
      {"the last line without its \"#\"",
       faults([](auto& f) { f.lostStartAt = int(fullDump().size()) - 1; }), 3},
  };
  // What the user has before: a read, a voice-call list with its macro, and
  // the general page's last typing.
  dump.lines = fullDump();
  ASSERT_TRUE(read());
  ctx.model.VoiceAuth.StoreNumbers({"600999888"});
  ctx.model.VoiceAuth.CallMacro = 3;
  // Shows the changed voice record on its page. Without this, the next save would store the page's
  // older controls over it.
  pages.configPage(PageId::Aut_Voz)->LoadData();
  page<GeneralPage>(PageId::General).NameBox->setText(QStringLiteral("Typed"));
  // Typed and not yet added: boxes no record holds.
  auto& macros = page<MacrosPage>(PageId::Macros);
  macros.MacroNum->setCurrentIndex(5);
  macros.MacroName->setText(QStringLiteral("typed name"));
  macros.MacroCommand->setText(QStringLiteral("SMS 1,typed"));
  auto* voiceNumber = pages.widget(PageId::Aut_Voz)->findChild<QLineEdit*>("PhoneText");
  ASSERT_NE(voiceNumber, nullptr);
  voiceNumber->setText(QStringLiteral("600123"));
  // The save also moves the typed name into the model, so it has to come before the model is
  // copied for the comparison.
  const QByteArray before = savedFile();
  ASSERT_TRUE(before.contains("Typed"));
  const auto model = std::make_unique<ConfigModel>(ctx.model);

  // The same dump with other names, for example "DNAME,Otro 3", so that a line which slips through
  // from a failed read shows up in the model or on a page.
  QList<QByteArray> other = fullDump();
  for (QByteArray& line : other)
    for (const char* name : {"Pozo", "Puerta", "Nivel", "Bateria", "Presion", "Sonda", "Total"})
      line.replace(name, "Otro");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts the request count again for each case.
    sim.clearJournal();
    dump.lines = other;
    dump.faults = c.faults;
    EXPECT_FALSE(read());
    EXPECT_FALSE(ctx.state.ReadInProgress);
    EXPECT_EQ(sim.requests("42"), c.requests);
    EXPECT_EQ(ctx.model.General.DeviceName, "Typed");
    EXPECT_EQ(ctx.model.FlowMeters[0].Name, "Pozo");
    EXPECT_EQ(ctx.model.VoiceAuth.CallMacro, 3);
    EXPECT_EQ(page<CaudalPage>(PageId::Caudal).Nombre->text(), "Pozo");
    EXPECT_EQ(macros.MacroNum->currentIndex(), 5);
    EXPECT_EQ(macros.MacroName->text(), "typed name");
    EXPECT_EQ(macros.MacroCommand->text(), "SMS 1,typed");
    EXPECT_EQ(voiceNumber->text(), "600123");
    // Saving stores the pages once more, so a control that the failed read had changed would show
    // as a difference in the file.
    EXPECT_EQ(savedFile(), before);
    EXPECT_EQ(modelDifferences(ctx.model, *model), QStringList{});
  }
}

// The fields are negative, huge, empty or past the choices of a page. The read has to succeed and
// keep such numbers in the records, as with flag 999 and group 77, while the pages still load.
TEST_F(ConfigRead, ValuesNoPageOffersReachThePagesWithoutHarm) {
  dump.lines = {"DIGITAL,0,D,7",
                "DIGITAL.ALM,0,0,T,-1,1e30,0,86400,255,255,999",
                "CAUDAL,0,C,u,-32768,-1e38",
                "CAUDAL.ALM,0,0,T,1e38,-1e38,0,0,86400,127,-1,-999",
                "ANALOG,0,A,u,3,77,0,0,0,0",
                "ONEWIRE,0,P,u,2,,,,,,,,",
                "MATH,0,M,u,,,,1",
                "MODBUS,0,B,u,-5,-1,-1,0,0,0,0",
                "FLAG.ALM,0,0,F,0,0,-1,255",
                "CTIMER,0,127,0,0,-1,999",
                "GROUP,0,99,-3,1e38",
                "TLF,20,6000000000000000000000000000000,x,y,-1",
                "ANX,99,99,-1"};
  ASSERT_TRUE(read());
  EXPECT_EQ(ctx.model.DigitalInputs[0].Alarms[0].EnableFlag, 999);
  EXPECT_EQ(ctx.model.AnalogInputs[0].Group, 77);
  EXPECT_EQ(page<DigitalPage>(PageId::E_Digital).Nombre->text(), "D");
  EXPECT_EQ(page<CaudalPage>(PageId::Caudal).Nombre->text(), "C");
}

TEST_F(ConfigRead, AnUnansweredRequestIsSentFourTimesAnAttemptAndThreeAttemptsAreMade) {
  // A short timeout keeps the twelve unanswered requests from taking long.
  comms.setReplyTimeOut(60);
  dump.lines = fullDump();
  // More than the 12 requests the read makes, so none of them gets an answer.
  sim.faults("42").dropFirst = 100;
  EXPECT_FALSE(read());
  EXPECT_EQ(sim.requests("42"), 12);
}

TEST_F(ConfigRead, ABrokenAttemptIsFollowedByACompleteOne) {
  dump.lines = fullDump();
  dump.faults.skipAt = 21;  // after the first macro line
  ASSERT_TRUE(read());
  EXPECT_EQ(sim.requests("42"), 2);
  // Each macro line once, from entry 0.
  EXPECT_EQ(ctx.model.MacroLines[0], "MACRO0={SMS 1,Hola}");
  EXPECT_EQ(ctx.model.MacroLines[1], "F1={F2&F3}");
  // A text here would mean that the second attempt had gone on behind the macro line already
  // received in the first one.
  EXPECT_TRUE(ctx.model.MacroLines[2].isEmpty());
}

TEST_F(ConfigRead, TheLastLineThatLostItsStartIsReadAgain) {
  // Its bytes come outside a frame, then the end marker: the stream is
  // damaged, and the next attempt brings the line.
  dump.lines = {"DNAME,Pozo", "RENVN,3", "SMC,+34600"};
  // Index 2 is the SMC line, the last of the three, so the SMS centre checked below can only come
  // from the second attempt.
  dump.faults.lostStartAt = 2;
  ASSERT_TRUE(read());
  EXPECT_EQ(sim.requests("42"), 2);
  EXPECT_EQ(ctx.model.General.DeviceName, "Pozo");
  EXPECT_EQ(ctx.model.General.ResendCount, 3);
  EXPECT_EQ(ctx.model.General.SmsCentre, "+34600");
  EXPECT_EQ(page<GeneralPage>(PageId::General).SMSCBox->text(), "+34600");
}

TEST_F(ConfigRead, TheBarFollowsTheFirst300LinesAndFillsAtTheEndMarker) {
  // More lines than the bar has steps. They all set the same record, so the last one, 349, has to
  // win.
  for (int i = 0; i < 350; ++i) dump.lines << "RENVN," + QByteArray::number(i);
  QList<int> values;
  QObject::connect(&bar, &QProgressBar::valueChanged, [&](int v) { values << v; });
  ASSERT_TRUE(read());
  ASSERT_GE(values.size(), 3);
  EXPECT_EQ(values.back(), 300);
  // The lines alone take the bar no further than 299; the last step waits for the end marker, so a
  // full bar means a complete dump.
  EXPECT_EQ(values[values.size() - 2], 299);
  EXPECT_EQ(ctx.model.General.ResendCount, 349);
}

TEST_F(ConfigRead, AClosedPortReadsNothingAndResetsNothing) {
  ctx.model.General.DeviceName = QStringLiteral("Mine");
  comms.closePort();
  EXPECT_FALSE(read());
  EXPECT_EQ(ctx.model.General.DeviceName, "Mine");
  EXPECT_EQ(sim.requests("42"), 0);
  // The read stopped before it created this page.
  EXPECT_FALSE(pages.exists(PageId::Caudal));
}

TEST_F(ConfigRead, ThePageOnShowTakesNoClicksDuringTheRead) {
  auto& caudal = page<CaudalPage>(PageId::Caudal);
  client.show();
  caudal.show();
  dump.lines = fullDump();
  // The 35 lines with 5 ms between them take about 170 ms, so the timer set for 30 ms fires while
  // the read is still running.
  dump.lineGapMs = 5;
  // Starts as true so that the test fails if the timer never fires during the read.
  bool enabledDuringTheRead = true;
  QTimer::singleShot(30, &caudal, [&] { enabledDuringTheRead = caudal.isEnabled(); });
  ASSERT_TRUE(read());
  EXPECT_FALSE(enabledDuringTheRead);
  EXPECT_TRUE(caudal.isEnabled());
}

TEST_F(ConfigRead, PagesLeftOrSwitchedDuringAReadDoNotStoreTheirControls) {
  auto& caudal = page<CaudalPage>(PageId::Caudal);
  ctx.model.FlowMeters[0].Name = QStringLiteral("From the dump");
  // Set by hand, as the read does while it runs, to try the page's storing paths without a dump.
  ctx.state.ReadInProgress = true;
  caudal.Nombre->setText(QStringLiteral("reset control"));
  caudal.deactivated();
  // The page still moves to index 1, although it stores nothing. That is why the text typed
  // afterwards ends up in the second flow meter.
  caudal.ChangeIndex(1);
  EXPECT_EQ(ctx.model.FlowMeters[0].Name, "From the dump");
  ctx.state.ReadInProgress = false;
  caudal.Nombre->setText(QStringLiteral("typed"));
  caudal.deactivated();
  EXPECT_EQ(ctx.model.FlowMeters[1].Name, "typed");
}

}  // namespace
}  // namespace talvo::test
