/*
 * Describes which alarm fields each record kind holds and applies those descriptions when
 * resetting. Clearing works out the fields to reset by set subtraction, then assigns defaults to
 * just those. The accessors turn a field name into the matching member, so that callers can loop
 * over fields instead of naming each one.
 */
#include "model/alarm_config.h"

#include <cassert>
#include <utility>

namespace talvo {
namespace {
using F = AlarmField;
constexpr AlarmFieldSet kActions{F::ActionsHigh, F::ActionsLow, F::ActionsNominal};
}  // namespace

// Four of the five slots are used. The persistence key is null because Persistence is not among
// the fields held; EnableFlag is held but survives a clear.
const AlarmLayout kFlowAlarms{5, 4, AlarmFieldSet::all().without({F::Persistence, F::Rearm}),
                              nullptr, {F::EnableFlag}};
const AlarmLayout kDigitalAlarms{
    5, 4,
    AlarmFieldSet::all().without({F::Minimum, F::Maximum, F::Hysteresis, F::ActionsNominal}),
    "PERSIST(", {}};
const AlarmLayout kAnalogAlarms{5, 4, AlarmFieldSet::all().without({F::Rearm}), "PERSISTENCIA(",
                                {}};
const AlarmLayout kOneWireAlarms{5, 4, AlarmFieldSet::all().without({F::Rearm}), "PERSISTENCIA(",
                                 {}};
// Persistence and EnableFlag are held, and therefore filed, yet a clear leaves them alone.
const AlarmLayout kModbusAlarms{2, 1, AlarmFieldSet::all().without({F::Rearm}), "PERSIST(",
                                {F::Persistence, F::EnableFlag}};
const AlarmLayout kMathAlarms{2, 1, AlarmFieldSet::all().without({F::Rearm}), "PERSISTENCIA(",
                              {}};
const AlarmLayout kFlagAlarms{
    2, 1,
    {F::Enabled, F::SendRestore, F::Resend, F::NotifySms, F::NotifyVoice, F::NotifyGprs, F::Text,
     F::Always, F::WindowStart, F::WindowEnd, F::WeekMask, F::ActionsHigh, F::ActionsLow},
    nullptr, {}};

void clearAlarm(AlarmConfig& a, const AlarmLayout& layout) {
  const AlarmFieldSet reset = layout.fields.without(layout.clearKeeps).without(kActions);
  AlarmConfig defaults;
  // These two defaults differ from the struct's zeros: -1 is true, and 127 sets the low seven bits
  // of the mask.
  defaults.Always = -1;
  defaults.WeekMask = 127;
  auto put = [&](F f, auto& field, const auto& value) {
    if (reset.has(f)) field = value;
  };
  put(F::Enabled, a.Enabled, defaults.Enabled);
  put(F::SendRestore, a.SendRestore, defaults.SendRestore);
  put(F::Resend, a.Resend, defaults.Resend);
  put(F::NotifySms, a.NotifySms, defaults.NotifySms);
  put(F::NotifyVoice, a.NotifyVoice, defaults.NotifyVoice);
  put(F::NotifyGprs, a.NotifyGprs, defaults.NotifyGprs);
  put(F::Text, a.Text, defaults.Text);
  put(F::Minimum, a.Minimum, defaults.Minimum);
  put(F::Maximum, a.Maximum, defaults.Maximum);
  put(F::Hysteresis, a.Hysteresis, defaults.Hysteresis);
  put(F::Persistence, a.Persistence, defaults.Persistence);
  put(F::Rearm, a.Rearm, defaults.Rearm);
  put(F::Always, a.Always, defaults.Always);
  put(F::WindowStart, a.WindowStart, defaults.WindowStart);
  put(F::WindowEnd, a.WindowEnd, defaults.WindowEnd);
  put(F::WeekMask, a.WeekMask, defaults.WeekMask);
  put(F::EnableFlag, a.EnableFlag, defaults.EnableFlag);
}

void clearAlarms(std::span<AlarmConfig> alarms, const AlarmLayout& layout) {
  // Both limits apply: with used at 4 and five alarms, index 4 is untouched; with a span of two,
  // only 0 and 1 are cleared.
  for (int c = 0; c < layout.used && c < int(alarms.size()); ++c) clearAlarm(alarms[c], layout);
}

const float* valueField(const AlarmConfig& a, AlarmField which) {
  switch (which) {
    case F::Minimum: return &a.Minimum;
    case F::Maximum: return &a.Maximum;
    case F::Hysteresis: return &a.Hysteresis;
    case F::Persistence: return &a.Persistence;
    case F::Rearm: return &a.Rearm;
    default: return nullptr;
  }
}

float* valueField(AlarmConfig& a, AlarmField which) {
  // Casting const away is allowed here because the caller passed a non-const object; it spares a
  // second copy of the switch.
  return const_cast<float*>(valueField(std::as_const(a), which));
}

const ActionList& actionList(const AlarmConfig& a, AlarmField which) {
  switch (which) {
    case F::ActionsHigh: return a.ActionsHigh;
    case F::ActionsLow: return a.ActionsLow;
    case F::ActionsNominal: return a.ActionsNominal;
    default: break;
  }
  // Asking for another field is a caller's error: it stops a debug build, and with assertions
  // compiled out the high list is returned.
  assert(false && "not an action list");
  return a.ActionsHigh;
}

ActionList& actionList(AlarmConfig& a, AlarmField which) {
  return const_cast<ActionList&>(actionList(std::as_const(a), which));
}

}  // namespace talvo
