#pragma once
// The translation table "Lang.txt" and the language dialog.
//
// The table holds the file's lines: line 0 names the languages, one field
// each ("{Español}{English}"); every other line holds a text as the program
// writes it in field 1 and its translations in fields 2 to 5. A text the
// table does not hold yet is learned: appended as "{text}" and the file
// rewritten at once, so that the file collects every text the tool shows.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace talvo {

class Lang {
 public:
  static constexpr int kSlots = 401;  // lines 0 to 400
  // The largest file read (the shipped one is about 15 KB).
  static constexpr qint64 kMaxFileBytes = 1024 * 1024;

  static Lang& instance();

  // Reads the file into the table (Windows-1252, CR LF; LF or CR alone also
  // end a line). False when the file is missing or unreadable, is not a
  // plain file (a folder, device, pipe or socket, refused before it is
  // opened), is larger than 1 MB or has more than 401 lines: translation then stays off, and nothing is learned or
  // written, but the lines read stay in the table. The dialog icon is looked
  // up here too; a missing icon only leaves the default one.
  bool Init();
  // The table from the file's bytes, as Init reads them (the file path and
  // icon untouched).
  bool LoadBytes(const QByteArray& bytes);

  // Field `pos` (from 1) of line `index` (0 to 400): a field starts after a
  // "{" and runs to the next "}" or the line end; "{" inside a field is an
  // ordinary character; text outside fields is skipped. Empty when the line
  // has no such field, for `pos` below 1 and for an index outside the table.
  QString GetString(int pos, int index) const;
  // The name of language `langIndex` (field of line 0).
  QString GetLangName(int langIndex) const;

  // The text in the chosen language: the first line whose field 1 is the
  // text answers with its field `LangSel` (the text itself when that field is
  // empty or missing, or for LangSel 0 and below). LangSel 1 is the source
  // language: every text unchanged, nothing learned. A text no line holds is
  // learned, unless it is empty, the table is full, or its learned line could
  // never read back as the same text (it holds "}", a line break, or a
  // character outside the code page): such texts are shown unchanged.
  QString Translate(const QString& text);
  // Appends "{text}" and rewrites the file. False when the table is full or
  // was never loaded (nothing added), or when the file could not be written
  // (the line stays in the table).
  bool AddNewEntry(const QString& text);
  // Rewrites the file from the table, each line ended by CR LF; the old file
  // is replaced only once the new one is complete. Never writes a table that
  // was not loaded whole.
  bool SaveLang();

  // Shows the language dialog modally through the dialog seam; OK sets
  // LangSel to the number of the chosen language (0 for a typed name that is
  // not listed), Cancel and the close box leave it. When line 0 names no
  // language the question is skipped and LangSel kept; false then.
  bool AskUser();

  // The table: line `index` ("" outside the table or past the held lines).
  const QString& Lines(int index) const;
  int16_t LineCount() const { return lineCount_; }
  bool Loaded() const { return loaded_; }

  // The language that Translate answers (see above).
  int16_t LangSel = 0;

  // The file, "Lang.txt" in the current folder unless set otherwise.
  void setFilePath(const QString& path) { filePath_ = path; }
  QString filePath() const { return filePath_; }
  // The dialog's icon file; "" means the program folder + "/velmo.ico".
  void setIconPath(const QString& path) { iconPath_ = path; }
  QString iconPath() const;

  // Back to the state before Init: empty table, not loaded, LangSel 0, the
  // default file and icon. For tests.
  void Reset();

 private:
  std::array<QString, kSlots> lines_;
  int16_t lineCount_ = 0;
  QByteArray fileBytes_;  // the held lines as the file holds them, CR LF each
  bool loaded_ = false;
  QString filePath_ = QStringLiteral("Lang.txt");
  QString iconPath_;
  QString iconFile_;  // the icon Init found readable, "" for the default one
};

// The language number of a stored "Idioma" value: its numeric reading to the
// nearest integer (halves to even); 0 when that does not fit 16 bits.
int16_t languageFromSetting(const QString& stored);

// Shorthand for Lang::instance().Translate(text).
inline QString T(const QString& text) { return Lang::instance().Translate(text); }

}  // namespace talvo
