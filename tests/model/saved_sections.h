#pragma once
// Reading back what a page saved: the headers and the lines of one section
// of the configuration file.
#include <QString>
#include <QStringList>

#include "model/config_keys.h"
#include "platform/codec.h"
#include "support/file_bytes.h"

namespace talvo::test {

inline QStringList savedLines() {
  return fromAnsi(fileBytes(ConfigFilePath())).split(QStringLiteral("\r\n"));
}

// The section names in file order.
inline QStringList savedHeaders() {
  QStringList out;
  for (const QString& l : savedLines())
    if (l.startsWith(u'[')) out << l.mid(1, l.size() - 2);
  return out;
}

// The "KEY=value" lines of a section, without its header; empty when the
// file has no such section.
inline QStringList savedSection(const QString& name) {
  const QStringList lines = savedLines();
  const qsizetype at = lines.indexOf(u'[' + name + u']');
  QStringList out;
  if (at < 0) return out;
  for (qsizetype i = at + 1; i < lines.size() && !lines[i].startsWith(u'['); ++i)
    if (!lines[i].isEmpty()) out << lines[i];
  return out;
}

// Only the key names of a section.
inline QStringList savedKeys(const QString& name) {
  QStringList out;
  for (const QString& l : savedSection(name)) out << l.section(u'=', 0, 0);
  return out;
}

}  // namespace talvo::test
