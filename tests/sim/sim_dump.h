#pragma once
// The unit's configuration dump ("#42"): the configuration the unit holds
// (or the lines a test sets in its place), numbered as they go ("BD000" +
// line), then the end marker "BD", with the faults a test chooses inside the
// stream.
#include <QByteArray>
#include <QList>
#include <cstdint>

namespace talvo::sim {

class SimUnit;
struct SimConfigState;

// Faults of the dump stream. They spoil the first `spoiled` requests (every
// request with -1); later requests get the clean dump.
struct DumpFaults {
  int spoiled = 1;
  QByteArray firstFrame;   // a frame body sent before line 000 (no dump line)
  bool bareEnd = false;    // the end marker alone
  int badChecksumAt = -1;  // this line goes with a wrong checksum
  int silentAfter = -1;    // nothing after this line, not even the end marker
  int skipAt = -1;         // from this line on the numbers skip one
  int lostStartAt = -1;    // this line goes without its "#"
};

struct SimDump {
  // "KEY,fields" each ("DNAME,Pozo 3"); empty: the unit's own configuration.
  QList<QByteArray> lines;
  DumpFaults faults;
  int lineGapMs = 0;  // time between frames of the stream
};

// The dump of a unit filled to this edition's counts (9 digital inputs, 8
// pulse inputs, 4 probes and computed channels, 16 flags and timers of each
// kind, 20 telephones, 40 macro lines), every record with all its lines.
QList<QByteArray> FilledDumpLines();

// The dump of what `state` holds, as the unit gives it. `features` is the
// unit's feature mask: with the wide phone mask an entry without channel
// tokens reports -1, else 65535. What the lines of a write cannot carry
// comes back as the unit holds it: a disabled timer, alarm or channel with
// its settings cleared (week 0, period 0, interface 0), action lists closed
// up, a window-less alarm or timer as the whole week, a voice-call alarm
// with the SMS set.
QList<QByteArray> DumpLinesOf(const SimConfigState& state, int32_t features);

// Answers "#42" on `unit` with `dump`, as it stands at each request (the
// unit's own configuration when it sets no lines).
void installDumpCommand(SimUnit& unit, SimDump& dump);

}  // namespace talvo::sim
