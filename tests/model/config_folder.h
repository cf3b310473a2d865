#pragma once
// A temporary folder for tests of configuration files by path: the file
// named in it, its bytes, and ConfigFilePath reset at the end.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "model/config_keys.h"
#include "support/file_bytes.h"

namespace talvo::test {

class ConfigFolderTest : public testing::Test {
 protected:
  ~ConfigFolderTest() override { SetConfigFilePath(QString()); }
  QString path(const QString& name) const { return dir_.filePath(name); }
  static QByteArray contents(const QString& p) { return fileBytes(p); }
  static void put(const QString& p, const QByteArray& bytes) {
    ASSERT_TRUE(putFileBytes(p, bytes));
  }

  QTemporaryDir dir_;
};

}  // namespace talvo::test
