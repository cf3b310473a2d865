// The translation table's reader: any "Lang.txt" bytes, then look-ups and
// translations on what was read (nothing is written: the table has no file).
#include "fuzz/fuzz_support.h"
#include "shell/lang.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  Lang& lang = Lang::instance();
  lang.Reset();
  lang.setFilePath(QStringLiteral("/nonexistent/Lang.txt"));  // learning writes nowhere
  const bool loaded = lang.LoadBytes(fuzz::bytesOf(data, size));
  fuzz::require(lang.LineCount() >= 0 && lang.LineCount() <= Lang::kSlots);
  fuzz::require(!loaded || lang.Loaded());
  for (int line = -1; line <= lang.LineCount() && line < 5; ++line)
    for (int pos = 0; pos <= 6; ++pos) (void)lang.GetString(pos, line);
  const QString probe = lang.GetString(1, 1);
  for (int16_t sel : {int16_t(0), int16_t(1), int16_t(2), int16_t(5), int16_t(-3)}) {
    lang.LangSel = sel;
    (void)lang.Translate(probe);
    (void)lang.Translate(QStringLiteral("Temporizadores"));
  }
  return 0;
}
