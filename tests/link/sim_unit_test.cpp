// The simulated unit itself: its command table and the modem in front of it.
#include <gtest/gtest.h>

#include "link/link_fixtures.h"
#include "platform/pumped_wait.h"

namespace talvo::test {
namespace {

TEST(SimReplyCodes, AreFfMinusTheCommandCode) {
  // Each reply code is 0xFF minus the command byte in two upper-case hex digits: 0xFF - 0x40 =
  // 0xBF. F4 and FA check that the leading zero stays, as 0B and 05.
  const std::pair<const char*, const char*> codes[] = {
      {"40", "BF"}, {"20", "DF"}, {"F4", "0B"}, {"5D", "A2"}, {"FA", "05"}, {"00", "FF"}};
  for (const auto& [command, reply] : codes) EXPECT_EQ(sim::SimUnit::replyCode(command), reply);
}

using SimTable = SimLink;

TEST_F(SimTable, JournalsWhatItCannotAnswer) {
  // An unanswered TxSer puts its frame on the line four times, so #99 fills journal entries 0 to 3
  // and the raw frame below becomes entry 4.
  comms.TxSer(QStringLiteral("#99"), 40);   // no such command: silence
  // The checksum is the low byte of the sum of the characters after the semicolon: 0x34 + 0x30 =
  // 0x64 for "40", so 00 fails.
  comms.Output(QStringLiteral("#00;40\r"));  // bad checksum: silence
  pumpUntil(500, [&] { return sim.journal().size() >= 5; });
  ASSERT_EQ(sim.journal().size(), 5u);
  EXPECT_EQ(sim.requests("99"), 4);
  EXPECT_FALSE(sim.journal()[4].checksumOk);
  // A frame with a bad checksum is journalled but does not count as a request for its command.
  EXPECT_EQ(sim.requests("40"), 0);
}

TEST_F(SimTable, ChecksThePassword) {
  sim.setPassword("4321");
  comms.TxSer(QStringLiteral("#114321"), 300);
  EXPECT_EQ(comms.RxBuf, "#PassWord=1");
  comms.TxSer(QStringLiteral("#111111"), 300);
  EXPECT_EQ(comms.RxBuf, "#PassWord=0");
}

TEST_F(SimTable, SendsStreamsOfReplies) {
  // A handler writes the reply code itself (0xFF - 0x44 = 0xBB). TxSer takes the first reply and
  // leaves the others, in order, for one RxSer each.
  sim.setHandler("44", [](const QByteArray&) {
    return std::vector<sim::Reply>{{"BB000VERSION,305"}, {"BB001RSSI,18", 20}, {"BB"}};
  });
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#44"), 300));
  EXPECT_EQ(comms.RxBuf, "#BB000VERSION,305");
  EXPECT_TRUE(comms.RxSer(300));
  EXPECT_EQ(comms.RxBuf, "#BB001RSSI,18");
  EXPECT_TRUE(comms.RxSer(300));
  EXPECT_EQ(comms.RxBuf, "#BB");
}

// The modem's answers, line by line as a modem link reads them: blanks and
// line ends before a line are skipped, a CR ends it.
class SimModemLink : public SimLink {
 protected:
  void SetUp() override {
    SimLink::SetUp();
    sim::ModemSettings m;
    m.enabled = true;
    // escape() depends on this value: its 80 ms pause exceeds the guard and its 10 ms gaps stay
    // below it.
    m.guardMs = 60;
    m.dialDelayMs = 20;
    sim.setModem(m);
  }
  // The timeout runs per character, not per line, and text without its CR is dropped when it
  // expires. A LF after the CR stays unread until the next call skips it.
  QString line(int ms = 500) {
    QString text;
    for (;;) {
      const QString c = comms.GetChar(ms);
      if (c.isEmpty()) return QStringLiteral("<none>");
      if (c == "\r") {
        if (!text.isEmpty()) return text;
      } else if (!text.isEmpty() || c[0].unicode() > 32) {
        text += c;
      }
    }
  }
  // Returns one line only. While echo is on that is the echo, and the answer needs a further
  // line().
  QString command(const QString& text) {
    comms.Output(text + u'\r');
    return line();
  }
  // Supplies the silence before the plus signs but not the one after: the caller must stay quiet
  // for the rest of the guard time, as line() does while it waits.
  void escape() {
    comms.Delay(80);
    for (int i = 0; i < 3; ++i) {
      comms.Output(QStringLiteral("+"));
      comms.Delay(10);
    }
  }
};

TEST_F(SimModemLink, EchoesUntilAte0AndAnswersOkOrError) {
  EXPECT_EQ(command("ATE0"), "ATE0");  // the echo of the line itself
  EXPECT_EQ(line(), "OK");
  EXPECT_EQ(command("AT\\Q3"), "OK");
  EXPECT_EQ(command("AT+IFC=2,2"), "OK");
  EXPECT_EQ(command("HELLO"), "ERROR");
  EXPECT_FALSE(sim.modem().echo());
}

TEST_F(SimModemLink, DialsIntoTheDataPhaseAndEscapesAndHangsUp) {
  command("ATE0");
  line();
  EXPECT_EQ(command("ATD600123456"), "CONNECT 9600");
  EXPECT_TRUE(sim.modem().dataPhase());
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), 300));
  EXPECT_EQ(comms.RxBuf, "#BF");
  escape();
  EXPECT_EQ(line(), "OK");
  EXPECT_FALSE(sim.modem().dataPhase());
  // The escape leaves the data phase but keeps the call up; ATH ends it.
  EXPECT_TRUE(sim.modem().connected());
  EXPECT_EQ(command("ATH"), "OK");
  EXPECT_FALSE(sim.modem().connected());
  // Neither the #40 frame nor the plus signs are recorded as command lines.
  EXPECT_EQ(sim.modem().lines(), (QList<QByteArray>{"ATE0", "ATD600123456", "ATH"}));
}

TEST_F(SimModemLink, PlusSignsWithoutTheGuardTimesAreData) {
  command("ATE0");
  line();
  command("ATD1");
  comms.Output(QStringLiteral("x+++"));  // no silence before
  // 150 ms is longer than the guard, so an accepted escape would have answered OK by now.
  EXPECT_EQ(line(150), "<none>");
  escape();
  comms.Output(QStringLiteral("x"));    // no silence after
  EXPECT_EQ(line(150), "<none>");
  EXPECT_TRUE(sim.modem().dataPhase());
  EXPECT_EQ(sim.modem().escapes(), 0);
}

TEST_F(SimModemLink, ReportsBusyAndModemErrors) {
  sim::ModemSettings m = sim.modem().settings();
  m.dialAnswer = "BUSY";
  // The one error is used up by the first ATD1, so the second gets the dial answer.
  m.cmeErrors = 1;
  m.echo = false;
  sim.setModem(m);
  EXPECT_EQ(command("ATD1"), "+CME ERROR: 515");
  EXPECT_EQ(command("ATD1"), "BUSY");
  EXPECT_FALSE(sim.modem().dataPhase());
  EXPECT_TRUE(sim.journal().empty());
}

}  // namespace
}  // namespace talvo::test
