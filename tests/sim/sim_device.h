#pragma once
// What the simulated unit knows about itself, and the commands that read and
// change it: the information stream, the counters, flows, masks and values,
// the channel names and units, the clock, the outputs, the totaliser set and
// the 1-Wire probe id.
// Numbers are held as the text the unit sends, so that tests can send wild
// values; the commands that change the state parse what they are given.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <array>

#include "sim/sim_test_bench.h"

namespace talvo::sim {

class SimUnit;

struct SimDevice {
  // "#44": one "KEY,value" a line, numbered from 000, then the end marker.
  QList<QByteArray> info{"VERSION,305", "FEATURES,64",   "SERIAL,TV-000123", "VBAT,12.5",
                         "RSSI,18",     "LOG.SIZE,8000", "LOG.USE,120"};
  bool infoEnd = true;
  // "#20" counts and "#22" flow rates of pulse inputs 0 to 8.
  std::array<QByteArray, 9> counts{"0", "0", "0", "0", "0", "0", "0", "0", "0"};
  std::array<QByteArray, 9> flowRates{"0", "0", "0", "0", "0", "0", "0", "0", "0"};
  // "#23": input, output and flag masks and the four probe values.
  qint64 inputs = 0;
  qint64 outputs = 0;  // switched by "#47" and "#48"
  QByteArray flags = "0";
  std::array<QByteArray, 4> probes{"0", "0", "0", "0"};
  // "#36" analog values, "#29" computed values, "#28" computed registers.
  std::array<QByteArray, 4> analogs{"0", "0", "0", "0"};
  std::array<QByteArray, 4> maths{"0", "0", "0", "0"};
  std::array<QByteArray, 8> registers{"0", "0", "0", "0", "0", "0", "0", "0"};
  // Names and units: "#26" counters, "#27" flows, "#35" analog channels,
  // "#25" probes, "#2A" computed channels.
  std::array<QByteArray, 9> counterNames{};
  std::array<QByteArray, 9> flowNames{};
  std::array<QByteArray, 9> flowUnits{};
  std::array<QByteArray, 4> analogNames{};
  std::array<QByteArray, 4> analogUnits{};
  std::array<QByteArray, 4> probeNames{};
  std::array<QByteArray, 4> probeUnits{};
  std::array<QByteArray, 4> mathNames{};
  std::array<QByteArray, 4> mathUnits{};
  // "#5D" reads it, "#5C" sets it.
  QDateTime clock{QDate(2024, 3, 5), QTime(14, 7, 9)};
  // "#41": assignments are taken ("#BE1") or refused ("#BE0").
  bool acceptValues = true;
  // The "#47" / "#48" commands received, as "47" + output.
  QList<QByteArray> switches;
  // "#FA": the ROM id of the one 1-Wire probe on the bus, answered "#05"
  // followed by the eight octets joined by ",". Held as text, so that tests
  // can send short or wild replies.
  QList<QByteArray> probeId{"040", "170", "012", "003", "000", "000", "001", "255"};
  // The production test bench: test outputs and measurements.
  SimTestBench testBench;
};

// Installs the commands on `unit`, reading and changing `device`.
void installDeviceCommands(SimUnit& unit, SimDevice& device);

}  // namespace talvo::sim
