/*
 * Checks the conversions between text, numbers and record fields, largely by tables of input and
 * expected result. Val reads text into a double; the field conversions round that double and
 * refuse or clamp what is too large; the number text and DotDecimal functions turn numbers back
 * into text. Several tests make their infinity with Val("1e400"), so a change to how Val overflows
 * also shows up in the field conversion tests. The remaining tests cover seconds to time, week
 * masks, entry checks with their colours, the checksum and the clock line.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <optional>

#include "platform/values.h"
#include "support/qt_print.h"

namespace talvo {
namespace {

// Val takes the longest start of the text that forms a number and ignores the rest, so "12abc"
// gives 12 and "1e", whose exponent has no digits, gives 1. Blanks inside the number are skipped:
// " 1 2 " is 12. Text with no number gives 0, which a caller cannot tell from a real "0".
TEST(Val, ReadsTheNumberTheTextBeginsWith) {
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {"", 0},          {"abc", 0},      {"12", 12},      {" 1 2 ", 12},   {"\t-3.5\n", -3.5},
      {"1,5", 1},       {"+7", 7},       {".5", 0.5},     {"1e3", 1000},   {"2D2", 200},
      {"1e", 1},        {"12abc", 12},   {"&H1F", 31},    {"&HFFFF", -1},  {"&O17", 15},
      {"&H", 0},        {"- 4", -4},     {"3.", 3},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
  // Overflow comes back as infinity, not as a clamped number; the field conversions depend on that
  // to refuse such text.
  EXPECT_TRUE(std::isinf(Val("1e400")));
}

// An empty optional means "does not fit", so EXPECT_FALSE here tests for emptiness, not for zero.
// The range is judged after rounding: 32767.4 becomes 32767 and fits, while 32767.5 goes to the
// even 32768 and is refused.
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
  // The Sat forms return a plain limit where the others return empty.
  EXPECT_EQ(toInt16Sat(1e9), 32767);
  EXPECT_EQ(toInt16Sat(-1e9), -32768);
}

// A non-negative number starts with a blank in the place of the minus sign, and a fraction has no
// zero before its point, hence " .5" and "-.5". Exponents have at least two digits.
TEST(NumberText, FollowsTheRunTimeForm) {
  EXPECT_EQ(numText(5), " 5");
  EXPECT_EQ(numText(0), " 0");
  EXPECT_EQ(numText(-5), "-5");
  EXPECT_EQ(numTextSingle(0.5f), " .5");
  EXPECT_EQ(numTextSingle(-0.5f), "-.5");
  EXPECT_EQ(numTextSingle(0.1f), " .1");
  EXPECT_EQ(numTextSingle(1.5f), " 1.5");
  EXPECT_EQ(numTextSingle(0.00001f), " 1E-05");
  // Eight digits are one too many for this form: 12345678 is rounded to seven, 1.234568, and needs
  // an exponent. The exact form below keeps the final 78.
  EXPECT_EQ(numTextSingle(12345678.f), " 1.234568E+07");
  EXPECT_EQ(numTextSingle(1234567.f), " 1234567");
  EXPECT_EQ(numTextSingle(0.f), " 0");
  EXPECT_EQ(numTextDouble(0.1), " .1");
  EXPECT_EQ(numTextSingleExact(1.5f), " 1.5");
  EXPECT_EQ(numTextSingleExact(0.1f), " .1");
  EXPECT_EQ(numTextSingleExact(0.00001f), " 1E-05");
  // Every digit the value holds, in full up to seven digits before the
  // point and in exponent form beyond.
  EXPECT_EQ(numTextSingleExact(1234567.f), " 1234567");
  EXPECT_EQ(numTextSingleExact(-1234567.f), "-1234567");
  EXPECT_EQ(numTextSingleExact(10000000.f), " 1E+07");
  EXPECT_EQ(numTextSingleExact(12345678.f), " 1.2345678E+07");
  EXPECT_EQ(numTextSingleExact(123456789.f), " 1.2345679E+08");
  EXPECT_EQ(numTextSingleExact(-12345678.f), "-1.2345678E+07");
  // The nearest single to 9999999999 is 10000000000 itself, so one digit is enough to give it
  // exactly.
  EXPECT_EQ(numTextSingleExact(9999999999.f), " 1E+10");
  EXPECT_EQ(numTextSingleExact(9999999.f), " 9999999");
  // The text must lead back to the same single when Val reads it as a double and the result is
  // narrowed. The values include the largest finite single and the smallest normal one, where a
  // lost digit or a wrong exponent would show.
  for (float v : {12345678.f, 16777215.f, 3.4028235e38f, 1.17549435e-38f, -0.1234567891f, 3e-20f})
    EXPECT_EQ(float(Val(numTextSingleExact(v))), v) << v;
  EXPECT_EQ(numTextDouble(123456789012.5), " 123456789012.5");
}

// The argument's type decides how many digits are kept. The single nearest to 123456789 is
// 123456792; cut to seven digits and filled with zeros it reads 123456800. What has no plain
// decimal form here, such as NaN or 1e30, gives empty text.
TEST(DotDecimal, GivesPlainDecimalText) {
  EXPECT_EQ(DotDecimal(0.1f), "0.1");
  EXPECT_EQ(DotDecimal(123456789.f), "123456800");
  EXPECT_EQ(DotDecimal(-0.5f), "-0.5");
  EXPECT_EQ(DotDecimal(0.00001f), "0.00001");
  EXPECT_EQ(DotDecimal(1.5f), "1.5");
  EXPECT_EQ(DotDecimal(0.f), "0");
  // NAN is a float constant, so the cast is what selects the double overload.
  EXPECT_EQ(DotDecimal(double(NAN)), "");
  EXPECT_EQ(DotDecimal(1e30), "");
}

TEST(Crc16, MatchesTheModbusCheckValue) {
  // The caller owns the running value: it starts at 0xFFFF and each call updates it in place, so a
  // message can be fed byte by byte.
  uint16_t crc = 0xFFFF;
  for (char c : QByteArray("123456789")) Crc16Update(crc, uint8_t(c));
  EXPECT_EQ(crc, 0x4B37);
  EXPECT_EQ(ShiftRight1(0xFFFF), 0x7FFF);
}

// Up to four hex places are read as a signed 16-bit number, so &H8000 is -32768, while &H10000 has
// five and is 65536. A sign before the & prefix is not accepted and gives 0. A second point or
// exponent ends the number: "1.5.5" is 1.5 and "2e3e4" is 2000.
TEST(Val, ReadsEveryNumberForm) {
  struct Case { const char* text; double value; };
  const Case cases[] = {
      // blanks, tabs and line feeds are skipped anywhere; a carriage return is not
      {"\n\t 7", 7},          {"1 e 3", 1000},       {"- . 5", -0.5},      {"1\r2", 1},
      // sign, digits, point, exponent
      {"-.5", -0.5},          {"+.25", 0.25},        {"00012", 12},        {"1.5.5", 1.5},
      {"3.14abc", 3.14},      {"1e+2", 100},         {"1E-2", 0.01},       {"1d-3", 0.001},
      {"1E+", 1},             {"2e3e4", 2000},       {"+34600111222", 34600111222.0},
      // no number
      {"-", 0},               {".", 0},              {"+-3", 0},           {"e5", 0},
      {"\xe2\x82\xac" "5", 0},  // a currency sign is no part of a number
      // hexadecimal and octal: 16-bit up to four hex places, 32-bit above
      {"&h1f", 31},           {"&H7FFF", 32767},     {"&H8000", -32768},   {"&H10000", 65536},
      {"&H7FFFFFFF", 2147483647.0},                  {"&HFFFFFFFF", -1},   {"&HFFG", 255},
      {"&O777", 511},         {"&O8", 0},            {"&O177777", -1},     {"&X12", 0},
      {"-&H10", 0},           {"& H 1 F", 31},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
  // Nine hex places go beyond 32 bits, which counts as overflow and is not wrapped to 0.
  EXPECT_TRUE(std::isinf(Val("&H100000000")));
  EXPECT_TRUE(std::isinf(Val("-1e400")));
  // isinf accepts either sign, so the sign needs its own check. Underflow, in contrast to
  // overflow, simply gives 0.
  EXPECT_LT(Val("-1e400"), 0);
  EXPECT_EQ(Val("1e-400"), 0);
}

// Qt's default locale and the C library's LC_NUMERIC are separate settings, and both use a decimal
// comma here. Where the German C locale is not installed, setlocale fails and changes nothing, so
// only the Qt half is exercised.
TEST(Val, IgnoresTheLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const char* cBefore = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because the buffer setlocale returns may be overwritten by the next call.
  const std::string cSaved = cBefore ? cBefore : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where it is installed
  EXPECT_DOUBLE_EQ(Val("1.5"), 1.5);
  EXPECT_DOUBLE_EQ(Val("1,5"), 1);
  EXPECT_TRUE(IsFloatText("1.5"));
  EXPECT_FALSE(IsFloatText("1,5"));
  EXPECT_EQ(numTextSingle(1.5f), " 1.5");
  EXPECT_EQ(DotDecimal(1.5f), "1.5");
  // Both settings belong to the whole process and would leak into later tests. The checks above
  // are EXPECT, not ASSERT, so a failed one still reaches these two lines.
  std::setlocale(LC_NUMERIC, cSaved.c_str());
  QLocale::setDefault(before);
}

// Every width: halves go to the even neighbour, and what does not fit is
// reported, never wrapped.
TEST(FieldConversion, EveryWidthByTable) {
  const double nan = std::nan("");
  const double inf = Val("1e400");
  // One expected result per width, with nullopt for "does not fit". The 32-bit column is a long
  // long so that its limits can be written without overflow. For -0.6 the rounded value is -1: too
  // low for a byte, but fine for the other two; -0.5 rounds to 0 and fits all three.
  struct Case { double v; std::optional<int> byte; std::optional<int> i16; std::optional<long long> i32; };
  const Case cases[] = {
      {0.5, 0, 0, 0},          {1.5, 2, 2, 2},             {2.5, 2, 2, 2},
      {3.5, 4, 4, 4},          {-0.5, 0, 0, 0},            {-1.5, std::nullopt, -2, -2},
      {-2.5, std::nullopt, -2, -2},                        {254.5, 254, 254, 254},
      {255.5, std::nullopt, 256, 256},                     {-0.6, std::nullopt, -1, -1},
      {32766.5, std::nullopt, 32766, 32766},               {32767.5, std::nullopt, std::nullopt, 32768},
      {-32768.5, std::nullopt, -32768, -32768},            {-32768.6, std::nullopt, std::nullopt, -32769},
      {2147483646.5, std::nullopt, std::nullopt, 2147483646},
      {2147483647.5, std::nullopt, std::nullopt, std::nullopt},
      {-2147483648.5, std::nullopt, std::nullopt, -2147483648LL},
      {-2147483649.0, std::nullopt, std::nullopt, std::nullopt},
      {nan, std::nullopt, std::nullopt, std::nullopt},
      {inf, std::nullopt, std::nullopt, std::nullopt},
      {-inf, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto b = toByte(c.v);
    const auto s = toInt16(c.v);
    const auto l = toInt32(c.v);
    // The results are widened to the table's types before comparing; an empty one stays empty.
    EXPECT_EQ(b ? std::optional<int>(*b) : std::nullopt, c.byte) << c.v;
    EXPECT_EQ(s ? std::optional<int>(*s) : std::nullopt, c.i16) << c.v;
    EXPECT_EQ(l ? std::optional<long long>(*l) : std::nullopt, c.i32) << c.v;
  }
}

// A value too small for a single, such as 1e-50, is accepted as 0, while one too large is refused.
// Infinity and NaN are refused as well, although a float could hold them.
TEST(FieldConversion, SingleFieldsRefuseWhatLiesBeyondTheirRange) {
  EXPECT_EQ(toSingle(3.4e38), 3.4e38f);
  EXPECT_EQ(toSingle(-3.4e38), -3.4e38f);
  EXPECT_EQ(toSingle(1.5), 1.5f);
  EXPECT_EQ(toSingle(1e-50), 0.f);
  EXPECT_FALSE(toSingle(3.5e38));
  EXPECT_FALSE(toSingle(-3.5e38));
  EXPECT_FALSE(toSingle(Val("1e400")));
  EXPECT_FALSE(toSingle(std::nan("")));
}

// Rounding is the same as in the refusing forms, so -3.5 gives the even -4. Callers get no sign
// that a value was clamped or that NaN became 0.
TEST(FieldConversion, SaturatingFormsClampAndTakeNanAsZero) {
  EXPECT_EQ(toInt16Sat(2.5), 2);
  EXPECT_EQ(toInt16Sat(Val("1e400")), 32767);
  EXPECT_EQ(toInt16Sat(std::nan("")), 0);
  EXPECT_EQ(toInt32Sat(1e12), INT32_MAX);
  EXPECT_EQ(toInt32Sat(-1e12), INT32_MIN);
  EXPECT_EQ(toInt32Sat(-3.5), -4);
}

// A byte must come out as a number, not as a character. INT32_MIN has no positive counterpart in
// 32 bits, so code that negates before writing the digits would fail on it.
TEST(NumberText, IntegersOfEveryWidth) {
  EXPECT_EQ(numText(uint8_t(0)), " 0");
  EXPECT_EQ(numText(uint8_t(255)), " 255");
  EXPECT_EQ(numText(int16_t(-32768)), "-32768");
  EXPECT_EQ(numText(int16_t(32767)), " 32767");
  EXPECT_EQ(numText(int32_t(INT32_MIN)), "-2147483648");
  EXPECT_EQ(numText(int32_t(INT32_MAX)), " 2147483647");
  EXPECT_EQ(numText(-1), "-1");
}

// Fixed form holds below 1e7 and down to .0001; 0.00001 already takes an exponent. Negative zero
// loses its sign.
TEST(NumberText, SinglesCarrySevenDigits) {
  struct Case { float v; const char* text; };
  const Case cases[] = {
      {0.5f, " .5"},          {-0.5f, "-.5"},        {0.1f, " .1"},          {-0.f, " 0"},
      {1.f / 3, " .3333333"}, {2.f / 3, " .6666667"}, {0.0001f, " .0001"},   {0.00001f, " 1E-05"},
      {-0.00001f, "-1E-05"},  {0.000123f, " .000123"}, {9999999.f, " 9999999"}, {1e7f, " 1E+07"},
      {100000.f, " 100000"},  {-12.25f, "-12.25"},   {3.402823e38f, " 3.402823E+38"},
      {1.234567e-20f, " 1.234567E-20"},
  };
  for (const auto& c : cases) EXPECT_EQ(numTextSingle(c.v), c.text) << c.text;
}

// 0.1 + 0.2 is slightly more than 0.3 in binary, and rounding to fifteen digits hides the
// difference. 1e15 needs sixteen digits before the point, so it switches to the exponent form.
TEST(NumberText, DoublesCarryFifteenDigits) {
  struct Case { double v; const char* text; };
  const Case cases[] = {
      {0.1, " .1"},                     {0.1 + 0.2, " .3"},          {1.0 / 3, " .333333333333333"},
      {-2.5, "-2.5"},                   {-0.75, "-.75"},             {0.0, " 0"},
      {123456789012345.0, " 123456789012345"},                       {1e15, " 1E+15"},
      {1234567890123456.0, " 1.23456789012346E+15"},                 {1e-5, " 1E-05"},
      {1e100, " 1E+100"},               {-1e-100, "-1E-100"},        {12345.678, " 12345.678"},
  };
  for (const auto& c : cases) EXPECT_EQ(numTextDouble(c.v), c.text) << c.text;
}

// The single nearest to 1e28 lies just below it, at about 9.9999994e27, so seven digits give a row
// of nines followed by zeros.
TEST(DotDecimal, SinglesByTable) {
  struct Case { float v; const char* text; };
  const Case cases[] = {
      {0.1f, "0.1"},      {123456789.f, "123456800"}, {-0.5f, "-0.5"},  {0.00001f, "0.00001"},
      {1e-7f, "0.0000001"}, {-0.f, "0"},              {2.5f, "2.5"},   {1.f / 3, "0.3333333"},
      {1e28f, "9999999000000000000000000000"},       {3.4e38f, ""},
      {std::numeric_limits<float>::infinity(), ""},   {std::nanf(""), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DotDecimal(c.v), c.text) << c.text;
}

// Two limits apply: fifteen significant digits and twenty-eight decimal places.
// 1.23456789012345e-20 keeps only 123456789 because the places run out. A value rounded to nothing
// gives "0" without a minus sign, and trailing zeros after a carry are dropped.
TEST(DotDecimal, DoublesByTableRoundedToTwentyEightPlaces) {
  struct Case { double v; const char* text; };
  const Case cases[] = {
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {-1234.5678, "-1234.5678"},
      {123456789012.5, "123456789012.5"},
      {1e20, "100000000000000000000"},
      {1e-20, "0.00000000000000000001"},
      {1e-28, "0.0000000000000000000000000001"},
      {6e-29, "0.0000000000000000000000000001"},   // rounds up to the last place
      {-6e-29, "-0.0000000000000000000000000001"},
      {1e-29, "0"},                                // below half of it
      {-1e-29, "0"},
      {5e-29, "0"},                                // half: to the even neighbour
      {1.5e-28, "0.0000000000000000000000000002"},
      {2.5e-28, "0.0000000000000000000000000002"},
      {1.23456789012345e-20, "0.0000000000000000000123456789"},
      {9.99999999999999e-28, "0.000000000000000000000000001"},  // carry into a new place
      {7.9e28, "79000000000000000000000000000"},
      {7.93e28, ""},
      {-1e30, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DotDecimal(c.v), c.text) << c.text;
}

// The argument is passed by reference and may be changed: 86400 is written back as 86399. Other
// values outside the day are clamped only in the returned time, so 86401 stays 86401 in the
// caller's variable.
TEST(SecondsToTime, ClampsOutsideTheDay) {
  struct Case { int32_t in; QTime time; int32_t after; };
  const Case cases[] = {
      {0, QTime(0, 0, 0), 0},           {59, QTime(0, 0, 59), 59},
      {3600, QTime(1, 0, 0), 3600},     {3661, QTime(1, 1, 1), 3661},
      {45296, QTime(12, 34, 56), 45296}, {86399, QTime(23, 59, 59), 86399},
      {86400, QTime(23, 59, 59), 86399},  // the caller sees 86399
      {86401, QTime(23, 59, 59), 86401}, {INT32_MAX, QTime(23, 59, 59), INT32_MAX},
      {-1, QTime(0, 0, 0), -1},          {INT32_MIN, QTime(0, 0, 0), INT32_MIN},
  };
  for (const auto& c : cases) {
    int32_t s = c.in;
    EXPECT_EQ(SecondsToTime(s), c.time) << c.in;
    EXPECT_EQ(s, c.after) << c.in;
  }
}

// Bit 0 is the leftmost character: 0x01 gives "1000000", and 0x2A, with bits 1, 3 and 5 set, gives
// "0101010".
TEST(WeekMaskText, MondayFirstAndBitSevenIgnored) {
  struct Case { uint8_t mask; const char* text; };
  const Case cases[] = {
      {0x00, "0000000"}, {0x1F, "1111100"}, {0x7F, "1111111"}, {0xFF, "1111111"},
      {0x80, "0000000"}, {0x01, "1000000"}, {0x40, "0000001"}, {0x2A, "0101010"},
  };
  for (const auto& c : cases) EXPECT_EQ(WeekMaskText(c.mask), c.text) << int(c.mask);
}

// Unlike Val, these checks need the whole text to be a number: "1a" and "1 2" fail here although
// Val reads 1 and 12. A decimal point rules out an integer, even in "1.", but an exponent does
// not. Passing as an integer says nothing about fitting a field, as the thirty-digit case shows.
TEST(NumericText, FloatAndIntByTable) {
  struct Case { const char* text; bool isFloat; bool isInt; };
  const Case cases[] = {
      {"1", true, true},          {" 1 ", true, true},          {"\t1\t", true, true},
      {"-1", true, true},         {"+1", true, true},           {"- 1", true, true},
      {"1.5", true, false},       {" .5 ", true, false},        {"1.", true, false},
      {"-1.5e-3", true, false},   {"1,5", false, false},        {"1,000", false, false},
      {",", false, false},        {"", false, false},           {"   ", false, false},
      {"1e3", true, true},        {"1E+3", true, true},         {"1d2", true, true},
      {"1e", false, false},       {"1e+", false, false},        {"1e400", false, false},
      {"+34600111222", true, true},
      {"123456789012345678901234567890", true, true},
      {"abc", false, false},      {"1a", false, false},         {"1 2", false, false},
      {"--1", false, false},      {"+-1", false, false},        {".", false, false},
      {"1.5.5", false, false},    {"&H1F", true, true},         {"&h1f", true, true},
      {"&H", false, false},       {"-&H1F", false, false},      {"&HFFFFFFFF", true, true},
      {"&H100000000", false, false},                            {"&O17", true, true},
      {"&O8", false, false},      {"1-", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsFloatText(QString::fromUtf8(c.text)), c.isFloat) << '"' << c.text << '"';
    EXPECT_EQ(IsIntText(QString::fromUtf8(c.text)), c.isInt) << '"' << c.text << '"';
  }
}

// The kind is compared exactly, including case and blanks; an unknown kind marks even a good
// number red.
TEST(CheckNumberBox, ColoursByKind) {
  const QColor window = QApplication::palette().color(QPalette::Base);
  const QColor red(255, 0, 0);
  struct Case { const char* text; const char* kind; bool ok; };
  const Case cases[] = {
      {"12", "int", true},      {"1.5", "int", false},   {"1.5", "float", true},
      {"1,5", "float", false},  {"", "float", false},    {" -3 ", "int", true},
      {"12", "Int", false},     {"12", "FLOAT", false},  {"12", "", false},
      {"12", "text", false},    {"12", "int ", false},
  };
  for (const auto& c : cases) {
    // A new box per case keeps the red of one case from reaching the next.
    QLineEdit box;
    box.setText(QString::fromUtf8(c.text));
    EXPECT_EQ(CheckNumberBox(&box, QString::fromUtf8(c.kind)), c.ok) << c.text << " " << c.kind;
    EXPECT_EQ(box.palette().color(QPalette::Base), c.ok ? window : red) << c.text << " " << c.kind;
  }
  // A box goes back to the window colour once it is valid again.
  QLineEdit box;
  box.setText("x");
  CheckNumberBox(&box, "int");
  box.setText("7");
  EXPECT_TRUE(CheckNumberBox(&box, "int"));
  EXPECT_EQ(box.palette().color(QPalette::Base), window);
}

// No bytes leave the start value unchanged. For the byte 0xFF, 0xFFFF xor 0xFF is 0xFF00, whose
// low eight bits are zero, so eight plain shifts give 0x00FF.
TEST(Crc16, ByTable) {
  struct Case { QByteArray bytes; uint16_t crc; };
  const Case cases[] = {
      {QByteArray(), 0xFFFF},
      {QByteArray("123456789"), 0x4B37},
      {QByteArray(1, '\0'), 0x40BF},
      {QByteArray(1, '\xff'), 0x00FF},
  };
  for (const auto& c : cases) {
    uint16_t crc = 0xFFFF;
    for (char b : c.bytes) Crc16Update(crc, uint8_t(b));
    EXPECT_EQ(crc, c.crc) << c.bytes.toHex().toStdString();
  }
  // The top bit is filled with zero and the lowest bit is lost, so 0x8001 and 0x8000 both give
  // 0x4000.
  EXPECT_EQ(ShiftRight1(0x0001), 0x0000);
  EXPECT_EQ(ShiftRight1(0x8000), 0x4000);
  EXPECT_EQ(ShiftRight1(0x8001), 0x4000);
}

// The clock line's form: the regional short date with the full year and the
// time with seconds; the date alone at midnight, the time alone on the zero
// date.
TEST(GeneralDateText, RegionalDateWithFullYearAndSeconds) {
  const QLocale spain(QLocale::Spanish, QLocale::Spain);
  const QLocale germany(QLocale::German, QLocale::Germany);
  // Single-digit day, month, minute and second, so missing or extra padding shows: Spain writes
  // 5/3, Germany 05.03.
  const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9));
  EXPECT_EQ(GeneralDateText(t, spain), "5/3/2024 14:07:09");
  EXPECT_EQ(GeneralDateText(t, germany), "05.03.2024 14:07:09");
  // Only the start is compared, since the spacing and form of the AM/PM mark depend on the locale
  // data in use.
  const QString us = GeneralDateText(t, QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_TRUE(us.startsWith("3/5/2024 2:07:09")) << us.toStdString();
  EXPECT_EQ(GeneralDateText(QDateTime(QDate(2024, 12, 31), QTime(0, 0)), spain), "31/12/2024");
  EXPECT_EQ(GeneralDateText(QDateTime(QDate(1899, 12, 30), QTime(9, 5, 1)), spain), "9:05:01");
}

}  // namespace
}  // namespace talvo
