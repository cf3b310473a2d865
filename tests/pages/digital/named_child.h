#pragma once
// Finds a dialog's control by its name, failing the test when it is missing.
#include <gtest/gtest.h>

#include <QLatin1String>
#include <QWidget>

namespace talvo::test {

template <typename W>
W* child(QWidget& parent, const char* name) {
  W* w = parent.findChild<W*>(QLatin1String(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

}  // namespace talvo::test
