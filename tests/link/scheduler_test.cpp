// The general page's one-second scheduler against the simulated unit on a
// pseudo-terminal: the page's own buttons open and close the link, directly
// and through the simulated modem, the status line and the information
// frame, the clock question, the polling, the request flags and their order,
// the outputs of the real-time page, the voice-call upload, the firmware
// request, ticks that never overlap and turns lost to a busy link. Ticks are
// driven by calling the tick; the scheduler's own timer is stopped.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/page_table.h"
#include "link/general_page.h"
#include "link/link_fixtures.h"
#include "link/scheduler_services.h"
#include "link/voice_page.h"
#include "platform/clock.h"
#include "platform/indicator_lamp.h"
#include "service/realtime_page.h"
#include "shell/page.h"
#include "shell/pw_form.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"
#include "transfer/unit_transfer.h"

namespace talvo::test {
namespace {

constexpr char kClockQuestion[] =
    "Parece que la hora del dispositivo no esta sincronizada, desea sincronizarlo con la hora del "
    "PC?";

// A transfer that records its calls and answers as told; `during` runs inside
// each call, while the tick waits.
struct RecordingTransfer : ConfigTransfer {
  bool ReadConf(QProgressBar*) override { return call("read", readResult); }
  bool WriteConf(QProgressBar*) override { return call("write", writeResult); }
  bool WriteAutVoz(QProgressBar* bar) override {
    voiceBar = bar;
    return call("voice", voiceResult);
  }
  bool call(const char* name, bool result) {
    calls.emplace_back(name);
    if (during) during(name);
    return result;
  }

  std::vector<std::string> calls;
  bool readResult = true;
  bool writeResult = true;
  bool voiceResult = true;
  QProgressBar* voiceBar = nullptr;
  std::function<void(const std::string&)> during;
};

// A firmware page that records its downloads.
class RecordingFirmwarePage : public ShellPage, public FirmwareSender {
 public:
  RecordingFirmwarePage(AppContext& ctx, QWidget* parent)
      : ShellPage(ctx, PageId::Firm, "Actualizacion de firmware", parent) {}
  void SendFirmware() override {
    ++downloads;
    if (during) during();
  }
  int downloads = 0;
  std::function<void()> during;
};

// A voice-call page with its upload controls behind the interface.
class VoiceViewPage : public ShellPage, public VoiceUploadView {
 public:
  VoiceViewPage(AppContext& ctx, QWidget* parent)
      : ShellPage(ctx, PageId::Aut_Voz, "Autorizados llamada de voz", parent),
        label(new QLabel(this)),
        bar(new QProgressBar(this)) {}
  QLabel* uploadStateLabel() override { return label; }
  QProgressBar* uploadProgressBar() override { return bar; }
  QLabel* label;
  QProgressBar* bar;
};

// A voice-call page that only names its controls as the page names them.
class NamedVoicePage : public ShellPage {
 public:
  NamedVoicePage(AppContext& ctx, QWidget* parent)
      : ShellPage(ctx, PageId::Aut_Voz, "Autorizados llamada de voz", parent),
        label(new QLabel(this)),
        bar(new QProgressBar(this)) {
    label->setObjectName(QStringLiteral("StateLabel"));
    bar->setObjectName(QStringLiteral("PBar"));
  }
  QLabel* label;
  QProgressBar* bar;
};

class SchedulerTest : public SimPort {
 protected:
  SchedulerTest() {
    ctx.comms = &comms;
    ctx.transfer = &transfer;
    ctx.setNavigationEnabled = [this](bool on) { navigation.push_back(on); };
    // The PC's clock agrees with the unit's.
    Clock::setFixed(sim.device().clock);
  }
  ~SchedulerTest() override { Clock::setFixed(std::nullopt); }

