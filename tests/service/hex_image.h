#pragma once
// Firmware files for the tests: a well-formed Intel hex text of a given size.
#include <QByteArray>

namespace talvo::test {

// A well-formed Intel hex file of exactly `size` bytes (13 at least): data
// records of 16 bytes, one shorter record and blank lines to fill up, the
// end record.
inline QByteArray hexOfSize(qsizetype size) {
  const QByteArray end = ":00000001FF\r\n";
  QByteArray out;
  int address = 0;
  const auto record = [&](int n) {
    QByteArray bytes;
    bytes += char(n);
    bytes += char(address >> 8);
    bytes += char(address);
    bytes += char(0);
    for (int i = 0; i < n; ++i) bytes += char((address + i) * 7);
    unsigned sum = 0;
    for (char b : bytes) sum += uchar(b);
    bytes += char(-int(sum));
    out += ':' + bytes.toHex().toUpper() + "\r\n";
    address += n;
  };
  qsizetype left = size - end.size();
  while (left >= 45 + 13) {  // a record of 16 bytes is 45 characters long
    record(16);
    left -= 45;
  }
  if (left >= 13) {
    const int n = int(left - 13) / 2;
    record(n);
    left -= 13 + 2 * n;
  }
  out += QByteArray(left, '\n');
  return out + end;
}

}  // namespace talvo::test
