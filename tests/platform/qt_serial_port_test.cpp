// The QSerialPort backend on a pseudo-terminal served by the simulated unit.
#include <gtest/gtest.h>

#include "link/link_fixtures.h"
#include "platform/pumped_wait.h"
#include "platform/serial_port.h"
#include "support/temp_settings.h"

#include <QTemporaryFile>
#include <QTimer>
#include <sys/ioctl.h>

namespace talvo::test {
namespace {

class QtPortOnPty : public ::testing::Test {
 protected:
  QtPortOnPty() : started_(sim.start()), mapping_(3, sim.path()) {}
  void SetUp() override { ASSERT_TRUE(started_) << sim.error().toStdString(); }

  sim::SimUnit sim;
  QtSerialPort port;

 private:
  bool started_;
  PortMapping mapping_;
};

TEST_F(QtPortOnPty, OpensWithoutModemLinesAndTakesTheCarrierAsPresent) {
  ASSERT_TRUE(port.open(3, LineSettings{})) << port.errorString().toStdString();
  EXPECT_TRUE(port.isOpen());
  EXPECT_EQ(port.number(), 3);
  EXPECT_TRUE(port.carrier());
  bool dropped = false;
  QObject::connect(&port, &SerialPort::carrierChanged, [&](bool present) { dropped = !present; });
  pumpFor(300);  // a carrier poll or more
  EXPECT_FALSE(dropped);
  EXPECT_TRUE(port.errorString().isEmpty());
}

TEST_F(QtPortOnPty, ReportsWhyAPortDoesNotOpen) {
  EXPECT_FALSE(port.open(200, LineSettings{}));  // nothing mapped
  EXPECT_TRUE(port.errorString().contains("COM 200"));
  EXPECT_FALSE(port.open(0, LineSettings{}));  // an empty port list
  EXPECT_EQ(port.errorString().toStdString(), "No serial port is selected");
  PortMapping missing(4, "/dev/does-not-exist");
  EXPECT_FALSE(port.open(4, LineSettings{}));
  EXPECT_TRUE(port.errorString().contains("/dev/does-not-exist"));
  EXPECT_FALSE(port.isOpen());
}

TEST_F(QtPortOnPty, EveryByteValuePassesBothWays) {
  ASSERT_TRUE(port.open(3, LineSettings{}));
  QByteArray all;
  for (int b = 0; b < 256; ++b) all += char(b);
  port.write(all);
  EXPECT_TRUE(pumpUntil(2000, [&] { return sim.received().size() >= 256; }));
  EXPECT_EQ(sim.received(), all);
  sim.sendRaw(all);
  QByteArray got;
  EXPECT_TRUE(pumpUntil(2000, [&] {
    while (port.bytesWaiting() > 0) got += port.read(1);
    return got.size() >= 256;
  }));
  EXPECT_EQ(got, all);
}

TEST_F(QtPortOnPty, CloseKeepsTheTailAndThePortReopens) {
  ASSERT_TRUE(port.open(3, LineSettings{}));
  const QByteArray tail(3000, 'x');
  port.write(tail);
  port.close(2000);
  EXPECT_FALSE(port.isOpen());
  EXPECT_TRUE(pumpUntil(2000, [&] { return sim.received().size() >= tail.size(); }));
  EXPECT_EQ(sim.received(), tail);
  ASSERT_TRUE(port.open(3, LineSettings{})) << port.errorString().toStdString();
  sim.sendRaw("ok");
  EXPECT_TRUE(pumpUntil(2000, [&] { return port.bytesWaiting() >= 2; }));
}

TEST_F(QtPortOnPty, CloseDoesNotHangOnOutputThatCannotLeave) {
  ASSERT_TRUE(port.open(3, LineSettings{}));
  // The unit reads nothing while nobody runs the event loop: the device
  // fills up and the rest stays queued.
  port.write(QByteArray(400000, 'y'));
  EXPECT_FALSE(port.drainOutput(50));
  port.close(50);
  EXPECT_FALSE(port.isOpen());
}

// The scan tries only numbers whose device is there, and finds what trying
// every number finds.
TEST_F(QtPortOnPty, TheScanListsWhatTryingEveryNumberFinds) {
  TempSettings settings;
  setUserPortPath(4, "/dev/does-not-exist");
  const QList<int> present = port.presentNumbers();
  EXPECT_TRUE(present.contains(3));
  EXPECT_FALSE(present.contains(4));
  QStringList everyNumber;
  for (int n = kFirstPortNumber; n <= kLastPortNumber; ++n)
    if (port.open(n, LineSettings{})) {
      port.close(0);
      everyNumber << portItemText(n);
    }
  EXPECT_EQ(scanPorts(port, LineSettings{}), everyNumber);
  EXPECT_TRUE(everyNumber.contains("COM 3"));
}

// The scan's quick test of a port says what an open would say: a port that
// another program holds, a device that is no terminal, a missing one.
TEST_F(QtPortOnPty, TheScansTestOfAPortAgreesWithAnOpen) {
  TempSettings settings;
  QTemporaryFile plain;
  ASSERT_TRUE(plain.open());
  setUserPortPath(5, plain.fileName());
  setUserPortPath(6, "/dev/does-not-exist");
  QtSerialPort other;
  for (bool held : {false, true}) {
    SCOPED_TRACE(held);
    if (held) {
      ASSERT_TRUE(other.open(3, LineSettings{}));
    }
    for (int n : {3, 5, 6}) {
      SCOPED_TRACE(n);
      const bool quick = port.opens(n, LineSettings{});
      const bool opened = port.open(n, LineSettings{});
      port.close(0);
      EXPECT_EQ(quick, opened);
      EXPECT_EQ(quick, n == 3 && !held);
    }
  }
}

// A device whose modem lines the test sets, in place of the terminal's own
// call; the rest of the port is the real one on the pseudo-terminal, so a
// read that finds nothing leaves QSerialPort's time-out error as it does on
// any device.
class ModemLinesShim {
 public:
  ModemLinesShim() : saved_(modemLineReader) {
    modemLineReader = [this](int) { return next; };
  }
  ~ModemLinesShim() { modemLineReader = saved_; }
  ModemLines next{ModemLines::Read, TIOCM_CAR};

