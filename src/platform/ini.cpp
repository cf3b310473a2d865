#include "platform/ini.h"

#include <QRegularExpression>
#include <QSaveFile>

#include "platform/codec.h"
#include "platform/plain_file.h"

namespace talvo {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// What the profile calls trim from both ends of a name or value: the blank,
// 0x09 to 0x0D and 0x1A.
bool isBlank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == QChar(0x1A); }

// A value ends at a NUL, as a C string does.
QStringView beforeNul(QStringView s) {
  const qsizetype nul = s.indexOf(QChar(0));
  return nul < 0 ? s : s.first(nul);
}

// The line splitting rule, on the file's bytes (to count them before a
// parse) and on its text alike: a line runs to the first CR or LF, and its
// end is CR LF, LF or a lone CR.
template <typename View>
qsizetype lineEnd(View text, qsizetype pos) {
  while (pos < text.size() && text[pos] != u'\n' && text[pos] != u'\r') ++pos;
  return pos;
}

// The length of the line's end at `at` (lineEnd's result): 0 when there is
// none.
template <typename View>
qsizetype endingAt(View text, qsizetype at) {
  if (at >= text.size()) return 0;
  if (text[at] == u'\n') return 1;
  return at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
}

// Lines as the reader splits them.
qint64 lineCount(QByteArrayView bytes) {
  qint64 lines = 0;
  for (qsizetype pos = 0; pos < bytes.size(); ++lines) {
    const qsizetype end = lineEnd(bytes, pos);
    pos = end + endingAt(bytes, end);
  }
  return lines;
}

// The encoding a byte-order mark at the start names; "" for none.
QString markedEncoding(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QStringLiteral("UTF-8");
  if (bytes.startsWith("\xFF\xFE")) return QStringLiteral("UTF-16 LE");
  if (bytes.startsWith("\xFE\xFF")) return QStringLiteral("UTF-16 BE");
  return {};
}

// A header line: "[" first (after blanks) and a "]" somewhere after it; the
// name runs to the last "]". Null for any other line.
QStringView headerName(QStringView body) {
  if (!body.startsWith(u'[')) return {};
  const qsizetype close = body.lastIndexOf(u']');
  if (close < 0) return {};
  return body.sliced(1, close - 1);
}

QStringView trimBlanks(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.sliced(b, e - b);
}

// A CR or LF inside a name or value would start a new line in the file.
QString oneLine(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c == u'\r' || c == u'\n') c = u' ';
  return out;
}

// A number in the files' number-text form: a positive number has one blank
// before it (" 5", " .25", " 1.234568E+07"), which every reader drops.
bool isNumberText(const QString& value) {
  static const QRegularExpression number(QStringLiteral("^ (?=\\.?[0-9])[0-9]*\\.?[0-9]*(E[+-][0-9]+)?$"));
  return number.match(value).hasMatch();
}

// The value as it stands in the file. The reader drops the blanks around a
// value and one pair of enclosing quotes, so a text that begins or ends with
// a blank, or is itself held in quotes, goes inside one pair of double
// quotes, which the reader strips again; any other value (numbers in their
// number-text form among them) is written as it is.
QString fileForm(const QString& value) {
  const bool blankEnd = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back())) &&
                        !isNumberText(value);
  const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                      value.back() == value.front();
  return blankEnd || quoted ? u'"' + value + u'"' : value;
}

}  // namespace

QString IniDocument::fold(const QString& name) {
  return trimBlanks(name).toString().toCaseFolded();
}

IniDocument IniDocument::parse(const QByteArray& bytes) {
  IniDocument doc;
  doc.encoding_ = markedEncoding(bytes);
  const QString text = fromAnsi(bytes);
  qsizetype pos = 0;
  while (pos < text.size()) {
    const qsizetype end = lineEnd(QStringView(text), pos);
    Line line;
    line.text = text.sliced(pos, end - pos);
    line.ending = text.sliced(end, endingAt(QStringView(text), end));
    pos = end + line.ending.size();
    const QStringView body = trimBlanks(line.text);
    if (!headerName(body).isNull()) {
      doc.sections_.append(Section{});
      doc.sections_.last().lines.append(line);
      doc.indexSection(int(doc.sections_.size()) - 1);
      continue;
    }
    Section& s = doc.sections_.last();
    const qsizetype eq = body.startsWith(u';') ? -1 : line.text.indexOf(u'=');
    if (eq >= 0) {
      const QString key = fold(line.text.left(eq));
      if (!key.isEmpty()) {
        line.eq = int(eq);
        // Of two equal keys the first is the one read and written.
        if (!s.keys.contains(key)) s.keys.insert(key, int(s.lines.size()));
      }
    }
    s.lines.append(line);
    if (line.eq >= 0) s.lastKey = int(s.lines.size()) - 1;
  }
  return doc;
}

void IniDocument::indexSection(int at) {
  const QString name = fold(headerName(trimBlanks(sections_[at].lines[0].text)).toString());
  // Of two sections with one name, the first is the one read and written.
  if (!byName_.contains(name)) byName_.insert(name, at);
}

QByteArray IniDocument::serialise() const {
  QString out;
  qsizetype size = 0;
  for (const Section& s : sections_)
    for (const Line& l : s.lines) size += l.text.size() + l.ending.size();
  out.reserve(size);
  for (const Section& s : sections_)
    for (const Line& l : s.lines) {
      out += l.text;
      out += l.ending;
    }
  return toAnsi(out);
}

