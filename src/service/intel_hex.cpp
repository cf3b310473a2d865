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
  using F = HexCheck::Fault;
  if (text.startsWith("\xEF\xBB\xBF") || text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF"))
    return {F::ByteOrderMark, 1};
  const qsizetype size = text.size();
  int number = 0;
  qsizetype start = 0;
  while (start < size) {
    ++number;
    // The record runs to the first CR or LF.
    qsizetype end = start;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    const QByteArrayView line(text.constData() + start, end - start);
    // Its line end: LF or CR LF; a lone CR only after the end record.
    qsizetype next = end;
    if (next < size && text[next] == '\r') ++next;
    if (next < size && text[next] == '\n') ++next;
    const bool lineEnds = next == size || text[next - 1] == '\n';
    start = next;
    if (line.isEmpty() && lineEnds) continue;
    if (line.endsWith(' ')) return {F::BlankAtLineEnd, number};
    if (line.isEmpty()) return {F::NoRecordMark, number};
    int type = -1;
    const F fault = checkRecord(line, type);
    if (fault != F::None) return {fault, number};
    if (type != 0x01) {
      if (!lineEnds) return {F::NotHexDigits, number};  // a CR inside the line
      continue;
    }
    // The end record: what follows its line end may only be the padding
    // and end-of-file marks older tools leave (0x1A, NUL, CR, LF).
    for (qsizetype i = next; i < size; ++i) {
      const char c = text[i];
      if (c == '\x1A' || c == '\0' || c == '\r' || c == '\n') continue;
      const int at =
          number + 1 + int(QByteArrayView(text.constData() + next, i - next).count('\n'));
      qsizetype lineEnd = i;
      while (lineEnd < size && text[lineEnd] != '\n' && text[lineEnd] != '\r') ++lineEnd;
      return {text[lineEnd - 1] == ' ' ? F::BlankAtLineEnd : F::AfterEnd, at};
    }
    HexCheck ok;
    ok.sendLength = next;
    return ok;
  }
  return {F::NoEndRecord, 0};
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
    case F::ByteOrderMark: return "marca de orden de bytes";
    case F::BlankAtLineEnd: return "blanco al final de la linea";
  }
  return "";
}

}  // namespace talvo
