// The one reader of files that a user or the start-up names: plain files
// within a cap only; anything else is refused before it is opened.
#include "platform/plain_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/file_bytes.h"
#include "support/special_files.h"

namespace talvo {
namespace {

TEST(PlainFile, ReadsAPlainFileWithinItsCap) {
  QTemporaryDir dir;
  const QString p = dir.filePath(QStringLiteral("a.zkr"));
  ASSERT_TRUE(test::putFileBytes(p, "0123456789"));
  QByteArray bytes;
  EXPECT_EQ(readPlainFile(p, 10, bytes), PlainRead::Ok);
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_EQ(readPlainFile(p, 9, bytes), PlainRead::TooLarge);
  EXPECT_TRUE(bytes.isEmpty());
  const QString empty = dir.filePath(QStringLiteral("empty"));
  ASSERT_TRUE(test::putFileBytes(empty, {}));
  EXPECT_EQ(readPlainFile(empty, 0, bytes), PlainRead::Ok);
  // Missing names are never created.
  for (const QString& missing : {dir.filePath(QStringLiteral("none")), p + QStringLiteral("/x"), QString()}) {
    EXPECT_EQ(readPlainFile(missing, 10, bytes), PlainRead::Missing) << missing.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
  }
}

TEST(PlainFile, RefusesFoldersDevicesPipesAndSocketsBeforeOpeningThem) {
  test::SpecialFiles special;
  for (const QString& p : special.all()) {
    QByteArray bytes = "old";
    EXPECT_EQ(readPlainFile(p, 1 << 20, bytes), PlainRead::NotPlain) << p.toStdString();
    EXPECT_TRUE(bytes.isEmpty());
  }
}

}  // namespace
}  // namespace talvo
