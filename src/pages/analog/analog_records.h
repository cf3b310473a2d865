#pragma once
// The analog input, auxiliary input and analog channel group records.
#include <array>

#include "pages/digital/digital_records.h"

namespace talvo {

struct AnalogInput {
  std::array<AlarmConfig, kFiveAlarmSlots> Alarms{};
};

// An analog input without group and with fixed ranges.
struct AuxInput {
  std::array<AlarmConfig, kFiveAlarmSlots> Alarms{};
};

struct AnalogGroup {};

// Entries 0 to 4 of each; 0 to 3 used.
inline constexpr int kAnalogInputEntries = 5;
inline constexpr int kAuxInputEntries = 5;
inline constexpr int kAnalogGroupEntries = 5;

}  // namespace talvo
