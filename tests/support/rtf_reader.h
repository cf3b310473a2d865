#pragma once
// A small rich text reader for tests: the plain text of a document as a
// word processor would show it. Groups, the font, colour and style tables,
// the document information and "\*" destinations are skipped; "\par" reads
// as CR, "\line" as LF, "\tab" as a tab, "\'hh" as the Windows-1252
// character of the byte, "\uN" as that UTF-16 unit (its fallback skipped);
// other control words are formatting and read as nothing, and line breaks
// in the document's source are not text.
#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/codec.h"

namespace talvo::test {

inline QString RtfPlainText(const QByteArray& rtf) {
  struct Group {
    bool skip = false;
    int uc = 1;
  };
  std::vector<Group> groups{Group{}};
  QString out;
  int fallback = 0;  // characters still to skip after a "\uN"
  auto put = [&](QChar c) {
    if (groups.back().skip) return;
    if (fallback > 0) {
      --fallback;
      return;
    }
    out += c;
  };
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto hexValue = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const qsizetype n = rtf.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = rtf[i];
    if (c == '{') {
      groups.push_back(groups.back());
      fallback = 0;
    } else if (c == '}') {
      if (groups.size() > 1) groups.pop_back();
      fallback = 0;
    } else if (c == '\r' || c == '\n') {
      // source layout
    } else if (c != '\\') {
      put(ansiChar(uchar(c)));
    } else if (++i < n) {
      const char d = rtf[i];
      if (d == '\\' || d == '{' || d == '}') {
        put(QChar(d));
      } else if (d == '\'') {
        const int hi = i + 1 < n ? hexValue(rtf[i + 1]) : -1;
        const int lo = i + 2 < n ? hexValue(rtf[i + 2]) : -1;
        if (hi >= 0 && lo >= 0) put(ansiChar(uchar(hi * 16 + lo)));
        i += 2;
      } else if (d == '*') {
        groups.back().skip = true;
      } else if (d == '\r' || d == '\n') {
        put(QChar(u'\r'));
      } else if (isLetter(d)) {
        qsizetype j = i;
        while (j < n && isLetter(rtf[j])) ++j;
        const QByteArray word = rtf.mid(i, j - i);
        qsizetype k = j;
        if (k < n && rtf[k] == '-') ++k;
        while (k < n && rtf[k] >= '0' && rtf[k] <= '9') ++k;
        const bool hasParam = k > j && rtf[k - 1] != '-';
        const int param = hasParam ? rtf.mid(j, k - j).toInt() : 0;
        if (k < n && rtf[k] == ' ') ++k;  // the delimiter is no text
        i = k - 1;
        if (word == "par") {
          put(QChar(u'\r'));
        } else if (word == "line") {
          put(QChar(u'\n'));
        } else if (word == "tab") {
          put(QChar(u'\t'));
        } else if (word == "u") {
          put(QChar(char16_t(uint16_t(int16_t(param)))));
          if (!groups.back().skip) fallback = groups.back().uc;
        } else if (word == "uc") {
          groups.back().uc = param;
        } else if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" ||
                   word == "info" || word == "pict") {
          groups.back().skip = true;
        }
      }
      // any other control symbol ("\~", "\-", ...) reads as nothing here
    }
  }
  return out;
}

}  // namespace talvo::test
