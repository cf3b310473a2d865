#pragma once
// Making the controls of pages and dialogs: each control named as its page
// names it (for focus handling and tests), placed where the page puts it.
#include <QLabel>
#include <QRect>
#include <QString>

namespace talvo {

template <typename W>
W* Named(W* control, const QString& name) {
  control->setObjectName(name);
  return control;
}

template <typename W>
W* Placed(W* control, const QString& name, const QRect& geometry) {
  Named(control, name)->setGeometry(geometry);
  return control;
}

// A label that shows its text as it stands, never as markup.
inline QLabel* PlainLabel(QWidget* parent, const QString& name, const QRect& geometry = {}) {
  auto* label = Named(new QLabel(parent), name);
  if (!geometry.isNull()) label->setGeometry(geometry);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace talvo
