#pragma once
// The terminal trace as a rich text file. The trace is plain text received
// from the unit; the document holds it in one fixed-pitch font, line by
// line, so a word processor shows it as the terminal did.
#include <QByteArray>
#include <QString>

namespace talvo {

// The rich text document of a plain text, in 7-bit ASCII: "\", "{" and "}"
// escaped; each line break (CR LF, CR or LF) a "\par"; a tab "\tab"; other
// control characters and characters above 127 as "\'hh", their
// Windows-1252 byte; a character that code page lacks as "\uN?".
QByteArray RtfDocument(const QString& text);

// Writes RtfDocument(text) to path, replacing the file only once the whole
// document is written. False, with the reason in *error, when the file
// could not be written; an existing file is then left as it was.
bool SaveRtfFile(const QString& path, const QString& text, QString* error = nullptr);

}  // namespace talvo
