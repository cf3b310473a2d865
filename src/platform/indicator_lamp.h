#pragma once
// The indicator lamp of the live views: a round lamp that shows a numeric
// state, lit for the "on" state and dark for every other one. Pages write
// kOn when the bit the lamp shows is set and kOff when it is clear.
//
// Assistive technology reads the lamp as a read-only check box, checked
// while lit: its name is the accessible name, else the text of a label whose
// buddy it is (the caption); its text (through a read-only text interface)
// and its value are the on or off text (settable, for the page's language),
// and a change of it raises the text-changed event; its numeric value is the
// state.
#include <QString>
#include <QWidget>
#include <cstdint>

namespace talvo {

class IndicatorLamp : public QWidget {
  Q_OBJECT

 public:
  static constexpr int32_t kOn = 3;
  static constexpr int32_t kOff = 1;

  explicit IndicatorLamp(QWidget* parent = nullptr);

  // The state shown (kOff until one is given).
  void setState(int32_t state);
  int32_t state() const { return state_; }
  bool isLit() const { return state_ == kOn; }
  // kOn for a set bit, kOff for a clear one.
  void setLit(bool lit) { setState(lit ? kOn : kOff); }

  // What assistive technology reads for the two looks ("on" and "off" until
  // set).
  void setStateTexts(const QString& on, const QString& off);
  QString stateText() const { return isLit() ? onText_ : offText_; }

  QSize sizeHint() const override { return {17, 17}; }
  QSize minimumSizeHint() const override { return {9, 9}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int32_t state_ = kOff;
  QString onText_ = QStringLiteral("on");
  QString offText_ = QStringLiteral("off");
};

}  // namespace talvo
