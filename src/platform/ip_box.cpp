#include "platform/ip_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace talvo {
namespace {

// One to three ASCII digits with a value of at most 255.
bool isFieldText(const QString& t) {
  if (t.isEmpty() || t.size() > 3) return false;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return t.toInt() <= 255;
}

}  // namespace

IpBox::IpBox(QWidget* parent) : QWidget(parent) {
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      auto* dot = new QLabel(QStringLiteral("."), this);
      dot->setTextFormat(Qt::PlainText);
      row->addWidget(dot);
    }
    auto* edit = new QLineEdit(this);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedWidth(width);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this, i] { onFieldEdited(i); });
    fields_[i] = edit;
    row->addWidget(edit);
  }
  row->addStretch();
  setFocusProxy(fields_[0]);
}

void IpBox::setText(const QString& text) {
  given_ = text;
  edited_ = false;
  const QStringList parts = text.split(u'.');
  for (int i = 0; i < 4; ++i) {
    const QString part = parts.value(i).trimmed();
    accepted_[i] = isFieldText(part) ? part : QString();
    fields_[i]->setText(accepted_[i]);
  }
}

QString IpBox::text() const { return edited_ ? composed() : given_; }

void IpBox::setField(int index, const QString& text) {
  if (index < 0 || index > 3) return;
  accepted_[index] = text;
  fields_[index]->setText(text);
  edited_ = true;
}

QString IpBox::field(int index) const {
  return index >= 0 && index <= 3 ? fields_[index]->text() : QString();
}

void IpBox::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  for (QLineEdit* edit : fields_) edit->setReadOnly(readOnly);
}

QLineEdit* IpBox::fieldEdit(int index) const {
  return index >= 0 && index <= 3 ? fields_[index] : nullptr;
}

QString IpBox::composed() const {
  QStringList out;
  for (QLineEdit* edit : fields_) {
    const QString t = edit->text();
    if (t.isEmpty())
      out << (padded_ ? QStringLiteral("000") : QStringLiteral("0"));
    else if (isFieldText(t))
      out << (padded_ ? QStringLiteral("%1").arg(t.toInt(), 3, 10, QChar(u'0'))
                      : QString::number(t.toInt()));
    else
      out << t;
  }
  return out.join(u'.');
}

// The typing limit. A user's change is kept when the field then holds an
// empty text or a number 0..255, or when it only shortened the text (so a
// text set from code that is no such number can still be erased); any other
// change is undone. Text set from code never passes here.
void IpBox::onFieldEdited(int index) {
  QLineEdit* edit = fields_[index];
  const QString now = edit->text();
  const QString before = accepted_[index];
  if (now.isEmpty() || isFieldText(now) || now.size() < before.size()) {
    accepted_[index] = now;
    edited_ = true;
    emit edited();
    if (now.size() == 3 && edit->cursorPosition() == 3 && index < 3) {
      fields_[index + 1]->setFocus();
      fields_[index + 1]->selectAll();
    }
    return;
  }
  const int cursor = std::max(0, int(edit->cursorPosition() - (now.size() - before.size())));
  edit->setText(before);
  edit->setCursorPosition(cursor);
}

bool IpBox::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  const auto at = std::find(fields_.begin(), fields_.end(), edit);
  if (at == fields_.end()) return QWidget::eventFilter(watched, event);
  const int index = int(at - fields_.begin());
  // A typed "." moves on to the next field, as in a dotted address.
  if (event->type() == QEvent::KeyPress && !readOnly_ &&
      static_cast<QKeyEvent*>(event)->text() == QStringLiteral(".")) {
    if (index < 3) {
      fields_[index + 1]->setFocus();
      fields_[index + 1]->selectAll();
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace talvo
