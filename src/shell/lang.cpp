#include "shell/lang.h"

namespace talvo {

Lang& Lang::instance() {
  static Lang lang;
  return lang;
}

// Placeholder until the table lands: every text as written.
bool Lang::Init() { return false; }
QString Lang::Translate(const QString& text) { return text; }
void Lang::AskUser() {}

}  // namespace talvo
