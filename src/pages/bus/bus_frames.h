#pragma once
// The alarm frame of the 1-Wire probe and computed channel pages: the four
// thresholds "Maximo:", "Minimo:", "Histeresis:", "Persisten:" (labels
// Label7, Label101, Label100, Label5, translated), all checked as "float",
// shown in plain decimal form.
#include "pages/digital/alarm_frame.h"

namespace talvo {

inline AlarmFrameSpec translatedThresholdsSpec(const AlarmLayout& layout) {
  using F = AlarmField;
  AlarmFrameSpec desc;
  desc.layout = &layout;
  desc.boxes = {{F::Maximum, "Maximo", "Maximo:", true, "float", "Label7"},
                {F::Minimum, "Minimo", "Minimo:", true, "float", "Label101"},
                {F::Hysteresis, "Histeresis", "Histeresis:", true, "float", "Label100"},
                {F::Persistence, "Persist", "Persisten:", true, "float", "Label5"}};
  desc.form = ValueForm::DotDecimal;
  return desc;
}

}  // namespace talvo
