/*
 * Keeps the state that test commands set and turns it into a measurement on request. A command
 * selects the wiring and stores levels or outputs; the next measurement derives the input bits and
 * analog entries from them, takes one step of the scripted sequences and lets the test's own hook
 * change the result before it becomes text. The handlers hold a reference to the caller's device,
 * so it must outlive their use.
 */
#include "sim/sim_test_bench.h"

#include "sim/sim_device.h"
#include "sim/sim_unit.h"

namespace talvo::sim {
namespace {

constexpr std::array<int, 4> kNewUnitMasks{5, 10, 80, 160};

// Counts of 0.0024475 V: about 4.6 V, 8.7 V and 2.5 V.
QByteArray newUnitCount(int output, int level) {
  if (level == 0) return "0";
  if (output == 3) return "1021";
  return level >= 24 ? "3555" : "1879";
}

// "VO1=12;VO2=0" or "OUT0=1;OUT1=0" into `values`; false for anything else.
template <typename Store>
bool assignments(const QByteArray& args, const QByteArray& prefix, int count, Store store) {
  // Values are stored as they are parsed, so a list that fails part way keeps its earlier entries:
  // "VO0=12;VO7=1" sets output 0 and then returns false. An empty text fails too, since split
  // gives one empty piece without the prefix.
  for (const QByteArray& a : args.split(';')) {
    const qsizetype eq = a.indexOf('=');
    if (!a.startsWith(prefix) || eq < 0) return false;
    bool okIndex = false, okValue = false;
    const int index = a.mid(prefix.size(), eq - prefix.size()).toInt(&okIndex);
    const int value = a.mid(eq + 1).toInt(&okValue);
    if (!okIndex || !okValue || index < 0 || index >= count) return false;
    store(index, value);
  }
  return true;
}

}  // namespace

QByteArray SimMeasurement::body() const {
  QByteArray out = "0B," + inputs + ',' + unused3;
  for (const QByteArray& a : analogs) out += ',' + a;
  return out + ',' + unused8 + ',' + supply + ',' + gsm + ',' + unused11;
}

bool IsTestBenchCommand(const QByteArray& args) {
  return args.startsWith("VO") || args.startsWith("OUT") || args.startsWith("ONEWCONF0=");
}

QByteArray TestBenchCommand(SimTestBench& b, const QByteArray& args) {
  b.testCommands << args;
  if (args.startsWith("ONEWCONF0=")) {
    b.wiring = SimTestBench::Wiring::Sibling;
    b.probeSetUp = true;
    b.probeLine = args.mid(10);
    b.supplyStep = 0;
    return "BE1";
  }
  if (args.startsWith("VO")) {
    b.wiring = SimTestBench::Wiring::NewUnit;
    return assignments(args, "VO", 4, [&b](int o, int v) { b.levels[size_t(o)] = v; }) ? "BE1"
                                                                                       : "BE0";
  }
  b.wiring = SimTestBench::Wiring::Sibling;
  return assignments(args, "OUT", 2, [&b](int o, int v) { b.outputs[size_t(o)] = v != 0; })
             ? "BE1"
             : "BE0";
}

SimMeasurement TestBenchMeasurement(SimTestBench& b) {
  SimMeasurement m;
  qint64 inputs = 0;
  if (b.wiring == SimTestBench::Wiring::NewUnit) {
    for (int o = 0; o < 4; ++o) {
      const int level = b.levels[size_t(o)];
      // Masks combine: outputs 0 and 1 both on give 5 | 10 = 15.
      if (level != 0) inputs |= kNewUnitMasks[size_t(o)];
      m.analogs[size_t(o)] = newUnitCount(o, level);
    }
    m.supply = b.newUnitSupply;
  } else {
    inputs |= b.outputs[0] ? 0x05 : 0x0A;
    inputs |= b.outputs[1] ? 0x50 : 0xA0;
    // With both outputs off and the mains failed the result is 0x0A + 0xA0 + 0x100 = 426.
    if (b.mainsFailed) inputs |= 0x100;
    if (b.probeSetUp) m.analogs[0] = b.probeTemperature;
    // The step keeps counting past the end and qMin holds the last entry: with four entries, the
    // fifth measurement still reads index 3.
    if (!b.supplyTrace.isEmpty())
      m.supply = b.supplyTrace[qMin(b.supplyStep, b.supplyTrace.size() - 1)];
    ++b.supplyStep;
  }
  m.inputs = QByteArray::number(inputs);
  m.gsm = b.gsmSequence.isEmpty() ? b.gsm : b.gsmSequence.takeFirst();
  if (b.adjust) b.adjust(m);
  return m;
}

void SetInfo(SimDevice& d, const QByteArray& key, const QByteArray& value) {
  const QByteArray line = key + ',' + value;
  // The comma is part of the match, so "SERIAL" does not overwrite an entry such as "SERIAL2,...".
  for (QByteArray& entry : d.info)
    if (entry.startsWith(key + ',')) {
      entry = line;
      return;
    }
  d.info << line;
}

void installTestBenchCommands(SimUnit& unit, SimDevice& d) {
  unit.setHandler("F4", [&d](const QByteArray&) {
    ++d.testBench.measurements;
    return std::vector<Reply>{{TestBenchMeasurement(d.testBench).body()}};
  });
  unit.setHandler("F5", [&d](const QByteArray&) {
    ++d.testBench.idleCommands;
    return std::vector<Reply>{{"0A"}};
  });
  unit.setHandler("F6", [&d](const QByteArray& args) {
    d.testBench.serialsStored << args;
    SetInfo(d, "SERIAL", args);
    return std::vector<Reply>{{"09"}};
  });
}

}  // namespace talvo::sim
