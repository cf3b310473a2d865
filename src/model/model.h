#pragma once
// The configuration model: the records of every page, as plain data that
// lives for the whole run apart from the page widgets. Pages show and store
// them, the file layer files them, the transfer reads and writes them; an
// operation that touches only records needs no page.
#include <array>
#include <cstdint>

#include "model/analog_records.h"
#include "model/bus_records.h"
#include "model/digital_records.h"
#include "model/link_records.h"
#include "model/logic_records.h"
#include "model/service_records.h"

namespace talvo {

struct ConfigModel {
  std::array<DigitalInput, kDigitalInputEntries> DigitalInputs{};
  std::array<FlowMeter, kFlowMeterEntries> FlowMeters{};
  std::array<AnalogInput, kAnalogInputEntries> AnalogInputs{};
  std::array<AuxInput, kAuxInputEntries> AuxInputs{};
  std::array<AnalogGroup, kAnalogGroupEntries> AnalogGroups{};
  std::array<ModbusChannel, kModbusChannelEntries> ModbusChannels{};
  int32_t ModbusBaud = 0;  // baud rate of the MODBUS bus, shared by all channels
  std::array<OneWireProbe, kOneWireProbeEntries> OneWireProbes{};
  std::array<MathChannel, kMathChannelEntries> MathChannels{};
  std::array<FlagAlarm, kFlagAlarmEntries> FlagAlarms{};
  std::array<CyclicTimer, kTimerEntries> CyclicTimers{};
  std::array<WeeklyTimer, kTimerEntries> WeeklyTimers{};
  std::array<MonthlyTimer, kTimerEntries> MonthlyTimers{};
  std::array<LongTimer, kTimerEntries> LongTimers{};
  MacroLineList MacroLines{};
  GeneralSettings General{};
  GprsSettings Gprs{};
  VoiceAuthList VoiceAuth{};
  CathodicSettings Cathodic{};
  // What the unit reported, never filed.
  DeviceInfo Info{};
  DeviceClock Clock{};
  FlowTotals Totals{};
  LiveValues Live{};
};

}  // namespace talvo
