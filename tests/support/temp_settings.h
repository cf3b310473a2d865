#pragma once
// Points the per-user settings store at a temporary folder for one test.
#include <QTemporaryDir>

#include "platform/settings.h"

namespace talvo::test {

class TempSettings {
 public:
  TempSettings() { SettingsStore::setFolder(dir_.path()); }
  ~TempSettings() { SettingsStore::setFolder(QString()); }
  QString folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

}  // namespace talvo::test
