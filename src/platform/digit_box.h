#pragma once
// The digit display of the live views and the test pages: a short text drawn
// as seven-segment digits in a dark window, right-aligned over the number of
// digit positions the page gives it.
//
// The display keeps the text it was given and gives it back unchanged; what
// it cannot draw as segments (most punctuation, letters without a segment
// form) is drawn as an empty position. A "." (or ",") lights the point of
// the position before it. A text with more positions than the display has is
// drawn whole, in narrower positions, never cut.
//
// Assistive technology reads the display as static text: its name is the
// accessible name, else the text of a label whose buddy it is (the caption);
// the text it shows comes through a read-only text interface, and a new
// text raises the text-changed event.
#include <QString>
#include <QWidget>

namespace talvo {

class DigitBox : public QWidget {
  Q_OBJECT

 public:
  explicit DigitBox(QWidget* parent = nullptr, int places = 6);

  // The text shown ("0" until one is given).
  void setText(const QString& text);
  QString text() const { return text_; }

  // Number of digit positions, at least 1.
  void setPlaces(int places);
  int places() const { return places_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The lit segments of one character (bit 0 the top segment a, then b to g
  // clockwise with g the middle one); 0 for a character drawn empty.
  static int segmentsOf(QChar c);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_ = QStringLiteral("0");
  int places_ = 6;
};

}  // namespace talvo
