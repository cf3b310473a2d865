// One test main for the whole suite: headless Qt, test-mode standard paths
// (so nothing touches the user's folders) and the strict dialog seam.
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  talvo::setDialogs(&talvo::test::strictDialogs());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
