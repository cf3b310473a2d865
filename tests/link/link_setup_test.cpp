// The link set-up and close against the simulated unit on a pseudo-terminal:
// direct, through the modem with the device password, the dial's answers,
// the hang-up, and the number to dial.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "link/link_fixtures.h"
#include "shell/pw_form.h"
#include "support/scripted_dialogs.h"

namespace talvo::test {
namespace {

// Starts each test with COM 1 mapped to the simulated unit but still closed, so StartComs does the
// opening itself. Modem settings and prompt answers must be in place before StartComs, which shows
// the prompts and dials while it runs.
class LinkSetUp : public SimPort {
 protected:
  // Overrides just these three fields, so a caller's dialAnswer, echo or error counts survive. The
  // modem's 40 ms guard must stay below the 60 ms escapeGuardMs of fastTiming(), or the silence
  // around the escape would be too short for the modem to take it.
  void useModem(sim::ModemSettings m = {}) {
    m.enabled = true;
    m.guardMs = 40;
    m.dialDelayMs = 20;
    sim.setModem(m);
  }
  // The next password prompt: types `key` and accepts, or cancels for "".
  void answerPrompt(const QString& key) {
    // The handler runs later, inside StartComs, so `key` is captured by value. Handlers queue up:
    // one call answers one prompt.
    dialogs.modalHandlers.push_back([key](QDialog& d) {
      auto& form = dynamic_cast<PWForm&>(d);
      if (key.isEmpty()) {
        form.Cancelar->click();
      } else {
        form.PWText->setText(key);
        form.Aceptar->click();
      }
      return form.result();
    });
  }
  // Shorter reply times, for the cases that wait them out.
  void shortReplies() {
    // Starts from the current timing so that the other shortened constants stay as they are. Call
    // it before StartComs.
    LinkTiming t = comms.timing();
    t.directReplyMs = 60;
    t.modemReplyMs = 100;
    comms.setTiming(t);
  }
  void expectClosed() {
    EXPECT_FALSE(comms.PortOpen());
    EXPECT_FALSE(comms.LinkOpen());
    EXPECT_FALSE(ctx.state.CommsOpen);
  }

  ScriptedDialogs dialogs;
};

TEST_F(LinkSetUp, DirectDrainsWhatTheUnitSendsThenChecksTheLink) {
  // The unit's own frames come 40 ms apart. A 5 ms frame drain ends in the gap between two of
  // them, while the 150 ms set-up drain spans it, so only the set-up drain can leave nothing
  // pending.
  LinkTiming t = comms.timing();
  t.setupDrainMs = 150;
  t.frameDrainMs = 5;
  comms.setTiming(t);
  // Frames the unit sends on its own, too far apart for a command's drain.
  for (int i = 0; i < 3; ++i) sim.sendFrame("DD,1,2", 40);
  std::vector<bool> changes;
  QObject::connect(&comms, &Comms::linkOpenChanged, [&](bool open) { changes.push_back(open); });
  // Stays -1 if no link check arrives, which keeps that case apart from a check that found 0
  // pending.
  qint64 pendingAtCheck = -1;
  QObject::connect(&sim, &sim::SimUnit::frameReceived, [&](const sim::Received& r) {
    if (r.code() == "40") pendingAtCheck = sim.outputPending();
  });

  ASSERT_TRUE(comms.StartComs(kPort, QString()));
  // The link check went out only once the unit had said all it had to say.
  EXPECT_EQ(pendingAtCheck, 0);
  EXPECT_EQ(comms.RxBuf, "#BF");
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"40"}));
  EXPECT_EQ(comms.ReplyTimeOut(), comms.timing().directReplyMs);
  EXPECT_TRUE(comms.PortOpen());
  EXPECT_TRUE(comms.LinkOpen());
  EXPECT_FALSE(comms.ModemLink());
  EXPECT_TRUE(ctx.state.CommsOpen);
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.modalTitles.empty());

  // A direct close sends nothing.
  sim.clearJournal();
  comms.CloseComs();
  expectClosed();
  EXPECT_EQ(sim.received(), "");
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(LinkSetUp, DirectWithNoAnswerClosesThePortWithoutAWord) {
  shortReplies();
  // Without this command the unit leaves the check unanswered, and StartComs gives up after
  // sending it four times.
  sim.removeCommand("40");
  EXPECT_FALSE(comms.StartComs(kPort, QString()));
  EXPECT_EQ(sim.requests("40"), 4);
  expectClosed();
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LinkSetUp, APortThatDoesNotOpenIsReportedTitledWithTheModel) {
  EXPECT_FALSE(comms.StartComs(250, QString()));
  expectClosed();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, ctx.profile.ModelName);
  EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
  EXPECT_FALSE(dialogs.messages[0].text.isEmpty());
}

