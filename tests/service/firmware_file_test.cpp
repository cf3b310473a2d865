// The firmware files as the page reads them for the download: only plain
// files, and each sent up to its end record's line end.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "service/firmware_page.h"
#include "support/file_bytes.h"
#include "support/special_files.h"
#include "hex_image.h"

namespace talvo::test {
namespace {

TEST(FirmwareFile, APipeOrSocketIsRefusedBeforeItIsOpened) {
  SpecialFiles special(QStringLiteral("fw.hex"));
  for (const QString& p : special.all()) {
    QByteArray bytes;
    EXPECT_EQ(ReadFirmwareFile(p, bytes), "No se puede leer el archivo:\n" + p);
    EXPECT_TRUE(bytes.isEmpty());
  }
}

// Older tools end a file with the DOS end-of-file mark or NUL padding.
TEST(FirmwareFile, EndOfFileMarksAreAcceptedAndNotSent) {
  QTemporaryDir dir;
  const QByteArray image = hexOfSize(500);
  const QString p = dir.filePath(QStringLiteral("fw.hex"));
  for (const QByteArray& tail :
       {QByteArray("\x1a"), QByteArray(64, '\0'), QByteArray("\r\n\x1a\0\0", 5)}) {
    ASSERT_TRUE(putFileBytes(p, image + tail));
    QByteArray bytes;
    EXPECT_EQ(ReadFirmwareFile(p, bytes), "") << tail.toPercentEncoding().toStdString();
    EXPECT_EQ(bytes, image);
  }
}

TEST(FirmwareFile, AByteOrderMarkOrABlankAtALineEndIsNamed) {
  QTemporaryDir dir;
  const QString p = dir.filePath(QStringLiteral("fw.hex"));
  const struct {
    QByteArray file;
    const char* detail;
  } cases[] = {
      {"\xEF\xBB\xBF" + hexOfSize(500), "Linea 1: marca de orden de bytes"},
      {":0400000001020304F2 \r\n:00000001FF\r\n", "Linea 1: blanco al final de la linea"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(putFileBytes(p, c.file));
    QByteArray bytes;
    EXPECT_EQ(ReadFirmwareFile(p, bytes),
              "El archivo no es un archivo Intel hex valido:\n" + p + "\n" + c.detail);
    EXPECT_TRUE(bytes.isEmpty());
  }
}

}  // namespace
}  // namespace talvo::test
