#include "link/rtf_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "support/file_bytes.h"
#include "support/qt_print.h"
#include "support/rtf_reader.h"

namespace talvo {
namespace {

QString trace(const char16_t* s) { return QString::fromUtf16(s); }

// What the unit sends: a reply frame, trace lines, the characters RTF
// gives a meaning, bytes above 127 (Windows-1252), control bytes.
TEST(RtfWriter, SavedTraceReadsBackAsTheSameText) {
  const QString texts[] = {
      trace(u"#3F;01ATI\r"),
      trace(u"{a}\\b\\\\c}{\r"),
      trace(u"caf\u00e9 \u20ac5 \u00ff\u0081\r"),
      trace(u"\\par {\\rtf1 not a control}\r\r"),
      trace(u"tab\there\x01\x7f end"),
      trace(u"\u03a9 outside the code page"),
      QString(),
  };
  QTemporaryDir dir;
  for (const QString& text : texts) {
    const QString path = dir.filePath(QStringLiteral("trace.rtf"));
    QString error;
    ASSERT_TRUE(SaveRtfFile(path, text, &error)) << error.toStdString();
    const QByteArray file = test::fileBytes(path);
    EXPECT_TRUE(file.startsWith("{\\rtf1\\ansi\\ansicpg1252")) << file.toStdString();
    EXPECT_EQ(test::RtfPlainText(file), text);
    for (char b : file) EXPECT_LT(uchar(b), 0x80) << file.toStdString();  // 7-bit document
  }
}

TEST(RtfWriter, EscapesAndBreaks) {
  const QByteArray doc = RtfDocument(trace(u"{x}\\\u00e9\u20ac\r"));
  EXPECT_TRUE(doc.contains("\\{x\\}\\\\\\'e9\\'80\\par")) << doc.toStdString();
  EXPECT_TRUE(doc.endsWith("}\r\n")) << doc.toStdString();
  EXPECT_TRUE(RtfDocument(trace(u"\u03a9")).contains("\\u937?"));
  EXPECT_TRUE(RtfDocument(trace(u"\U0001F600")).contains("\\u-10179?\\u-8704?"));
}

// A CR LF is one line break, as the terminal shows it; so are a lone CR and
// a lone LF. Each reads back as a CR.
TEST(RtfWriter, EachLineBreakIsOneParagraph) {
  const QByteArray doc = RtfDocument(QStringLiteral("a\r\nb\nc\rd\r\n\r\n"));
  EXPECT_EQ(doc.count("\\par"), 5);
  EXPECT_EQ(test::RtfPlainText(doc), "a\rb\rc\rd\r\r");
}

TEST(RtfWriter, FailedSaveIsReportedAndKeepsTheOldFile) {
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(SaveRtfFile(dir.filePath(QStringLiteral("no/such/folder/t.rtf")), "x", &error));
  EXPECT_FALSE(error.isEmpty());

  // A folder in place of the file: the write is refused.
  const QString folder = dir.filePath(QStringLiteral("taken"));
  ASSERT_TRUE(QDir().mkdir(folder));
  error.clear();
  EXPECT_FALSE(SaveRtfFile(folder, "x", &error));
  EXPECT_FALSE(error.isEmpty());

  // A read-only folder: the old file stays as it was.
  const QString ro = dir.filePath(QStringLiteral("ro"));
  ASSERT_TRUE(QDir().mkdir(ro));
  const QString old = ro + QStringLiteral("/t.rtf");
  ASSERT_TRUE(test::putFileBytes(old, "old"));
  QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  if (!test::putFileBytes(ro + QStringLiteral("/probe"), "x")) {  // not when run as root
    EXPECT_FALSE(SaveRtfFile(old, "new", &error));
    EXPECT_EQ(test::fileBytes(old), "old");
  }
  QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace talvo
