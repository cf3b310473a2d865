#pragma once
// The pulse ratio calculator: works out the engineering value of one pulse
// from the quantity that passes per pulse, the input's time base and the
// unit the flow is to be expressed in. It only shows the result; the user
// types it into the flow-meter page's ratio box.
#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;

namespace talvo {

// What stops a computation that passed the boxes' checks.
enum class RatioFault {
  None,
  TimeBaseZero,       // a time base of 0 would divide by zero
  TimeBaseRange,      // outside -32768 to 32767
  QuantityRange,      // the quantity per pulse (in litres) beyond a 32-bit float
  ResultZero,         // a ratio of 0 leaves the page's thresholds unusable
  ResultRange,        // the ratio beyond a 32-bit float
};

struct RatioResult {
  float ratio = 0;  // valid when fault is None
  RatioFault fault = RatioFault::None;
};

// The computation with the numeric readings of the two boxes and the entries
// chosen in the two lists (pulse unit: 0 litres, 1 m3, 2 other; flow unit: 0
// litres / second, 1 m3 / hour, 2 other / second, 3 other / hour). The time
// base is rounded to a 16-bit integer, the quantity taken as a 32-bit float
// (times 1000 for m3); ratio := (V / d) / (T / c), T / c in double precision.
// An entry outside its list counts as the first one.
RatioResult pulseRatio(double timeBase, double quantity, int pulseUnit, int flowUnit);

class Ayuda : public QDialog {
  Q_OBJECT

 public:
  // `modelName` titles the dialog's message boxes (the edition's model name);
  // `iconPath` is the edition's icon file ("" or a missing file: no icon).
  explicit Ayuda(const QString& modelName, const QString& iconPath = QString(),
                 QWidget* parent = nullptr);

  // Shows a fresh calculator modally through the dialog seam; every opening
  // starts with empty boxes and both lists on their first entry.
  static int open(const QString& modelName, const QString& iconPath, QWidget* parent = nullptr);

  // The click of "Calcular": checks the boxes (a failing box turns red and
  // stops it, without a message), computes, and shows the ratio in the result
  // box; a fault of pulseRatio gives a message and empties the result box.
  void Calcular();

  // The last ratio shown, empty when the result box is empty.
  std::optional<float> lastRatio() const { return result_; }

 private:
  void LoadText();

  QString modelName_;
  QLineEdit* textTimeBase_;
  QLineEdit* textPulsos_;
  QComboBox* comboPulso_;
  QComboBox* comboEq_;
  QLineEdit* textEqUn_;
  std::optional<float> result_;
};

}  // namespace talvo
