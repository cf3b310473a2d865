#pragma once
// Points the translation table at a "Lang.txt" in a temporary folder for one
// test, and puts the table back to its state before Init afterwards.
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/codec.h"
#include "shell/lang.h"

namespace talvo::test {

class TempLang {
 public:
  TempLang() {
    Lang::instance().Reset();
    Lang::instance().setFilePath(path());
    Lang::instance().setIconPath(dir_.filePath(QStringLiteral("velmo.ico")));
  }
  ~TempLang() { Lang::instance().Reset(); }

  QString folder() const { return dir_.path(); }
  QString path() const { return dir_.filePath(QStringLiteral("Lang.txt")); }

  // Writes the file as the tool does: Windows-1252, each line ended by CR LF.
  void write(const QStringList& lines) const {
    QByteArray bytes;
    for (const QString& line : lines) bytes += toAnsi(line) + "\r\n";
    writeBytes(bytes);
  }
  void writeBytes(const QByteArray& bytes) const {
    QFile f(path());
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }
  QByteArray bytes() const {
    QFile f(path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Writes the lines and loads them.
  bool init(const QStringList& lines) const {
    write(lines);
    return Lang::instance().Init();
  }
  // Copies the shipped table (data/Lang.txt of the source tree) and loads it.
  bool initShipped() const {
    QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
            QStringLiteral("/../../data/Lang.txt"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    writeBytes(f.readAll());
    return Lang::instance().Init();
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace talvo::test
