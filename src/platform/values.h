#pragma once
// The value routines every page, file and device reply shares: the numeric
// reading of text, the conversion into fixed-size fields (halves to even,
// "does not fit" reported rather than wrapped), the number-to-text form of
// files and configuration lines, and the small shared helpers.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

class QLineEdit;

namespace talvo {

// Numeric reading: blanks, tabs and line feeds are skipped anywhere; then an
// optional sign, digits with "." as the decimal point whatever the locale, an
// optional exponent (E or D), or "&H" hex / "&O" octal digits. Reading stops
// at the first character that cannot continue the number; no number reads 0.
// An exponent beyond the double range reads as +/- infinity (which no field
// accepts).
double Val(const QString& text);

// Conversion into a field, rounding halves to even (2.5 -> 2, 3.5 -> 4).
// Empty when the value does not fit (out of range, infinite or NaN).
std::optional<int16_t> toInt16(double v);
std::optional<int32_t> toInt32(double v);
std::optional<uint8_t> toByte(double v);
std::optional<float> toSingle(double v);
// Saturating forms, for values from the unit that must land in a field.
int16_t toInt16Sat(double v);
int32_t toInt32Sat(double v);

// The number-to-text form: a leading blank for zero or more, "-" otherwise,
// no zero before the point (" .5", "-.5"), at most 7 significant digits for a
// single, 15 for a double, exponent form beyond (" 1E-05", " 1.234568E+07");
// integers plain (" 5").
QString numText(qint64 v);
QString numTextSingle(float v);
QString numTextDouble(double v);
// numTextSingle, or with the eighth and ninth digit when seven would not read
// back as the same single (12345678 gives " 1.2345678E+07", not
// " 1.234568E+07"): every digit the value holds, in the same form (in full
// up to seven digits before the point, exponent form beyond). For values
// kept in files and sent to the unit.
QString numTextSingleExact(float v);

// Time of day from seconds since midnight. 86400 is taken as 86399 (and
// written back into the caller's variable); values below 0 clamp to 0 and
// values above 86400 to 86399.
QTime SecondsToTime(int32_t& seconds);
// Seven "0"/"1" characters, bit 0 (Monday) first; bit 7 ignored.
QString WeekMaskText(uint8_t mask);
// Numeric text, whatever the locale: blanks around, a sign, digits with "."
// and an exponent ("1e3"), or "&H"/"&O" digits; digit strings of any length
// ("+34600111222"); no "," anywhere. The empty text, a text of blanks and a
// value beyond the double range ("1e400") are not numeric.
bool IsFloatText(const QString& text);
// As IsFloatText, and without ".".
bool IsIntText(const QString& text);
// Validates a box by kind ("int" or "float"; any other kind fails) and
// colours it: window background when valid, pure red when not.
bool CheckNumberBox(QLineEdit* box, const QString& kind);
// Decimal text with "." and no exponent, trailing zeros dropped; 7
// significant digits for a single, 15 for a double. Empty for a value that
// cannot be converted (NaN, beyond about 7.9E28); rounded to 28 decimal
// places.
QString DotDecimal(float v);
QString DotDecimal(double v);
// One byte of CRC-16/MODBUS (reflected 0xA001), in place.
void Crc16Update(uint16_t& crc, uint8_t byte);
uint16_t ShiftRight1(uint16_t v);

// The general date-and-time form of the desktop's regional settings: the
// short date (with the full year) and the time with seconds; the date alone
// at midnight, the time alone on the zero date (30 December 1899).
QString GeneralDateText(const QDateTime& time, const QLocale& locale);
QString GeneralDateText(const QDateTime& time);

}  // namespace talvo