  // The page registry and the general page, made on first use, the port of
  // the simulated unit selected, the scheduler's timer stopped.
  GeneralPage& page() {
    if (!general_) {
      pages_ = std::make_unique<Pages>(ctx, &clientArea_, StandardPages(), overrides);
      ctx.pages = pages_.get();
      general_ = dynamic_cast<GeneralPage*>(pages_->page(PageId::General));
      general_->TimerComms->stop();
      const int item = general_->Puerto->findText(portItemText(kPort));
      EXPECT_GE(item, 0) << "the simulated unit's port is not in the list";
      general_->Puerto->setCurrentIndex(item);
    }
    return *general_;
  }
  Page* pageOf(PageId id) {
    page();
    return pages_->page(id);
  }
  void tick() { page().TimerComms_Timer(); }
  // Clicks "Iniciar comunicacion" / "Cerrar comunicacion" and lets the tick
  // serve it.
  void clickStartStopAndTick() {
    page().IniCom->click();
    tick();
  }
  void connectDirect() {
    clickStartStopAndTick();
    ASSERT_TRUE(ctx.state.CommsOpen);
    sim.clearJournal();
  }
  // With the transfer of the run: connects and writes a model named
  // "Pozo 3" from the page's button.
  void writeThroughTheTool(ConfigTransfer& unitTransfer) {
    ctx.transfer = &unitTransfer;
    connectDirect();
    ctx.model.General.DeviceName = QStringLiteral("Pozo 3");
    page().Escribir->click();
    tick();
    EXPECT_EQ(page().ComStat->text(), "Configuracion escrita con exito");
  }
  void useModem() {
    sim::ModemSettings m;
    m.enabled = true;
    m.guardMs = 40;
    m.dialDelayMs = 20;
    sim.setModem(m);
  }
  // Ticks "Modem", types the number and connects through the modem.
  void connectThroughModem(const QString& number) {
    useModem();
    page().ModemCheck->click();
    page().CallNum->setText(number);
    answerPassword();
    clickStartStopAndTick();
  }
  // The close hung the modem up: the escape, then "ATH".
  void expectHungUp() {
    EXPECT_EQ(sim.modem().escapes(), 1);
    EXPECT_EQ(sim.modem().lines().back(), "ATH");
  }
  void answerPassword() {
    dialogs.modalHandlers.push_back([](QDialog& d) {
      auto& form = dynamic_cast<PWForm&>(d);
      form.PWText->setText(QStringLiteral("1234"));
      form.Aceptar->click();
      return form.result();
    });
  }
  void expectLinkShownClosed() {
    GeneralPage& p = page();
    EXPECT_FALSE(ctx.state.CommsOpen);
    EXPECT_FALSE(comms.PortOpen());
    EXPECT_EQ(p.ComStat->text(), "Comunicacion no iniciada");
    EXPECT_EQ(p.IniCom->text(), "Iniciar comunicacion");
    EXPECT_FALSE(p.Leer->isEnabled());
    EXPECT_FALSE(p.Escribir->isEnabled());
    EXPECT_FALSE(p.StartStopRequest());
    EXPECT_FALSE(dialogs.busy());
  }
  int count(const QByteArray& code) const {
    int n = 0;
    for (const auto& r : sim.journal()) n += r.code() == code;
    return n;
  }
  int clockQuestions() const {
    int n = 0;
    for (const auto& m : dialogs.messages) n += m.text == kClockQuestion;
    return n;
  }

  TempLang lang;  // no table: every text as written
  ScriptedDialogs dialogs;
  RecordingTransfer transfer;
  std::vector<bool> navigation;
  std::map<PageId, PageFactory> overrides;

 private:
  QWidget clientArea_;
  std::unique_ptr<Pages> pages_;
  GeneralPage* general_ = nullptr;
};

TEST_F(SchedulerTest, TheButtonsConnectShowTheUnitPollAndDisconnect) {
  GeneralPage& p = page();
  EXPECT_EQ(p.ComStat->text(), "");
  QStringList statusShown;
  QObject::connect(&sim, &sim::SimUnit::frameReceived, [&](const sim::Received& r) {
    if (r.code() == "40") statusShown << p.ComStat->text();
  });

  clickStartStopAndTick();
  EXPECT_EQ(statusShown, QStringList{"Detectando KTV640..."});
  EXPECT_TRUE(ctx.state.CommsOpen);
  EXPECT_EQ(p.ComStat->text(), "Comunicacion iniciada");
  EXPECT_EQ(p.IniCom->text(), "Cerrar comunicacion");
  EXPECT_TRUE(p.Leer->isEnabled());
  EXPECT_TRUE(p.Escribir->isEnabled());
  EXPECT_FALSE(p.StartStopRequest());
  EXPECT_FALSE(dialogs.busy());
  EXPECT_GE(dialogs.busyOnCount, 1);
  // The link check, then the information, the counters, the channel names
  // and the clock; then, the same tick, the first poll of the information.
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"40", "44", "20", "35", "26", "27", "25",
                                                     "2A", "5D", "44"}));
  // The unit's information, in the frame.
  EXPECT_EQ(p.FirmText->text(), " 3.05");
  EXPECT_EQ(p.SerialText->text(), "TV-000123");
  EXPECT_EQ(p.VBatText->text(), " 12.5V");
  EXPECT_EQ(p.RSSIBar->value(), 18);
  EXPECT_EQ(p.MaxHText->text(), " 8000 Registros");
  EXPECT_EQ(p.UsedHText->text(), " 120 Registros");
  // The clocks agree: nothing asked.
  EXPECT_TRUE(dialogs.messages.empty());

  // Each tick polls the information, and only that.
  sim.device().info = {"RSSI,25"};
  for (int i = 0; i < 3; ++i) {
    sim.clearJournal();
    tick();
    EXPECT_EQ(codesReceived(), std::vector<QByteArray>{"44"});
  }
  EXPECT_EQ(p.RSSIBar->value(), 25);
  EXPECT_EQ(p.ComStat->text(), "Comunicacion iniciada");  // polling never touches it

  sim.clearJournal();
  clickStartStopAndTick();
  expectLinkShownClosed();
  EXPECT_EQ(sim.received(), "");  // a direct close sends nothing
  // Closed: nothing is polled.
  tick();
  EXPECT_TRUE(sim.journal().empty());
}

