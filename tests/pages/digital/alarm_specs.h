#pragma once
// How each kind of page describes its alarm frame, for the frame's tests.
#include <functional>

#include "pages/digital/alarm_frame.h"
#include "pages/digital/flow_alarm_values.h"

namespace talvo::test {

inline std::vector<AlarmValueBox> thresholdBoxes(bool translated, const QString& persistKind,
                                                 bool withPersistence = true) {
  using F = AlarmField;
  std::vector<AlarmValueBox> boxes = {{F::Maximum, "Maximo", "Maximo:", translated, "float"},
                                      {F::Minimum, "Minimo", "Minimo:", translated, "float"},
                                      {F::Hysteresis, "Histeresis", "Histeresis:", translated,
                                       "float"}};
  if (withPersistence)
    boxes.push_back({F::Persistence, "Persist", "Persisten:", translated, persistKind});
  return boxes;
}

inline AlarmFrameSpec digitalFrameSpec() {
  using F = AlarmField;
  return {&kDigitalAlarms,
          {{F::Persistence, "Persist", "Persist:", false, "float"},
           {F::Rearm, "Rearm", "Rearme:", false, "float"}},
          ValueForm::NumberText,
          false,
          {}};
}
inline AlarmFrameSpec flowFrameSpec(std::function<float()> ratio) {
  return {&kFlowAlarms, thresholdBoxes(true, "float", false), ValueForm::DotDecimal, false,
          std::make_shared<FlowAlarmValues>(ratio ? ratio : [] { return 1.f; })};
}
inline AlarmFrameSpec analogFrameSpec() {
  return {&kAnalogAlarms, thresholdBoxes(true, "float"), ValueForm::DotDecimal, false, {}};
}
inline AlarmFrameSpec oneWireFrameSpec() {
  return {&kOneWireAlarms, thresholdBoxes(true, "float"), ValueForm::DotDecimal, false, {}};
}
inline AlarmFrameSpec modbusFrameSpec() {
  // The labels follow the page's analog/digital mode; store colours.
  return {&kModbusAlarms, thresholdBoxes(false, "int"), ValueForm::DotDecimal, true, {}};
}
inline AlarmFrameSpec mathFrameSpec() {
  return {&kMathAlarms, thresholdBoxes(true, "float"), ValueForm::DotDecimal, false, {}};
}
inline AlarmFrameSpec flagFrameSpec() {
  return {&kFlagAlarms, {}, ValueForm::DotDecimal, false, {}};
}

}  // namespace talvo::test
