#pragma once
// Placing the controls of the link pages: each control named as the page
// names it (for focus handling and tests) at its place on the page.
#include <QLabel>
#include <QLatin1String>
#include <QRect>

namespace talvo {

template <typename W>
W* Placed(W* control, const char* name, const QRect& geometry) {
  control->setObjectName(QLatin1String(name));
  control->setGeometry(geometry);
  return control;
}

// A label that shows its text as it stands, never as markup.
inline QLabel* PlainLabel(QWidget* parent, const char* name, const QRect& geometry = {}) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  if (!geometry.isNull()) label->setGeometry(geometry);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace talvo
