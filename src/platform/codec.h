#pragma once
// Windows-1252, the 8-bit code page of configuration files, "Lang.txt" and the
// serial line. Every byte maps to one character and back: the five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// code points of the same value, so all 256 byte values pass unchanged.
#include <QByteArray>
#include <QString>

namespace talvo {

// Bytes to text, one character per byte.
QString fromAnsi(const QByteArray& bytes);
// Text to bytes, one byte per character; a character outside the code page
// becomes "?".
QByteArray toAnsi(const QString& text);
// One character to its byte ('?' when it has none).
char ansiByte(QChar c);
// One byte to its character.
QChar ansiChar(unsigned char b);

}  // namespace talvo
