#pragma once
// Our stand-in for the Windows profile-string calls: an INI document held in
// memory with the results those calls give, and per-file functions that read
// or write one key the way the calls do.
//
// The rules: section and key names match without regard to letter case; a
// key that exists is updated where it stands, keeping the file's spelling of
// its name; a new key goes after the last key of its section, a new section
// at the end of the file; nothing is ever removed; an empty value is written
// "KEY="; a value reads back without the blanks around it (the blank, 0x09
// to 0x0D and 0x1A), up to a NUL and without one pair of enclosing quotes, at
// most 254 characters; a missing file, section or key reads "". A line ends
// at CR LF, LF or a lone CR. A header is a line that begins with "[" and
// holds a "]"; its name runs to the last "]". Of two sections with one name
// (in any letter case) only the first is read and written. Lines are
// Windows-1252 text, new ones ended by CR LF; every line a write does not
// touch (comments, other programs' sections, odd layout) is kept byte for
// byte.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

namespace talvo {

class IniDocument {
 public:
  // The longest value a read gives back.
  static constexpr int kMaxValue = 254;
  // The largest file that is read, in bytes and in lines (a full
  // configuration is about 86 KB and 5,700 lines).
  static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
  static constexpr qint64 kMaxLines = 1'000'000;

  IniDocument() = default;
  // Any bytes are accepted; serialise() gives them back unchanged.
  static IniDocument parse(const QByteArray& bytes);
  QByteArray serialise() const;

  // The value as the profile read gives it: trimmed, unquoted, cut to 254.
  QString value(const QString& section, const QString& key) const;
  bool contains(const QString& section, const QString& key) const;
  // Every key a read finds, with the value it reads: section and key names
  // folded (trimmed, case-folded), as value() takes them too.
  struct Entry {
    QString section, key, value;
  };
  QVector<Entry> entries() const;
  // Updates the key in place or adds it. The value ends at a NUL, as the
  // profile write's C string does. A CR or LF inside the value is
  // written as a blank, so a value can never break the line structure; a
  // value with a blank (as the read trims it) at either end, or held in
  // quotes, is written inside double quotes, so that value() gives it back
  // as it was set.
  void setValue(const QString& section, const QString& key, const QString& value);

  // True once setValue has changed any byte.
  bool modified() const { return modified_; }
  // The encoding that a byte-order mark at the start of the parsed bytes
  // names ("UTF-8", "UTF-16 LE", "UTF-16 BE"), "" for none. Such a document
  // is never saved.
  const QString& encoding() const { return encoding_; }

 private:
  struct Line {
    QString text;    // without its ending
    QString ending;  // "\r\n", "\n", "\r" or "" (a last line without one)
    int eq = -1;     // position of the first "=" of a key line, else -1
  };
  struct Section {
    QVector<Line> lines;       // lines[0] is the header (but in the prelude)
    QHash<QString, int> keys;  // folded key name -> line, first one wins
    int lastKey = 0;           // the line a new key goes after
  };
  struct Hit {
    int section = -1;
    int line = -1;
  };

  static QString fold(const QString& name);
  QString valueAt(const Hit& hit) const;
  Hit find(const QString& foldedSection, const QString& foldedKey) const;
  void addLine(Section& s, const QString& text);
  void indexSection(int at);

  // sections_[0] holds what comes before the first header and is never
  // looked up.
  QVector<Section> sections_{Section{}};
  QHash<QString, int> byName_;  // folded section name -> its first section
  bool modified_ = false;
  QString encoding_;
};

// Reading a file into a document.
enum class IniLoad {
  Ok,       // read
  Missing,  // no such file: an empty document
  Failed,    // a plain file, but not readable (no permission)
  NotPlain,  // a folder, device, pipe or socket: refused before it is opened
  TooLarge,  // more than kMaxFileBytes bytes or kMaxLines lines
};
IniLoad loadIni(const QString& path, IniDocument& doc, QString* error = nullptr);
// Writes the document to a temporary file beside the target and renames it
// into place, so a refused or failed write leaves the old file as it was.
// A document with a byte-order mark is refused, its encoding named in the
// reason.
bool saveIni(const QString& path, const IniDocument& doc, QString* error = nullptr);

// One key per call, reading (and for a write, rewriting) the file each time,
// as the profile-string calls do.
QString readProfileString(const QString& path, const QString& section, const QString& key);
// False when the file exists but is not read (see IniLoad) or the write is
// refused; the file is then left as it was.
bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value, QString* error = nullptr);

}  // namespace talvo
