/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions, for whole
 * strings and for single characters. Every byte has to survive the trip to text and back, while a
 * character with no byte of its own turns into a question mark.
 */
#include <gtest/gtest.h>

#include "platform/codec.h"
#include "support/qt_print.h"

namespace talvo {
namespace {

TEST(Codec, RoundTripsAllBytes) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString text = fromAnsi(all);
  EXPECT_EQ(text.size(), 256);
  EXPECT_EQ(toAnsi(text), all);
  EXPECT_EQ(fromAnsi("\x80"), QString(QChar(0x20AC)));
  EXPECT_EQ(toAnsi(QString::fromUtf8("A\u4e2d")), QByteArray("A?"));
}

// Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined. Each maps to the control
// character of the same number, which is what lets all 256 bytes round-trip.
TEST(Codec, MapsTheCodePageBothWays) {
  struct Case { unsigned char byte; char16_t ch; };
  const Case cases[] = {
      {0x00, 0x0000}, {0x41, u'A'},   {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
      {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x99, 0x2122},
      {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xF1, 0x00F1}, {0xFF, 0x00FF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ansiChar(c.byte), QChar(c.ch)) << int(c.byte);
    // The cast makes bytes from 0x80 up compare as 128 to 255, even where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(ansiByte(QChar(c.ch))), c.byte) << int(c.byte);
  }
  EXPECT_EQ(toAnsi(QString::fromUtf8("Español")), QByteArray("Espa\xf1ol"));
  EXPECT_EQ(fromAnsi("A\xf1o"), QString::fromUtf8("Año"));
}

TEST(Codec, TypedCharactersOutsideTheCodePageBecomeQuestionMarks) {
  struct Case { const char* utf8; const char* ansi; };
  const Case cases[] = {
      {"\u0100", "?"},           // Latin capital A with macron
      {"\u0080", "?"},           // a C1 control the code page maps to the euro sign
      {"x\U0001F600y", "x?y"},   // beyond the basic plane: one "?"
      {"\u20ac5", "\x80" "5"},
  };
  for (const auto& c : cases) EXPECT_EQ(toAnsi(QString::fromUtf8(c.utf8)), QByteArray(c.ansi)) << c.ansi;
  EXPECT_EQ(toAnsi(QString(QChar(0xD800))), QByteArray("?"));  // a lone surrogate
}

}  // namespace
}  // namespace talvo
