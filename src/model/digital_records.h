#pragma once
// The records of the digital and pulse inputs. The configuration model holds
// ten of each (DigitalInputs, FlowMeters); the pages, their file sections and
// the configuration transfer use the ranges their owners state.
#include <QString>
#include <array>
#include <cstdint>

#include "model/alarm_config.h"

namespace talvo {

// Records with four alarm configurations in use hold five slots; those with
// one in use hold two.
inline constexpr int kFiveAlarmSlots = 5;
inline constexpr int kTwoAlarmSlots = 2;

// Entries 0 to 9; input 8 watches mains power.
inline constexpr int kDigitalInputEntries = 10;
inline constexpr int kFlowMeterEntries = 10;

// One digital input; its alarms hold the subset kDigitalAlarms names.
struct DigitalInput {
  QString Name;
  int16_t NormallyClosed = 0;  // -1: normally closed ("N.C."), 0: open ("N.A.")
  std::array<AlarmConfig, kFiveAlarmSlots> Alarms{};
};

// One pulse input. Thresholds are held in pulses; the page shows them times
// Ratio. Its alarms hold the subset kFlowAlarms names.
struct FlowMeter {
  QString Name;
  QString Unit;
  int16_t Interface = 0;  // 0: not enabled, 6: enabled
  float Ratio = 0;        // engineering value of one pulse
  int16_t TimeBase = 0;   // seconds
  std::array<AlarmConfig, kFiveAlarmSlots> Alarms{};
};

}  // namespace talvo
