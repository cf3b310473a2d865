#include "platform/typing_limit.h"

#include <QLineEdit>
#include <memory>

namespace talvo {

void LimitTyping(QLineEdit* box, int maxChars) {
  // The text after the last change of any kind. A user's change is signalled
  // (textEdited) before textChanged, so at that point this still holds the
  // text the change started from.
  auto before = std::make_shared<QString>(box->text());
  QObject::connect(box, &QLineEdit::textChanged, box, [box, before] { *before = box->text(); });
  QObject::connect(box, &QLineEdit::textEdited, box, [box, before, maxChars](const QString& now) {
    if (now.size() <= maxChars || now.size() <= before->size()) return;
    const int cursor = box->cursorPosition() - int(now.size() - before->size());
    box->setText(*before);
    box->setCursorPosition(qMax(cursor, 0));
  });
}

}  // namespace talvo
