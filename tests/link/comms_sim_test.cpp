// Real exchanges through QSerialPort with the simulated unit on a
// pseudo-terminal.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <functional>

#include "link/link_fixtures.h"
#include "platform/codec.h"
#include "platform/pumped_wait.h"

namespace talvo::test {
namespace {

using LinkWithSim = SimLink;

TEST_F(LinkWithSim, LinkCheck) {
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), comms.timing().directReplyMs));
  EXPECT_EQ(comms.RxBuf, "#BF");
  ASSERT_EQ(sim.journal().size(), 1u);
  EXPECT_EQ(sim.journal()[0].frame, "#64;40");
  EXPECT_EQ(sim.received(), "#64;40\r");
}

struct Overcome {
  const char* name;
  std::function<void(sim::Faults&)> fault;
  int requests;  // sends until the good reply
};

TEST_F(LinkWithSim, FaultsOfTheLineAreOvercome) {
  const Overcome cases[] = {
      {"dropped replies", [](sim::Faults& f) { f.dropFirst = 2; }, 3},
      {"bad checksums", [](sim::Faults& f) { f.badChecksum = 3; }, 4},
      {"split by a pause within the time-out",
       [](sim::Faults& f) {
         f.splitAt = 3;
         f.splitPauseMs = 40;
       },
       1},
      {"noise before the frame", [](sim::Faults& f) { f.noise = QByteArray("\0\xFF garbage\r\n", 12); }, 1},
      {"a late reply", [](sim::Faults& f) { f.delayMs = 60; }, 1},
  };
  for (const Overcome& c : cases) {
    sim.faults("40") = {};
    c.fault(sim.faults("40"));
    sim.clearJournal();
    EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), 150)) << c.name;
    EXPECT_EQ(comms.RxBuf, "#BF") << c.name;
    EXPECT_EQ(sim.requests("40"), c.requests) << c.name;
  }
}

TEST_F(LinkWithSim, SilenceEndsTheExchangeAsFailed) {
  sim.removeCommand("40");
  comms.RxBuf = "#OLD";
  EXPECT_FALSE(comms.TxSer(QStringLiteral("#40"), 60));
  EXPECT_EQ(comms.RxBuf, "");
  EXPECT_EQ(sim.requests("40"), 4);
}

// A frame whose bytes straddle a wait's deadline is completed by the next
// wait, not lost; one half received and then left alone past the frame gap
// is dropped, and the next frame is read whole.
TEST_F(LinkWithSim, AFrameThatStraddlesADeadlineIsCompletedByTheNextWait) {
  sim.faults("40").splitAt = 3;
  sim.faults("40").splitPauseMs = 120;
  comms.TxSer(QStringLiteral("#40"), 0);
  EXPECT_FALSE(comms.RxSer(50));
  EXPECT_EQ(comms.RxBuf, "");
  EXPECT_TRUE(comms.RxSer(300));
  EXPECT_EQ(comms.RxBuf, "#BF");

  LinkTiming t = comms.timing();
  t.frameGapMs = 40;
  comms.setTiming(t);
  sim.faults("40") = {};
  sim.sendRaw("#12;half");
  EXPECT_FALSE(comms.RxSer(30));
  comms.Delay(80);
  comms.TxSer(QStringLiteral("#40"), 0);
  EXPECT_TRUE(comms.RxSer(300));
  EXPECT_EQ(comms.RxBuf, "#BF");

  // A request that awaits its reply starts afresh after its drain.
  t.frameGapMs = 1000;
  comms.setTiming(t);
  sim.clearJournal();
  sim.sendRaw("#12;half");
  comms.Delay(20);
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), 150));
  EXPECT_EQ(comms.RxBuf, "#BF");
  EXPECT_EQ(sim.requests("40"), 1);
}

TEST_F(LinkWithSim, AnotherReplyCodeIsLeftToTheCaller) {
  sim.faults("40").wrongCode = "DF";
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), 300));
  EXPECT_EQ(comms.RxBuf, "#DF");
}

TEST_F(LinkWithSim, EveryByteValueOfAReplyPassesUnchanged) {
  QByteArray data = "A";
  for (int b = 1; b < 256; ++b)
    if (b != '\r') data += char(b);
  sim.setHandler("77", [&](const QByteArray&) { return std::vector<sim::Reply>{{data}}; });
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#77"), 300));
  EXPECT_EQ(comms.RxBuf, QChar(u'#') + fromAnsi(data));
}

TEST_F(LinkWithSim, TheDrainIsBoundedAgainstAnEndlessStream) {
  LinkTiming t = comms.timing();
  t.drainLimitMs = 150;
  comms.setTiming(t);
  sim.startStream("DD,1,2,3", 5);
  QElapsedTimer clock;
  clock.start();
  EXPECT_GT(comms.drainFrames(50), 0);
  // A command still goes out and is judged by the frame that answers it.
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), 300));
  EXPECT_EQ(sim.requests("40"), 1);
  EXPECT_TRUE(comms.RxBuf == "#BF" || comms.RxBuf == "#DD,1,2,3") << comms.RxBuf.toStdString();
  EXPECT_LT(clock.elapsed(), 5000);
  sim.stopStream();
}

TEST_F(LinkWithSim, TheLinkClosesAndOpensAgain) {
  comms.closePort();
  EXPECT_FALSE(comms.PortOpen());
  EXPECT_FALSE(comms.TxSer(QStringLiteral("#40"), 50));
  ASSERT_TRUE(comms.openPort(kPort));
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), 300));
  EXPECT_EQ(comms.RxBuf, "#BF");
}

TEST_F(LinkWithSim, RawBytesAreEchoedInTime) {
  // The firmware download writes raw bytes and reads back what has come,
  // one character at a time, between turns of the event loop.
  sim.setByteHook([&](char c) {
    sim.sendRaw(QByteArray(1, c == 'x' ? '.' : c));
    return true;
  });
  QString echo;
  for (char c : QByteArray("xxxab")) {
    ASSERT_TRUE(comms.PutByte(c));
    pumpUntil(200, [&] { return comms.LocalCom().bytesWaiting() > 0; });
    echo += comms.Input();
  }
  EXPECT_EQ(echo, "...ab");
  EXPECT_TRUE(sim.journal().empty());
}

TEST_F(LinkWithSim, InputSeesWhatHasComeWithoutTheEventLoop) {
  sim.sendRaw("abc");  // on the line at once
  QString got;
  QElapsedTimer clock;
  clock.start();
  while (got.size() < 3 && clock.elapsed() < 2000) {
    got += comms.Input();
    QThread::msleep(1);
  }
  EXPECT_EQ(got, "abc");
}

TEST_F(LinkWithSim, RealTimeDefaults) {
  // One exchange with the link's own time constants.
  comms.setTiming(LinkTiming{});
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), comms.timing().directReplyMs));
  EXPECT_EQ(comms.RxBuf, "#BF");
}

}  // namespace
}  // namespace talvo::test
