#pragma once
// What the channel pages build their own part of: a left-aligned plain-text
// label with its designed caption, and the name and unit boxes.
#include <QLabel>
#include <QLineEdit>
#include <initializer_list>

#include "pages/digital/fixed_dialog.h"
#include "platform/controls.h"
#include "platform/typing_limit.h"

namespace talvo {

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