TEST_F(SchedulerTest, TheClockQuestionSetsTheUnitsClockOnYesOnly) {
  const QDateTime unit = sim.device().clock;
  const QDateTime now = unit.addSecs(3600);
  struct Case {
    MsgResult answer;
    bool set;
  };
  for (const Case c : {Case{MsgResult::Yes, true}, Case{MsgResult::No, false}}) {
    SCOPED_TRACE(c.set ? "yes" : "no");
    sim.device().clock = unit;
    Clock::setFixed(now);
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(c.answer);
    clickStartStopAndTick();
    ASSERT_TRUE(ctx.state.CommsOpen);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kClockQuestion);
    EXPECT_EQ(dialogs.messages[0].title, "KTV640");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(count("5C"), c.set ? 1 : 0);
    EXPECT_EQ(sim.device().clock, c.set ? now : unit);
    EXPECT_EQ(page().ComStat->text(), "Comunicacion iniciada");
    clickStartStopAndTick();
    sim.clearJournal();
  }
}

TEST_F(SchedulerTest, TheQuestionComesOnlyWhenTheClockIsMoreThanTenMinutesOff) {
  const QDateTime unit = sim.device().clock;
  struct Case {
    const char* name;
    qint64 offSecs;
    bool asked;
  };
  const Case cases[] = {
      {"in step", 0, false},
      {"exactly ten minutes behind", 600, false},
      {"exactly ten minutes ahead", -600, false},
      {"ten minutes and a second behind", 601, true},
      {"ten minutes and a second ahead", -601, true},
      {"the right time of another day", 86400, true},
  };
  dialogs.defaultMessageAnswer = MsgResult::No;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clock::setFixed(unit.addSecs(c.offSecs));
    dialogs.messages.clear();
    clickStartStopAndTick();
    ASSERT_TRUE(ctx.state.CommsOpen);
    EXPECT_EQ(clockQuestions(), c.asked ? 1 : 0);
    clickStartStopAndTick();
  }
}

TEST_F(SchedulerTest, AClockNeverReadIsAskedAbout) {
  // Every clock read answered with another reply code.
  sim.faults("5D").wrongCode = "XX";
  dialogs.messageAnswers.push_back(MsgResult::Yes);
  clickStartStopAndTick();
  ASSERT_TRUE(ctx.state.CommsOpen);
  EXPECT_EQ(ctx.model.Clock.Time, ZeroDateTime());
  EXPECT_EQ(clockQuestions(), 1);
  EXPECT_EQ(count("5C"), 1);  // the set itself still goes out
}

