#pragma once
// The analog input, auxiliary input and analog channel group records: their
// fields, the defaults the pages' Clear puts in, and their configuration-file
// sections. Value-initialised, every record is all zero, as the model holds
// it at start-up until a Clear, a file or a read fills it.
#include <QString>
#include <array>
#include <cstdint>

#include "model/alarm_keys.h"
#include "model/config_keys.h"
#include "model/digital_records.h"

namespace talvo {

// Entries 0 to 4 of each; 0 to 3 are used by the pages, the files and the
// transfer.
inline constexpr int kAnalogInputEntries = 5;
inline constexpr int kAuxInputEntries = 5;
inline constexpr int kAnalogGroupEntries = 5;
inline constexpr int kAnalogInputsUsed = 4;
inline constexpr int kAuxInputsUsed = 4;
inline constexpr int kAnalogGroupsUsed = 4;

// What analog and auxiliary inputs share: name, unit, interface, the
// two-point conversion to engineering units and the alarm configurations
// (the subset kAnalogAlarms names). The values are kept as typed; the tool
// does no arithmetic with them.
struct ScaledInput {
  QString Name;
  QString Unit;
  int16_t Interface = 0;  // the interface code; which codes mean what, each kind says
  float RawStart = 0;     // input value at the start of the scale
  float RawFull = 0;      // input value at full scale
  float EngStart = 0;     // engineering value RawStart stands for
  float EngFull = 0;      // engineering value RawFull stands for
  std::array<AlarmConfig, kFiveAlarmSlots> Alarms{};

  bool operator==(const ScaledInput&) const = default;

 protected:
  // Empty texts, interface 0, the four values 0; alarm configurations 0 to 3
  // disabled, no notification, always on, every day, no enabling flag. The
  // action lists and configuration 4 stay as they are.
  void clearScaled();
  // "NOMBRE", "UNIDAD", "INTERFAZ", "IE", "FE", "EqIE", "EqFE" in this order
  // and this letter case; numbers in the number-to-text form.
  void writeScaledKeys(KeyWriter& out) const;
  // The same keys, each by itself: texts as read, a number that does not fit
  // its field leaves the field as it was, a missing key reads as "" (so 0).
  void readScaledKeys(KeyReader& in);
  void writeAlarmKeys(KeyWriter& out) const;
  void readAlarmKeys(KeyReader& in);
};

// The section of an input kind: its own keys (Self::WriteOwnKeys), then the
// alarm keys of configurations 0 to 3 (persistence "PERSISTENCIA(").
template <class Self>
struct FiledInput : ScaledInput {
  bool operator==(const FiledInput&) const = default;

  void WriteKeys(KeyWriter& out) const {
    self().WriteOwnKeys(out);
    writeAlarmKeys(out);
  }
  // Each key by itself; what does not convert or fit is skipped.
  void ReadKeys(KeyReader& in) {
    self().ReadOwnKeys(in);
    readAlarmKeys(in);
  }
  // WriteKeys into section Self::SectionName(n) of ConfigFilePath.
  void SaveSection(int n) const {
    IniBatch batch(ConfigFilePath());  // joins a whole-file command's batch
    IniSection section(Self::SectionName(n));
    WriteKeys(section);
  }
  // Self::Clear, then ReadKeys from that section.
  void RestoreSection(int n) {
    IniBatch batch(ConfigFilePath());
    IniSection section(Self::SectionName(n));
    self().Clear();
    ReadKeys(section);
  }

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
  Self& self() { return static_cast<Self&>(*this); }
};

// One analog input channel. Interface: 0 not enabled, 1 4-20 mA loop,
// 2 0-5 V, 3 0-10 V; a code from a file that none stands for is kept.
struct AnalogInput : FiledInput<AnalogInput> {
  int16_t Group = 0;  // the AnalogGroup (0 to 3) that supplies the sensor

  bool operator==(const AnalogInput&) const = default;

  // The defaults of ScaledInput, group 0.
  void Clear();
  // "ANALOG n" (n in the number-to-text form: "ANALOG 0").
  static QString SectionName(int n);
  // The seven keys of ScaledInput, then "GRUPO": 168 keys with the alarms.
  void WriteOwnKeys(KeyWriter& out) const;
  void ReadOwnKeys(KeyReader& in);
};

// One auxiliary input: an analog input of fixed range, without group.
// Interface: 0 not enabled, 6 enabled; other codes are kept.
struct AuxInput : FiledInput<AuxInput> {
  bool operator==(const AuxInput&) const = default;

  void Clear() { clearScaled(); }
  // "AUX n"; the seven keys of ScaledInput: 167 keys with the alarms.
  static QString SectionName(int n);
  void WriteOwnKeys(KeyWriter& out) const { writeScaledKeys(out); }
  void ReadOwnKeys(KeyReader& in) { readScaledKeys(in); }
};

// One group of analog channels: how the sensors of the inputs that name it
// are supplied.
struct AnalogGroup {
  int16_t Output = 0;   // the output (0 to 3) that supplies the group
  int16_t Voltage = 0;  // excitation voltage in volts: 0, 12 or 24
  float Period = 0;     // activation period, hundredths of a second

  bool operator==(const AnalogGroup&) const = default;

  // The page's defaults: all 0.
  void Clear() { *this = AnalogGroup{}; }

  // Section "GRUPO n": "SALIDA", "VOLTAJE", "PERIOD" in the number-to-text
  // form.
  static QString SectionName(int n);
  void WriteKeys(KeyWriter& out) const;
  // Each key by itself: a value that does not fit its field is skipped and
  // the field keeps its value; a missing key reads as "" (so 0).
  void ReadKeys(KeyReader& in);
  // WriteKeys into that section of ConfigFilePath; Clear, then ReadKeys.
  void SaveSection(int n) const;
  void RestoreSection(int n);
};

}  // namespace talvo
