#pragma once
// A typing limit for a text box that, unlike QLineEdit::setMaxLength, never
// cuts text set from code: what a file or the unit put into a record is
// shown and stored whole. Typing or pasting stops at the limit; a text that
// is already longer can still be shortened.
#include <QObject>
#include <QString>

class QLineEdit;

namespace talvo {

class TypingLimit : public QObject {
  Q_OBJECT
 public:
  // Installs itself on the box (which owns it).
  TypingLimit(QLineEdit* box, int limit);
  int limit() const { return limit_; }

 private:
  void edited(const QString& text);

  QLineEdit* box_;
  int limit_;
  QString before_;  // the text before the user's last edit
};

// Installs a TypingLimit of `maxChars` characters on the box.
inline void LimitTyping(QLineEdit* box, int maxChars) { new TypingLimit(box, maxChars); }

}  // namespace talvo