TEST(ClockIsOff, MoreThanTenMinutesEitherWayOrNoClock) {
  const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
  struct Case {
    QDateTime unit;
    bool off;
  };
  const Case cases[] = {
      {now, false},
      {now.addSecs(600), false},
      {now.addSecs(-600), false},
      {now.addSecs(601), true},
      {now.addSecs(-601), true},
      {now.addDays(1), true},
      {ZeroDateTime(), true},
      {QDateTime(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(ClockIsOff(c.unit, now), c.off) << c.unit.toString().toStdString();
  EXPECT_TRUE(ClockIsOff(now, QDateTime()));
}

TEST(ClockIsOff, ThePcsMillisecondsDoNotMoveTheBoundary) {
  // The unit keeps whole seconds; the PC's clock is read to the second too.
  const QDateTime second(QDate(2024, 3, 5), QTime(14, 7, 9));
  const QDateTime now = second.addMSecs(700);
  struct Case {
    qint64 unitOffSecs;
    bool off;
  };
  const Case cases[] = {{601, true}, {-601, true}, {600, false}, {-600, false}, {0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ClockIsOff(second.addSecs(c.unitOffSecs), now), c.off) << c.unitOffSecs;
}

TEST_F(SchedulerTest, ThroughTheModemTheCloseHangsUp) {
  GeneralPage& p = page();
  connectThroughModem(QStringLiteral("600 111 222"));
  ASSERT_TRUE(ctx.state.CommsOpen);
  EXPECT_TRUE(comms.ModemLink());
  EXPECT_TRUE(sim.modem().lines().contains("ATD600111222"));
  EXPECT_EQ(codesReceived().front(), "11");
  EXPECT_EQ(p.ComStat->text(), "Comunicacion iniciada");
  EXPECT_EQ(p.SerialText->text(), "TV-000123");
  sim.clearJournal();
  tick();
  EXPECT_EQ(codesReceived(), std::vector<QByteArray>{"44"});

  clickStartStopAndTick();
  expectLinkShownClosed();
  expectHungUp();
}

TEST_F(SchedulerTest, ThroughTheModemTheClockQuestionSetsTheUnitsClockOnYesOnly) {
  const QDateTime unit = sim.device().clock;
  const QDateTime now = unit.addSecs(-3600);
  useModem();
  page().ModemCheck->click();
  page().CallNum->setText(QStringLiteral("600111222"));
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    sim.device().clock = unit;
    Clock::setFixed(now);
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(yes ? MsgResult::Yes : MsgResult::No);
    answerPassword();
    clickStartStopAndTick();
    ASSERT_TRUE(comms.ModemLink());
    EXPECT_EQ(clockQuestions(), 1);
    EXPECT_EQ(sim.device().clock, yes ? now : unit);
    EXPECT_EQ(page().ComStat->text(), "Comunicacion iniciada");
    clickStartStopAndTick();
    expectLinkShownClosed();
    sim.clearJournal();
  }
}

TEST_F(SchedulerTest, TheWayTheLinkWasOpenedDecidesTheHangUpNotTheModemBox) {
  // Opened through the modem, "Modem" unticked before the close: still hung up.
  GeneralPage& p = page();
  connectThroughModem(QStringLiteral("600111222"));
  ASSERT_TRUE(comms.ModemLink());
  p.ModemCheck->click();
  ASSERT_FALSE(p.ModemCheck->isChecked());
  clickStartStopAndTick();
  expectLinkShownClosed();
  expectHungUp();
}

TEST_F(SchedulerTest, ModemTickedWithAnEmptyNumberIsADirectLinkClosedSilently) {
  GeneralPage& p = page();
  p.ModemCheck->click();
  p.CallNum->clear();
  clickStartStopAndTick();
  ASSERT_TRUE(ctx.state.CommsOpen);
  EXPECT_FALSE(comms.ModemLink());
  EXPECT_EQ(codesReceived().front(), "40");
  sim.clearJournal();
  clickStartStopAndTick();
  expectLinkShownClosed();
  EXPECT_EQ(sim.received(), "");
}

TEST_F(SchedulerTest, AFailedStartLeavesReadAndWriteDisabled) {
  LinkTiming t = comms.timing();
  t.directReplyMs = 30;
  comms.setTiming(t);
  sim.removeCommand("40");
  clickStartStopAndTick();
  expectLinkShownClosed();
  EXPECT_EQ(count("40"), 4);
  EXPECT_TRUE(dialogs.messages.empty());  // a unit that does not answer gets no message
}

TEST_F(SchedulerTest, WithNoPortInTheListTheStartFailsAsAPortThatDoesNotOpen) {
  page().Puerto->clear();
  clickStartStopAndTick();
  expectLinkShownClosed();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "KTV640");
  EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
  EXPECT_TRUE(sim.journal().empty());
}

TEST_F(SchedulerTest, RequestsAreHeldWhileTheLinkIsClosedThenServedInOrder) {
  overrides[PageId::Aut_Voz] = [](AppContext& c, QWidget* parent) -> Page* {
    return new VoiceViewPage(c, parent);
  };
  overrides[PageId::Firm] = [](AppContext& c, QWidget* parent) -> Page* {
    return new RecordingFirmwarePage(c, parent);
  };
  GeneralPage& p = page();
  auto* firmware = dynamic_cast<RecordingFirmwarePage*>(pageOf(PageId::Firm));
  std::vector<std::string> order;
  transfer.during = [&](const std::string& name) { order.push_back(name); };
  firmware->during = [&] { order.push_back("firmware"); };
  // Open, raise everything, close in the same second: the close comes first.
  connectDirect();
  p.Escribir->click();
  p.Leer->click();
  p.IniCom->click();
  ctx.state.SendAutVoz = true;
  ctx.state.SendFirmFlag = true;
  tick();
  expectLinkShownClosed();
  EXPECT_TRUE(order.empty());
  // The firmware request is dropped by the close: no later link serves it.
  EXPECT_FALSE(ctx.state.SendFirmFlag);
  // Closed: the others wait, tick after tick.
  for (int i = 0; i < 2; ++i) tick();
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(p.WriteConfRequest());
  EXPECT_TRUE(p.ReadConfRequest());
  EXPECT_TRUE(ctx.state.SendAutVoz);
  EXPECT_FALSE(ctx.state.SendFirmFlag);
  EXPECT_TRUE(sim.journal().empty());

  // The tick that opens serves them all, in order: write, read, poll,
  // voice-call list, and a firmware request raised anew last.
  sim.clearJournal();
  ctx.state.SendFirmFlag = true;
  clickStartStopAndTick();
  EXPECT_EQ(order, (std::vector<std::string>{"write", "read", "voice", "firmware"}));
  EXPECT_EQ(p.ComStat->text(), "Configuracion descargada con exito");  // the read's result last
  EXPECT_EQ(count("44"), 2);
  EXPECT_FALSE(p.WriteConfRequest() || p.ReadConfRequest());
  EXPECT_FALSE(ctx.state.SendAutVoz || ctx.state.SendFirmFlag);
  EXPECT_EQ(firmware->downloads, 1);
  EXPECT_EQ(navigation, (std::vector<bool>{false, true}));
  EXPECT_FALSE(dialogs.busy());
  // Served once.
  tick();
  EXPECT_EQ(order.size(), 4u);
}

TEST_F(SchedulerTest, TransfersDisableThePageAndShowTheirOutcome) {
  connectDirect();
  GeneralPage& p = page();
  struct Seen {
    bool pageEnabled, leer, escribir, busy;
    QString status;
  };
  std::vector<Seen> seen;
  transfer.during = [&](const std::string&) {
    seen.push_back({p.isEnabled(), p.Leer->isEnabled(), p.Escribir->isEnabled(), dialogs.busy(),
                    p.ComStat->text()});
  };
  struct Case {
    bool write;
    bool result;
    const char* during;
    const char* after;
  };
  const Case cases[] = {
      {true, true, "Escribiendo configuracion...", "Configuracion escrita con exito"},
      {true, false, "Escribiendo configuracion...", "Error!"},
      {false, true, "Descargando configuracion...", "Configuracion descargada con exito"},
      {false, false, "Descargando configuracion...", "Error!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    seen.clear();
    transfer.writeResult = transfer.readResult = c.result;
    (c.write ? p.Escribir : p.Leer)->click();
    EXPECT_TRUE(dialogs.busy());
    tick();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].pageEnabled);
    EXPECT_FALSE(seen[0].leer);
    EXPECT_FALSE(seen[0].escribir);
    EXPECT_TRUE(seen[0].busy);
    EXPECT_EQ(seen[0].status, c.during);
    EXPECT_EQ(p.ComStat->text(), c.after);
    // The link stays open, the page and its buttons usable again.
    EXPECT_TRUE(ctx.state.CommsOpen);
    EXPECT_TRUE(p.isEnabled());
    EXPECT_TRUE(p.Leer->isEnabled());
    EXPECT_TRUE(p.Escribir->isEnabled());
    EXPECT_FALSE(dialogs.busy());
  }
}

TEST_F(SchedulerTest, WithoutATransferReadAndWriteReportAnError) {
  ctx.transfer = nullptr;
  connectDirect();
  page().Leer->click();
  tick();
  EXPECT_EQ(page().ComStat->text(), "Error!");
  EXPECT_FALSE(page().ReadConfRequest());
  EXPECT_TRUE(sim.journal().size() == 1u && sim.journal()[0].code() == "44");
}

TEST_F(SchedulerTest, ARequestRaisedDuringAStepIsServedLaterInTheTickOrAbsorbed) {
  overrides[PageId::Firm] = [](AppContext& c, QWidget* parent) -> Page* {
    return new RecordingFirmwarePage(c, parent);
  };
  connectDirect();
  auto* firmware = dynamic_cast<RecordingFirmwarePage*>(pageOf(PageId::Firm));
  // The voice-call write pressed during a configuration read: the same tick.
  transfer.during = [&](const std::string& name) {
    if (name == "read") ctx.state.SendAutVoz = true;
  };
  // A second firmware start during the download: absorbed.
  firmware->during = [&] { ctx.state.SendFirmFlag = true; };
  page().Leer->click();
  ctx.state.SendFirmFlag = true;
  tick();
  EXPECT_EQ(transfer.calls, (std::vector<std::string>{"read", "voice"}));
  EXPECT_EQ(firmware->downloads, 1);
  EXPECT_FALSE(ctx.state.SendAutVoz);
  EXPECT_FALSE(ctx.state.SendFirmFlag);
  tick();
  EXPECT_EQ(firmware->downloads, 1);
}

TEST_F(SchedulerTest, ATestRunningLeavesOnlyTheOpenAndClose) {
  GeneralPage& p = page();
  ctx.state.TestRunning = true;
  clickStartStopAndTick();
  ASSERT_TRUE(ctx.state.CommsOpen);
  EXPECT_EQ(count("44"), 1);  // the read after the open, no poll
  sim.clearJournal();
  p.Leer->click();
  ctx.state.SendAutVoz = true;
  ctx.state.SendFirmFlag = true;
  tick();
  EXPECT_TRUE(sim.journal().empty());
  EXPECT_TRUE(transfer.calls.empty());
  EXPECT_TRUE(p.ReadConfRequest() && ctx.state.SendAutVoz && ctx.state.SendFirmFlag);
  ctx.state.TestRunning = false;
  tick();
  EXPECT_EQ(transfer.calls, (std::vector<std::string>{"read", "voice"}));
  EXPECT_EQ(navigation, (std::vector<bool>{false, true}));  // the real firmware page: nothing sent
}

TEST_F(SchedulerTest, TheTerminalOnShowStopsThePollingOnly) {
  connectDirect();
  ctx.state.TerminalActive = true;
  ctx.state.LiveViewActive = true;
  tick();
  EXPECT_TRUE(sim.journal().empty());
  page().Escribir->click();
  tick();
  EXPECT_EQ(transfer.calls, std::vector<std::string>{"write"});
  EXPECT_TRUE(sim.journal().empty());
}

TEST_F(SchedulerTest, TheRealTimePageOnShowGetsItsOutputsLiveValuesAndClock) {
  connectDirect();
  auto* live = dynamic_cast<RealTimePage*>(pageOf(PageId::T_Real_Talvo));
  ASSERT_NE(live, nullptr);
  live->activated();
  ASSERT_TRUE(ctx.state.LiveViewActive);
  ASSERT_EQ(live->SSTab1->currentIndex(), 0);  // the boxes' tab
  // Boxes 2 and 3 are hidden in this edition and never looked at.
  EXPECT_TRUE(live->CheckCambiarEstado[1]->isVisibleTo(live));
  EXPECT_FALSE(live->CheckCambiarEstado[2]->isVisibleTo(live));
  EXPECT_FALSE(live->CheckCambiarEstado[3]->isVisibleTo(live));

  // Output 1 off in the last read: switched on, and the box unticked.
  ctx.model.Live.OutputBits = 0;
  sim.device().outputs = 0;
  live->CheckCambiarEstado[1]->setChecked(true);
  live->CheckCambiarEstado[2]->setChecked(true);
  live->CheckCambiarEstado[3]->setChecked(true);
  tick();
  EXPECT_EQ(sim.device().switches, QList<QByteArray>{"471"});
  EXPECT_FALSE(live->CheckCambiarEstado[1]->isChecked());
  EXPECT_TRUE(live->CheckCambiarEstado[2]->isChecked());
  // The information, the switch, then the live values and the clock.
  const std::vector<QByteArray> codes = codesReceived();
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(codes[0], "44");
  EXPECT_EQ(codes[1], "47");
  EXPECT_EQ(codes.back(), "5D");
  EXPECT_EQ(count("23"), 1);
  // The live read found output 1 on, and the page's next refresh shows it;
  // the next request switches it off.
  EXPECT_EQ(ctx.model.Live.OutputBits, 2);
  live->Timer1_Timer();
  EXPECT_EQ(live->Led_O[0]->state(), IndicatorLamp::kOff);
  EXPECT_EQ(live->Led_O[1]->state(), IndicatorLamp::kOn);
  sim.clearJournal();
  live->CheckCambiarEstado[1]->setChecked(true);
  tick();
  EXPECT_EQ(sim.device().switches, (QList<QByteArray>{"471", "481"}));
  EXPECT_FALSE(live->CheckCambiarEstado[1]->isChecked());
  // Nothing ticked: no switch, still the live values.
  sim.clearJournal();
  tick();
  EXPECT_EQ(count("47") + count("48"), 0);
  EXPECT_EQ(count("23"), 1);
  // Another tab on show: a ticked box is served all the same.
  live->SSTab1->setCurrentIndex(2);
  live->CheckCambiarEstado[0]->setChecked(true);
  tick();
  EXPECT_EQ(sim.device().switches.back(), "470");
  EXPECT_FALSE(live->CheckCambiarEstado[0]->isChecked());
  // Off the page: only the information.
  live->deactivated();
  sim.clearJournal();
  tick();
  EXPECT_EQ(codesReceived(), std::vector<QByteArray>{"44"});
}

TEST_F(SchedulerTest, TheVoiceCallUploadWritesItsStateOnTheVoicePage) {
  overrides[PageId::Aut_Voz] = [](AppContext& c, QWidget* parent) -> Page* {
    return new VoiceViewPage(c, parent);
  };
  connectDirect();
  auto* voice = dynamic_cast<VoiceViewPage*>(pageOf(PageId::Aut_Voz));
  ASSERT_NE(voice, nullptr);
  QString during;
  transfer.during = [&](const std::string&) { during = voice->label->text(); };
  for (bool ok : {true, false}) {
    transfer.voiceResult = ok;
    ctx.state.SendAutVoz = true;
    tick();
    EXPECT_EQ(during, "Escribiendo...");
    EXPECT_EQ(voice->label->text(), ok ? "Lista escrita con exito" : "Error!");
    EXPECT_EQ(transfer.voiceBar, voice->bar);
    EXPECT_FALSE(ctx.state.SendAutVoz);
    EXPECT_FALSE(dialogs.busy());
    // The general page's status line is not the upload's.
    EXPECT_EQ(page().ComStat->text(), "Comunicacion iniciada");
  }
}

TEST_F(SchedulerTest, TheVoiceCallPageOfTheToolShowsTheUploadsState) {
  connectDirect();
  auto* voice = dynamic_cast<VoicePage*>(pageOf(PageId::Aut_Voz));
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->StateLabel->text(), "Preparado");
  transfer.voiceResult = false;
  ctx.state.SendAutVoz = true;
  tick();
  EXPECT_EQ(transfer.calls, std::vector<std::string>{"voice"});
  EXPECT_EQ(transfer.voiceBar, voice->PBar);
  EXPECT_EQ(voice->StateLabel->text(), "Error!");
  EXPECT_FALSE(ctx.state.SendAutVoz);
}

