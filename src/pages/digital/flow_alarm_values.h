#pragma once
// The flow-meter page's threshold boxes in the alarm frame: pulses shown
// times the pulse ratio and typed values divided by it, with the rules of
// flow_ratio.h (an untouched box keeps its pulses, a ratio of 0 divides
// nothing). `ratio` gives the ratio of the record on show, as the page's
// store has just taken it.
#include <array>
#include <functional>
#include <utility>

#include "pages/digital/alarm_frame.h"
#include "pages/digital/flow_ratio.h"

namespace talvo {

class FlowAlarmValues : public AlarmValues {
 public:
  explicit FlowAlarmValues(std::function<float()> ratio) : ratio_(std::move(ratio)) {}

  QString show(int box, float held) override {
    shown_.at(box) = flow::showThreshold(held, ratio_());
    return shown_[box].text;
  }
  float take(int box, float held, const QString& text) override {
    return flow::storeThreshold(held, shown_.at(box), text, ratio_());
  }

 private:
  std::function<float()> ratio_;
  std::array<flow::ShownValue, 3> shown_{};  // Maximo, Minimo, Histeresis
};

}  // namespace talvo
