#pragma once
// What the channel pages build their own part of: a named frame holding a
// row of controls, and a left-aligned plain-text label with its designed
// caption.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <initializer_list>

#include "pages/digital/fixed_dialog.h"
#include "platform/controls.h"
#include "platform/typing_limit.h"

namespace talvo {

// A frame named `name` titled `title`, its widgets side by side (or one under
// the other when `vertical`), reparented into it.
inline QGroupBox* frameWith(const char* name, const char* title, QWidget* parent,
                            std::initializer_list<QWidget*> widgets, bool vertical = false) {
  auto* frame = Named(new QGroupBox(QString::fromLatin1(title), parent), name);
  QBoxLayout* row = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(frame))
                             : static_cast<QBoxLayout*>(new QHBoxLayout(frame));
  for (QWidget* w : widgets) {
    w->setParent(frame);
    row->addWidget(w);
  }
  return frame;
}

// A plain-text label with its designed caption, left-aligned.
inline QLabel* plain(const char* text, const char* name) {
  QLabel* l = plainLabel(QString::fromLatin1(name), nullptr, Qt::AlignLeft | Qt::AlignVCenter);
  l->setText(QString::fromLatin1(text));
  return l;
}

// The channel's name box "Nombre" and unit box "Unidad", with their tool tips
// and typing limits.
inline QLineEdit* nameBox(int limit) {
  auto* box = Named(new QLineEdit, QStringLiteral("Nombre"));
  box->setToolTip(QStringLiteral("Nombre de la señal"));
  new TypingLimit(box, limit);
  return box;
}
inline QLineEdit* unitBox(int limit) {
  auto* box = Named(new QLineEdit, QStringLiteral("Unidad"));
  box->setToolTip(QStringLiteral("Unidad de medida de la señal"));
  new TypingLimit(box, limit);
  return box;
}

}  // namespace talvo
