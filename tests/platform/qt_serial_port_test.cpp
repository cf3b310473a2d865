// The QSerialPort backend on a pseudo-terminal served by the simulated unit.
#include <gtest/gtest.h>

#include "link/link_fixtures.h"
#include "platform/pumped_wait.h"
#include "platform/serial_port.h"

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

}  // namespace
}  // namespace talvo::test
