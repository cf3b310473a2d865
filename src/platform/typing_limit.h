#pragma once
// A typing limit for a text box that, unlike QLineEdit::setMaxLength, never
// cuts text set from code: what a file or the unit put into a record is
// shown and stored whole. Typing or pasting stops at the limit; a text that
// is already longer can still be shortened, never lengthened.
class QLineEdit;

namespace talvo {

// Installs the limit on the box (the box owns it).
void LimitTyping(QLineEdit* box, int limit);

}  // namespace talvo
