#pragma once
// What every fuzz target shares: a Qt application (offscreen, for the
// targets that need widgets or the event loop) made once, and the input as
// the text the line or a file carries (Windows-1252, every byte a character).
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/codec.h"

namespace talvo::fuzz {

inline void startApplication() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
inline QString textOf(const uint8_t* data, size_t size) { return fromAnsi(bytesOf(data, size)); }

// A property that must hold for every input; a breach stops the run with
// the input kept as a crash.
inline void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace talvo::fuzz

// For a target that needs the Qt application: made before the first input.
// Qt keeps caches of its own for the whole run (fonts, styles, the event
// dispatcher), so leaks are not looked for in such a target.
#define TALVO_FUZZ_WITH_APPLICATION()                                                 \
  extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }      \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                               \
    talvo::fuzz::startApplication();                                                 \
    return 0;                                                                        \
  }
