#pragma once
// Whole-file bytes for tests that pin a file's exact content.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace talvo::test {

// The file's bytes, or "<none>" when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

inline bool putFileBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace talvo::test
