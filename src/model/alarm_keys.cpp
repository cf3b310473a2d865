/*
 * Converts alarm configurations to and from the text keys of an ini section. Tables of prefixes,
 * in file order, drive both writing and reading, while the layout decides which entries apply and
 * how many configurations are visited. The text form of a field depends on its kind, found by
 * trying the accessors for booleans, numbers and times in turn. The key writer or reader passed in
 * decides where the text goes or comes from.
 */
#include "model/alarm_keys.h"

#include <QRegularExpression>

#include "model/config_keys.h"
#include "platform/values.h"

namespace talvo {
namespace {

using F = AlarmField;

// One configuration's keys, in file order, as a table of prefixes.
struct SingleKey {
  F field;
  // Persistence alone uses the null, as its key varies by layout: "PERSIST(" for digital and
  // "PERSISTENCIA(" for analog records.
  const char* prefix;  // nullptr: the layout's persistence key
};
constexpr SingleKey kSingleKeys[] = {
    {F::Enabled, "HABIL("},     {F::SendRestore, "REST("},     {F::Resend, "RENV("},
    {F::NotifySms, "SMS("},     {F::NotifyVoice, "VOZ("},      {F::NotifyGprs, "GPRS("},
    {F::Text, "TEXTO("},        {F::Minimum, "MINIMO("},       {F::Maximum, "MAXIMO("},
    {F::Hysteresis, "HISTERESIS("}, {F::Persistence, nullptr}, {F::Rearm, "REARM("},
    {F::Always, "SIEMPRE("},    {F::WindowStart, "INICIO("},   {F::WindowEnd, "FINAL("},
    {F::WeekMask, "SEMANA("},   {F::EnableFlag, "FLAG("},
};
struct ActionKey {
  F field;
  const char* prefix;
};
constexpr ActionKey kActionKeys[] = {
    {F::ActionsHigh, "ACTHI("}, {F::ActionsLow, "ACTLO("}, {F::ActionsNominal, "ACTNO("}};

// Field accessors for a const or a mutable configuration.
template <class A>
auto boolField(A& a, F f) -> decltype(&a.Enabled) {
  // A null result means that the field is of another kind, which lets callers test one accessor
  // after another.
  switch (f) {
    case F::Enabled: return &a.Enabled;
    case F::SendRestore: return &a.SendRestore;
    case F::Resend: return &a.Resend;
    case F::NotifySms: return &a.NotifySms;
    case F::NotifyVoice: return &a.NotifyVoice;
    case F::NotifyGprs: return &a.NotifyGprs;
    case F::Always: return &a.Always;
    default: return nullptr;
  }
}
template <class A>
auto timeField(A& a, F f) -> decltype(&a.WindowStart) {
  return f == F::WindowStart ? &a.WindowStart : f == F::WindowEnd ? &a.WindowEnd : nullptr;
}

QString valueText(const AlarmConfig& a, F f) {
  if (auto b = boolField(a, f)) return BoolToText(*b);
  if (auto v = valueField(a, f)) return numTextSingleExact(*v);
  if (auto t = timeField(a, f)) return timeOfDayText(*t);
  switch (f) {
    case F::Text: return a.Text;
    case F::WeekMask: return numText(a.WeekMask);
    case F::EnableFlag: return numText(a.EnableFlag);
    default: return QString();
  }
}

// Booleans and the text are overwritten with whatever was read. Numbers and times are stored only
// when the conversion yields a value; otherwise the earlier one stays.
void takeValue(AlarmConfig& a, F f, const QString& text) {
  if (int16_t* b = boolField(a, f)) {
    *b = TextToBool(text);
  } else if (float* v = valueField(a, f)) {
    if (auto x = toSingle(Val(text))) *v = *x;
  } else if (QTime* t = timeField(a, f)) {
    if (auto x = readTimeOfDay(text)) *t = *x;
  } else if (f == F::Text) {
    a.Text = text;
  } else if (f == F::WeekMask) {
    if (auto x = toByte(Val(text))) a.WeekMask = *x;
  } else if (f == F::EnableFlag) {
    if (auto x = toInt16(Val(text))) a.EnableFlag = *x;
  }
}

QString prefixOf(const SingleKey& k, const AlarmLayout& layout) {
  // Layouts with a null persistKey do not hold Persistence, and both callers check the held fields
  // first, so one of the two pointers is set.
  return QString::fromLatin1(k.prefix ? k.prefix : layout.persistKey);
}

}  // namespace

QString alarmKey(const QString& prefix, int config) {
  return prefix + numText(config) + u')';
}

QString actionKey(const QString& prefix, int config, int slot) {
  // Configuration and slot are run together: "ACTHI(", 1 and 3 give "ACTHI(13)". This is
  // unambiguous while both are single digits, as with at most four configurations and eight slots.
  return prefix + numText(config) + numText(slot) + u')';
}

QString timeOfDayText(const QTime& time) {
  // An invalid time is written as midnight. The hour gets no leading zero, as in 7:05:09.
  const QTime t = time.isValid() ? time : QTime(0, 0);
  return QStringLiteral("%1:%2:%3")
      .arg(t.hour())
      .arg(t.minute(), 2, 10, QLatin1Char('0'))
      .arg(t.second(), 2, 10, QLatin1Char('0'));
}

std::optional<QTime> readTimeOfDay(const QString& text) {
  static const QRegularExpression form(
      QStringLiteral(R"(^(\d{1,2}):(\d{2}):(\d{2})(?:\s*([AaPp])\.?\s*[Mm]\.?)?$)"));
  const auto m = form.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  int hour = m.captured(1).toInt();
  const int minute = m.captured(2).toInt();
  const int second = m.captured(3).toInt();
  const QString half = m.captured(4).toUpper();
  if (!half.isEmpty()) {
    // With a half-day mark the hour must be 1 to 12. The remainder by 12 turns 12 AM into 0 and 12
    // PM into 12, and 3 PM becomes 15.
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (half == u"P" ? 12 : 0);
  }
  // Catches what the pattern's digit counts let through, such as 24:00:00 or 10:75:00.
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return QTime(hour, minute, second);
}

void IniSection::write(const QString& key, const QString& value) {
  WriteIni(section_, key, value);
}

QString IniSection::read(const QString& key) { return ReadIni(section_, key); }

void writeAlarmKeys(KeyWriter& out, const AlarmLayout& layout, const AlarmConfig& alarm,
                    int config) {
  for (const SingleKey& k : kSingleKeys)
    if (layout.fields.has(k.field))
      out.write(alarmKey(prefixOf(k, layout), config), valueText(alarm, k.field));
  // Slots are the outer loop, so the keys run ACTHI(00), ACTLO(00), ACTNO(00), ACTHI(01) and so
  // on, leaving out lists the layout lacks. The ninth slot is not written.
  for (int s = 0; s < 8; ++s)
    for (const ActionKey& k : kActionKeys)
      if (layout.fields.has(k.field))
        out.write(actionKey(QString::fromLatin1(k.prefix), config, s),
                  numText(actionList(alarm, k.field)[s]));
}

void readAlarmKeys(KeyReader& in, const AlarmLayout& layout, AlarmConfig& alarm, int config) {
  for (const SingleKey& k : kSingleKeys)
    if (layout.fields.has(k.field))
      takeValue(alarm, k.field, in.read(alarmKey(prefixOf(k, layout), config)));
  for (int s = 0; s < 8; ++s)
    for (const ActionKey& k : kActionKeys)
      if (layout.fields.has(k.field)) {
        const QString text = in.read(actionKey(QString::fromLatin1(k.prefix), config, s));
        // Text that does not convert to a 16-bit code leaves the slot as it was.
        if (auto code = toInt16(Val(text))) actionList(alarm, k.field)[s] = *code;
      }
}

void writeAlarmSection(KeyWriter& out, const AlarmLayout& layout,
                       std::span<const AlarmConfig> alarms) {
  for (int c = 0; c < layout.used && c < int(alarms.size()); ++c)
    writeAlarmKeys(out, layout, alarms[c], c);
}

void readAlarmSection(KeyReader& in, const AlarmLayout& layout, std::span<AlarmConfig> alarms) {
  // The same bounds as in writing; configurations past them keep their values.
  for (int c = 0; c < layout.used && c < int(alarms.size()); ++c)
    readAlarmKeys(in, layout, alarms[c], c);
}

}  // namespace talvo
