/*
 * Answers text queries from shownText(), asked anew on each call, so no copy can go stale. Changes
 * are announced separately, through AnnounceShownText.
 */
#include "platform/shown_text_accessible.h"

#include <QAccessible>
#include <QWidget>
#include <algorithm>

namespace talvo {

ShownTextAccessible::ShownTextAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

void* ShownTextAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The text interface is a second base with its own address, so the cast must come before the
  // pointer turns into void*.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

void ShownTextAccessible::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

// For "12.5", (1, -1) gives "2.5"; (3, 2) gives "", as the end never falls before the start.
QString ShownTextAccessible::text(int startOffset, int endOffset) const {
  const QString shown = shownText();
  const int from = std::clamp(startOffset, 0, int(shown.size()));
  // -1 stands for the end, as the text interface takes it.
  const int to = endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, from, int(shown.size()));
  return shown.mid(from, to - from);
}

QString ShownTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = offset;
  *endOffset = offset;
  return {};
}

void AnnounceShownText(QWidget* widget, const QString& before, const QString& now) {
  if (!QAccessible::isActive() || before == now) return;
  // Offset 0 with both full texts reports a whole replacement.
  QAccessibleTextUpdateEvent changed(widget, 0, before, now);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace talvo