// The transfer of the run against the simulated unit: the write from the
// general page's button, the upload from the voice-call request.
TEST_F(SchedulerTest, TheToolsTransferWritesTheUnitAndUploadsTheList) {
  UnitTransfer unitTransfer(ctx);
  writeThroughTheTool(unitTransfer);
  EXPECT_EQ(page().PBar->value(), 350);
  EXPECT_EQ(sim.configWrite().confirmed, 1);
  EXPECT_EQ(sim.config().deviceName, "Pozo 3");

  auto* voice = dynamic_cast<VoicePage*>(pageOf(PageId::Aut_Voz));
  ASSERT_NE(voice, nullptr);
  ctx.model.VoiceAuth.StoreNumbers({"600111222", "700"});
  ctx.state.SendAutVoz = true;
  tick();
  EXPECT_EQ(voice->StateLabel->text(), "Lista escrita con exito");
  EXPECT_EQ(sim.config().voiceNumbers, QList<QString>({"600111222", "700"}));
  EXPECT_EQ(voice->PBar->value(), 2);
}

// The read of the run against the simulated unit: what a write left in the
// unit comes back into the model and the general page, the bar full.
TEST_F(SchedulerTest, TheToolsTransferReadsTheUnitBack) {
  UnitTransfer unitTransfer(ctx);
  writeThroughTheTool(unitTransfer);
  page().NameBox->setText(QStringLiteral("typed over"));
  page().Timer1_Timer();
  page().Leer->click();
  tick();
  EXPECT_EQ(page().ComStat->text(), "Configuracion descargada con exito");
  EXPECT_EQ(sim.requests("42"), 1);
  EXPECT_EQ(ctx.model.General.DeviceName, "Pozo 3");
  EXPECT_EQ(page().NameBox->text(), "Pozo 3");
  EXPECT_EQ(page().PBar->value(), page().PBar->maximum());
  EXPECT_FALSE(ctx.state.ReadInProgress);
}

