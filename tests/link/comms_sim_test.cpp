// Real exchanges through QSerialPort with the simulated unit on a
// pseudo-terminal.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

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

TEST_F(LinkWithSim, ADroppedReplyIsAskedForAgain) {
  sim.faults("40").dropFirst = 2;
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), 150));
  EXPECT_EQ(comms.RxBuf, "#BF");
  EXPECT_EQ(sim.requests("40"), 3);
}

TEST_F(LinkWithSim, ABadChecksumIsAskedForAgain) {
  sim.faults("40").badChecksum = 3;
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), 150));
  EXPECT_EQ(comms.RxBuf, "#BF");
  EXPECT_EQ(sim.requests("40"), 4);
}

TEST_F(LinkWithSim, SilenceEndsTheExchangeAsFailed) {
  sim.removeCommand("40");
  comms.RxBuf = "#OLD";
  EXPECT_FALSE(comms.TxSer(QStringLiteral("#40"), 60));
  EXPECT_EQ(comms.RxBuf, "");
  EXPECT_EQ(sim.requests("40"), 4);
}

TEST_F(LinkWithSim, AFrameSplitByAPauseWithinTheTimeOutArrivesWhole) {
  sim.faults("40").splitAt = 3;
  sim.faults("40").splitPauseMs = 40;
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), 300));
  EXPECT_EQ(comms.RxBuf, "#BF");
  EXPECT_EQ(sim.requests("40"), 1);
}

TEST_F(LinkWithSim, AFrameSplitByAPauseLongerThanTheTimeOutIsLost) {
  sim.faults("40").splitAt = 3;
  sim.faults("40").splitPauseMs = 120;
  EXPECT_FALSE(comms.TxSer(QStringLiteral("#40"), 50));
  EXPECT_EQ(comms.RxBuf, "");
}

TEST_F(LinkWithSim, NoiseBeforeTheFrameIsSkipped) {
  sim.faults("40").noise = QByteArray("\0\xFF garbage\r\n", 12);
  EXPECT_TRUE(comms.TxSer(QStringLiteral("#40"), 300));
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
