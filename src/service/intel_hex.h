#pragma once
// The shape check of an Intel hex text file, made before a firmware file is
// sent to the unit (the unit parses it; a file it cannot parse would leave
// it without firmware). Each line is ":", then pairs of hex digits (either
// case): byte count, two address bytes, record type, the data and a checksum
// that brings the sum of all the line's bytes to 0 modulo 256. Lines end in
// CR LF or LF; the last may lack its line end; empty lines are allowed.
// Record types 00 to 05, each with its fixed data length where it has one;
// one end record (01). After the end record's line end only 0x1A (the DOS
// end-of-file mark), NUL, CR and LF may follow; they are not sent. A
// byte-order mark at the start and a blank at a line end are refused by
// name.
#include <QByteArray>

namespace talvo {

struct HexCheck {
  enum class Fault {
    None,
    NoRecordMark,   // a line does not begin with ":"
    NotHexDigits,   // a character that is not a hex digit, or an odd count
    WrongLength,    // the byte count does not match the line
    UnknownType,    // a record type above 05
    TypeLength,     // a type with a fixed length (01 to 05) has another one
    BadChecksum,    // the line's bytes do not sum to 0
    AfterEnd,       // a record after the end record
    NoEndRecord,    // the file ends without an end record
    ByteOrderMark,  // the file begins with a UTF-8 or UTF-16 byte-order mark
    BlankAtLineEnd, // a line ends with a blank
  };
  static constexpr Fault kLastFault = Fault::BlankAtLineEnd;
  Fault fault = Fault::None;
  int line = 0;  // the line of the fault, from 1; 0 for none or NoEndRecord
  // For a file that passes: the bytes to send, up to and including the end
  // record's line end.
  qsizetype sendLength = 0;
  bool ok() const { return fault == Fault::None; }
};

HexCheck CheckIntelHex(const QByteArray& text);

// What is wrong, as the message shows it (to translate).
const char* HexFaultText(HexCheck::Fault fault);

}  // namespace talvo
