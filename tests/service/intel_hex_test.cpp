// The shape check of Intel hex files: what passes and what is refused, with
// the line of the fault.
#include "service/intel_hex.h"

#include <gtest/gtest.h>

namespace talvo::test {
namespace {

using F = HexCheck::Fault;

TEST(IntelHex, WellFormedFilesPass) {
  const char* files[] = {
      ":0400000001020304F2\n:00000001FF\n",
      ":0400000001020304F2\r\n:00000001FF\r\n",           // CR LF
      ":0400000001020304F2\n\n\r\n:00000001FF",            // blank lines, no last line end
      ":0400000001020304f2\n:00000001ff\n\n",              // lower case, blank after the end
      ":0400000001020304F2\n:00000001FF\r\n\r\n",
      ":020000021000EC\n:0400000300001234B3\n:020000040800F2\n"
      ":0400000508000131BD\n:00000001FF\n",                // every record type
      ":00000001FF",
  };
  for (const char* text : files) {
    const HexCheck c = CheckIntelHex(text);
    EXPECT_TRUE(c.ok()) << text << " fault " << int(c.fault) << " line " << c.line;
  }
}

TEST(IntelHex, MalformedFilesAreRefusedAtTheirLine) {
  struct Case {
    const char* text;
    F fault;
    int line;
  };
  const Case cases[] = {
      {"", F::NoEndRecord, 0},
      {"\r\n\n", F::NoEndRecord, 0},
      {":0400000001020304F2\n", F::NoEndRecord, 0},
      {"0400000001020304F2\n:00000001FF\n", F::NoRecordMark, 1},
      {"\x7f" "ELF binary", F::NoRecordMark, 1},
      {" :00000001FF\n", F::NoRecordMark, 1},
      {":0400000001020304F2 \n:00000001FF\n", F::BlankAtLineEnd, 1},  // a trailing blank
      {":0400000001020304F2\n:00000001FF \r\n", F::BlankAtLineEnd, 2},
      {":00000001FF\r\n\x1a \r\n", F::BlankAtLineEnd, 2},
      {"\xEF\xBB\xBF:00000001FF\r\n", F::ByteOrderMark, 1},
      {"\xFF\xFE:\0" "0\0", F::ByteOrderMark, 1},
      {"\xFE\xFF\0:\0" "0", F::ByteOrderMark, 1},
      {":00000001FF\n\x1a:00000001FF\n", F::AfterEnd, 2},
      {":00000001FF\r\n\x1a\x1a\r\nx", F::AfterEnd, 3},
      {":00000001FF\x1a", F::NotHexDigits, 1},  // the mark must follow the line's end
      {":0400000001020304F\n:00000001FF\n", F::NotHexDigits, 1},      // odd digits
      {":04000000010203G4F2\n:00000001FF\n", F::NotHexDigits, 1},
      {"\n:0400000001020304F2\r\r\n:00000001FF\n", F::NotHexDigits, 2},  // a lone CR
      {":0500000001020304F1\n:00000001FF\n", F::WrongLength, 1},     // count says 5
      {":00000001\n", F::WrongLength, 1},
      {":\n", F::WrongLength, 1},
      {":0400000601020304EC\n:00000001FF\n", F::UnknownType, 1},
      {":0100000100FE\n", F::TypeLength, 1},                        // end record with data
      {":0400000001020304F3\n:00000001FF\n", F::BadChecksum, 1},
      {":0400000001020304F2\n:00000001FE\n", F::BadChecksum, 2},
      {":00000001FF\n:0400000001020304F2\n", F::AfterEnd, 2},
      {":00000001FF\n:00000001FF\n", F::AfterEnd, 2},
  };
  for (const Case& c : cases) {
    const HexCheck got = CheckIntelHex(c.text);
    EXPECT_EQ(int(got.fault), int(c.fault)) << c.text;
    EXPECT_EQ(got.line, c.line) << c.text;
    EXPECT_STRNE(HexFaultText(got.fault), "") << c.text;
  }
}

// What follows the end record's line end may be the DOS end-of-file mark
// and padding (0x1A, NUL, CR, LF); the file is sent up to that line end.
TEST(IntelHex, EndOfFileMarksAfterTheEndRecordAreAcceptedAndNotSent) {
  const QByteArray body = ":0400000001020304F2\r\n";
  struct Case {
    QByteArray end;   // the end record's line
    QByteArray tail;  // what follows it
  };
  const Case cases[] = {
      {":00000001FF\r\n", ""},
      {":00000001FF\r\n", "\x1a"},
      {":00000001FF\n", QByteArray("\0\0\0\0", 4)},
      {":00000001FF\r\n", QByteArray("\r\n\x1a\0\n\r", 6)},
      {":00000001FF\r", "\x1a"},  // a lone CR ends the end record's line
      {":00000001FF", ""},
  };
  for (const Case& c : cases) {
    const QByteArray file = body + c.end + c.tail;
    const HexCheck got = CheckIntelHex(file);
    ASSERT_TRUE(got.ok()) << file.toPercentEncoding().toStdString() << " fault " << int(got.fault);
    EXPECT_EQ(got.sendLength, body.size() + c.end.size()) << file.toPercentEncoding().toStdString();
  }
}

}  // namespace
}  // namespace talvo::test
