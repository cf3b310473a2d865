#pragma once
// The forms of the unit's clock on the line.
#include <QDateTime>
#include <QString>

namespace talvo {

// The clock of an "#A2" reply in RxBuf: twelve digits after the code, two
// each for year (after 2000), month, day, hour, minute and second; missing
// or unreadable digits read 0, and parts out of range carry as a calendar
// does (month 13 is January of the next year, day 0 the last day of the
// month before, month 0 December of the year before).
QDateTime ClockOfReply(const QString& rxBuf);
// The twelve digits that set the unit's clock to `time` (yyMMddHHmmss).
QString ClockDigits(const QDateTime& time);

}  // namespace talvo