IniDocument::Hit IniDocument::find(const QString& foldedSection, const QString& foldedKey) const {
  const auto named = byName_.constFind(foldedSection);
  if (named == byName_.constEnd()) return {};
  const auto key = sections_[*named].keys.constFind(foldedKey);
  if (key == sections_[*named].keys.constEnd()) return {};
  return {*named, *key};
}

bool IniDocument::contains(const QString& section, const QString& key) const {
  return find(fold(section), fold(key)).section >= 0;
}

QString IniDocument::value(const QString& section, const QString& key) const {
  return valueAt(find(fold(section), fold(key)));
}

QVector<IniDocument::Entry> IniDocument::entries() const {
  QVector<Entry> out;
  for (auto s = byName_.cbegin(); s != byName_.cend(); ++s) {
    const Section& section = sections_[s.value()];
    for (auto k = section.keys.cbegin(); k != section.keys.cend(); ++k)
      out.append({s.key(), k.key(), valueAt({s.value(), k.value()})});
  }
  return out;
}

QString IniDocument::valueAt(const Hit& hit) const {
  if (hit.section < 0) return QString();
  const Line& line = sections_[hit.section].lines[hit.line];
  QStringView v = beforeNul(trimBlanks(QStringView(line.text).sliced(line.eq + 1)));
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    v = v.sliced(1, v.size() - 2);
  return v.left(kMaxValue).toString();
}

void IniDocument::addLine(Section& s, const QString& text) {
  // The line before the new one may be a last line without an ending.
  Line& before = s.lines[s.lastKey];
  if (before.ending.isEmpty()) before.ending = kCrLf;
  Line line{text, kCrLf, int(text.indexOf(u'='))};
  s.lastKey += 1;
  s.lines.insert(s.lastKey, line);
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
  // The profile write takes a C string: the value ends at a NUL.
  const QString v = fileForm(oneLine(beforeNul(value).toString()));
  const QString foldedSection = fold(section);
  const QString foldedKey = fold(key);
  const Hit hit = find(foldedSection, foldedKey);
  if (hit.section >= 0) {
    Line& line = sections_[hit.section].lines[hit.line];
    // The name keeps the file's own spelling; only the value changes.
    const QString text = line.text.left(line.eq + 1) + v;
    if (text != line.text) {
      line.text = text;
      modified_ = true;
    }
    return;
  }
  modified_ = true;
  const QString keyLine = trimBlanks(oneLine(key)).toString() + u'=' + v;
  const auto named = byName_.constFind(foldedSection);
  if (named != byName_.constEnd()) {
    Section& s = sections_[*named];
    s.keys.insert(foldedKey, s.lastKey + 1);
    addLine(s, keyLine);
    return;
  }
  // A new section at the end of the file, after a line end.
  for (int i = int(sections_.size()) - 1; i >= 0; --i) {
    if (sections_[i].lines.isEmpty()) continue;
    Line& last = sections_[i].lines.last();
    if (last.ending.isEmpty()) last.ending = kCrLf;
    break;
  }
  Section s;
  s.lines.append(Line{u'[' + trimBlanks(oneLine(section)).toString() + u']', kCrLf, -1});
  sections_.append(s);
  const int at = int(sections_.size()) - 1;
  indexSection(at);
  sections_[at].keys.insert(foldedKey, 1);
  addLine(sections_[at], keyLine);
}

IniLoad loadIni(const QString& path, IniDocument& doc, QString* error) {
  doc = IniDocument();
  QByteArray bytes;
  switch (readPlainFile(path, IniDocument::kMaxFileBytes, bytes, error)) {
    case PlainRead::Ok: break;
    case PlainRead::Missing: return IniLoad::Missing;
    case PlainRead::NotPlain: return IniLoad::NotPlain;
    case PlainRead::TooLarge: return IniLoad::TooLarge;
    case PlainRead::Unreadable: return IniLoad::Failed;
  }
  if (lineCount(bytes) > IniDocument::kMaxLines) return IniLoad::TooLarge;
  doc = IniDocument::parse(bytes);
  return IniLoad::Ok;
}

bool saveIni(const QString& path, const IniDocument& doc, QString* error) {
  // Lines in Windows-1252 after Unicode text would make a file that no
  // reader reads whole.
  if (!doc.encoding().isEmpty()) {
    if (error)
      *error = QStringLiteral("The file is %1 text (it begins with a byte-order mark), "
                              "not Windows-1252").arg(doc.encoding());
    return false;
  }
  // Unbuffered, so that a short write (a full disk, a size limit) shows
  // here: a buffered QSaveFile takes it for success and renames the cut
  // file into place.
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    const QByteArray bytes = doc.serialise();
    qint64 done = 0;
    while (done < bytes.size()) {
      const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
      if (n <= 0) break;
      done += n;
    }
    if (done == bytes.size()) {
      if (file.commit()) return true;
    } else {
      if (error) *error = file.errorString();
      file.cancelWriting();
      return false;
    }
  }
  if (error) *error = file.errorString();
  return false;
}

QString readProfileString(const QString& path, const QString& section, const QString& key) {
  IniDocument doc;
  if (loadIni(path, doc) != IniLoad::Ok) return QString();
  return doc.value(section, key);
}

bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value, QString* error) {
  IniDocument doc;
  const IniLoad load = loadIni(path, doc, error);
  if (load != IniLoad::Ok && load != IniLoad::Missing) return false;
  doc.setValue(section, key, value);
  if (!doc.modified()) return true;
  return saveIni(path, doc, error);
}

}  // namespace talvo
