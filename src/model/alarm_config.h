#pragma once
// One alarm configuration of a channel record, and the description of which
// of its fields each kind of record holds. Every record kind (flow meters,
// digital, analog and auxiliary inputs, MODBUS channels, 1-Wire probes,
// computed channels, flag alarms) keeps an array of these, one per
// configuration slot, and names its subset with an AlarmLayout instead of a
// struct of its own.
#include <QString>
#include <QTime>
#include <cstdint>
#include <span>

#include "model/action_list.h"

namespace talvo {

// The fields in the order a record declares them (and the file keys follow).
enum class AlarmField : uint8_t {
  Enabled, SendRestore, Resend, NotifySms, NotifyVoice, NotifyGprs, Text,
  Minimum, Maximum, Hysteresis, Persistence, Rearm, Always, WindowStart,
  WindowEnd, WeekMask, EnableFlag, ActionsHigh, ActionsLow, ActionsNominal,
};

class AlarmFieldSet {
 public:
  constexpr AlarmFieldSet() = default;
  constexpr AlarmFieldSet(std::initializer_list<AlarmField> fields) {
    for (AlarmField f : fields) bits_ |= bit(f);
  }
  static constexpr AlarmFieldSet all() { return AlarmFieldSet((1u << 20) - 1); }
  constexpr bool has(AlarmField f) const { return bits_ & bit(f); }
  constexpr AlarmFieldSet without(AlarmFieldSet other) const {
    return AlarmFieldSet(bits_ & ~other.bits_);
  }
  constexpr bool operator==(const AlarmFieldSet&) const = default;

 private:
  explicit constexpr AlarmFieldSet(uint32_t bits) : bits_(bits) {}
  static constexpr uint32_t bit(AlarmField f) { return 1u << unsigned(f); }
  uint32_t bits_ = 0;
};

// Booleans are -1 (true) and 0 (false); only -1 counts as true.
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
  QTime WindowStart{0, 0, 0};
  QTime WindowEnd{0, 0, 0};
  uint8_t WeekMask = 0;
  // 0: no flag ("TRUE"); k = 1..16: only while flag F(k-1) is true. Other
  // values can come from a file or the unit and are kept as they are.
  int16_t EnableFlag = 0;
  ActionList ActionsHigh{};
  ActionList ActionsLow{};
  ActionList ActionsNominal{};

  bool operator==(const AlarmConfig&) const = default;
};

// What a kind of record holds of AlarmConfig.
struct AlarmLayout {
  int configSlots;         // configuration slots the record has
  int used;                // configurations shown, filed and sent: 0..used-1
  AlarmFieldSet fields;    // the fields held, which are also its file keys
  const char* persistKey;  // the file key prefix of Persistence, when held
  AlarmFieldSet clearKeeps;  // held fields that the page's Clear leaves alone
};

// The record kinds of the configuration model.
extern const AlarmLayout kFlowAlarms;     // FlowMeter
extern const AlarmLayout kDigitalAlarms;  // DigitalInput
extern const AlarmLayout kAnalogAlarms;   // AnalogInput and AuxInput
extern const AlarmLayout kOneWireAlarms;  // OneWireProbe
extern const AlarmLayout kModbusAlarms;   // ModbusChannel
extern const AlarmLayout kMathAlarms;     // MathChannel
extern const AlarmLayout kFlagAlarms;     // FlagAlarm

// The defaults of a page's Clear for one configuration: every held field but
// those the layout keeps; action lists are never touched.
void clearAlarm(AlarmConfig& alarm, const AlarmLayout& layout);
// clearAlarm on configurations 0..used-1; the spare slots stay as they are.
void clearAlarms(std::span<AlarmConfig> alarms, const AlarmLayout& layout);

// The single-precision field of a value (Minimum, Maximum, Hysteresis,
// Persistence, Rearm); nullptr for any other field.
float* valueField(AlarmConfig& alarm, AlarmField which);
const float* valueField(const AlarmConfig& alarm, AlarmField which);

// The action list of one direction (ActionsHigh, ActionsLow, ActionsNominal).
ActionList& actionList(AlarmConfig& alarm, AlarmField which);
const ActionList& actionList(const AlarmConfig& alarm, AlarmField which);

}  // namespace talvo
