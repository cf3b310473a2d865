#pragma once
// The alarm configuration that every channel record repeats, and the digital
// input and flow-meter records.
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>

#include "shell/actions.h"

namespace talvo {

// One alarm configuration. Booleans are -1 (true) or 0 (false). A record kind
// that lacks a field leaves it unused. Value-initialised it is all zero, as
// records are at start-up until a page's Clear, a file or a read fills them.
struct AlarmConfig {
  int16_t Enabled = 0;
  int16_t SendRestore = 0;
  int16_t Resend = 0;
  int16_t NotifySms = 0;
  int16_t NotifyVoice = 0;
  int16_t NotifyGprs = 0;
  QString Text;
  float Minimum = 0;
  float Maximum = 0;
  float Hysteresis = 0;
  float Persistence = 0;
  float Rearm = 0;
  int16_t Always = 0;
  QTime WindowStart{0, 0};
  QTime WindowEnd{0, 0};
  uint8_t WeekMask = 0;
  int16_t EnableFlag = 0;
  ActionList ActionsHigh{};
  ActionList ActionsLow{};
  ActionList ActionsNominal{};
};

// Records with four alarm configurations in use hold five slots; those with
// one in use hold two.
inline constexpr int kFiveAlarmSlots = 5;
inline constexpr int kTwoAlarmSlots = 2;

struct DigitalInput {
  std::array<AlarmConfig, kFiveAlarmSlots> Alarms{};
};

struct FlowMeter {
  std::array<AlarmConfig, kFiveAlarmSlots> Alarms{};
};

// Entries 0 to 9; input 8 watches mains power.
inline constexpr int kDigitalInputEntries = 10;
inline constexpr int kFlowMeterEntries = 10;

}  // namespace talvo
