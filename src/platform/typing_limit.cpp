#include "platform/typing_limit.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace talvo {

TypingLimit::TypingLimit(QLineEdit* box, int limit) : QObject(box), box_(box), limit_(limit) {
  before_ = box->text();
  connect(box, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!box_->isModified()) before_ = t;  // set from code: kept whole
  });
  connect(box, &QLineEdit::textEdited, this, &TypingLimit::edited);
}

void TypingLimit::edited(const QString& text) {
  // Of what the edit added, keep only as much as the limit (or, for a text
  // already beyond it, the former length) allows; the rest is dropped from
  // just before the cursor, where the typed or pasted characters stand.
  const qsizetype allowed = std::max<qsizetype>(limit_, before_.size());
  if (text.size() > allowed) {
    const qsizetype excess = text.size() - allowed;
    const qsizetype cursor = box_->cursorPosition();
    const qsizetype from = std::max<qsizetype>(0, cursor - excess);
    QString kept = text;
    kept.remove(from, cursor - from);
    {
      const QSignalBlocker block(box_);
      box_->setText(kept);
      box_->setCursorPosition(int(from));
      box_->setModified(true);
    }
    before_ = kept;
    return;
  }
  before_ = text;
}

}  // namespace talvo