 private:
  std::function<ModemLines(int)> saved_;
};

TEST_F(QtPortOnPty, ALostCarrierIsSeenAfterReadsThatFoundNothing) {
  ModemLinesShim lines;
  ASSERT_TRUE(port.open(3, LineSettings{}));
  EXPECT_TRUE(port.carrier());
  QList<bool> changes;
  QObject::connect(&port, &SerialPort::carrierChanged, [&](bool present) { changes << present; });
  for (int i = 0; i < 5; ++i) EXPECT_EQ(port.bytesWaiting(), 0);  // nothing waits
  pumpFor(300);
  EXPECT_TRUE(changes.isEmpty());

  // A read of the lines that fails once is no verdict: the line is watched on.
  lines.next = {ModemLines::Failed, 0};
  pumpFor(300);
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_TRUE(port.carrier());

  lines.next = {ModemLines::Read, 0};
  port.bytesWaiting();
  EXPECT_TRUE(pumpUntil(1000, [&] { return !changes.isEmpty(); }));
  EXPECT_EQ(changes, QList<bool>{false});
  EXPECT_FALSE(port.carrier());

  lines.next = {ModemLines::Read, TIOCM_CAR};
  EXPECT_TRUE(pumpUntil(1000, [&] { return changes.size() == 2; }));
  EXPECT_EQ(changes, (QList<bool>{false, true}));
}

TEST_F(QtPortOnPty, ADeviceWithoutModemLinesIsNeverWatchedAgain) {
  ModemLinesShim lines;
  lines.next = {ModemLines::None, 0};
  ASSERT_TRUE(port.open(3, LineSettings{}));
  EXPECT_TRUE(port.carrier());
  bool changed = false;
  QObject::connect(&port, &SerialPort::carrierChanged, [&](bool) { changed = true; });
  lines.next = {ModemLines::Read, 0};
  pumpFor(600);
  EXPECT_FALSE(changed);
  EXPECT_TRUE(port.carrier());
}

TEST_F(QtPortOnPty, CloseKeepsTheWindowAliveWhileTheTailLeaves) {
  ASSERT_TRUE(port.open(3, LineSettings{}));
  // More than the device takes at once: the rest leaves only while the
  // unit, on this event loop, reads.
  const QByteArray tail(400000, 'z');
  port.write(tail);
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(5);
  port.close(5000);
  EXPECT_FALSE(port.isOpen());
  EXPECT_GT(ticks, 0);
  EXPECT_TRUE(pumpUntil(2000, [&] { return sim.received().size() >= tail.size(); }));
  EXPECT_EQ(sim.received().size(), tail.size());
}

}  // namespace
}  // namespace talvo::test
