/*
 * Keeps the received text unchanged for saving, while producing a copy with uniform line breaks
 * that is appended at the end of the view.
 */
#include "link/terminal_trace.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "link/rtf_writer.h"

namespace talvo {

QString TerminalTrace::append(const QString& received) {
  text_ += received;
  QString piece;
  piece.reserve(received.size());
  // A CR yields the break at once and an LF right after it is dropped: "A\r" then "\nB" return
  // "A\n" and "B".
  for (QChar c : received) {
    if (c == u'\n') {
      if (!afterCr_) piece += u'\n';
      afterCr_ = false;
    } else if (c == u'\r') {
      piece += u'\n';
      afterCr_ = true;
    } else {
      piece += c;
      afterCr_ = false;
    }
  }
  return piece;
}

void TerminalTrace::clear() {
  text_.clear();
  // Otherwise an LF arriving first after the clear could be dropped as the second half of an old
  // CR LF.
  afterCr_ = false;
}

bool TerminalTrace::save(const QString& path, QString* error) const {
  return SaveRtfFile(path, text_, error);
}

void SetUpTraceView(QPlainTextEdit& view) {
  view.setReadOnly(true);
  view.setUndoRedoEnabled(false);
  view.setMaximumBlockCount(0);
  view.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void AppendToTraceView(QPlainTextEdit& view, const QString& piece) {
  if (piece.isEmpty()) return;
  QTextCursor end(view.document());
  end.movePosition(QTextCursor::End);
  end.insertText(piece);
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
}

}  // namespace talvo
