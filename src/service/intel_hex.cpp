#include "service/intel_hex.h"

#include <QByteArrayView>

namespace talvo {
namespace {

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The data length a record type must have, -1 for any.
int fixedLength(int type) {
  switch (type) {
    case 0x01: return 0;
    case 0x02: case 0x04: return 2;
    case 0x03: case 0x05: return 4;
    default: return -1;
  }
}

// One record line without its line end; `type` set when well-formed.
HexCheck::Fault checkRecord(QByteArrayView line, int& type) {
  using F = HexCheck::Fault;
  if (line.front() != ':') return F::NoRecordMark;
  const QByteArrayView digits = line.sliced(1);
  if (digits.size() % 2 != 0) return F::NotHexDigits;
  for (char c : digits)
    if (!isHexDigit(c)) return F::NotHexDigits;
  const QByteArray bytes = QByteArray::fromHex(digits.toByteArray());
  // Count, address (2), type, data, checksum.
  if (bytes.size() < 5 || bytes.size() != 5 + int(uchar(bytes[0]))) return F::WrongLength;
  type = uchar(bytes[3]);
  if (type > 0x05) return F::UnknownType;
  const int fixed = fixedLength(type);
  if (fixed >= 0 && int(uchar(bytes[0])) != fixed) return F::TypeLength;
  unsigned sum = 0;
  for (char b : bytes) sum += uchar(b);
  if (sum % 256 != 0) return F::BadChecksum;
  return F::None;
}

}  // namespace

HexCheck CheckIntelHex(const QByteArray& text) {
  bool ended = false;
  int number = 0;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    QByteArrayView line(text.constData() + start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    start = end + 1;
    ++number;
    if (line.isEmpty()) continue;
    if (ended) return {HexCheck::Fault::AfterEnd, number};
    int type = -1;
    const HexCheck::Fault fault = checkRecord(line, type);
    if (fault != HexCheck::Fault::None) return {fault, number};
    ended = type == 0x01;
  }
  if (!ended) return {HexCheck::Fault::NoEndRecord, 0};
  return {};
}

const char* HexFaultText(HexCheck::Fault fault) {
  using F = HexCheck::Fault;
  switch (fault) {
    case F::None: return "";
    case F::NoRecordMark: return "la linea no empieza por ':'";
    case F::NotHexDigits: return "la linea tiene caracteres que no son cifras hexadecimales";
    case F::WrongLength: return "la longitud del registro no es correcta";
    case F::UnknownType: return "tipo de registro desconocido";
    case F::TypeLength: return "la longitud del registro no es correcta";
    case F::BadChecksum: return "la suma de control del registro no es correcta";
    case F::AfterEnd: return "hay registros despues del registro de fin";
    case F::NoEndRecord: return "falta el registro de fin";
  }
  return "";
}

}  // namespace talvo