TEST_F(LinkSetUp, ModemDialsSendsThePasswordAndChecksTheLink) {
  useModem();
  sim.setPassword("4321");
  answerPrompt("4321");
  ASSERT_TRUE(comms.StartComs(kPort, QStringLiteral("+34 600-111-222")));
  // The number loses its space and hyphens but keeps the plus sign: "+34 600-111-222" is dialled
  // as "+34600111222".
  EXPECT_EQ(sim.modem().lines(),
            (QList<QByteArray>{"ATE0", "AT\\Q3", "AT\\N5", "AT+IFC=2,2", "ATD+34600111222"}));
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"11", "40"}));
  // The frame's body is the code "11" followed directly by the key "4321".
  EXPECT_EQ(sim.journal()[0].body, "114321");
  EXPECT_EQ(dialogs.modalTitles, std::vector<QString>{"Clave de acceso"});
  EXPECT_EQ(comms.ReplyTimeOut(), comms.timing().modemReplyMs);
  EXPECT_TRUE(comms.ModemLink());
  EXPECT_TRUE(ctx.state.CommsOpen);
  EXPECT_TRUE(dialogs.messages.empty());
}

// One run of prompts and the frames it should cause. A typed key sends one "11" and a cancelled
// prompt sends none; "40" follows in either case.
struct PasswordCase {
  const char* name;
  std::vector<QString> keys;  // typed in each prompt, "" cancels
  std::vector<QByteArray> codes;
};

TEST_F(LinkSetUp, PasswordPromptsEndAtAcceptanceOrAfterThree) {
  const PasswordCase cases[] = {
      {"accepted at once", {"1234"}, {"11", "40"}},
      {"accepted at the second", {"1111", "1234"}, {"11", "11", "40"}},
      {"refused three times", {"1111", "2222", "3333"}, {"11", "11", "11", "40"}},
      {"cancelled three times", {"", "", ""}, {"40"}},
  };
  for (const PasswordCase& c : cases) {
    SCOPED_TRACE(c.name);
    useModem();
    sim.clearJournal();
    for (const QString& key : c.keys) answerPrompt(key);
    // The link check decides alone, whatever became of the password.
    EXPECT_TRUE(comms.StartComs(kPort, QStringLiteral("600111222")));
    EXPECT_EQ(codesReceived(), c.codes);
    // An empty queue proves that every expected prompt was shown. A leftover handler would answer
    // a prompt of the next case.
    EXPECT_TRUE(dialogs.modalHandlers.empty());
    comms.CloseComs();
  }
}

// `dialCme` is how many dials the modem refuses as busy before it gives `answer`, and `dials` is
// how many ATD lines should result. One refusal gives 2 dials; four refusals use up all 4
// attempts, so the CONNECT is never reached.
struct DialCase {
  const char* name;
  QByteArray answer;
  int dialCme;
  bool up;
  int dials;
};

TEST_F(LinkSetUp, TheDialsAnswerDecides) {
  const DialCase cases[] = {
      {"connect with a speed", "CONNECT 9600", 0, true, 1},
      {"busy", "BUSY", 0, false, 1},
      {"no carrier", "NO CARRIER", 0, false, 1},
      {"modem busy once, then connect", "CONNECT", 1, true, 2},
      {"modem busy four times", "CONNECT", 4, false, 4},
  };
  for (const DialCase& c : cases) {
    SCOPED_TRACE(c.name);
    sim::ModemSettings m;
    m.dialAnswer = c.answer;
    m.dialCmeErrors = c.dialCme;
    useModem(m);
    sim.clearJournal();
    // A call that fails never gets as far as the password, so a handler queued for it would be
    // left over and fail the check at the end of the pass.
    if (c.up) answerPrompt("1234");
    EXPECT_EQ(comms.StartComs(kPort, QStringLiteral("600111222")), c.up);
    EXPECT_EQ(sim.modem().lines().count("ATD600111222"), c.dials);
    if (c.up) {
      EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"11", "40"}));
      comms.CloseComs();
    } else {
      // No prompt, no frame, no message.
      EXPECT_TRUE(sim.journal().empty());
      expectClosed();
    }
    EXPECT_TRUE(dialogs.modalHandlers.empty());
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

