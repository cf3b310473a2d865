#pragma once
// The MODBUS channel, 1-Wire probe and computed channel records, the resets
// their pages' Clear runs and their configuration-file sections.
//
// Booleans are -1 (true) and 0 (false); only -1 counts as true. At start
// every field is zero (texts empty, Always false, WeekMask 0); the resets
// put the defaults in. Texts from a file or the unit are held as they come.
#include <QString>
#include <array>
#include <cstdint>

#include "model/alarm_keys.h"
#include "model/digital_records.h"

namespace talvo {

// The last entry of each array exists, but only a read from the unit fills
// it: MODBUS channels 0 to 31 are used, probes 0 to OneWireCount - 1,
// computed channels 0 to 3.
inline constexpr int kModbusChannelEntries = 33;
inline constexpr int kOneWireProbeEntries = 33;
inline constexpr int kMathChannelEntries = 5;

// The records the resets and the file sections cover: MODBUS 0..31,
// probes 0..3 (whatever OneWireCount is), computed channels 0..3.
inline constexpr int kModbusChannels = 32;
inline constexpr int kOneWireProbes = 4;
inline constexpr int kMathChannels = 4;

// One value the unit reads from a register of a MODBUS slave. Only alarm
// configuration 0 is used (kModbusAlarms).
struct ModbusChannel {
  QString Name;              // up to 19 characters on the page
  QString Unit;              // up to 9
  int16_t AnalogMode = 0;    // -1: register x Multiplier + Constant; 0: Mask and Negate
  int16_t SlaveAddress = 0;  // 0: channel not in use
  int32_t RegisterAddress = 0;
  int16_t Size32 = 0;  // -1: a 32-bit register, 0: 16 bits
  float Multiplier = 0;
  float Constant = 0;
  int32_t Mask = 0;
  int16_t Negate = 0;  // invert the masked value
  std::array<AlarmConfig, kTwoAlarmSlots> Alarms{};

  // Section "MODBUS n": "NOMBRE", "UNIDAD", "SLAVE", "REGADD", "MULT",
  // "ANALOG_MODE", "CONSTANTE", "MASCARA", "NEGATE", "SIZE32" (numbers in
  // the number-to-text form, Booleans "True"/"False"), then the alarm keys
  // of configuration 0. Reading takes each key by itself: a missing key
  // gives "", 0 or false; a value that does not fit keeps the field.
  void WriteOwnKeys(KeyWriter& out) const;
  void ReadOwnKeys(KeyReader& in);
  void WriteSection(KeyWriter& out) const;  // own keys, then the alarm keys
  void ReadSection(KeyReader& in);

  bool operator==(const ModbusChannel&) const = default;
};

// One 1-Wire probe. Alarm configurations 0 to 3 are used (kOneWireAlarms).
struct OneWireProbe {
  QString Name;
  QString Unit;
  int16_t Interface = 0;  // 0: not enabled, 4: temperature, 5: humidity
  int16_t UseId = 0;      // -1: addressed by its ROM id; 0: the only probe on the bus
  // Octets 1-4 and 5-8 of the ROM id, each as four decimal numbers joined
  // by "." ("040.170.012.003"); the reset puts "0".
  QString Address1;
  QString Address2;
  std::array<AlarmConfig, kFiveAlarmSlots> Alarms{};

  // Section "1WIRE n": "NOMBRE", "UNIDAD", "INTERFAZ", "ID", "ADDRESS1",
  // "ADDRESS2", then the alarm keys of configurations 0 to 3.
  void WriteOwnKeys(KeyWriter& out) const;
  void ReadOwnKeys(KeyReader& in);
  void WriteSection(KeyWriter& out) const;
  void ReadSection(KeyReader& in);

  bool operator==(const OneWireProbe&) const = default;
};

// One channel the unit computes from an equation. Only alarm
// configuration 0 is used (kMathAlarms).
struct MathChannel {
  QString Name;
  QString Unit;
  int16_t Interface = 0;  // 0: not enabled, 6: enabled
  // Kept exactly as typed (commas included) and never checked: the unit
  // evaluates it.
  QString Equation;
  std::array<AlarmConfig, kTwoAlarmSlots> Alarms{};

  // Section "MATH n": "NOMBRE", "UNIDAD", "INTERFAZ", "ECUACION", then the
  // alarm keys of configuration 0.
  void WriteOwnKeys(KeyWriter& out) const;
  void ReadOwnKeys(KeyReader& in);
  void WriteSection(KeyWriter& out) const;
  void ReadSection(KeyReader& in);

  bool operator==(const MathChannel&) const = default;
};

using ModbusChannelArray = std::array<ModbusChannel, kModbusChannelEntries>;
using OneWireProbeArray = std::array<OneWireProbe, kOneWireProbeEntries>;
using MathChannelArray = std::array<MathChannel, kMathChannelEntries>;

// The defaults of one record's own fields, as the resets put them in.
// MODBUS: name, unit, slave, register, Size32, Mask, Negate cleared and
// Multiplier 1.0; AnalogMode and Constant stay.
void ResetOwnFields(ModbusChannel& c);
// 1-Wire: name, unit, Interface 0, both addresses "0"; UseId stays.
void ResetOwnFields(OneWireProbe& p);
// Computed channel: name, unit and equation emptied, Interface 0.
void ResetOwnFields(MathChannel& m);

// The resets the pages' Clear runs.
// Channels 0..31: own defaults, and alarm configuration 0 but its
// Persistence, EnableFlag and action lists. Configuration 1, entry 32 and
// the baud rate stay.
void ResetModbusChannels(ModbusChannelArray& channels);
// Probes 0..3: own defaults, and alarm configurations 0..3 but their action
// lists. Configuration 4 and probes 4..32 stay.
void ResetOneWireProbes(OneWireProbeArray& probes);
// Channels 0..3: own defaults, and alarm configuration 0 but its action
// lists. Configuration 1 and entry 4 stay.
void ResetMathChannels(MathChannelArray& channels);

// Section names: "MODBUS 0" .. "MODBUS 31", "1WIRE 0" .. "1WIRE 3",
// "MATH 0" .. "MATH 3".
QString ModbusSectionName(int channel);
QString OneWireSectionName(int probe);
QString MathSectionName(int channel);

// The rates the MODBUS page offers. ModbusBaud (ConfigModel) may hold any
// other number a file or the unit brought; no reset touches it.
inline constexpr std::array<int32_t, 7> kModbusBauds = {1200, 2400, 4800, 9600,
                                                         19200, 38400, 57600};
// Key "BAUD" of section "MODBUS" in ConfigFilePath: the rate in the
// number-to-text form (" 9600"); read back rounded to 32 bits, a missing key
// giving 0 and a value that does not fit keeping the rate.
void SaveModbusBaud(int32_t baud);
void RestoreModbusBaud(int32_t& baud);

}  // namespace talvo