TEST(VoiceUploadControls, ByInterfaceOrByTheControlsNames) {
  AppContext ctx;
  VoiceViewPage byInterface(ctx, nullptr);
  const VoiceUploadControls a = VoiceUploadControlsOf(&byInterface);
  EXPECT_EQ(a.stateLabel, byInterface.label);
  EXPECT_EQ(a.progressBar, byInterface.bar);
  NamedVoicePage byName(ctx, nullptr);
  const VoiceUploadControls b = VoiceUploadControlsOf(&byName);
  EXPECT_EQ(b.stateLabel, byName.label);
  EXPECT_EQ(b.progressBar, byName.bar);
  QWidget bare;
  const VoiceUploadControls none = VoiceUploadControlsOf(&bare);
  EXPECT_EQ(none.stateLabel, nullptr);
  EXPECT_EQ(none.progressBar, nullptr);
  EXPECT_EQ(VoiceUploadControlsOf(nullptr).stateLabel, nullptr);
}

TEST_F(SchedulerTest, NoTickEntersWhileOneWaitsForTheUnit) {
  GeneralPage& p = page();
  int fired = 0;
  QObject::connect(p.TimerComms, &QTimer::timeout, [&] { ++fired; });
  sim.faults("40").delayMs = 80;
  p.IniCom->click();
  p.TimerComms->start(1);
  p.TimerComms_Timer();
  p.TimerComms->stop();
  EXPECT_GT(fired, 0) << "the timer should have fired during the tick";
  ASSERT_TRUE(ctx.state.CommsOpen);
  // One open, one read after it, one poll: no second tick ran inside.
  EXPECT_EQ(count("40"), 1);
  EXPECT_EQ(count("44"), 2);
  EXPECT_EQ(count("5D"), 1);
}