TEST_F(LinkSetUp, AModemSetUpLineIsSentAgainWhileTheModemIsBusy) {
  sim::ModemSettings m;
  m.echo = false;
  // The first two ATE0 are refused and the third is taken, so AT\Q3 comes fourth.
  m.cmeErrors = 2;
  useModem(m);
  answerPrompt("1234");
  ASSERT_TRUE(comms.StartComs(kPort, QStringLiteral("600111222")));
  EXPECT_EQ(sim.modem().lines().mid(0, 4), (QList<QByteArray>{"ATE0", "ATE0", "ATE0", "AT\\Q3"}));
}

TEST_F(LinkSetUp, TheModemCloseEscapesWithItsGuardTimesAndHangsUp) {
  useModem();
  answerPrompt("1234");
  ASSERT_TRUE(comms.StartComs(kPort, QStringLiteral("600111222")));
  // Marks where the set-up traffic ends, so that the bytes compared below are those of the close
  // alone.
  const qsizetype before = sim.received().size();
  comms.CloseComs();
  // The modem took the escape only because the silences were kept.
  EXPECT_EQ(sim.modem().escapes(), 1);
  EXPECT_FALSE(sim.modem().connected());
  EXPECT_EQ(sim.modem().lines().last(), "ATH");
  EXPECT_EQ(sim.received().mid(before), "+++ATH\r");
  expectClosed();
}

// The call is already up when the check fails, so closing the port is not enough: the escape must
// be sent too, or the modem would stay connected.
TEST_F(LinkSetUp, AFailedLinkCheckAfterTheCallHangsItUp) {
  shortReplies();
  useModem();
  sim.removeCommand("40");
  answerPrompt("1234");
  EXPECT_FALSE(comms.StartComs(kPort, QStringLiteral("600111222")));
  EXPECT_EQ(sim.requests("40"), 4);
  EXPECT_EQ(sim.modem().escapes(), 1);
  EXPECT_FALSE(sim.modem().connected());
  expectClosed();
}

// A carriage return would end the dial line and let "ATH" through as a command of its own. " - "
// has nothing left once its separators are dropped, and is refused rather than taken for the empty
// number that means a direct link.
TEST_F(LinkSetUp, ANumberThatCannotBeDialledSendsNothing) {
  useModem();
  for (const char* number : {"600111222\rATH", "600;ATH", "600\n", " - "}) {
    SCOPED_TRACE(number);
    dialogs.messages.clear();
    EXPECT_FALSE(comms.StartComs(kPort, QString::fromLatin1(number)));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, ctx.profile.ModelName);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
    expectClosed();
  }
  EXPECT_EQ(sim.received(), "");
}

// Spaces and hyphens are dropped, but any other character outside the dialling set rejects the
// whole number instead of being skipped: "(600)" gives "" and not "600". An empty result therefore
// means that there is nothing to dial.
TEST(DialString, KeepsDiallingCharactersAndDropsReadability) {
  const std::pair<const char*, const char*> cases[] = {
      {"+34 600-111-222", "+34600111222"},
      {"*99#", "*99#"},
      {"600,,123w45P6t", "600,,123w45P6t"},
      {"T600", "T600"},
      {"600\r", ""},
      {"600\tx", ""},
      {"600;", ""},
      {"ATD600", ""},
      {"(600)", ""},
      {" - ", ""},
      {"", ""},
  };
  for (const auto& [number, dial] : cases) EXPECT_EQ(Comms::DialString(number), dial) << number;
  // Digits of other scripts are not the modem's.
  EXPECT_EQ(Comms::DialString(QString::fromUtf8("６００")), "");
}

}  // namespace
}  // namespace talvo::test
