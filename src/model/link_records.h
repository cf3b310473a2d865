#pragma once
// The records of the link subsystem: the unit's general and GPRS settings,
// the voice-call list, and what the unit reports about itself. The pages and
// exchanges that own them add their fields.
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

#include "model/general_settings.h"
#include "model/gprs_settings.h"
#include "model/voice_auth.h"

namespace talvo {

// The feature bits a unit reports: each switches a part of the
// configuration transfer, the live reads and the pages. No other bit is
// tested.
constexpr int32_t FeatureResendSettings = 0x0001;     // resend count and interval are written
constexpr int32_t FeatureGprs = 0x0002;               // GPRS settings are written
constexpr int32_t FeatureFlagAlarms = 0x0004;         // flag alarms are written
constexpr int32_t FeatureAnalogPersistence = 0x0008;  // analog alarm lines carry the persistence
constexpr int32_t FeatureFtp = 0x0010;                // the FTP settings are written
constexpr int32_t FeatureModbusScaling = 0x0020;   // MODBUS constant, mask, negation, persistence
constexpr int32_t FeatureMathChannels = 0x0040;    // computed channels written, read and shown
constexpr int32_t FeatureNormallyClosed = 0x0080;  // digital inputs carry the normally-closed flag
constexpr int32_t FeatureWidePhoneMask = 0x0100;   // "all channels" phone mask is -1, not 65535
constexpr int32_t FeatureModbus32Bit = 0x0200;     // MODBUS channels carry the 32-bit flag
constexpr int32_t FeatureFastLineAck = 0x0400;     // 10 ms instead of 200 ms per written line
constexpr int32_t FeatureMonthlyTimers = 0x0800;   // monthly timers are written
constexpr int32_t FeatureVoiceCallMacro = 0x1000;  // the voice-call page offers read and write

// The unit's feature bit mask; 0 until a unit reports one.
struct Features {
  int32_t Mask = 0;
  bool has(int32_t bit) const { return (Mask & bit) != 0; }
};

// What the unit reports about itself. All zero or empty at start-up; a field
// changes only when the unit sends its key, and nothing ever resets it.
struct DeviceInfo {
  float Version = 0;  // firmware version times 100 (305 is 3.05)
  talvo::Features Features{};
  QString Serial;           // as the unit sends it: plain text
  float BatteryVolts = 0;   // volts
  int16_t SignalLevel = 0;  // GSM level, 0 to 32 on the signal bar
  double LogSize = 0;       // capacity of the history log, in records
  double LogUsed = 0;       // records in use
};

// The zero date-time: 30 December 1899, 00:00:00.
inline QDateTime ZeroDateTime() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

// The unit's clock as last read: the zero date-time until the first read, and
// the last value read after a failed one.
struct DeviceClock {
  QDateTime Time = ZeroDateTime();
};

// Entries of the counter and flow tables (the unit fills 0 to 8).
constexpr int kCounterEntries = 10;
constexpr int kCountersRead = 9;
// Entries of the probe, analog and computed-channel tables (the unit fills 0
// to 3), and of the computed-channel registers (0 to 7).
constexpr int kChannelEntries = 5;
constexpr int kChannelsRead = 4;
constexpr int kMathRegisterEntries = 9;
constexpr int kMathRegistersRead = 8;
constexpr int kLiveModbusEntries = 33;

// The unit's totaliser count of each pulse input; never filed. The read
// fills 0 to 8; 9 is never filled.
struct FlowTotals {
  std::array<int32_t, kCounterEntries> Counts{};
  int32_t& operator[](size_t i) { return Counts[i]; }
  int32_t operator[](size_t i) const { return Counts[i]; }
};

// The names, units and live values read for the real-time view. Everything
// starts empty or zero and keeps its last value until a reply overwrites it.
// Names and units are the unit's plain text.
struct LiveValues {
  std::array<int32_t, kCounterEntries> CounterValues{};
  std::array<float, kCounterEntries> FlowRates{};
  int16_t DigitalInputBits = 0;  // bit i: digital input i (bit 8 the mains input)
  int16_t OutputBits = 0;        // bit i: output i
  int32_t FlagBits = 0;          // bit i: flag Fi
  std::array<float, kChannelEntries> ProbeValues{};
  std::array<float, kChannelEntries> AnalogValues{};
  std::array<float, kChannelEntries> MathValues{};
  // Each a number as text with "." as the decimal point.
  std::array<QString, kMathRegisterEntries> MathRegisters{};
  std::array<QString, kCounterEntries> CounterNames{};
  std::array<QString, kCounterEntries> FlowNames{};
  std::array<QString, kCounterEntries> FlowUnits{};
  std::array<QString, kChannelEntries> AnalogNames{};
  std::array<QString, kChannelEntries> AnalogUnits{};
  std::array<QString, kChannelEntries> ProbeNames{};
  std::array<QString, kChannelEntries> ProbeUnits{};
  std::array<QString, kChannelEntries> MathNames{};
  std::array<QString, kChannelEntries> MathUnits{};
  // No exchange fills these.
  std::array<float, kChannelEntries> AuxValues{};
  std::array<QString, kLiveModbusEntries> ModbusNames{};
  std::array<QString, kLiveModbusEntries> ModbusUnits{};
  std::array<float, kLiveModbusEntries> ModbusValues{};
};

}  // namespace talvo
