#pragma once
// The MODBUS channel, 1-Wire probe and computed channel records.
#include <array>

#include "pages/digital/digital_records.h"

namespace talvo {

struct ModbusChannel {
  std::array<AlarmConfig, kTwoAlarmSlots> Alarms{};
};

struct OneWireProbe {
  std::array<AlarmConfig, kFiveAlarmSlots> Alarms{};
};

struct MathChannel {
  std::array<AlarmConfig, kTwoAlarmSlots> Alarms{};
};

// The last entry of each array exists, but only a read from the unit fills it:
// MODBUS channels 0 to 31 are used, probes 0 to OneWireCount - 1, computed
// channels 0 to 3.
inline constexpr int kModbusChannelEntries = 33;
inline constexpr int kOneWireProbeEntries = 33;
inline constexpr int kMathChannelEntries = 5;

}  // namespace talvo
