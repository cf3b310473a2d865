#include "platform/digit_box.h"

#include <QAccessible>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/shown_text_accessible.h"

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

// Inside a position: the digit at its left, its point at its bottom right,
// with room between them so that "1.5" never reads as "15".
struct CellLayout {
  qreal thickness;  // of a segment
  qreal left, right, top, bottom;  // the segments' centre lines
  QPointF point;  // centre of the point, on a pixel's centre
  qreal pointRadius;
};

// At least this far (in pixels) from the digit before it, and this wide.
constexpr qreal kPointClear = 2.5;
constexpr qreal kPointDiameter = 3.4;

CellLayout layoutOf(const QRectF& r) {
  CellLayout l;
  l.thickness = std::max<qreal>(1.3, std::min(r.width() * 0.11, r.height() * 0.1));
  const qreal t = l.thickness;
  l.pointRadius = std::max(kPointDiameter, t * 1.3) / 2;
  const qreal margin = std::max<qreal>(0.8, r.width() * 0.08);
  // The point's right edge a margin short of the next position, its centre
  // on a pixel's centre so that it lights whole pixels.
  const qreal pointX = std::floor(r.right() - margin - l.pointRadius) + 0.5;
  l.top = r.top() + std::max(t / 2, r.height() * 0.06);
  l.bottom = r.bottom() - std::max(t / 2, l.pointRadius) - r.height() * 0.04;
  l.point = QPointF(pointX, std::floor(l.bottom) + 0.5);
  l.left = r.left() + margin + t / 2;
  l.right = std::max(l.left + t, pointX - l.pointRadius - kPointClear - t / 2);
  return l;
}

void drawCell(QPainter& p, const QRectF& r, const Cell& cell) {
  const CellLayout l = layoutOf(r);
  const qreal t = l.thickness;
  const qreal gap = t * 0.15;
  const qreal left = l.left, right = l.right, top = l.top, bottom = l.bottom;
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
  p.drawEllipse(l.point, l.pointRadius, l.pointRadius);
}

// Static text to assistive technology: the caption as its name, the text
// shown through the text interface (and as its value).
class DigitBoxAccessible : public ShownTextAccessible {
 public:
  explicit DigitBoxAccessible(DigitBox* box) : ShownTextAccessible(box, QAccessible::StaticText) {}
  QString shownText() const override { return static_cast<DigitBox*>(widget())->text(); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return shownText();
    return ShownTextAccessible::text(t);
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
  const QString before = text_;
  text_ = text;
  update();
  AnnounceShownText(this, before, text_);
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
  // Positions share the width, but no wider than a digit of this height
  // with its point beside it; narrower when the widget is too narrow for
  // them all.
  const qreal width =
      std::min(area.width() / shown, area.height() * 0.45 + kPointDiameter + kPointClear + 2);
  for (int i = 0; i < shown; ++i) {
    const int c = i - (shown - int(cells.size()));  // right-aligned
    const QRectF r(area.right() - (shown - i) * width, area.top(), width, area.height());
    drawCell(p, r, c >= 0 ? cells[size_t(c)] : Cell{});
  }
}

}  // namespace talvo
