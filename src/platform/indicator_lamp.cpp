/*
 * Paints a round lamp from a numeric state and reports the same state to assistive technology.
 * setState() stores the value, schedules a repaint and then raises the accessibility events, while
 * LampAccessible holds no state of its own and reads the widget at each query. The constructor
 * installs the factory that creates this interface.
 */
#include "platform/indicator_lamp.h"

#include <QAccessible>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

#include "platform/shown_text_accessible.h"

namespace talvo {
namespace {

const QColor kLitCentre(200, 255, 190);
const QColor kLitEdge(24, 190, 40);
const QColor kDarkCentre(70, 96, 72);
const QColor kDarkEdge(22, 44, 26);
const QColor kRim(40, 40, 40);

// A read-only check box to assistive technology (a role the accessibility
// bus knows): checked while lit, the on or off text as its text.
class LampAccessible : public ShownTextAccessible, public QAccessibleValueInterface {
 public:
  explicit LampAccessible(IndicatorLamp* lamp) : ShownTextAccessible(lamp, QAccessible::CheckBox) {}

  IndicatorLamp* lamp() const { return static_cast<IndicatorLamp*>(widget()); }
  QString shownText() const override { return lamp()->stateText(); }

  QAccessible::State state() const override {
    QAccessible::State s = ShownTextAccessible::state();
    s.checkable = true;
    s.checked = lamp()->isLit();
    s.readOnly = true;
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return shownText();
    return ShownTextAccessible::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The value interface is a second base class, so it needs this cast to get the right pointer;
    // other types go to the first base.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return ShownTextAccessible::interface_cast(type);
  }

  // ---- QAccessibleValueInterface: the state, read-only.
  QVariant currentValue() const override { return lamp()->state(); }
  // Left empty because the lamp is read-only: assistive technology cannot switch it.
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return IndicatorLamp::kOn; }
  QVariant minimumValue() const override { return IndicatorLamp::kOff; }
  QVariant minimumStepSize() const override { return 0; }
};

QAccessibleInterface* lampFactory(const QString& key, QObject* object) {
  // Null for other classes lets Qt go on to the next factory.
  if (key == QLatin1String(IndicatorLamp::staticMetaObject.className()))
    if (auto* lamp = qobject_cast<IndicatorLamp*>(object)) return new LampAccessible(lamp);
  return nullptr;
}

}  // namespace

IndicatorLamp::IndicatorLamp(QWidget* parent) : QWidget(parent) {
  // A static initialiser runs once, so the factory is installed with the first lamp and not again
  // for later ones.
  static const bool installed = [] {
    QAccessible::installFactory(lampFactory);
    return true;
  }();
  (void)installed;
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IndicatorLamp::setState(int32_t state) {
  if (state == state_) return;
  const bool wasLit = isLit();
  // The old look and text must be taken before state_ changes, since both are derived from it.
  const QString before = stateText();
  state_ = state;
  update();
  if (!QAccessible::isActive()) return;
  // Going from 1 to 2 changes the value but not the look, as only 3 is lit, so no checked event is
  // raised.
  if (wasLit != isLit()) {
    QAccessible::State changed;
    // In this event a set flag means "this state changed", not its new value, so it is true when
    // the lamp goes dark too.
    changed.checked = true;
    QAccessibleStateChangeEvent stateChanged(this, changed);
    QAccessible::updateAccessibility(&stateChanged);
  }
  {
    QAccessibleValueChangeEvent valueChanged(this, state_);
    QAccessible::updateAccessibility(&valueChanged);
  }
  AnnounceShownText(this, before, stateText());
}

void IndicatorLamp::setStateTexts(const QString& on, const QString& off) {
  const QString before = stateText();
  onText_ = on;
  offText_ = off;
  // No update() is needed, because the texts are never painted.
  AnnounceShownText(this, before, stateText());
}

void IndicatorLamp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Two pixels less than the shorter side leave room for the rim. At 17 by 17 the disc is 15 wide
  // and starts at (1, 1).
  const qreal d = std::min(width(), height()) - 2;
  if (d <= 0) return;
  const QRectF disc((width() - d) / 2, (height() - d) / 2, d, d);
  // The bright centre sits a sixth of the diameter up and to the left, 2.5 pixels for a disc of
  // 15, which makes the lamp look domed.
  QRadialGradient glow(disc.center() - QPointF(d / 6, d / 6), d / 2);
  glow.setColorAt(0, isLit() ? kLitCentre : kDarkCentre);
  glow.setColorAt(1, isLit() ? kLitEdge : kDarkEdge);
  p.setPen(QPen(kRim, 1));
  p.setBrush(glow);
  p.drawEllipse(disc);
}

}  // namespace talvo
