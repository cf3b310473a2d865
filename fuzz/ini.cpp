// The INI reader: any file's bytes. Untouched lines are kept byte for byte,
// and a value set reads back as it was set.
#include "fuzz/fuzz_support.h"
#include "platform/ini.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  const QByteArray bytes = fuzz::bytesOf(data, size);
  IniDocument doc = IniDocument::parse(bytes);
  fuzz::require(doc.serialise() == toAnsi(fromAnsi(bytes)));
  // The first line's text as a section, a key and a value.
  const QString text = fromAnsi(bytes.left(64));
  const qsizetype cut = text.size() / 3;
  const QString section = text.left(cut), key = text.mid(cut, cut), value = text.mid(2 * cut);
  (void)doc.value(section, key);
  doc.setValue(section, key, value);
  IniDocument again = IniDocument::parse(doc.serialise());
  // Sections and keys are matched trimmed and without regard to case; a
  // name holding "[", "]", "=" or a line break cannot round-trip by design.
  const bool plainNames =
      !section.trimmed().isEmpty() && !key.trimmed().isEmpty() &&
      !section.contains(QRegularExpression(QStringLiteral("[\\[\\]=\\r\\n;]"))) &&
      !key.contains(QRegularExpression(QStringLiteral("[\\[\\]=\\r\\n;]"))) &&
      !value.contains(u'\r') && !value.contains(u'\n');
  if (plainNames && !bytes.contains('\r') && !bytes.contains('\n') && !bytes.contains('[') &&
      !bytes.contains('='))
    // Numbers in their number-text form lose the blank before them.
    fuzz::require(again.value(section, key).trimmed() ==
                  value.left(IniDocument::kMaxValue).trimmed());
  return 0;
}
