#pragma once
// The unit's configuration dump ("#42"): the lines a test sets, numbered as
// they go ("BD000" + line), then the end marker "BD", with the faults a test
// chooses inside the stream.
#include <QByteArray>
#include <QList>

namespace talvo::sim {

class SimUnit;

// Faults of the dump stream. They spoil the first `spoiled` requests (every
// request with -1); later requests get the clean dump.
struct DumpFaults {
  int spoiled = 1;
  QByteArray firstFrame;   // a frame body sent before line 000 (no dump line)
  bool bareEnd = false;    // the end marker alone
  int badChecksumAt = -1;  // this line goes with a wrong checksum
  int silentAfter = -1;    // nothing after this line, not even the end marker
  int skipAt = -1;         // from this line on the numbers skip one
};

struct SimDump {
  // "KEY,fields" each ("DNAME,Pozo 3").
  QList<QByteArray> lines;
  DumpFaults faults;
  int lineGapMs = 0;  // time between frames of the stream
};

// The dump of a unit filled to this edition's counts (9 digital inputs, 8
// pulse inputs, 4 probes and computed channels, 16 flags and timers of each
// kind, 20 telephones, 40 macro lines), every record with all its lines.
QList<QByteArray> FilledDumpLines();

// Answers "#42" on `unit` with `dump`, as it stands at each request.
void installDumpCommand(SimUnit& unit, SimDump& dump);

}  // namespace talvo::sim
