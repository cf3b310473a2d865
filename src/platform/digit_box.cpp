#include "platform/digit_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <vector>

namespace talvo {
namespace {

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
constexpr int A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64;

constexpr int kDigits[10] = {
    A | B | C | D | E | F,      B | C,
    A | B | D | E | G,          A | B | C | D | G,
    B | C | F | G,              A | C | D | F | G,
    A | C | D | E | F | G,      A | B | C,
    A | B | C | D | E | F | G,  A | B | C | D | F | G,
};

// Cell geometry, in pixels at the preferred size.
constexpr int kCellWidth = 14;
constexpr int kCellHeight = 24;
constexpr int kBorder = 3;

const QColor kBackground(16, 20, 16);
const QColor kLit(64, 232, 96);
const QColor kUnlit(34, 52, 36);

// One position: the segments of its character and whether its point is lit.
struct Cell {
  int segments = 0;
  bool point = false;
};

std::vector<Cell> cellsOf(const QString& text) {
  std::vector<Cell> cells;
  for (QChar c : text) {
    if (c == u'.' || c == u',') {
      if (cells.empty() || cells.back().point) cells.push_back({});
      cells.back().point = true;
      continue;
    }
    cells.push_back({DigitBox::segmentsOf(c), false});
  }
  return cells;
}

// A six-cornered bar from `from` to `to` (horizontal or vertical), `t` thick.
QPolygonF bar(QPointF from, QPointF to, qreal t) {
  const qreal h = t / 2;
  if (from.y() == to.y())
    return QPolygonF({from, {from.x() + h, from.y() - h}, {to.x() - h, to.y() - h}, to,
                      {to.x() - h, to.y() + h}, {from.x() + h, from.y() + h}});
  return QPolygonF({from, {from.x() + h, from.y() + h}, {to.x() + h, to.y() - h}, to,
                    {to.x() - h, to.y() - h}, {from.x() - h, from.y() + h}});
}

void drawCell(QPainter& p, const QRectF& r, const Cell& cell) {
  const qreal t = std::max<qreal>(1.5, std::min(r.width(), r.height()) * 0.16);
  const qreal gap = t * 0.15;
  const qreal left = r.left() + t * 0.8, right = r.right() - t * 1.6;
  const qreal top = r.top() + t * 0.8, bottom = r.bottom() - t * 0.8;
  const qreal middle = (top + bottom) / 2;
  const QPolygonF segments[7] = {
      bar({left + gap, top}, {right - gap, top}, t),
      bar({right, top + gap}, {right, middle - gap}, t),
      bar({right, middle + gap}, {right, bottom - gap}, t),
      bar({left + gap, bottom}, {right - gap, bottom}, t),
      bar({left, middle + gap}, {left, bottom - gap}, t),
      bar({left, top + gap}, {left, middle - gap}, t),
      bar({left + gap, middle}, {right - gap, middle}, t),
  };
  for (int s = 0; s < 7; ++s) {
    p.setBrush((cell.segments >> s & 1) ? kLit : kUnlit);
    p.drawPolygon(segments[s]);
  }
  p.setBrush(cell.point ? kLit : kUnlit);
  p.drawEllipse(QPointF(r.right() - t * 0.6, bottom), t * 0.45, t * 0.45);
}

// Static text to assistive technology, as Qt presents its own displays.
class DigitBoxAccessible : public QAccessibleWidget {
 public:
  explicit DigitBoxAccessible(DigitBox* box) : QAccessibleWidget(box, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    const QString shown = static_cast<DigitBox*>(widget())->text();
    if (t == QAccessible::Value) return shown;
    if (t == QAccessible::Name) {
      const QString name = QAccessibleWidget::text(t);
      return name.isEmpty() ? shown : name;
    }
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* digitBoxFactory(const QString& key, QObject* object) {
  if (key == QLatin1String(DigitBox::staticMetaObject.className()))
    if (auto* box = qobject_cast<DigitBox*>(object)) return new DigitBoxAccessible(box);
  return nullptr;
}

}  // namespace

DigitBox::DigitBox(QWidget* parent, int places) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(digitBoxFactory);
    return true;
  }();
  (void)installed;
  setPlaces(places);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int DigitBox::segmentsOf(QChar c) {
  if (c >= u'0' && c <= u'9') return kDigits[c.unicode() - u'0'];
  switch (c.unicode()) {
    case u'-': return G;
    case u'_': return D;
    case u'=': return D | G;
    case u'A': case u'a': return A | B | C | E | F | G;
    case u'B': case u'b': return C | D | E | F | G;
    case u'C': return A | D | E | F;
    case u'c': return D | E | G;
    case u'D': case u'd': return B | C | D | E | G;
    case u'E': case u'e': return A | D | E | F | G;
    case u'F': case u'f': return A | E | F | G;
    case u'G': case u'g': return A | C | D | E | F;
    case u'H': return B | C | E | F | G;
    case u'h': return C | E | F | G;
    case u'I': case u'i': return E | F;
    case u'J': case u'j': return B | C | D | E;
    case u'L': case u'l': return D | E | F;
    case u'N': case u'n': return C | E | G;
    case u'O': return A | B | C | D | E | F;
    case u'o': return C | D | E | G;
    case u'P': case u'p': return A | B | E | F | G;
    case u'Q': case u'q': return A | B | C | F | G;
    case u'R': case u'r': return E | G;
    case u'S': case u's': return A | C | D | F | G;
    case u'T': case u't': return D | E | F | G;
    case u'U': return B | C | D | E | F;
    case u'u': return C | D | E;
    case u'Y': case u'y': return B | C | D | F | G;
    default: return 0;
  }
}

void DigitBox::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
  if (QAccessible::isActive()) {
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleValueChangeEvent valueChanged(this, text_);
    QAccessible::updateAccessibility(&valueChanged);
  }
}

void DigitBox::setPlaces(int places) {
  places_ = std::max(1, places);
  updateGeometry();
  update();
}

QSize DigitBox::sizeHint() const {
  return {places_ * kCellWidth + 2 * kBorder, kCellHeight + 2 * kBorder};
}

QSize DigitBox::minimumSizeHint() const {
  return {places_ * kCellWidth / 2 + 2 * kBorder, kCellHeight / 2 + 2 * kBorder};
}

void DigitBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), kBackground);
  p.setPen(Qt::NoPen);
  const std::vector<Cell> cells = cellsOf(text_);
  const int shown = std::max(places_, int(cells.size()));
  const QRectF area = QRectF(rect()).adjusted(kBorder, kBorder, -kBorder, -kBorder);
  if (area.width() <= 0 || area.height() <= 0) return;
  // Positions keep the proportions of the preferred size, narrower when the
  // widget is too narrow for them all.
  const qreal width = std::min(area.width() / shown, area.height() * kCellWidth / kCellHeight);
  for (int i = 0; i < shown; ++i) {
    const int c = i - (shown - int(cells.size()));  // right-aligned
    const QRectF r(area.right() - (shown - i) * width, area.top(), width, area.height());
    drawCell(p, r, c >= 0 ? cells[size_t(c)] : Cell{});
  }
}

}  // namespace talvo
