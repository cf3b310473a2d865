#pragma once
// The lines of the unit's configuration dump: "#BD", a three-digit line
// number, a key and its fields ("#BD007CAUDAL,2,Pozo,m3,60,0.5"), numbered
// from 000 and ended by the bare "#BD". ParseConfLine checks one line's
// number and stores its fields into the records of the model; it touches
// nothing else, so that a table of lines (or random ones) can drive it.
//
// A line the records cannot hold is accepted and stores what fits: an index
// outside its array stores nothing from the line; a field that does not fit
// (a number too large, a week outside 0..255, seconds outside the day) keeps
// its value while the line's other fields are stored; a macro line beyond
// the last entry is dropped.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "model/model.h"

namespace talvo {

// Where a dump stands: the line number expected next, the one last handled,
// and the next macro entry a macro or flag-equation line fills. Every attempt
// of a read starts from a fresh cursor.
struct DumpCursor {
  int16_t ExpectedLine = 0;
  int16_t LineNumber = 0;
  int16_t MacroReadCount = 0;
};

// Handles one received frame ("#" and its body). True when the line is
// accepted (a key that matches none is accepted and stores nothing); false
// when it is no dump line or does not carry the number expected. Fields that
// depend on the unit's features use model.Info.Features.
bool ParseConfLine(const QString& rxBuf, DumpCursor& cursor, ConfigModel& model);

// The keys the parser knows, each once.
QStringList DumpKeyNames();

// The window covers the whole day (start 0, stop 86399 or later) on all
// seven days.
bool CheckSiempre(int32_t startSod, int32_t stopSod, int32_t week);

// An authorised telephone entry as the dump gives it: the number, ",Prio=",
// the priority, ",PRV", the privilege, then one token per set bit of `mask`
// (",D0" to ",D15", ",A0" to ",A7", in the unit's bit order), none when the
// mask is the all-channels value (-1 with the wide mask, else 65535).
QString DumpPhoneEntry(const QString& number, const QString& priority, const QString& privilege,
                       int32_t mask, bool wideMask);

// One dump line split into its fields once. Field 1 is everything before the
// first ",", field k the text between comma k-1 and comma k; a field beyond
// the last comma is empty. The conversions give nothing for a value that
// does not fit, so that the caller keeps the field.
class DumpLine {
 public:
  explicit DumpLine(const QString& text);

  const QString& text() const { return text_; }
  int fieldCount() const { return int(fields_.size()); }
  QString field(int k) const;
  // The number at the start of the field, "." as decimal point whatever the
  // locale; a field without one reads 0.
  double number(int k) const;
  std::optional<int16_t> int16(int k) const;
  std::optional<int32_t> int32(int k) const;
  std::optional<float> single(int k) const;
  std::optional<double> dbl(int k) const;
  // -1 when the number is not 0, else 0.
  int16_t boolean(int k) const;
  // A record index: the whole field a whole number (blanks around allowed).
  std::optional<int16_t> index(int k) const;
  // Seconds of the day, 0 to 86400.
  std::optional<int32_t> seconds(int k) const;
  // The text after the line's first "{" up to the next "}" (or the end); ""
  // without "{".
  QString braceBody() const;

 private:
  QString text_;
  QStringList fields_;
};

}  // namespace talvo
