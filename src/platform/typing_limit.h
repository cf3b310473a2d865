#pragma once
// A typing limit for a text box that leaves text set from code alone.
//
// QLineEdit::setMaxLength also cuts what the program puts into the box, so a
// value from a file or the unit longer than the box's limit would be lost on
// the next store. This limit only refuses a user's change that makes the
// text longer than `maxChars` characters; text set from code is never cut,
// and a user may still shorten a text that is too long.
class QLineEdit;

namespace talvo {

void LimitTyping(QLineEdit* box, int maxChars);

}  // namespace talvo
