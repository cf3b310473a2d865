#pragma once
// Whether a number box is painted red, as the one-second field check paints
// a box whose text is not a number of its kind.
#include <QColor>
#include <QLineEdit>
#include <QPalette>

namespace talvo::test {

inline bool isRed(const QLineEdit* box) {
  return box->palette().color(QPalette::Base) == QColor(255, 0, 0);
}

}  // namespace talvo::test
