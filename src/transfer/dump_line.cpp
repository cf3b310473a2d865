// The dump line parser: the header and numbering check, the conversions the
// keys share, and the table of keys with the fields each stores.
#include "transfer/dump_line.h"

#include <QHash>
#include <cmath>
#include <functional>

#include "platform/values.h"

namespace talvo {
namespace {

// This is also the highest value DumpLine::seconds lets through, so a window may stop at 86400;
// CheckSiempre is content with one second less.
constexpr int32_t kDaySeconds = 86400;

// The number at the start of a text as the link writes numbers: decimal
// with "." whatever the locale, never the "&H" or "&O" forms.
double dumpNumber(const QString& text) {
  // The first character that is neither blank nor tab decides: a leading "&" gives 0 before Val
  // can take the text for another number base, so "&H10" reads 0 and not 16.
  for (QChar c : text) {
    if (c == u' ' || c == u'\t') continue;
    if (c == u'&') return 0;
    break;
  }
  return Val(text);
}

// ---- Storing what fits

template <typename T>
void put(T& field, const std::optional<T>& value) {
  // An empty optional means the value did not fit its type, and the field then keeps what it held.
  if (value) field = *value;
}

// What a handler may write to. It holds references and lives for one ParseConfLine call, so a
// handler must not keep it.
struct DumpTarget {
  ConfigModel& model;
  DumpCursor& cursor;
  bool has(int32_t feature) const { return model.Info.Features.has(feature); }
};

using KeyHandler = std::function<void(const DumpLine&, DumpTarget&)>;

// The record `n` of an array, nullptr outside it.
template <typename Array>
auto* recordAt(Array& records, std::optional<int16_t> n) {
  using Record = typename Array::value_type;
  // The sign is tested before the cast to size_t, where -1 would turn into a huge index. Callers
  // must test the result for nullptr before they store anything.
  return n && *n >= 0 && *n < int(records.size()) ? &records[size_t(*n)]
                                                  : static_cast<Record*>(nullptr);
}

// ---- Windows, week masks, notification and action lists

// The fields of a time window as the line carries them.
struct Window {
  // These two are empty outside 0 to 86400, while the raw pair below needs only to fit 32 bits.
  // With a stop of 90000, `stop` is empty and `rawStop` holds 90000.
  std::optional<int32_t> start, stop;  // seconds of the day
  std::optional<int32_t> rawStart, rawStop;
  std::optional<int16_t> week;
};

// The positions are parameters because the lines differ: an alarm line has start, stop, week,
// while a cyclic timer puts the week in front of the two times.
Window windowOf(const DumpLine& line, int startField, int stopField, int weekField) {
  return {line.seconds(startField), line.seconds(stopField), line.int32(startField),
          line.int32(stopField), line.int16(weekField)};
}

// The callers pass values that came through DumpLine::seconds, so the argument lies in 0 to 86400,
// both ends included.
QTime timeOfDay(int32_t seconds) { return SecondsToTime(seconds); }

// A week value 0 to 255 into the mask; any other keeps it.
void storeWeek(std::optional<int16_t> week, uint8_t& mask) {
  // The range is tested before the value is narrowed; otherwise 256 would wrap to 0 and clear the
  // mask, and -1 would become 255.
  if (week && *week >= 0 && *week <= 255) mask = uint8_t(*week);
}

// Start, end and week mask, each when it fits; `always` from the three as
// the line carries them.
void storeWindow(const Window& w, QTime& start, QTime& end, uint8_t& mask, int16_t& always) {
  // This works on the raw values, so 0, 90000 and 127 still set `always` to -1 although the end
  // time is kept as it was. If one of the three does not convert, `always` keeps its value.
  if (w.rawStart && w.rawStop && w.week)
    always = CheckSiempre(*w.rawStart, *w.rawStop, *w.week) ? -1 : 0;
  if (w.start) start = timeOfDay(*w.start);
  if (w.stop) end = timeOfDay(*w.stop);
  storeWeek(w.week, mask);
}

// Flags of the model hold -1 for true and 0 for false.
int16_t enabledByWeek(int16_t week) { return week > 0 ? -1 : 0; }

// Each set bit of the low byte ticks its notification; a clear bit leaves
// its field.
void storeNotify(AlarmConfig& a, std::optional<int16_t> notify) {
  // Without this test the bit loop below would dereference an empty optional.
  if (!notify) return;
  // Pairs each bit with a pointer to the member it ticks, so that one loop serves all five. A
  // value of 18 (0x12) sets NotifyGprs and NotifyVoice.
  const struct {
    int bit;
    int16_t AlarmConfig::*field;
  } bits[] = {{0x01, &AlarmConfig::NotifySms},   {0x10, &AlarmConfig::NotifyGprs},
              {0x02, &AlarmConfig::NotifyVoice}, {0x08, &AlarmConfig::Resend},
              {0x04, &AlarmConfig::SendRestore}};
  for (const auto& b : bits)
    if (*notify & b.bit) a.*b.field = -1;
}

// Slots 0 to 7 of the lists, codes interleaved from `firstField`: slot k of
// list j in field firstField + k * lists.size() + j.
void storeActions(const DumpLine& line, int firstField, std::initializer_list<ActionList*> lists) {
  // The distance between two slots of one list. With three lists from field 4, slot 0 of the first
  // list is field 4, slot 0 of the second field 5, and slot 1 of the first field 7.
  const int stride = int(lists.size());
  int j = 0;
  for (ActionList* list : lists) {
    // A slot beyond the end of a short line reads as 0, which fits, so the slot is set to 0 rather
    // than kept.
    for (int k = 0; k < kUsedActionSlots; ++k)
      put((*list)[size_t(k)], line.int16(firstField + k * stride + j));
    ++j;
  }
}

// ---- Alarm and action lines of the channels

using AlarmLookup = AlarmConfig* (*)(ConfigModel&, std::optional<int16_t> n,
                                     std::optional<int16_t> c);

// The array is a template argument, so each instantiation is a plain function matching
// AlarmLookup, and one alarm handler can serve every kind of channel that has an Alarms array.
template <auto Records>
AlarmConfig* alarmOf(ConfigModel& model, std::optional<int16_t> n, std::optional<int16_t> c) {
  // Both indexes count from 0 and are checked one after the other: the channel first, then the
  // alarm inside it. Either one out of range gives nullptr.
  auto* record = recordAt(model.*Records, n);
  return record ? recordAt(record->Alarms, c) : nullptr;
}

// Which values follow the alarm text. The choice also fixes where the rest of the line lies, as
// three, two or no fields come before the time window.
enum class AlarmValues { Thresholds, PersistenceAndRearm, None };

// Describes how one kind of alarm line is laid out, so that storeAlarmLine can read them all. The
// entries in keyTable fill it by position: a change in the order of these members must be made
// there too.
struct AlarmLineSpec {
  AlarmLookup lookup;
  AlarmValues values;
  bool enableFlag;            // the field after the notification
  bool persistence;           // field 13
  // MODBUS.ALM names FeatureModbusScaling here; on a unit without that feature, field 13 is not
  // read and Persistence stays as it was.
  int32_t persistenceGate;    // the feature field 13 needs, 0 for none
};

void storeAlarmLine(const AlarmLineSpec& layout, const DumpLine& line, DumpTarget& t) {
  // Field 2 is the channel and field 3 the alarm within it.
  AlarmConfig* a = layout.lookup(t.model, line.index(2), line.index(3));
  if (!a) return;
  a->Text = line.field(4);
  // Runs over the fields after the text. Each case of the switch must advance it by exactly the
  // number of values it reads, since the window, notification and flag are all found relative to
  // it.
  int f = 5;
  switch (layout.values) {
    case AlarmValues::Thresholds:
      put(a->Minimum, line.single(f++));
      put(a->Maximum, line.single(f++));
      put(a->Hysteresis, line.single(f++));
      break;
    case AlarmValues::PersistenceAndRearm:
      put(a->Persistence, line.single(f++));
      put(a->Rearm, line.single(f++));
      break;
    case AlarmValues::None:
      break;
  }
  // With thresholds f is 8 here, so the window is in fields 8 to 10, the notification in 11 and
  // the enabling flag in 12. With persistence and rearm f is 7, and with no values it is 5.
  const Window w = windowOf(line, f, f + 1, f + 2);
  storeWindow(w, a->WindowStart, a->WindowEnd, a->WeekMask, a->Always);
  if (layout.enableFlag) put(a->EnableFlag, line.int16(f + 4));
  // Field 13 is a fixed position, right after the enabling flag of a line with thresholds. If the
  // line ends earlier it reads 0, and Persistence becomes 0.
  if (layout.persistence && (layout.persistenceGate == 0 || t.has(layout.persistenceGate)))
    put(a->Persistence, line.single(13));
  // An alarm has no enable code of its own in the line: a week of 0 switches it off, a positive
  // one switches it on.
  if (w.week) a->Enabled = enabledByWeek(*w.week);
  storeNotify(*a, line.int16(f + 3));
}

// Digital inputs and flags have no nominal action list, so their codes come in twos; the other
// channels have three lists.
enum class ActionLayout { Pairs, Triples };

void storeChannelActions(AlarmLookup lookup, ActionLayout layout, const DumpLine& line,
                         DumpTarget& t) {
  AlarmConfig* a = lookup(t.model, line.index(2), line.index(3));
  if (!a) return;
  // As pairs, fields 4 and 5 are slot 0 of high and low, and 6 and 7 are slot 1. Reading with the
  // wrong layout would mix the lists without any error.
  if (layout == ActionLayout::Pairs) storeActions(line, 4, {&a->ActionsHigh, &a->ActionsLow});
  else storeActions(line, 4, {&a->ActionsHigh, &a->ActionsNominal, &a->ActionsLow});
}

// ---- Timers

template <auto Timers>
void storeTimerActions(const DumpLine& line, DumpTarget& t) {
  // A timer has a single list, so its slots are simply fields 3 onward.
  if (auto* timer = recordAt(t.model.*Timers, line.index(2))) storeActions(line, 3, {&timer->Actions});
}

// ---- General settings, telephones, GPRS, macros

template <QString GeneralSettings::*Field>
void storeGeneralText(const DumpLine& line, DumpTarget& t) {
  // Text has no test of fit, so a missing field 2 empties the setting.
  t.model.General.*Field = line.field(2);
}

void storeResendMinutes(const DumpLine& line, DumpTarget& t) {
  // The line's value is divided by 60 on its way into the minutes: 600 is stored as 10. The
  // division is done in floating point, before the conversion to a whole number.
  put(t.model.General.ResendMinutes, toInt32(line.number(2) / 60.0));
}

void storeResendCount(const DumpLine& line, DumpTarget& t) {
  put(t.model.General.ResendCount, line.int16(2));
}

void storePhone(const DumpLine& line, DumpTarget& t) {
  QString* entry = recordAt(t.model.General.Phones, line.index(2));
  const QString number = line.field(3);
  // A number of two characters or fewer is not taken as an entry, and what the model holds at that
  // index stays.
  if (!entry || number.size() <= 2) return;
  // A mask that does not fit leaves the entry as it was rather than widen it.
  const std::optional<int32_t> mask = line.int32(6);
  if (!mask) return;
  *entry = DumpPhoneEntry(number, line.field(4), line.field(5), *mask,
                          t.has(FeatureWidePhoneMask));
}

void storeGprs(const DumpLine& line, DumpTarget& t) {
  // Texts and booleans are overwritten whatever the line holds, a missing field giving "" or 0;
  // the numbers keep their value when they do not fit.
  GprsSettings& g = t.model.Gprs;
  g.ApnServer = line.field(2);
  g.ApnPassword = line.field(3);
  g.ApnUser = line.field(4);
  put(g.ApnRetries, line.int16(5));
  put(g.ApnRetryTime, line.int16(6));
  put(g.ApnTimeOut, line.int16(7));
  g.AlwaysConnected = line.boolean(8);
  g.ServerIp = line.field(9);
  put(g.ServerPort, line.int32(10));
  put(g.ServerTimeOut, line.int16(11));
  g.Enabled = line.boolean(12);
  g.FtpIp = line.field(13);
  g.FtpPath = line.field(14);
  g.FtpUser = line.field(15);
  g.FtpPassword = line.field(16);
  put(g.FtpRetries, line.int16(17));
  put(g.FtpRetryTime, line.int16(18));
}

// A macro ("MACRO3={SMS 1}") or flag equation ("F0={F1&F2}") into the next
// entry of the macro lines.
void storeMacroLine(const char* prefix, const DumpLine& line, DumpTarget& t) {
  const std::optional<int16_t> number = line.index(2);
  // A reference into the cursor, so that the count carries over from line to line. MACROS and F
  // lines share it and fill one array together.
  int16_t& next = t.cursor.MacroReadCount;
  // Entries fill in order of arrival, not by macro number: if MACRO3 comes first it takes entry 0.
  // A line rejected here uses up no entry.
  if (!number || next < 0 || next >= kMacroLineEntries) return;
  // The body is cut from the whole line and not from a field, so commas inside the braces survive.
  // The number is written anew from its value, which turns "03" into "3".
  t.model.MacroLines[size_t(next)] = QString::fromLatin1(prefix) + QString::number(*number) +
                                     QStringLiteral("={") + line.braceBody() + u'}';
  ++next;
}

// ---- Channel lines

void storeDigital(const DumpLine& line, DumpTarget& t) {
  DigitalInput* d = recordAt(t.model.DigitalInputs, line.index(2));
  if (!d) return;
  d->Name = line.field(3);
  d->NormallyClosed = line.boolean(4);
}

void storeFlowMeter(const DumpLine& line, DumpTarget& t) {
  FlowMeter* m = recordAt(t.model.FlowMeters, line.index(2));
  if (!m) return;
  m->Name = line.field(3);
  m->Unit = line.field(4);
  put(m->TimeBase, line.int16(5));
  put(m->Ratio, line.single(6));
  // Taken from TimeBase as it stands after the store, so the two agree even when field 5 did not
  // fit and the old time base was kept.
  m->Interface = m->TimeBase != 0 ? 6 : 0;
}

void storeModbusBaud(const DumpLine& line, DumpTarget& t) { put(t.model.ModbusBaud, line.int32(2)); }

// An interface code the field's number stands for exactly (1.0 counts as 1);
// any other number leaves the field.
struct CodeOf {
  double number;
  int16_t code;
};
// A missing field reads 0, which every list passed here maps to code 0, so a short line resets the
// interface instead of keeping it.
void storeCode(int16_t& field, double number, std::initializer_list<CodeOf> codes) {
  for (const CodeOf& c : codes)
    if (number == c.number) field = c.code;
}

// Fields 7 to 10: the two points of the scale.
void storeScale(const DumpLine& line, ScaledInput& in) {
  put(in.RawStart, line.single(7));
  put(in.EngStart, line.single(8));
  put(in.RawFull, line.single(9));
  put(in.EngFull, line.single(10));
}

void storeAnalog(const DumpLine& line, DumpTarget& t) {
  AnalogInput* in = recordAt(t.model.AnalogInputs, line.index(2));
  if (!in) return;
  in->Name = line.field(3);
  in->Unit = line.field(4);
  storeCode(in->Interface, line.number(5), {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  put(in->Group, line.int16(6));
  storeScale(line, *in);
}

void storeAux(const DumpLine& line, DumpTarget& t) {
  AuxInput* in = recordAt(t.model.AuxInputs, line.index(2));
  if (!in) return;
  in->Name = line.field(3);
  in->Unit = line.field(4);
  storeCode(in->Interface, line.number(5), {{0, 0}, {1, 6}});
  // An auxiliary input has no group, and field 6 is passed over; the scale therefore begins at
  // field 7, as on an analog line.
  storeScale(line, *in);
}

void storeGroup(const DumpLine& line, DumpTarget& t) {
  AnalogGroup* g = recordAt(t.model.AnalogGroups, line.index(2));
  if (!g) return;
  put(g->Output, line.int16(3));
  put(g->Voltage, line.int16(4));
  put(g->Period, line.single(5));
}

void storeModbus(const DumpLine& line, DumpTarget& t) {
  ModbusChannel* c = recordAt(t.model.ModbusChannels, line.index(2));
  if (!c) return;
  c->Name = line.field(3);
  c->Unit = line.field(4);
  put(c->SlaveAddress, line.int16(5));
  put(c->RegisterAddress, line.int32(6));
  put(c->Multiplier, line.single(7));
  // Without the feature, fields 8 to 10 are not read and the three settings keep their values.
  // Size32 below differs: it is reset to 0 when its own feature is absent.
  if (t.has(FeatureModbusScaling)) {
    put(c->Constant, line.single(8));
    put(c->Mask, line.int32(9));
    c->Negate = line.boolean(10);
  }
  c->Size32 = t.has(FeatureModbus32Bit) ? line.boolean(11) : int16_t(0);
  // Must follow the store of Multiplier, as it is derived from the value now in the record.
  c->AnalogMode = c->Multiplier > 0 ? -1 : 0;
}

void storeOneWire(const DumpLine& line, DumpTarget& t) {
  OneWireProbe* p = recordAt(t.model.OneWireProbes, line.index(2));
  if (!p) return;
  p->Name = line.field(3);
  p->Unit = line.field(4);
  // The line's codes and the model's differ: 1 becomes 4 and 2 becomes 5.
  storeCode(p->Interface, line.number(5), {{0, 0}, {1, 4}, {2, 5}});
  // The eight bytes of the ROM identity, joined exactly as they came.
  auto dotted = [&line](int first) {
    QStringList bytes;
    for (int k = first; k < first + 4; ++k) bytes << line.field(k);
    return bytes.join(u'.');
  };
  p->Address1 = dotted(6);
  p->Address2 = dotted(10);
  const QString none = QStringLiteral("000.000.000.000");
  // This is a comparison of text, so the probe goes without its identity just when both halves are
  // in this three-digit form.
  p->UseId = p->Address1 == none && p->Address2 == none ? 0 : -1;
}

void storeMath(const DumpLine& line, DumpTarget& t) {
  MathChannel* m = recordAt(t.model.MathChannels, line.index(2));
  if (!m) return;
  m->Name = line.field(3);
  m->Unit = line.field(4);
  // An equation with commas spreads over fields 5 to the last but one, the
  // enable code in the last field, when the line has more than six fields
  // and its last is a whole number; otherwise the equation is field 5 and
  // the code field 6.
  const int count = line.fieldCount();
  // With "A0+A1,1" from field 5 the line has six fields and the code is field 6. With
  // "max(A0,A1),1" it has seven, the last is a whole number, and fields 5 and 6 are joined again
  // with their comma.
  const int code = count > 6 && line.index(count) ? count : 6;
  QStringList equation;
  // `code` is at least 6, so field 5 is part of the equation in both cases.
  for (int k = 5; k < code; ++k) equation << line.field(k);
  m->Equation = equation.join(u',');
  storeCode(m->Interface, line.number(code), {{0, 0}, {1, 6}});
}

// ---- Timers

void storeCyclicTimer(const DumpLine& line, DumpTarget& t) {
  CyclicTimer* c = recordAt(t.model.CyclicTimers, line.index(2));
  if (!c) return;
  // The week stands in field 3, before the start and stop times.
  const Window w = windowOf(line, 4, 5, 3);
  storeWindow(w, c->WindowStart, c->WindowEnd, c->WeekMask, c->Always);
  put(c->Period, line.single(6));
  put(c->EnableFlag, line.int16(7));
  // A cyclic timer needs both a period and at least one day. Period is read after its store above,
  // so when field 6 does not fit, the period kept from before decides.
  if (w.week) c->Enabled = c->Period > 0 && *w.week > 0 ? -1 : 0;
}

void storeWeeklyTimer(const DumpLine& line, DumpTarget& t) {
  WeeklyTimer* w = recordAt(t.model.WeeklyTimers, line.index(2));
  if (!w) return;
  // Kept as an optional because the mask and the enabling each need it, and both stay as they were
  // when it does not fit.
  const std::optional<int16_t> week = line.int16(3);
  storeWeek(week, w->WeekMask);
  if (week) w->Enabled = enabledByWeek(*week);
  if (const auto s = line.seconds(4)) w->RunAt = timeOfDay(*s);
}

void storeMonthlyTimer(const DumpLine& line, DumpTarget& t) {
  MonthlyTimer* m = recordAt(t.model.MonthlyTimers, line.index(2));
  if (!m) return;
  put(m->DayMask, line.dbl(3));
  // Recomputed on every line from the mask now stored, unlike the weekly timer, which leaves
  // Enabled alone when its field does not fit.
  m->Enabled = m->DayMask > 0 ? -1 : 0;
  if (const auto s = line.seconds(4)) m->RunAt = timeOfDay(*s);
}

void storeLongTimer(const DumpLine& line, DumpTarget& t) {
  LongTimer* l = recordAt(t.model.LongTimers, line.index(2));
  // Even the largest 32-bit value gives 24855 days, so the cast to int16_t below cannot overflow.
  const std::optional<int32_t> seconds = line.int32(3);
  if (!l || !seconds) return;
  // Whole days, the remainder dropped.
  l->PeriodDays = int16_t(*seconds / kDaySeconds);
  // Zero or negative seconds switch the timer off.
  l->Enabled = *seconds > 0 ? -1 : 0;
}

// ---- Cathodic protection

void storeCathodic(const DumpLine& line, DumpTarget& t) {
  CathodicSettings& c = t.model.Cathodic;
  put(c.OffTime, line.int16(2));
  put(c.SampleRate, line.int16(3));
  put(c.ShuntRatio, line.single(4));
}

// ---- The table of keys

KeyHandler alarmLine(AlarmLineSpec layout) {
  // The layout is captured by value, since the handler stays in the table long after the argument
  // is gone.
  return [layout](const DumpLine& line, DumpTarget& t) { storeAlarmLine(layout, line, t); };
}

KeyHandler actionLine(AlarmLookup lookup, ActionLayout layout) {
  return [lookup, layout](const DumpLine& line, DumpTarget& t) {
    storeChannelActions(lookup, layout, line, t);
  };
}

KeyHandler macroLine(const char* prefix) {
  // Only the pointer is captured, so the prefix must live as long as the table; the string
  // literals passed in keyTable do.
  return [prefix](const DumpLine& line, DumpTarget& t) { storeMacroLine(prefix, line, t); };
}

// Keys compare exactly: letter case counts.
const QHash<QString, KeyHandler>& keyTable() {
  using A = AlarmValues;
  constexpr auto Thr = AlarmValues::Thresholds;
  // Built at the first call and constant from then on. If a key were listed twice, the later entry
  // would replace the earlier one.
  static const QHash<QString, KeyHandler> table = {
      // General settings and telephones.
      {QStringLiteral("DNAME"), storeGeneralText<&GeneralSettings::DeviceName>},
      {QStringLiteral("SMC"), storeGeneralText<&GeneralSettings::SmsCentre>},
      {QStringLiteral("PTLF"), storeGeneralText<&GeneralSettings::OwnNumber>},
      {QStringLiteral("REST"), storeGeneralText<&GeneralSettings::RestoreText>},
      {QStringLiteral("RENVN"), storeResendCount},
      {QStringLiteral("RENVT"), storeResendMinutes},
      {QStringLiteral("TLF"), storePhone},
      {QStringLiteral("GPRS"), storeGprs},
      // Timers and their action lists.
      {QStringLiteral("CTIMER"), storeCyclicTimer},
      {QStringLiteral("WTIMER"), storeWeeklyTimer},
      {QStringLiteral("MTIMER"), storeMonthlyTimer},
      {QStringLiteral("LTIMER"), storeLongTimer},
      {QStringLiteral("CTIMER.ACTION"), storeTimerActions<&ConfigModel::CyclicTimers>},
      {QStringLiteral("WTIMER.ACTION"), storeTimerActions<&ConfigModel::WeeklyTimers>},
      {QStringLiteral("MTIMER.ACTION"), storeTimerActions<&ConfigModel::MonthlyTimers>},
      {QStringLiteral("LTIMER.ACTION"), storeTimerActions<&ConfigModel::LongTimers>},
      // Macros and flag equations.
      {QStringLiteral("MACROS"), macroLine("MACRO")},
      {QStringLiteral("F"), macroLine("F")},
      {QStringLiteral("ANX"), storeCathodic},
      // Channels.
      {QStringLiteral("DIGITAL"), storeDigital},
      {QStringLiteral("CAUDAL"), storeFlowMeter},
      {QStringLiteral("ANALOG"), storeAnalog},
      {QStringLiteral("AUX"), storeAux},
      {QStringLiteral("GROUP"), storeGroup},
      {QStringLiteral("MODBUS"), storeModbus},
      {QStringLiteral("MODBUS.PRM"), storeModbusBaud},
      {QStringLiteral("ONEWIRE"), storeOneWire},
      {QStringLiteral("MATH"), storeMath},
      // Alarm lines: values, enabling flag, persistence in field 13.
      {QStringLiteral("CAUDAL.ALM"), alarmLine({alarmOf<&ConfigModel::FlowMeters>, Thr, true, false, 0})},
      {QStringLiteral("ANALOG.ALM"), alarmLine({alarmOf<&ConfigModel::AnalogInputs>, Thr, true, true, 0})},
      {QStringLiteral("AUX.ALM"), alarmLine({alarmOf<&ConfigModel::AuxInputs>, Thr, true, true, 0})},
      {QStringLiteral("ONEWIRE.ALM"), alarmLine({alarmOf<&ConfigModel::OneWireProbes>, Thr, true, true, 0})},
      {QStringLiteral("MATH.ALM"), alarmLine({alarmOf<&ConfigModel::MathChannels>, Thr, true, true, 0})},
      {QStringLiteral("MODBUS.ALM"),
       alarmLine({alarmOf<&ConfigModel::ModbusChannels>, Thr, true, true, FeatureModbusScaling})},
      {QStringLiteral("DIGITAL.ALM"),
       alarmLine({alarmOf<&ConfigModel::DigitalInputs>, A::PersistenceAndRearm, true, false, 0})},
      {QStringLiteral("FLAG.ALM"), alarmLine({alarmOf<&ConfigModel::FlagAlarms>, A::None, false, false, 0})},
      // Action lines.
      {QStringLiteral("DIGITAL.ACT"), actionLine(alarmOf<&ConfigModel::DigitalInputs>, ActionLayout::Pairs)},
      {QStringLiteral("FLAG.ACT"), actionLine(alarmOf<&ConfigModel::FlagAlarms>, ActionLayout::Pairs)},
      {QStringLiteral("CAUDAL.ACT"), actionLine(alarmOf<&ConfigModel::FlowMeters>, ActionLayout::Triples)},
      {QStringLiteral("ANALOG.ACT"), actionLine(alarmOf<&ConfigModel::AnalogInputs>, ActionLayout::Triples)},
      {QStringLiteral("AUX.ACT"), actionLine(alarmOf<&ConfigModel::AuxInputs>, ActionLayout::Triples)},
      {QStringLiteral("MODBUS.ACT"), actionLine(alarmOf<&ConfigModel::ModbusChannels>, ActionLayout::Triples)},
      {QStringLiteral("ONEWIRE.ACT"), actionLine(alarmOf<&ConfigModel::OneWireProbes>, ActionLayout::Triples)},
      {QStringLiteral("MATH.ACT"), actionLine(alarmOf<&ConfigModel::MathChannels>, ActionLayout::Triples)},
  };
  // The same object on each call, which is what lets ParseConfLine compare an iterator from one
  // call with the end taken from another.
  return table;
}

}  // namespace

// ---- DumpLine

DumpLine::DumpLine(const QString& text) : text_(text), fields_(text.split(u',')) {}

QString DumpLine::field(int k) const {
  // Fields count from 1 and the list from 0. In "#BD007CAUDAL,2,Pozo" field 1 is "#BD007CAUDAL"
  // and field 2 is "2".
  const int i = k <= 1 ? 0 : k - 1;
  return i < fields_.size() ? fields_[i] : QString();
}

double DumpLine::number(int k) const { return dumpNumber(field(k)); }

std::optional<int16_t> DumpLine::int16(int k) const { return toInt16(number(k)); }
std::optional<int32_t> DumpLine::int32(int k) const { return toInt32(number(k)); }
std::optional<float> DumpLine::single(int k) const { return toSingle(number(k)); }

std::optional<double> DumpLine::dbl(int k) const {
  const double v = number(k);
  // Infinity and NaN count as not fitting, so they do not reach a stored field.
  return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Returns a plain value and not an optional, so a field stored through it is always overwritten;
// any number but 0 counts, 0.5 included.
int16_t DumpLine::boolean(int k) const { return number(k) != 0 ? -1 : 0; }

std::optional<int16_t> DumpLine::index(int k) const {
  const QString f = field(k).trimmed();
  qsizetype i = f.startsWith(u'-') || f.startsWith(u'+') ? 1 : 0;
  // An empty field or a sign alone is no index. Without this test they would pass the digit loop
  // and read as record 0.
  if (i >= f.size()) return std::nullopt;
  for (; i < f.size(); ++i)
    if (f[i] < u'0' || f[i] > u'9') return std::nullopt;
  // At this point the text is an optional sign and digits, so Val sees no other number form. "-1"
  // passes here and is turned away by recordAt.
  return toInt16(Val(f));
}

std::optional<int32_t> DumpLine::seconds(int k) const {
  const std::optional<int32_t> s = int32(k);
  return s && *s >= 0 && *s <= kDaySeconds ? s : std::nullopt;
}

QString DumpLine::braceBody() const {
  const qsizetype open = text_.indexOf(u'{');
  if (open < 0) return {};
  // The search starts after the opening brace, so a "}" that stands before it is ignored.
  qsizetype close = text_.indexOf(u'}', open + 1);
  if (close < 0) close = text_.size();
  // The length leaves out both braces: "{}" gives an empty text, and "{SMS 1" without its end
  // gives "SMS 1".
  return text_.mid(open + 1, close - open - 1);
}

// ---- The parser

QStringList DumpKeyNames() { return keyTable().keys(); }

bool CheckSiempre(int32_t startSod, int32_t stopSod, int32_t week) {
  // The seven low bits must all be set and higher ones are ignored, so 127 and 255 both pass.
  return (week & 127) == 127 && startSod == 0 && stopSod >= kDaySeconds - 1;
}

QString DumpPhoneEntry(const QString& number, const QString& priority, const QString& privilege,
                       int32_t mask, bool wideMask) {
  // A number N with priority 1 and privilege 2 begins as "N,Prio=1,PRV2".
  QString entry = number + QStringLiteral(",Prio=") + priority + QStringLiteral(",PRV") + privilege;
  const int32_t all = wideMask ? -1 : 65535;
  if (mask == all) return entry;
  // Bits in the unit's order: the digital inputs first, then the analog ones.
  const struct {
    // Maps a run of mask bits to channel numbers: bit firstBit + b is channel firstNumber + b.
    // Bits 24 and up belong to no group and add nothing.
    int firstBit;
    int count;
    char kind;
    int firstNumber;
  } groups[] = {{0, 8, 'D', 0}, {12, 4, 'D', 8}, {16, 4, 'D', 12}, {8, 4, 'A', 0}, {20, 4, 'A', 4}};
  // Unsigned, so that the bit tests are well defined for a negative mask.
  const uint32_t bits = uint32_t(mask);
  // Tokens come in the order of the groups, not of the bits: a mask of 0x2100 has bits 8 and 13
  // set and gives ",D9,A0".
  for (const auto& g : groups)
    for (int b = 0; b < g.count; ++b)
      if (bits & (1u << (g.firstBit + b)))
        entry += QStringLiteral(",") + QLatin1Char(g.kind) + QString::number(g.firstNumber + b);
  return entry;
}

bool ParseConfLine(const QString& rxBuf, DumpCursor& cursor, ConfigModel& model) {
  if (!rxBuf.startsWith(u"#BD")) return false;
  // Three characters that are no number read as 0.
  const std::optional<int16_t> number = toInt16(dumpNumber(rxBuf.mid(3, 3)));
  if (!number) return false;
  // Stored before the comparison, so after a mismatch the cursor shows the number that came while
  // ExpectedLine still holds the one awaited.
  cursor.LineNumber = *number;
  // Turns away repeated and skipped lines alike. The bare "#BD" reads as number 0, so once a line
  // has been accepted it fails here and returns false.
  if (cursor.LineNumber != cursor.ExpectedLine) return false;
  // Advanced before the key is looked up, so that a line with an unknown key still counts and the
  // next one is not out of step.
  ++cursor.ExpectedLine;
  const DumpLine line(rxBuf);
  // Cuts "#BD" and the three digits off field 1, so "#BD007CAUDAL" is looked up as "CAUDAL".
  const auto handler = keyTable().constFind(line.field(1).mid(6));
  if (handler != keyTable().constEnd()) {
    DumpTarget target{model, cursor};
    (*handler)(line, target);
  }
  // Says that the line came in its turn, not that anything was stored: handlers return nothing,
  // and a line whose fields did not fit counts as accepted.
  return true;
}

}  // namespace talvo
