// The configuration dump's lines as the read parses them into the model. The
// input's first byte is the unit's feature mask (bits 0x20, 0x100 and 0x200
// from its low bits); the rest, split at line feeds, are the frames of one
// dump: a part that starts with "!" is taken as it stands, any other gets
// "#BD" and the number the parser expects next, so that the keys' handlers
// are reached. Every line is accepted or refused; none may write outside a
// record or push the macro lines past their last entry.
#include <memory>

#include "fuzz/fuzz_support.h"
#include "model/link_records.h"
#include "transfer/dump_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  if (size == 0) return 0;
  auto model = std::make_unique<ConfigModel>();
  const int32_t features[] = {FeatureModbusScaling, FeatureWidePhoneMask, FeatureModbus32Bit};
  for (int b = 0; b < 3; ++b)
    if (data[0] & (1 << b)) model->Info.Features.Mask |= features[b];
  DumpCursor cursor;
  for (const QString& part : fuzz::textOf(data + 1, size - 1).split(u'\n')) {
    const QString line = part.startsWith(u'!')
                             ? part.mid(1)
                             : QStringLiteral("#BD") +
                                   QString::number(cursor.ExpectedLine).rightJustified(3, u'0') + part;
    const int16_t expected = cursor.ExpectedLine;
    const bool accepted = ParseConfLine(line, cursor, *model);
    fuzz::require(cursor.ExpectedLine == expected + (accepted ? 1 : 0));
    fuzz::require(cursor.MacroReadCount >= 0 && cursor.MacroReadCount <= kMacroLineEntries);
  }
  return 0;
}
