// COM numbers, their port list items and their device paths.
#include <gtest/gtest.h>

#include "link/link_fixtures.h"
#include "platform/serial_port.h"
#include "support/temp_settings.h"

namespace talvo::test {
namespace {

// The blank, the case of "COM" and blanks around the item don't matter when it is read back.
// Whatever names no port from 1 to 256 gives 0, so "COM 257" and "COM 1x" both read as 0 rather
// than as a nearby number.
TEST(PortItems, ReadComAndTheNumberWithItsBlank) {
  EXPECT_EQ(portItemText(1), "COM 1");
  EXPECT_EQ(portItemText(12), "COM 12");
  EXPECT_EQ(portItemText(256), "COM 256");
  const std::pair<const char*, int> parsed[] = {
      {"COM 1", 1}, {"COM 12", 12}, {"COM 256", 256}, {"COM12", 12}, {" com 7 ", 7},
      {"COM 0", 0}, {"COM 257", 0}, {"COM", 0},      {"LPT 1", 0},  {"", 0},  {"COM 1x", 0},
  };
  for (const auto& [item, number] : parsed) EXPECT_EQ(portItemNumber(item), number) << item;
}

TEST(PortPaths, TheBuiltInTableIsStable) {
  TempSettings settings;
  // Each device family spans 32 numbers: 33 is the first USB adapter, so 64 is ttyUSB31 and 65
  // starts ttyACM0. From 97 to 256 a number is valid but has no built-in path.
  const std::pair<int, const char*> table[] = {
      {1, "/dev/ttyS0"},   {32, "/dev/ttyS31"},  {33, "/dev/ttyUSB0"}, {64, "/dev/ttyUSB31"},
      {65, "/dev/ttyACM0"}, {96, "/dev/ttyACM31"}, {97, ""},            {256, ""},
      {0, ""},             {257, ""},
  };
  for (const auto& [number, path] : table) EXPECT_EQ(portDevicePath(number), path) << number;
}

TEST(PortPaths, TheUsersEntriesMapAnyNumber) {
  TempSettings settings;
  setUserPortPath(5, "/dev/rfcomm0");
  setUserPortPath(200, "/dev/ttyV0");
  EXPECT_EQ(portDevicePath(5), "/dev/rfcomm0");
  EXPECT_EQ(portDevicePath(200), "/dev/ttyV0");
  EXPECT_EQ(portDevicePath(6), "/dev/ttyS5");
  // An empty path takes the user's entry away, so 5 falls back to the table and gives ttyS4.
  setUserPortPath(5, "");
  EXPECT_EQ(portDevicePath(5), "/dev/ttyS4");
}

TEST(PortPaths, TheEnvironmentWinsOverTheSetting) {
  TempSettings settings;
  setUserPortPath(5, "/dev/rfcomm0");
  PortMapping mapping(5, "/dev/pts/9");
  EXPECT_EQ(portDevicePath(5), "/dev/pts/9");
  // This replaces the whole variable, so 5 has no entry in it any more and the stored setting
  // shows through again below. Entries may be parted by ";" or ",", with or without "COM", and the
  // unusable ones at the end don't spoil those before them.
  qputenv(kPortMapVariable, "COM7=/dev/pts/3; 8 = /dev/pts/4 ,300=/dev/x,junk");
  EXPECT_EQ(portDevicePath(7), "/dev/pts/3");
  EXPECT_EQ(portDevicePath(8), "/dev/pts/4");
  EXPECT_EQ(portDevicePath(5), "/dev/rfcomm0");
}

TEST(PortScan, ListsThePortsThatOpenInAscendingOrder) {
  FakeSerialPort port;
  port.available = {256, 1, 10};
  EXPECT_EQ(scanPorts(port, LineSettings{}), (QStringList{"COM 1", "COM 10", "COM 256"}));
  EXPECT_FALSE(port.isOpen());
  // Every port opened for the scan is closed again before it returns.
  EXPECT_EQ(port.opens, 3);
  EXPECT_EQ(port.closes, 3);
  port.available.clear();
  EXPECT_TRUE(scanPorts(port, LineSettings{}).isEmpty());
}

TEST(PortScan, TheLinkScansOnlyWhileItsPortIsClosed) {
  auto owned = std::make_unique<FakeSerialPort>();
  // The link takes ownership, so the plain pointer must be fetched before the move; it stays
  // usable only while the link lives.
  FakeSerialPort* port = owned.get();
  port->available = {2, 3};
  Comms comms(std::move(owned));
  EXPECT_EQ(comms.ScanPorts(), (QStringList{"COM 2", "COM 3"}));
  ASSERT_TRUE(comms.openPort(2));
  EXPECT_TRUE(comms.ScanPorts().isEmpty());
  EXPECT_TRUE(comms.PortOpen());
}

TEST(PortOpen, UsesTheLinksLineSettingsAndReportsFailures) {
  auto owned = std::make_unique<FakeSerialPort>();
  FakeSerialPort* port = owned.get();
  Comms comms(std::move(owned));
  ASSERT_TRUE(comms.openPort(1));
  EXPECT_EQ(port->settings.baud, 9600);
  EXPECT_TRUE(port->settings.hardwareHandshake);
  EXPECT_TRUE(port->settings.dtr);
  EXPECT_EQ(port->settings.inBufferSize, 8192);
  // A failed open also leaves the link closed, though port 1 was open just before.
  EXPECT_FALSE(comms.openPort(4));
  EXPECT_FALSE(comms.PortOpen());
  EXPECT_FALSE(comms.portError().isEmpty());
}

TEST(PortCarrier, TheLinkPassesOnChangesWhileThePortIsOpen) {
  auto owned = std::make_unique<FakeSerialPort>();
  FakeSerialPort* port = owned.get();
  Comms comms(std::move(owned));
  std::vector<bool> seen;
  QObject::connect(&comms, &Comms::carrierChanged, [&](bool present) { seen.push_back(present); });
  port->setCarrier(false);  // closed: not a change of the link's line
  // Brings the line back to present, so that the drop after opening is a real change.
  port->setCarrier(true);
  ASSERT_TRUE(comms.openPort(1));
  port->setCarrier(false);
  port->setCarrier(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(PortClose, GivesTheOutputItsDrainTime) {
  auto owned = std::make_unique<FakeSerialPort>();
  FakeSerialPort* port = owned.get();
  Comms comms(std::move(owned));
  ASSERT_TRUE(comms.openPort(1));
  comms.closePort();
  EXPECT_EQ(port->lastCloseDrainMs, LinkTiming{}.closeDrainMs);
  // Pins the default itself, since the line above would follow any new value.
  EXPECT_EQ(LinkTiming{}.closeDrainMs, 2000);
}

}  // namespace
}  // namespace talvo::test
