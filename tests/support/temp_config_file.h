#pragma once
// Points ConfigFilePath at a file in a temporary folder for one test, for
// the pages' and records' file sections.
#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/codec.h"
#include "model/config_keys.h"
#include "support/file_bytes.h"

namespace talvo::test {

class TempConfigFile {
 public:
  TempConfigFile() { SetConfigFilePath(dir_.filePath(QStringLiteral("test.zkr"))); }
  ~TempConfigFile() { SetConfigFilePath(QString()); }
  TempConfigFile(const TempConfigFile&) = delete;
  TempConfigFile& operator=(const TempConfigFile&) = delete;

  // The file's whole content ("<none>" when there is none yet).
  QByteArray bytes() const { return fileBytes(ConfigFilePath()); }
  void put(const QByteArray& content) const {
    ASSERT_TRUE(putFileBytes(ConfigFilePath(), content));
  }

 private:
  QTemporaryDir dir_;
};

// The configuration file made of these lines, each ended by CR LF, in
// Windows-1252.
inline void putFile(const QStringList& lines) {
  ASSERT_TRUE(putFileBytes(ConfigFilePath(), toAnsi(lines.join("\r\n") + "\r\n")));
}

}  // namespace talvo::test
