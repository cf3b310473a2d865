#include "link/terminal_trace.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include "support/file_bytes.h"
#include "support/qt_print.h"
#include "support/rtf_reader.h"

namespace talvo {
namespace {

// The trace keeps what came, the view gets each line break once, a CR LF
// split between two passes included.
TEST(TerminalTrace, KeepsWhatCameAndFeedsTheViewLineByLine) {
  struct Pass {
    const char* received;
    const char* piece;
  } passes[] = {
      {"#64;40", "#64;40"}, {"\r", "\n"},   {"\nTRZ 1\r\n", "TRZ 1\n"},
      {"a\nb\r\rc", "a\nb\n\nc"}, {"", ""}, {"\n", "\n"},
  };
  TerminalTrace trace;
  QString all;
  for (const Pass& p : passes) {
    EXPECT_EQ(trace.append(QString::fromLatin1(p.received)), QString::fromLatin1(p.piece))
        << p.received;
    all += QString::fromLatin1(p.received);
  }
  EXPECT_EQ(trace.text(), all);

  trace.clear();
  EXPECT_TRUE(trace.isEmpty());
  EXPECT_EQ(trace.append(QStringLiteral("\nx")), "\nx");  // no CR pending after a clear
}

TEST(TerminalTrace, ViewOnlyAppendsAtTheEnd) {
  QPlainTextEdit view;
  SetUpTraceView(view);
  view.resize(200, 60);
  view.show();
  EXPECT_TRUE(view.isReadOnly());
  EXPECT_FALSE(view.isUndoRedoEnabled());

  TerminalTrace trace;
  AppendToTraceView(view, trace.append(QStringLiteral("first line\r\nsec")));
  // The user's selection at the top does not move the insertion point.
  QTextCursor top(view.document());
  top.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 5);
  view.setTextCursor(top);
  for (int i = 0; i < 50; ++i) AppendToTraceView(view, trace.append(QStringLiteral("ond\r")));
  AppendToTraceView(view, QString());
  EXPECT_TRUE(view.toPlainText().startsWith("first line\nsecond\nond\n"));
  EXPECT_EQ(view.document()->blockCount(), 52);  // the last one still empty
  EXPECT_EQ(view.textCursor().selectedText(), "first");
  EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
}

TEST(TerminalTrace, SavesTheWholeTrace) {
  TerminalTrace trace;
  const QString received = QString::fromUtf16(u"#B1{x}\\y\u00e9\rmore\r");
  for (QChar c : received) trace.append(QString(c));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.rtf"));
  QString error;
  ASSERT_TRUE(trace.save(path, &error));
  EXPECT_EQ(test::RtfPlainText(test::fileBytes(path)), received);
  EXPECT_FALSE(trace.save(dir.filePath(QStringLiteral("none/t.rtf")), &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace talvo
