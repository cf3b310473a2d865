/*
 * Walks two ConfigModel values side by side and returns the names of the fields that differ, in
 * the order they are compared; an empty list means no difference was found. modelDifferences owns
 * the single ModelDiff that every step appends to. For an array of records, diffArray builds the
 * record's prefix and calls a lambda that compares its members, and the lambda hands any alarms on
 * to diffAlarms, which extends the prefix. The comparisons are listed by hand, so a member added
 * to a model struct is noticed only once it gets a line here.
 */
#pragma once
// The fields in which two configuration models differ, named as the records
// name them ("FlowMeters[2].Alarms[1].WeekMask"): every record a read or a
// write carries (the voice-call list and what the unit reports are not
// compared).
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>

#include "model/model.h"

namespace talvo::test {

// Collects names and nothing else: the two compare methods append to the same list, and neither
// stops the walk at the first difference.
class ModelDiff {
 public:
  // The caller builds the name before the call, even when the values turn out equal. It is used
  // for indexed entries and single values, where no member name can be stringized.
  template <typename T>
  void field(const QString& name, const T& a, const T& b) {
    // Written as !(a == b) so that a type needs only operator==. Floating-point values are
    // compared exactly, with no tolerance, and a NaN differs even from itself.
    if (!(a == b)) out << name;
  }
  // The same with the name made only for a field that differs.
  template <typename Name, typename T>
  void fieldNamed(const Name& name, const T& a, const T& b) {
    // The callable runs only here, so equal fields cost no string building.
    if (!(a == b)) out << name();
  }
  QStringList out;
};

// Expects d, p, a and b to be in scope under exactly these names, which is why every block and
// lambda below declares them. With p as "FlowMeters[2]", TALVO_DIFF(Ratio) reports
// "FlowMeters[2].Ratio". Capturing by reference is enough because fieldNamed calls the lambda
// before it returns.
#define TALVO_DIFF(member) \
  d.fieldNamed([&] { return p + QStringLiteral("." #member); }, a.member, b.member)

// Every field of every configuration, or (with a layout) the fields the
// record kind holds of the configurations it uses.
inline void diffAlarms(ModelDiff& d, const QString& prefix, const AlarmConfig* as,
                       const AlarmConfig* bs, size_t n, const AlarmLayout* layout) {
  // The layout can only lower the count, never carry the loop past the arrays. With n = 4 and used
  // = 1, only Alarms[0] is compared; with a null layout, all four are.
  if (layout) n = std::min(n, size_t(layout->used));
  const AlarmFieldSet held = layout ? layout->fields : AlarmFieldSet::all();
  for (size_t i = 0; i < n; ++i) {
    // Named p because TALVO_DIFF reads it: the prefix "FlowMeters[2]" becomes
    // "FlowMeters[2].Alarms[1]" for i = 1.
    const QString p = prefix + QStringLiteral(".Alarms[%1]").arg(i);
    const AlarmConfig& a = as[i];
    const AlarmConfig& b = bs[i];
// One word serves as both the AlarmField enumerator and the AlarmConfig member, so the two must be
// spelled alike. A field outside the held set is skipped silently, even when its values differ.
#define TALVO_ALARM(member) \
  if (held.has(AlarmField::member)) TALVO_DIFF(member)
    TALVO_ALARM(Enabled);
    TALVO_ALARM(SendRestore);
    TALVO_ALARM(Resend);
    TALVO_ALARM(NotifySms);
    TALVO_ALARM(NotifyVoice);
    TALVO_ALARM(NotifyGprs);
    TALVO_ALARM(Text);
    TALVO_ALARM(Minimum);
    TALVO_ALARM(Maximum);
    TALVO_ALARM(Hysteresis);
    TALVO_ALARM(Persistence);
    TALVO_ALARM(Rearm);
    TALVO_ALARM(Always);
    TALVO_ALARM(WindowStart);
    TALVO_ALARM(WindowEnd);
    TALVO_ALARM(WeekMask);
    TALVO_ALARM(EnableFlag);
    TALVO_ALARM(ActionsHigh);
    TALVO_ALARM(ActionsLow);
    TALVO_ALARM(ActionsNominal);
#undef TALVO_ALARM
  }
}

// Runs `each(d, prefix, a, b)` on the records of two arrays.
template <typename Record, size_t N, typename Each>
void diffArray(ModelDiff& d, const char* name, const std::array<Record, N>& as,
               const std::array<Record, N>& bs, Each each) {
  // N is deduced from both arrays, so arrays of different lengths do not compile and one index is
  // valid for both. The first arg fills in the array name and the second the index, giving for
  // example "DigitalInputs[2]".
  for (size_t i = 0; i < N; ++i)
    each(d, QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i), as[i], bs[i]);
}

// `carried`: the alarm fields of each record kind's layout only (what the
// pages, files and lines know of); else every field.
inline QStringList modelDifferences(const ConfigModel& ma, const ConfigModel& mb,
                                    bool carried = false) {
  ModelDiff d;
  // Yields the address of the layout passed in, so that object must live until diffAlarms returns.
  // When carried is false it yields null, which diffAlarms takes as all fields of all the alarms
  // it is given.
  const auto L = [carried](const AlarmLayout& layout) { return carried ? &layout : nullptr; };
  {
    // Each single group sits in its own braces so that p, a and b can be declared again for the
    // next one.
    const QString p = QStringLiteral("General");
    const GeneralSettings& a = ma.General;
    const GeneralSettings& b = mb.General;
    TALVO_DIFF(DeviceName);
    TALVO_DIFF(SmsCentre);
    TALVO_DIFF(ResendMinutes);
    TALVO_DIFF(ResendCount);
    TALVO_DIFF(OwnNumber);
    TALVO_DIFF(RestoreText);
    // The size of a's list bounds the index into b's as well.
    for (size_t i = 0; i < a.Phones.size(); ++i)
      d.field(p + QStringLiteral(".Phones[%1]").arg(i), a.Phones[i], b.Phones[i]);
  }
  {
    const QString p = QStringLiteral("Gprs");
    const GprsSettings& a = ma.Gprs;
    const GprsSettings& b = mb.Gprs;
    TALVO_DIFF(ApnServer);
    TALVO_DIFF(ApnPassword);
    TALVO_DIFF(ApnUser);
    TALVO_DIFF(ApnRetries);
    TALVO_DIFF(ApnRetryTime);
    TALVO_DIFF(ApnTimeOut);
    TALVO_DIFF(AlwaysConnected);
    TALVO_DIFF(Enabled);
    TALVO_DIFF(ServerIp);
    TALVO_DIFF(ServerPort);
    TALVO_DIFF(ServerTimeOut);
    TALVO_DIFF(FtpIp);
    TALVO_DIFF(FtpPath);
    TALVO_DIFF(FtpUser);
    TALVO_DIFF(FtpPassword);
    TALVO_DIFF(FtpRetries);
    TALVO_DIFF(FtpRetryTime);
  }
  // The lambda's own d hides the outer one but refers to the same collector, passed through
  // diffArray. The capture is there for L.
  diffArray(d, "DigitalInputs", ma.DigitalInputs, mb.DigitalInputs,
            [&](ModelDiff& d, const QString& p, const DigitalInput& a, const DigitalInput& b) {
              TALVO_DIFF(Name);
              TALVO_DIFF(NormallyClosed);
              diffAlarms(d, p, a.Alarms.data(), b.Alarms.data(), a.Alarms.size(), L(kDigitalAlarms));
            });
  diffArray(d, "FlowMeters", ma.FlowMeters, mb.FlowMeters,
            [&](ModelDiff& d, const QString& p, const FlowMeter& a, const FlowMeter& b) {
              TALVO_DIFF(Name);
              TALVO_DIFF(Unit);
              TALVO_DIFF(Interface);
              TALVO_DIFF(Ratio);
              TALVO_DIFF(TimeBase);
              diffAlarms(d, p, a.Alarms.data(), b.Alarms.data(), a.Alarms.size(), L(kFlowAlarms));
            });
  // Shared by the analog and auxiliary inputs. The prefix arrives as p, so the same lambda reports
  // "AnalogInputs[0].RawStart" or "AuxInputs[0].RawStart" depending on the array being walked.
  auto scaled = [&](ModelDiff& d, const QString& p, const ScaledInput& a, const ScaledInput& b) {
    TALVO_DIFF(Name);
    TALVO_DIFF(Unit);
    TALVO_DIFF(Interface);
    TALVO_DIFF(RawStart);
    TALVO_DIFF(RawFull);
    TALVO_DIFF(EngStart);
    TALVO_DIFF(EngFull);
    diffAlarms(d, p, a.Alarms.data(), b.Alarms.data(), a.Alarms.size(), L(kAnalogAlarms));
  };
  diffArray(d, "AnalogInputs", ma.AnalogInputs, mb.AnalogInputs,
            [&](ModelDiff& d, const QString& p, const AnalogInput& a, const AnalogInput& b) {
              scaled(d, p, a, b);
              // Compared after the shared part, so Group comes after the input's alarm fields in
              // the result.
              TALVO_DIFF(Group);
            });
  diffArray(d, "AuxInputs", ma.AuxInputs, mb.AuxInputs, scaled);
  // These records have no alarms to compare, so the lambda needs no layout and captures nothing.
  diffArray(d, "AnalogGroups", ma.AnalogGroups, mb.AnalogGroups,
            [](ModelDiff& d, const QString& p, const AnalogGroup& a, const AnalogGroup& b) {
              TALVO_DIFF(Output);
              TALVO_DIFF(Voltage);
              TALVO_DIFF(Period);
            });
  diffArray(d, "ModbusChannels", ma.ModbusChannels, mb.ModbusChannels,
            [&](ModelDiff& d, const QString& p, const ModbusChannel& a, const ModbusChannel& b) {
              TALVO_DIFF(Name);
              TALVO_DIFF(Unit);
              TALVO_DIFF(AnalogMode);
              TALVO_DIFF(SlaveAddress);
              TALVO_DIFF(RegisterAddress);
              TALVO_DIFF(Size32);
              TALVO_DIFF(Multiplier);
              TALVO_DIFF(Constant);
              TALVO_DIFF(Mask);
              TALVO_DIFF(Negate);
              diffAlarms(d, p, a.Alarms.data(), b.Alarms.data(), a.Alarms.size(), L(kModbusAlarms));
            });
  // One value for the whole model and not one per channel, so its name has no index.
  d.field(QStringLiteral("ModbusBaud"), ma.ModbusBaud, mb.ModbusBaud);
  diffArray(d, "OneWireProbes", ma.OneWireProbes, mb.OneWireProbes,
            [&](ModelDiff& d, const QString& p, const OneWireProbe& a, const OneWireProbe& b) {
              TALVO_DIFF(Name);
              TALVO_DIFF(Unit);
              TALVO_DIFF(Interface);
              TALVO_DIFF(UseId);
              TALVO_DIFF(Address1);
              TALVO_DIFF(Address2);
              diffAlarms(d, p, a.Alarms.data(), b.Alarms.data(), a.Alarms.size(), L(kOneWireAlarms));
            });
  diffArray(d, "MathChannels", ma.MathChannels, mb.MathChannels,
            [&](ModelDiff& d, const QString& p, const MathChannel& a, const MathChannel& b) {
              TALVO_DIFF(Name);
              TALVO_DIFF(Unit);
              TALVO_DIFF(Interface);
              TALVO_DIFF(Equation);
              diffAlarms(d, p, a.Alarms.data(), b.Alarms.data(), a.Alarms.size(), L(kMathAlarms));
            });
  // Only the alarms are compared here, so every name from this array has the form
  // "FlagAlarms[i].Alarms[j].Field".
  diffArray(d, "FlagAlarms", ma.FlagAlarms, mb.FlagAlarms,
            [&](ModelDiff& d, const QString& p, const FlagAlarm& a, const FlagAlarm& b) {
              diffAlarms(d, p, a.Alarms.data(), b.Alarms.data(), a.Alarms.size(), L(kFlagAlarms));
            });
  diffArray(d, "CyclicTimers", ma.CyclicTimers, mb.CyclicTimers,
            [](ModelDiff& d, const QString& p, const CyclicTimer& a, const CyclicTimer& b) {
              TALVO_DIFF(Enabled);
              TALVO_DIFF(Period);
              TALVO_DIFF(Always);
              TALVO_DIFF(WindowStart);
              TALVO_DIFF(WindowEnd);
              TALVO_DIFF(WeekMask);
              TALVO_DIFF(EnableFlag);
              TALVO_DIFF(Actions);
            });
  diffArray(d, "WeeklyTimers", ma.WeeklyTimers, mb.WeeklyTimers,
            [](ModelDiff& d, const QString& p, const WeeklyTimer& a, const WeeklyTimer& b) {
              TALVO_DIFF(Enabled);
              TALVO_DIFF(RunAt);
              TALVO_DIFF(WeekMask);
              TALVO_DIFF(Actions);
            });
  diffArray(d, "MonthlyTimers", ma.MonthlyTimers, mb.MonthlyTimers,
            [](ModelDiff& d, const QString& p, const MonthlyTimer& a, const MonthlyTimer& b) {
              TALVO_DIFF(Enabled);
              TALVO_DIFF(RunAt);
              TALVO_DIFF(DayMask);
              TALVO_DIFF(Actions);
            });
  diffArray(d, "LongTimers", ma.LongTimers, mb.LongTimers,
            [](ModelDiff& d, const QString& p, const LongTimer& a, const LongTimer& b) {
              TALVO_DIFF(Enabled);
              TALVO_DIFF(PeriodDays);
              TALVO_DIFF(Actions);
            });
  // Lines are compared slot by slot, not as a sequence. If one model has "X" in slot 0 and an
  // empty slot 1, and the other has them the other way round, both MacroLines[0] and MacroLines[1]
  // are reported.
  for (size_t i = 0; i < ma.MacroLines.size(); ++i)
    d.field(QStringLiteral("MacroLines[%1]").arg(i), ma.MacroLines[i], mb.MacroLines[i]);
  {
    const QString p = QStringLiteral("Cathodic");
    const CathodicSettings& a = ma.Cathodic;
    const CathodicSettings& b = mb.Cathodic;
    TALVO_DIFF(OffTime);
    TALVO_DIFF(SampleRate);
    TALVO_DIFF(ShuntRatio);
  }
  return d.out;
}

#undef TALVO_DIFF

}  // namespace talvo::test
