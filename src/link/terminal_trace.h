#pragma once
// The terminal's trace: every character received from the unit, kept whole
// and without limit for the save, and handed to the view piece by piece so
// that the view only ever appends at its end (never rebuilt per character).
#include <QString>

class QPlainTextEdit;

namespace talvo {

class TerminalTrace {
 public:
  // Appends what a reader pass received, exactly as received, and returns
  // the piece to append to the view: the same text with each line break
  // (CR LF, CR or LF) as one "\n", also when a CR LF is split between two
  // passes.
  QString append(const QString& received);

  // The whole trace as received, frame headers, checksums and CRs included.
  const QString& text() const { return text_; }
  bool isEmpty() const { return text_.isEmpty(); }

  // "Borrar": the trace and the view's state start again.
  void clear();

  // "Salvar": the whole trace as a rich text file (SaveRtfFile). False with
  // the reason when it could not be written.
  bool save(const QString& path, QString* error = nullptr) const;

 private:
  QString text_;
  bool afterCr_ = false;  // the last character received was a CR
};

// Makes a plain text view fit for the trace: read-only, plain text, no
// undo history (which would keep a copy of everything appended), no block
// limit, fixed-pitch font.
void SetUpTraceView(QPlainTextEdit& view);

// Appends a piece from TerminalTrace::append at the end of the view, plain
// text, whatever the user's cursor or selection, and brings the end into
// view once. An empty piece changes nothing.
void AppendToTraceView(QPlainTextEdit& view, const QString& piece);

}  // namespace talvo