TEST_F(SchedulerTest, ABusyLinkLosesTheTurnAndKeepsTheRequests) {
  GeneralPage& p = page();
  {
    Comms::Hold other = comms.tryAcquire();
    ASSERT_TRUE(other);
    p.IniCom->click();
    tick();
    EXPECT_FALSE(ctx.state.CommsOpen);
    EXPECT_TRUE(p.StartStopRequest());
    EXPECT_TRUE(dialogs.busy());
    EXPECT_TRUE(sim.journal().empty());
  }
  tick();
  EXPECT_TRUE(ctx.state.CommsOpen);
  EXPECT_FALSE(p.StartStopRequest());
  sim.clearJournal();
  {
    Comms::Hold other = comms.tryAcquire();
    p.Leer->click();
    tick();
    EXPECT_TRUE(p.ReadConfRequest());
    EXPECT_TRUE(transfer.calls.empty());
    EXPECT_TRUE(sim.journal().empty());
  }
  tick();
  EXPECT_EQ(transfer.calls, std::vector<std::string>{"read"});
}

TEST_F(SchedulerTest, ALostCarrierOnAModemLinkClosesAtTheNextTickAndAbsorbsAStartStop) {
  GeneralPage& p = page();
  connectThroughModem(QStringLiteral("600111222"));
  ASSERT_TRUE(comms.ModemLink());
  // The carrier goes (a pseudo-terminal has none: the port says so).
  emit comms.LocalCom().carrierChanged(false);
  ASSERT_TRUE(comms.CloseRequested());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Se corto la comunicacion");
  // The user presses "Cerrar comunicacion" too, and asks for a read.
  p.IniCom->click();
  p.Leer->click();
  const int dials = int(sim.modem().lines().count("ATD600111222"));
  tick();
  expectLinkShownClosed();
  expectHungUp();
  // The close was the one asked for: no new call. The read waits.
  EXPECT_EQ(sim.modem().lines().count("ATD600111222"), dials);
  EXPECT_TRUE(p.ReadConfRequest());
  EXPECT_TRUE(transfer.calls.empty());
  tick();
  EXPECT_FALSE(ctx.state.CommsOpen);
}

TEST_F(SchedulerTest, TheInformationFrameIsTheLinksViewWhileThePageLives) {
  page();
  ASSERT_TRUE(comms.openPort(kPort));
  comms.setReplyTimeOut(comms.timing().directReplyMs);
  sim.device().info = {"SERIAL,X-9"};
  comms.ReadInfo();
  EXPECT_EQ(page().SerialText->text(), "X-9");
}

}  // namespace
}  // namespace talvo::test
