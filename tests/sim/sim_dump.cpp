#include "sim/sim_dump.h"

#include "link/frame.h"
#include "sim/sim_unit.h"

namespace talvo::sim {

void installDumpCommand(SimUnit& unit, SimDump& dump) {
  unit.setHandler("42", [&unit, &dump](const QByteArray&) {
    const bool spoil = dump.faults.spoiled != 0;
    if (dump.faults.spoiled > 0) --dump.faults.spoiled;
    const DumpFaults none;
    const DumpFaults& f = spoil ? dump.faults : none;
    auto send = [&](const QByteArray& body, bool badChecksum) {
      QByteArray wire = frame::encode(body);
      if (badChecksum) wire[1] = wire[1] == '0' ? '1' : '0';
      unit.sendRaw(wire + frame::kEnd, dump.lineGapMs);
    };
    if (!f.firstFrame.isEmpty()) send(f.firstFrame, false);
    if (!f.bareEnd) {
      for (int i = 0; i < dump.lines.size(); ++i) {
        const int number = f.skipAt >= 0 && i >= f.skipAt ? i + 1 : i;
        send("BD" + QByteArray::number(number).rightJustified(3, '0') + dump.lines[i],
             i == f.badChecksumAt);
        if (i == f.silentAfter) return std::vector<Reply>{};
      }
    }
    send("BD", false);
    return std::vector<Reply>{};
  });
}

}  // namespace talvo::sim
