#pragma once
// A main window started against a temporary settings store, in a temporary
// current folder (no translation table), with the language question and the
// end of the process scripted.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "shell/app_context.h"
#include "shell/lang.h"
#include "shell/main_window.h"
#include "support/scripted_dialogs.h"
#include "support/temp_settings.h"

namespace talvo::test {

class MainFixture : public ::testing::Test {
 protected:
  MainFixture();
  ~MainFixture() override;

  // Settings as a normal start finds them, so that no question is asked.
  void storeNormalSettings();
  // Starts the tool; the options' hooks default to failing the test on a
  // language question and counting the end of the process.
  Main& start();
  Main& main() { return *main_; }
  static QString setting(const QString& key);
  static void storeSetting(const QString& key, const QString& value);

  TempSettings settings_;
  ScriptedDialogs dialogs_;
  QTemporaryDir cwd_;
  QString oldCwd_;
  std::unique_ptr<AppContext> ctx_ = std::make_unique<AppContext>();
  MainOptions options_;
  int questions_ = 0;
  int ends_ = 0;
  std::unique_ptr<Main> main_;
};

}  // namespace talvo::test
