// Frames and exchanges on the in-memory port: the bytes on the line are
// written out literally here, never produced by the frame codec.
#include <gtest/gtest.h>

#include "link/link_fixtures.h"
#include "platform/codec.h"

namespace talvo::test {
namespace {

using FramesOut = FakeLink;

// A request text and the exact bytes it must put on the line: "#", two hex digits, ";", the body
// and a CR. The digits are the sum of the body's bytes modulo 256: for "#40" it is 0x34 + 0x30 =
// 0x64.
struct Sent {
  const char* text;
  QByteArray wire;
};

// Eight exclamation marks sum to 8 x 0x21 = 0x108, of which 08 is kept. The accented letter counts
// as its one Windows-1252 byte: 0x30 + 0x31 + 0xE9 = 0x14A gives 4A, so the sum is taken after the
// conversion.
TEST_F(FramesOut, FramesEveryCommandAsTheUnitExpects) {
  const Sent cases[] = {
      {"#40", "#64;40\r"},
      {"#44", "#68;44\r"},
      {"#5D", "#79;5D\r"},
      {"#041", "#95;041\r"},
      {"X40", "#64;40\r"},                        // the first character is never sent
      {"#!!!!!!!!", "#08;!!!!!!!!\r"},            // a checksum below 16 keeps its 0
      {"#41CNT3=12345", "#B9;41CNT3=12345\r"},
      {"#01\u00e9", QByteArray("#4A;01\xE9\r")},  // Windows-1252, one byte a character
  };
  for (const Sent& c : cases) {
    // TxSer rewrites its argument into the frame, so each case needs a text of its own.
    QString text = QString::fromUtf8(c.text);
    comms->TxSer(text, 0);
    const QByteArray wire = port->takeWritten();
    EXPECT_EQ(wire, c.wire) << c.text;
    EXPECT_EQ(toAnsi(text) + '\r', c.wire) << "the text holds the frame as sent";
  }
}

TEST_F(FramesOut, WithoutTimeOutSendsOnceAndReadsNothing) {
  comms->RxBuf = "#OLD";
  port->feed("#88;BF\r");
  comms->TxSer(QStringLiteral("#40"), 0);
  EXPECT_EQ(port->takeWritten(), "#64;40\r");
  EXPECT_EQ(comms->RxBuf, "#OLD");
  // All 7 bytes of the fed frame are still waiting: without a time-out TxSer does not drain the
  // input either.
  EXPECT_EQ(port->bytesWaiting(), 7);
}

// The closed port is noticed before anything is changed: the text is not framed and the last reply
// stays, whereas a failed exchange on an open port discards it.
TEST_F(FramesOut, ClosedPortSendsNothingAndKeepsEverything) {
  comms->closePort();
  comms->RxBuf = "#OLD";
  QString text = "#40";
  EXPECT_FALSE(comms->TxSer(text, 100));
  EXPECT_FALSE(comms->RxSer(100));
  EXPECT_EQ(text, "#40");
  EXPECT_EQ(comms->RxBuf, "#OLD");
  EXPECT_TRUE(port->written.isEmpty());
}

// The first character is never sent, so "#" alone leaves no body to frame.
TEST_F(FramesOut, EmptyBodySendsNothingAndAnAwaitedReplyIsNone) {
  comms->RxBuf = "#BF";
  QString text = "#";
  EXPECT_FALSE(comms->TxSer(text, 100));
  EXPECT_TRUE(port->written.isEmpty());
  EXPECT_EQ(comms->RxBuf, "") << "a stale reply must not pass for this one's";
  comms->RxBuf = "#BF";
  // With a time-out of 0 no reply is awaited, so the old one may stay.
  comms->TxSer(text, 0);
  EXPECT_EQ(comms->RxBuf, "#BF");
}

// A CR would end the frame early and make the rest of the body a frame of
// its own ("#45000CSM=+34600\r#F3;45000ID=EVIL"): nothing of it goes out.
TEST_F(FramesOut, ABodyHoldingACarriageReturnSendsNothing) {
  const QString forged = QStringLiteral("#45000CSM=+34600\r#F3;45000ID=EVIL");
  comms->RxBuf = "#OLD";
  QString text = forged;
  EXPECT_FALSE(comms->TxSer(text, 0));
  EXPECT_EQ(comms->RxBuf, "#OLD");
  EXPECT_FALSE(comms->TxSer(text, 100));
  EXPECT_EQ(comms->RxBuf, "") << "no reply is one to it";
  EXPECT_TRUE(port->written.isEmpty());
  // The refusal comes before the rewriting, so the caller still has its own text.
  EXPECT_EQ(text, forged);
  // Any other byte below 32 is the checks' to refuse: the guard lets it by.
  EXPECT_TRUE(comms->TxSer(QStringLiteral("#01a\nb"), 0));
  EXPECT_EQ(port->takeWritten(), "#2E;01a\nb\r");
  // The terminal's raw output is not the frames'.
  comms->Output(QStringLiteral("AT\r"));
  EXPECT_EQ(port->takeWritten(), "AT\r");
}

// Bytes fed to the port, whether RxSer must accept them, and what RxBuf must then hold: "#" and
// the body, without checksum and separator.
struct Received {
  QByteArray wire;
  bool good;
  QString rxBuf;
};

using FramesIn = FakeLink;

// The last case sums to 0x41 + 0xE9 + 0xFF + 0x80 = 0x2A9, hence A9; byte 0x80 is the euro sign in
// Windows-1252.
TEST_F(FramesIn, ReceivesTheUnitsFrames) {
  const Received cases[] = {
      {"#88;BF\r", true, "#BF"},
      {"#89;BF\r", false, ""},                    // checksum wrong
      {"#88xBF\r", true, "#BF"},                  // the separator is not looked at
      {QByteArray("\0\xFFnoise\r\n#88;BF\r", 16), true, "#BF"},  // noise before "#" is dropped
      {"#ac;DF,12,34\r", true, "#DF,12,34"},      // lower-case digits
      {"#42;B\r", true, "#B"},                    // shortest frame
      {"#88;\r", false, ""},                      // no body
      {"#8\r", false, ""},
      {"#8;B\r", false, ""},                      // one digit, then too short
      {"##88;BF\r", false, ""},                   // a second "#" is a character of the frame
      {QByteArray("#A9;A\xE9\xFF\x80\r"), true, QString::fromUtf8("#A\u00e9\u00ff\u20ac")},
  };
  for (const Received& c : cases) {
    // An old reply is put in first, so that a rejected frame which left it standing would show.
    comms->RxBuf = "#OLD";
    port->feed(c.wire);
    EXPECT_EQ(comms->RxSer(50), c.good) << c.wire.toStdString();
    EXPECT_EQ(comms->RxBuf, c.rxBuf) << c.wire.toStdString();
    // Reads away what a rejected case may have left, or it would run into the next one.
    port->read(1000);
  }
}

TEST_F(FramesIn, TakesOneFrameAndLeavesTheRest) {
  port->feed("#88;BF\r#88;BF\r");
  EXPECT_TRUE(comms->RxSer(50));
  EXPECT_EQ(port->bytesWaiting(), 7);
}

TEST_F(FramesIn, SilenceOrAFrameWithoutEndFails) {
  comms->RxBuf = "#OLD";
  port->feed("#88;BF");
  // The frame is complete but for its CR; only the CR ends it, so the wait runs out.
  EXPECT_FALSE(comms->RxSer(30));
  EXPECT_EQ(comms->RxBuf, "");
}

TEST_F(FramesIn, CountsTheCharactersInsideFrames) {
  qint32 shown = -1;
  QObject::connect(comms.get(), &Comms::rxCharCountChanged, [&](qint32 n) { shown = n; });
  port->feed("xx#88;BF\r");
  comms->RxSer(50);
  // The noise "xx" and the "#" that opens the frame are not counted.
  EXPECT_EQ(comms->RxCharCount(), 6);  // "88;BF" and the CR
  EXPECT_EQ(shown, 6);
  comms->resetRxCharCount();
  EXPECT_EQ(comms->RxCharCount(), 0);
}

using Exchange = FakeLink;

// Four sends in all, the first included: three bad replies use up three of them and the fourth
// brings the good one.
TEST_F(Exchange, ABadChecksumIsSentAgainUpToFourTimes) {
  answerWith({"#89;BF\r", "#89;BF\r", "#89;BF\r", "#88;BF\r"});
  EXPECT_TRUE(comms->TxSer(QStringLiteral("#40"), 50));
  EXPECT_EQ(port->takeWritten(), QByteArray("#64;40\r").repeated(4));
  EXPECT_EQ(comms->RxBuf, "#BF");
}

// A good fifth answer stands ready and is never asked for, which shows that the sending stops at
// four.
TEST_F(Exchange, FourBadRepliesEndWithNone) {
  answerWith({"#89;BF\r", "#89;BF\r", "#89;BF\r", "#89;BF\r", "#88;BF\r"});
  EXPECT_FALSE(comms->TxSer(QStringLiteral("#40"), 50));
  EXPECT_EQ(port->takeWritten(), QByteArray("#64;40\r").repeated(4));
  EXPECT_EQ(comms->RxBuf, "");
}

TEST_F(Exchange, SilenceFailsAfterFourSends) {
  comms->RxBuf = "#OLD";
  EXPECT_FALSE(comms->TxSer(QStringLiteral("#40"), 30));
  EXPECT_EQ(port->takeWritten(), QByteArray("#64;40\r").repeated(4));
  EXPECT_EQ(comms->RxBuf, "");
}

// The link checks only that the frame is valid. Whether its code fits the request is for the
// caller to judge.
TEST_F(Exchange, AnyValidFrameEndsTheResending) {
  answerWith({"#AC;DF,12,34\r"});
  EXPECT_TRUE(comms->TxSer(QStringLiteral("#40"), 50));
  EXPECT_EQ(port->takeWritten(), "#64;40\r");
  EXPECT_EQ(comms->RxBuf, "#DF,12,34");
}

// Without the drain the first waiting "#DF" frame would be taken as the answer to "#40".
TEST_F(Exchange, FramesAlreadyArrivingAreDrainedFirst) {
  port->feed("#AC;DF,12,34\r#AC;DF,12,34\r");
  answerWith({"#88;BF\r"});
  EXPECT_TRUE(comms->TxSer(QStringLiteral("#40"), 50));
  EXPECT_EQ(comms->RxBuf, "#BF");
  EXPECT_EQ(port->takeWritten(), "#64;40\r");
}

TEST_F(Exchange, TheTextHoldsTheFrameAfterTheExchange) {
  answerWith({"#88;BF\r"});
  QString text = "#40";
  comms->TxSer(text, 50);
  EXPECT_EQ(text, "#64;40");
}

// One reply and field number, with the results of GetField (commas) and GetField1 (braces).
struct FieldCase {
  const char* rxBuf;
  int field;
  const char* comma;
  const char* brace;
};

// Fields count from 1, and a lower number gives the first field as well. With braces, field 1 runs
// up to the first "}" and so keeps its "{": "#XX{abc}{de}" gives "#XX{abc", then "abc", then "de".
TEST(Fields, CommaAndBraceFieldsOfTheLastReply) {
  const FieldCase cases[] = {
      {"#DF,12,34", 1, "#DF", "#DF,12,34"},
      {"#DF,12,34", 0, "#DF", "#DF,12,34"},
      {"#DF,12,34", -3, "#DF", "#DF,12,34"},
      {"#DF,12,34", 2, "12", ""},
      {"#DF,12,34", 3, "34", ""},
      {"#DF,12,34", 4, "", ""},
      {"#DF,,34", 2, "", ""},
      {"#XX{abc}{de}", 1, "#XX{abc}{de}", "#XX{abc"},
      {"#XX{abc}{de}", 2, "", "abc"},
      {"#XX{abc}{de}", 3, "", "de"},
      {"#XX{abc}{de}", 4, "", ""},
      {"#XX{a{b}c", 2, "", "a{b"},  // only "}" ends a field
      {"#XX{open", 2, "", "open"},  // up to the end
      {"", 1, "", ""},
  };
  Comms comms(std::make_unique<FakeSerialPort>());
  for (const FieldCase& c : cases) {
    comms.RxBuf = QString::fromUtf8(c.rxBuf);
    EXPECT_EQ(comms.GetField(int16_t(c.field)), QString::fromUtf8(c.comma)) << c.rxBuf << " " << c.field;
    EXPECT_EQ(comms.GetField1(int16_t(c.field)), QString::fromUtf8(c.brace)) << c.rxBuf << " " << c.field;
  }
}

using RawChars = FakeLink;

// A "#" comes back like any other character, so frame bytes read this way are lost to RxSer and
// missing from its count.
TEST_F(RawChars, GetCharTakesWhatComesWithoutHuntingOrCounting) {
  port->feed("x#");
  EXPECT_EQ(comms->GetChar(30), "x");
  EXPECT_EQ(comms->GetChar(30), "#");
  EXPECT_EQ(comms->GetChar(20), "");
  EXPECT_EQ(comms->RxCharCount(), 0);
}

// All 256 byte values go both ways, CR and "#" among them, since raw traffic is not framed. Text
// and bytes must therefore map one to one through fromAnsi.
TEST_F(RawChars, InputAndOutputPassBytesUnchanged) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all += char(b);
  comms->Output(fromAnsi(all));
  EXPECT_EQ(port->takeWritten(), all);
  port->feed(all);
  QString got;
  for (int b = 0; b < 256; ++b) got += comms->Input();
  EXPECT_EQ(got, fromAnsi(all));
  EXPECT_EQ(comms->Input(), "");
  for (int b = 0; b < 256; ++b) EXPECT_TRUE(comms->PutByte(char(b)));
  EXPECT_EQ(port->takeWritten(), all);
}

}  // namespace
}  // namespace talvo::test
