#pragma once
// The simulated unit's side of the configuration write and the voice-call
// list upload: "#45" numbered lines (answered "#BA1", or "#BA0" for a line
// the test picks), "#46" with the line count (answered "#B91" when the count
// and the numbering match, "#B90" otherwise, or what the test scripts) and
// "#4E" (answered "#B1" and the check value of the voice-call list). The
// lines of a sequence are kept aside and applied to the configuration state
// only when its end frame is confirmed.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "sim/sim_config_state.h"

namespace talvo::sim {

class SimUnit;

// What a test makes the unit do with the lines.
struct ConfigWriteScript {
  int refuseLine = -1;        // the line number answered "#BA0"
  int refusals = -1;          // times it is refused; -1 every time
  bool answerLines = true;    // false: lines get no answer at all
  int lineAnswerDelayMs = 0;  // time before a line's answer
  QByteArray endReply;        // the end frame's answer body in place of the counted one
  int endReplyDelayMs = 0;    // time before the end frame's answer
  std::optional<uint16_t> checkValue;  // the "#4E" value in place of the list's
};

struct SimConfigWrite {
  SimConfigState state;
  ConfigWriteScript script;
  // The lines of the sequence under way ("#45000" starts one).
  QList<QString> pending;
  int expectedLine = 0;
  bool broken = false;  // a line out of order or refused in this sequence
  // Every line received, as "nnn" + text, in order (all attempts).
  QList<QString> received;
  int confirmed = 0;  // sequences applied
};

// Installs "45", "46" and "4E" on `unit`, working on `write`.
void installConfigCommands(SimUnit& unit, SimConfigWrite& write);

}  // namespace talvo::sim
