#pragma once
// What the write looks at before its first line and again as each group of
// lines is built: values the unit would take wrongly are refused with the
// place they are in, and entries the write leaves out are named to the user.
//
// No text that goes to the unit may hold a character below 32: a CR ends
// the frame early and makes the rest of the text a frame of its own, and
// the others are no part of any value the unit keeps. Every text of every
// line is so checked (and every entry of the voice-call list upload).
// A "," inside a text that other tokens of its line follow splits the text
// and hands the rest to the unit as a token of its own ("Alta,NOSEND" would
// switch the alarm's notices off), so those texts are refused too. Texts
// that are the whole value of their line, or commands by design (unit
// settings, GPRS and FTP values, telephone entries, macro lines, equations),
// may hold a ",".
#include <QStringList>

#include "transfer/config_lines.h"

namespace talvo {

struct WriteChecks {
  // Where a text holds a ",": page, channel and field, translated.
  QStringList commaTexts;
  // Where a text holds a character below 32, in the same form.
  QStringList controlTexts;
  // Values whose seconds leave the unit's 32-bit field, translated.
  QStringList outOfRange;
  // Macro entries held past those the write sends, as stored.
  QStringList unsentMacros;
  bool refused() const {
    return !commaTexts.isEmpty() || !controlTexts.isEmpty() || !outOfRange.isEmpty();
  }
};

// A character below 32 anywhere in `text`.
bool HoldsControlChar(const QString& text);

// The checks of the lines `src` gives (only groups that are sent).
WriteChecks CheckConfigLines(const LineSource& src);
// The text checks of one group's lines, as they are built now.
WriteChecks CheckGroupLines(const LineGroup& group, const LineSource& src);

// The message of a refused write; empty when nothing is refused.
QString RefusalMessage(const WriteChecks& checks);
// The notice of the macro entries left out; empty when none.
QString UnsentMacrosMessage(const WriteChecks& checks);

// The message of a voice-call list upload whose `numbers` hold a character
// below 32, naming each entry; empty when none does.
QString VoiceListRefusal(const QStringList& numbers);

}  // namespace talvo
