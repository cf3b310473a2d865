// The INI reader and writer on any file's bytes (seeded with whole saved
// configurations). Untouched lines are kept byte for byte. Then one key is
// set, in a section and under a key name that the tool could write (not
// empty, no "[", "]", "=", ";", NUL or line break, nothing the reader trims
// at either end), to any value: it reads back as the value set in the
// reader's normal form (up to its first NUL, line breaks as blanks, at most
// 254 characters; a number in its number-text form without its blank),
// every other key reads as before, and reading the saved text again reads
// every key the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <QHash>
#include <QRegularExpression>

#include "fuzz/fuzz_support.h"
#include "platform/ini.h"

namespace {

using talvo::IniDocument;

bool trimmed(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == QChar(0x1A); }

bool writableName(const QString& name) {
  static const QRegularExpression bad(QStringLiteral("[\\[\\]=;\\r\\n\\x{0}]"));
  return !name.isEmpty() && !trimmed(name.front()) && !trimmed(name.back()) &&
         !name.contains(bad);
}

// The value as a read gives it back after a write.
QString normalForm(const QString& value) {
  QString v = value.left(value.indexOf(QChar(0)));
  for (QChar& c : v)
    if (c == u'\r' || c == u'\n') c = u' ';
  static const QRegularExpression number(
      QStringLiteral("^ (?=\\.?[0-9])[0-9]*\\.?[0-9]*(E[+-][0-9]+)?$"));
  if (number.match(v).hasMatch()) v.remove(0, 1);
  return v.left(IniDocument::kMaxValue);
}

using Reads = QHash<QString, QString>;  // section + "\n" + key -> value
Reads readsOf(const IniDocument& doc) {
  Reads out;
  for (const IniDocument::Entry& e : doc.entries()) out.insert(e.section + u'\n' + e.key, e.value);
  return out;
}

QString textOf(const std::string& s) {
  return talvo::fromAnsi(QByteArray(s.data(), qsizetype(s.size())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  const QByteArray bytes = fuzz::bytesOf(data, size);
  IniDocument doc = IniDocument::parse(bytes);
  fuzz::require(doc.serialise() == toAnsi(fromAnsi(bytes)));
  const Reads before = readsOf(doc);

  // The names and the value, drawn from the input's own bytes: a section
  // and key of the file or new ones.
  FuzzedDataProvider in(data, size);
  const QVector<IniDocument::Entry> entries = doc.entries();
  QString section, key;
  if (!entries.isEmpty() && in.ConsumeBool()) {
    const IniDocument::Entry& e = entries[in.ConsumeIntegralInRange<qsizetype>(0, entries.size() - 1)];
    section = e.section;
    key = in.ConsumeBool() ? e.key : textOf(in.ConsumeRandomLengthString(24));
  } else {
    section = textOf(in.ConsumeRandomLengthString(24));
    key = textOf(in.ConsumeRandomLengthString(24));
  }
  const QString value = textOf(in.ConsumeRandomLengthString(400));
  if (!writableName(section) || !writableName(key)) {
    doc.setValue(section, key, value);  // anything at all must not break it
    return 0;
  }
  doc.setValue(section, key, value);
  const QString expected = normalForm(value);
  fuzz::require(doc.value(section, key) == expected);
  const QString setAt = section.toCaseFolded() + u'\n' + key.toCaseFolded();
  Reads after = readsOf(doc);
  fuzz::require(after.value(setAt) == expected);
  after.remove(setAt);
  Reads others = before;
  others.remove(setAt);
  fuzz::require(after == others);

  const IniDocument again = IniDocument::parse(doc.serialise());
  fuzz::require(readsOf(again) == readsOf(doc));
  return 0;
}
