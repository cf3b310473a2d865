#pragma once
// What assistive technology reads of a display that only shows a text (the
// digit display, the indicator lamp): a read-only text interface over the
// text the widget shows now, which the desktop's accessibility bus exports
// (it carries a widget's text only through a text or value interface), and
// the event that tells a screen reader the shown text changed.
#include <QAccessibleWidget>
#include <QString>

class QWidget;

namespace talvo {

class ShownTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  ShownTextAccessible(QWidget* widget, QAccessible::Role role);

  // The text the widget shows now.
  virtual QString shownText() const = 0;

  void* interface_cast(QAccessible::InterfaceType type) override;

  // ---- QAccessibleTextInterface: the shown text, no caret, no selection.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override { return int(shownText().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  using QAccessibleWidget::text;
};

// Tells assistive technology that `widget` now shows `now` in place of
// `before` (nothing when no assistive technology listens).
void AnnounceShownText(QWidget* widget, const QString& before, const QString& now);

}  // namespace talvo
