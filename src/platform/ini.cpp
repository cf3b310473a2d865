#include "platform/ini.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "platform/codec.h"

namespace talvo {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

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
  const QString text = fromAnsi(bytes);
  qsizetype pos = 0;
  while (pos < text.size()) {
    qsizetype nl = text.indexOf(u'\n', pos);
    Line line;
    if (nl < 0) {
      line.text = text.sliced(pos);
      pos = text.size();
    } else {
      qsizetype end = nl;
      if (end > pos && text[end - 1] == u'\r') --end;
      line.text = text.sliced(pos, end - pos);
      line.ending = text.sliced(end, nl + 1 - end);
      pos = nl + 1;
    }
    const QStringView body = trimBlanks(line.text);
    if (body.startsWith(u'[')) {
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
  const QString& header = sections_[at].lines[0].text;
  QStringView name = trimBlanks(header);
  name = name.sliced(1);  // the "["
  const qsizetype close = name.indexOf(u']');
  if (close >= 0) name = name.first(close);
  byName_[fold(name.toString())].append(at);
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
  for (int at : *named) {
    const auto key = sections_[at].keys.constFind(foldedKey);
    if (key != sections_[at].keys.constEnd()) return {at, *key};
  }
  return {};
}

bool IniDocument::contains(const QString& section, const QString& key) const {
  return find(fold(section), fold(key)).section >= 0;
}

QString IniDocument::value(const QString& section, const QString& key) const {
  const Hit hit = find(fold(section), fold(key));
  if (hit.section < 0) return QString();
  const Line& line = sections_[hit.section].lines[hit.line];
  QStringView v = trimBlanks(QStringView(line.text).sliced(line.eq + 1));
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
  const QString v = fileForm(oneLine(value));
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
    Section& s = sections_[named->first()];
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
  const QFileInfo info(path);
  if (!info.exists()) return IniLoad::Missing;
  QFile file(path);
  if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
    if (error) *error = info.isDir() ? QStringLiteral("Is a directory") : file.errorString();
    return IniLoad::Failed;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    if (error) *error = file.errorString();
    return IniLoad::Failed;
  }
  doc = IniDocument::parse(bytes);
  return IniLoad::Ok;
}

bool saveIni(const QString& path, const IniDocument& doc, QString* error) {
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
  if (loadIni(path, doc, error) == IniLoad::Failed) return false;
  doc.setValue(section, key, value);
  if (!doc.modified()) return true;
  return saveIni(path, doc, error);
}

}  // namespace talvo
