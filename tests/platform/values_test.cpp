#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "platform/codec.h"
#include "platform/values.h"

namespace talvo {
namespace {

TEST(Val, ReadsTheNumberTheTextBeginsWith) {
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {"", 0},          {"abc", 0},      {"12", 12},      {" 1 2 ", 12},   {"\t-3.5\n", -3.5},
      {"1,5", 1},       {"+7", 7},       {".5", 0.5},     {"1e3", 1000},   {"2D2", 200},
      {"1e", 1},        {"12abc", 12},   {"&H1F", 31},    {"&HFFFF", -1},  {"&O17", 15},
      {"&H", 0},        {"- 4", -4},     {"3.", 3},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
  EXPECT_TRUE(std::isinf(Val("1e400")));
}

TEST(FieldConversion, RoundsHalvesToEvenAndReportsWhatDoesNotFit) {
  EXPECT_EQ(toInt16(2.5), 2);
  EXPECT_EQ(toInt16(3.5), 4);
  EXPECT_EQ(toInt16(-2.5), -2);
  EXPECT_EQ(toInt16(32767.4), 32767);
  EXPECT_FALSE(toInt16(32767.5));
  EXPECT_FALSE(toInt16(-32769));
  EXPECT_FALSE(toInt16(NAN));
  EXPECT_FALSE(toInt32(Val("1e400")));
  EXPECT_EQ(toInt32(2147483647.0), 2147483647);
  EXPECT_FALSE(toInt32(2147483648.0));
  EXPECT_EQ(toByte(255.4), 255);
  EXPECT_FALSE(toByte(-1));
  EXPECT_FALSE(toSingle(1e39));
  EXPECT_EQ(toInt16Sat(1e9), 32767);
  EXPECT_EQ(toInt16Sat(-1e9), -32768);
}

TEST(NumberText, FollowsTheRunTimeForm) {
  EXPECT_EQ(numText(5), " 5");
  EXPECT_EQ(numText(0), " 0");
  EXPECT_EQ(numText(-5), "-5");
  EXPECT_EQ(numTextSingle(0.5f), " .5");
  EXPECT_EQ(numTextSingle(-0.5f), "-.5");
  EXPECT_EQ(numTextSingle(0.1f), " .1");
  EXPECT_EQ(numTextSingle(1.5f), " 1.5");
  EXPECT_EQ(numTextSingle(0.00001f), " 1E-05");
  EXPECT_EQ(numTextSingle(12345678.f), " 1.234568E+07");
  EXPECT_EQ(numTextSingle(1234567.f), " 1234567");
  EXPECT_EQ(numTextSingle(0.f), " 0");
  EXPECT_EQ(numTextDouble(0.1), " .1");
  EXPECT_EQ(numTextSingleExact(1.5f), " 1.5");
  EXPECT_EQ(numTextSingleExact(0.1f), " .1");
  EXPECT_EQ(numTextSingleExact(0.00001f), " 1E-05");
  EXPECT_EQ(numTextSingleExact(12345678.f), " 12345678");
  for (float v : {12345678.f, 16777215.f, 3.4028235e38f, 1.17549435e-38f, -0.1234567891f, 3e-20f})
    EXPECT_EQ(float(Val(numTextSingleExact(v))), v) << v;
  EXPECT_EQ(numTextDouble(123456789012.5), " 123456789012.5");
}

TEST(DotDecimal, GivesPlainDecimalText) {
  EXPECT_EQ(DotDecimal(0.1f), "0.1");
  EXPECT_EQ(DotDecimal(123456789.f), "123456800");
  EXPECT_EQ(DotDecimal(-0.5f), "-0.5");
  EXPECT_EQ(DotDecimal(0.00001f), "0.00001");
  EXPECT_EQ(DotDecimal(1.5f), "1.5");
  EXPECT_EQ(DotDecimal(0.f), "0");
  EXPECT_EQ(DotDecimal(double(NAN)), "");
  EXPECT_EQ(DotDecimal(1e30), "");
}

TEST(Crc16, MatchesTheModbusCheckValue) {
  uint16_t crc = 0xFFFF;
  for (char c : QByteArray("123456789")) Crc16Update(crc, uint8_t(c));
  EXPECT_EQ(crc, 0x4B37);
  EXPECT_EQ(ShiftRight1(0xFFFF), 0x7FFF);
}

TEST(Codec, RoundTripsAllBytes) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString text = fromAnsi(all);
  EXPECT_EQ(text.size(), 256);
  EXPECT_EQ(toAnsi(text), all);
  EXPECT_EQ(fromAnsi("\x80"), QString(QChar(0x20AC)));
  EXPECT_EQ(toAnsi(QString::fromUtf8("A\u4e2d")), QByteArray("A?"));
}

}  // namespace
}  // namespace talvo
