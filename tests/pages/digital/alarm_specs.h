/*
 * Supplies the alarm-frame tests with one AlarmFrameSpec per page type. Each wrapper asks the
 * page's own static frameSpec(), so a test works from the description the page itself gives and
 * follows any change to it. thresholdBoxes stands apart: it builds its list of value boxes from
 * its arguments, without asking a page.
 */
#pragma once
// How each kind of page describes its alarm frame, for the frame's tests.
#include <functional>

#include "pages/analog/analog_page.h"
#include "pages/bus/math_page.h"
#include "pages/bus/modbus_page.h"
#include "pages/bus/onewire_page.h"
#include "pages/digital/alarm_frame.h"
#include "pages/digital/caudal_page.h"
#include "pages/digital/digital_page.h"
#include "pages/logic/flags_page.h"

namespace talvo::test {

// The three thresholds have the fixed kind "float"; the persistence box, last in the list, takes
// its kind from the caller. The translated flag goes to all four alike.
inline std::vector<AlarmValueBox> thresholdBoxes(bool translated, const QString& persistKind) {
  using F = AlarmField;
  std::vector<AlarmValueBox> boxes = {{F::Maximum, "Maximo", "Maximo:", translated, "float"},
                                      {F::Minimum, "Minimo", "Minimo:", translated, "float"},
                                      {F::Hysteresis, "Histeresis", "Histeresis:", translated,
                                       "float"}};
  boxes.push_back({F::Persistence, "Persist", "Persisten:", translated, persistKind});
  return boxes;
}

// The finished pages describe their frames themselves.
inline AlarmFrameSpec digitalFrameSpec() { return DigitalPage::frameSpec(); }
// Calling an empty std::function throws, so an empty ratio is replaced by one that returns 1,
// which leaves a threshold the same in pulses and in units.
inline AlarmFrameSpec flowFrameSpec(std::function<float()> ratio) {
  return CaudalPage::frameSpec(ratio ? ratio : [] { return 1.f; });
}
inline AlarmFrameSpec analogFrameSpec() { return AnalogPage::frameSpec(); }
inline AlarmFrameSpec oneWireFrameSpec() { return OneWirePage::frameSpec(); }
inline AlarmFrameSpec modbusFrameSpec() { return ModbusPage::frameSpec(); }
inline AlarmFrameSpec mathFrameSpec() { return MathPage::frameSpec(); }
inline AlarmFrameSpec flagFrameSpec() { return FlagsPage::frameSpec(); }

}  // namespace talvo::test
