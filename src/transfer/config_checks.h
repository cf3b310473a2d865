#pragma once
// What the write looks at before its first line: values the unit would take
// wrongly are refused with the place they are in, and entries the write
// leaves out are named to the user.
//
// A "," inside a text that other tokens of its line follow splits the text
// and hands the rest to the unit as a token of its own ("Alta,NOSEND" would
// switch the alarm's notices off), so those texts are refused. Texts that are
// the whole value of their line, or commands by design (unit settings, GPRS
// and FTP values, telephone entries, macro lines, equations), go as they are.
#include <QStringList>

#include "transfer/config_lines.h"

namespace talvo {

struct WriteChecks {
  // Where a text holds a ",": page, channel and field, translated.
  QStringList commaTexts;
  // Values whose seconds leave the unit's 32-bit field, translated.
  QStringList outOfRange;
  // Macro entries held past those the write sends, as stored.
  QStringList unsentMacros;
  bool refused() const { return !commaTexts.isEmpty() || !outOfRange.isEmpty(); }
};

// The checks of the lines `src` gives (only groups that are sent).
WriteChecks CheckConfigLines(const LineSource& src);

// The message of a refused write; empty when nothing is refused.
QString RefusalMessage(const WriteChecks& checks);
// The notice of the macro entries left out; empty when none.
QString UnsentMacrosMessage(const WriteChecks& checks);

}  // namespace talvo
