/*
 * Answers the read commands from the fields of SimDevice and lets the clock, output and counter
 * commands change them. The handlers keep a reference to the device and read it when a command
 * arrives, so a test can change a field between two requests, and the device must outlive the
 * handlers. The test bench shares command "41" and installs its own commands last.
 */
#include "sim/sim_device.h"

#include "sim/sim_unit.h"

namespace talvo::sim {
namespace {

using Replies = std::vector<Reply>;

template <size_t N>
QByteArray joined(const std::array<QByteArray, N>& fields) {
  QByteArray out;
  for (const QByteArray& f : fields) out += ',' + f;
  return out;
}

// Groups of `unused` fields the tool does not read, then a name and a unit.
template <size_t N>
QByteArray named(const std::array<QByteArray, N>& names, const std::array<QByteArray, N>& units,
                 int unused) {
  // With `unused` 2, a channel named "A" in "bar" gives ",0,0,A,bar".
  QByteArray out;
  for (size_t i = 0; i < N; ++i) {
    for (int u = 0; u < unused; ++u) out += ",0";
    out += ',' + names[i] + ',' + units[i];
  }
  return out;
}

Replies one(const QByteArray& body) { return Replies{{body}}; }

}  // namespace

void installDeviceCommands(SimUnit& unit, SimDevice& d) {
  // For commands that take no arguments. `code` and `data` are captured by value because the
  // handler is called after this function has returned, while `data` runs anew for each request.
  auto fixed = [&unit](const QByteArray& code, std::function<QByteArray()> data) {
    unit.setHandler(
        code, [code, data](const QByteArray&) { return one(SimUnit::replyCode(code) + data()); });
  };
  unit.setHandler("44", [&d](const QByteArray&) {
    Replies out;
    for (qsizetype i = 0; i < d.info.size(); ++i)
      out.push_back({"BB" + QByteArray::number(i).rightJustified(3, '0') + d.info[i]});
    if (d.infoEnd) out.push_back({"BB"});
    return out;
  });
  fixed("20", [&d] { return joined(d.counts); });
  fixed("22", [&d] { return joined(d.flowRates); });
  fixed("23", [&d] {
    return ',' + QByteArray::number(d.inputs) + ',' + QByteArray::number(d.outputs) + ',' +
           d.flags + joined(d.probes);
  });
  fixed("36", [&d] { return joined(d.analogs); });
  fixed("29", [&d] { return joined(d.maths); });
  fixed("28", [&d] { return joined(d.registers); });
  fixed("26", [&d] { return joined(d.counterNames); });
  fixed("27", [&d] { return named(d.flowNames, d.flowUnits, 0); });
  fixed("35", [&d] { return named(d.analogNames, d.analogUnits, 2); });
  fixed("25", [&d] { return named(d.probeNames, d.probeUnits, 4); });
  fixed("2A", [&d] { return named(d.mathNames, d.mathUnits, 2); });
  fixed("5D", [&d] { return d.clock.toString(QStringLiteral("yyMMddHHmmss")).toLatin1(); });
  unit.setHandler("5C", [&d](const QByteArray& args) {
    const QDateTime t =
        QDateTime::fromString(QString::fromLatin1(args), QStringLiteral("yyMMddHHmmss"));
    // A refused time leaves the clock as it was.
    if (args.size() != 12 || !t.isValid()) return one("A30");
    // Two-digit years are of this century.
    d.clock = t.addYears(t.date().year() < 2000 ? 100 : 0);
    return one("A3");
  });
  for (const char* on : {"47", "48"}) {
    const QByteArray code(on);
    unit.setHandler(code, [&d, code](const QByteArray& args) {
      // Recorded before the number is checked, so a test also sees commands that change no bit.
      // Output 3 sets or clears 8 in the mask.
      d.switches << code + args;
      bool ok = false;
      const int output = args.toInt(&ok);
      if (ok && output >= 0 && output < 16) {
        if (code == "47")
          d.outputs |= qint64(1) << output;
        else
          d.outputs &= ~(qint64(1) << output);
      }
      return one(SimUnit::replyCode(code));
    });
  }
  unit.setHandler("41", [&d](const QByteArray& args) {
    // Comes first, so that refusing values refuses the test bench commands as well.
    if (!d.acceptValues) return one("BE0");
    if (IsTestBenchCommand(args)) return one(TestBenchCommand(d.testBench, args));
    // "CNT3=120;CNT4=0" puts "120" in counts[3] and "0" in counts[4]. The assignments take effect
    // one by one, so those before a refused one stay. The value is kept as text, unparsed.
    for (const QByteArray& assignment : args.split(';')) {
      const qsizetype eq = assignment.indexOf('=');
      if (!assignment.startsWith("CNT") || eq < 0) return one("BE0");
      bool ok = false;
      const int index = assignment.mid(3, eq - 3).toInt(&ok);
      if (!ok || index < 0 || index >= int(d.counts.size())) return one("BE0");
      d.counts[size_t(index)] = assignment.mid(eq + 1);
    }
    return one("BE1");
  });
  unit.setHandler("FA", [&d](const QByteArray&) {
    return one(SimUnit::replyCode("FA") + d.probeId.join(','));
  });
  installTestBenchCommands(unit, d);
}

}  // namespace talvo::sim
