/*
 * Turns plain text into an RTF document and saves it. RtfDocument makes one pass over the UTF-16
 * units, and SaveRtfFile has the whole result in memory before it opens the file.
 */
#include "link/rtf_writer.h"

#include <QSaveFile>

#include "platform/codec.h"

namespace talvo {
namespace {

// The outer brace stays open until kTail closes it; the final blank ends the last control word and
// is not shown.
constexpr char kHead[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0"
    "{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\r\n"
    "\\f0\\fs20 ";
constexpr char kTail[] = "}\r\n";

// High half first: 0xF1 becomes \'f1.
void putHex(QByteArray& out, unsigned char b) {
  static const char digits[] = "0123456789abcdef";
  out += "\\'";
  out += digits[b >> 4];
  out += digits[b & 15];
}

}  // namespace

QByteArray RtfDocument(const QString& text) {
  QByteArray out;
  out.reserve(qsizetype(sizeof kHead + sizeof kTail) + text.size() + text.size() / 8);
  out += kHead;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    if (u == u'\r' || u == u'\n') {
      if (u == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += "\\par\r\n";
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u == u'\\' || u == u'{' || u == u'}') {
      out += '\\';
      out += char(u);
    } else if (u >= 0x20 && u < 0x7F) {
      out += char(u);
    } else if (u < 0x20 || u == 0x7F) {
      putHex(out, uchar(u));
    } else {
      const char b = ansiByte(c);
      // A real question mark went through the ASCII branch above, so "?" here can only mean that
      // no byte was found.
      if (b != '?') {
        putHex(out, uchar(b));
      } else {
        // A UTF-16 unit as RTF's signed 16-bit number, "?" for readers
        // without Unicode.
        out += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
      }
    }
  }
  out += kTail;
  return out;
}

bool SaveRtfFile(const QString& path, const QString& text, QString* error) {
  QSaveFile file(path);
  const QByteArray doc = RtfDocument(text);
  // A failed open or short write stops before commit(), so the target is not replaced.
  if (!file.open(QIODevice::WriteOnly) || file.write(doc) != doc.size() || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace talvo
