/*
 * Draws a label's text shortened when it is wider than the contents area. isElided() makes that
 * decision afresh for both painting and the tool tip, so the two agree after a change of text,
 * font or size.
 */
#include "platform/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace talvo {
namespace {

constexpr int kMinimumCharacters = 4;

}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

bool ElidedLabel::isElided() const {
  return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

QSize ElidedLabel::minimumSizeHint() const {
  const QSize full = QLabel::minimumSizeHint();
  // Room for four "M" and the ellipsis; a text narrower than that asks only for its own width.
  const int few = fontMetrics().horizontalAdvance(QString(kMinimumCharacters, u'M')) +
                  fontMetrics().horizontalAdvance(QStringLiteral("…"));
  return {std::min(full.width(), few), full.height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
  if (!isElided()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  const QRect area = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  style()->drawItemText(&p, area, int(QStyle::visualAlignment(layoutDirection(), alignment())),
                        palette(), isEnabled(), shown, foregroundRole());
}

bool ElidedLabel::event(QEvent* event) {
  // A tool tip set on the label itself takes precedence and goes the normal way through QLabel.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    if (isElided()) QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    else QToolTip::hideText();
    return true;
  }
  return QLabel::event(event);
}

}  // namespace talvo
