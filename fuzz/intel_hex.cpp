// The Intel hex check of the firmware files, on any bytes. A file it accepts
// is sent up to and including its end record's line end: that part ends
// with an end record (type 01) and its line end, checks well-formed on its
// own with nothing left over, and everything after it is only 0x1A (the DOS
// end-of-file mark), NUL, CR and LF. A refused file names a fault and, but
// for a missing end record, its line.
#include <QByteArrayView>

#include "fuzz/fuzz_support.h"
#include "service/intel_hex.h"

namespace {

bool onlyMarks(QByteArrayView tail) {
  for (char c : tail)
    if (c != '\x1a' && c != '\0' && c != '\r' && c != '\n') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  const QByteArray file = fuzz::bytesOf(data, size);
  const HexCheck check = CheckIntelHex(file);
  if (!check.ok()) {
    fuzz::require(check.sendLength == 0);
    fuzz::require(*HexFaultText(check.fault) != '\0');
    fuzz::require((check.fault == HexCheck::Fault::NoEndRecord) == (check.line == 0));
    return 0;
  }
  fuzz::require(check.sendLength > 0 && check.sendLength <= file.size());
  const QByteArray sent = file.first(check.sendLength);
  fuzz::require(onlyMarks(QByteArrayView(file).sliced(check.sendLength)));
  // The end record's line: ":00" + address + "01" + checksum, then its end.
  QByteArrayView last(sent);
  if (last.endsWith('\n')) last.chop(1);
  if (last.endsWith('\r')) last.chop(1);
  last = last.sliced(last.lastIndexOf('\n') + 1);
  fuzz::require(last.size() == 11 && last.startsWith(":00") && last.sliced(7, 2) == "01");
  const HexCheck again = CheckIntelHex(sent);
  fuzz::require(again.ok() && again.sendLength == sent.size());
  return 0;
}
