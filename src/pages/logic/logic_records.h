#pragma once
// The flag alarm, timer and macro records.
#include <QString>
#include <array>

#include "pages/digital/digital_records.h"
#include "shell/actions.h"

namespace talvo {

// The alarm on one of the unit's flags F0 to F15.
struct FlagAlarm {
  std::array<AlarmConfig, kTwoAlarmSlots> Alarms{};
};

struct CyclicTimer {
  ActionList Actions{};
};
struct WeeklyTimer {
  ActionList Actions{};
};
struct MonthlyTimer {
  ActionList Actions{};
};
struct LongTimer {
  ActionList Actions{};
};

// Entries 0 to 16 of each; 0 to 15 used, entry 16 filled only by a read.
inline constexpr int kFlagAlarmEntries = 17;
inline constexpr int kTimerEntries = 17;

// The macro and flag-equation command lines, entries 0 to 56.
inline constexpr int kMacroLineEntries = 57;
using MacroLineList = std::array<QString, kMacroLineEntries>;

}  // namespace talvo
