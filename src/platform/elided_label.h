#pragma once
// A plain-text label for texts that come from the unit or a file (channel
// names, units), which can be longer than the room a page has for them:
// where the text does not fit it is drawn shortened with "…", and its tool
// tip shows it whole. text() and assistive technology always give the whole
// text. Its minimum width is that of a few characters, so that a long name
// never pushes a page's layout out of its area.
#include <QLabel>

namespace talvo {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  // The text is drawn shortened at the present width.
  bool isElided() const;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
};

}  // namespace talvo
