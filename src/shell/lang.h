#pragma once
// The translation table "Lang.txt" and the language dialog.
#include <QString>
#include <cstdint>

namespace talvo {

class Lang {
 public:
  static Lang& instance();

  // Reads "Lang.txt" from the current folder; false when it could not be read.
  bool Init();
  // The text in the chosen language; learns texts the table does not hold.
  QString Translate(const QString& text);
  // Shows the language dialog modally (through the dialog seam).
  void AskUser();

  int16_t LangSel = 0;
};

// Shorthand for Lang::instance().Translate(text).
inline QString T(const QString& text) { return Lang::instance().Translate(text); }

}  // namespace talvo
