// A filled model written to the simulated unit and read back: every field
// comes back as it was but those the lines cannot carry, each listed here
// with its reason.
#include <QRegularExpression>
#include <functional>
#include <map>
#include <memory>

#include "app/page_table.h"
#include "shell/config_file.h"
#include "sim/sample_config.h"
#include "support/temp_config_file.h"
#include "transfer/config_read.h"
#include "transfer/model_diff.h"
#include "transfer/transfer_fixtures.h"

namespace talvo::test {
namespace {

// One field that differs: "FlowMeters[2].Alarms[1].WeekMask" taken apart.
struct Field {
  // For "FlowMeters[2].Alarms[1].WeekMask" record is "FlowMeters" and name is "WeekMask"; for a
  // bare "MacroLines[3]" name stays empty.
  QString path, record, name;
  // n is the index in the record and c the alarm configuration, 2 and 1 in that example. -1 says
  // the path holds no such index.
  int n = -1, c = -1;
};

// A path that does not fit the form gives empty captures, so no lookup below knows its record and
// the field ends up among the unexplained ones.
Field fieldOf(const QString& path) {
  // Captures: 1 the record, 2 its index, 3 the alarm configuration, 4 the last word, 5 an index
  // after that word.
  static const QRegularExpression form(
      QStringLiteral("^(\\w+)(?:\\[(\\d+)\\])?(?:\\.Alarms\\[(\\d+)\\])?\\.?(\\w*)(?:\\[(\\d+)\\])?$"));
  const auto m = form.match(path);
  Field f{path, m.captured(1), m.captured(4)};
  // The record's own index wins and a trailing one only stands in for it: "General.Phones[3]"
  // gives n = 3, "CyclicTimers[4].Actions[2]" gives n = 4 and drops the 2.
  f.n = m.captured(2).isEmpty() ? m.captured(5).isEmpty() ? -1 : m.captured(5).toInt()
                                : m.captured(2).toInt();
  f.c = m.captured(3).isEmpty() ? -1 : m.captured(3).toInt();
  return f;
}

// The alarm configuration a field belongs to, nullptr for none.
const AlarmConfig* alarmOf(const ConfigModel& m, const Field& f) {
  // Without an alarm index the path names a field of the record itself, even where the record has
  // alarms.
  if (f.c < 0) return nullptr;
  const auto n = size_t(f.n), c = size_t(f.c);
  if (f.record == u"DigitalInputs") return &m.DigitalInputs[n].Alarms[c];
  if (f.record == u"FlowMeters") return &m.FlowMeters[n].Alarms[c];
  if (f.record == u"AnalogInputs") return &m.AnalogInputs[n].Alarms[c];
  if (f.record == u"AuxInputs") return &m.AuxInputs[n].Alarms[c];
  if (f.record == u"ModbusChannels") return &m.ModbusChannels[n].Alarms[c];
  if (f.record == u"OneWireProbes") return &m.OneWireProbes[n].Alarms[c];
  if (f.record == u"MathChannels") return &m.MathChannels[n].Alarms[c];
  if (f.record == u"FlagAlarms") return &m.FlagAlarms[n].Alarms[c];
  return nullptr;
}

// Timer fields: enabled, no window (cyclic only), the action list.
struct TimerView {
  int16_t enabled;
  // Only cyclic timers fill this from the model. The other kinds get 0, so the reason about
  // missing time windows cannot cover them.
  int16_t always;
  // Points into the model given to timerOf, so it is valid only while that model lives and is not
  // replaced.
  const ActionList* actions;
};
std::optional<TimerView> timerOf(const ConfigModel& m, const Field& f) {
  const auto n = size_t(f.n);
  if (f.record == u"CyclicTimers")
    return TimerView{m.CyclicTimers[n].Enabled, m.CyclicTimers[n].Always, &m.CyclicTimers[n].Actions};
  if (f.record == u"WeeklyTimers")
    return TimerView{m.WeeklyTimers[n].Enabled, 0, &m.WeeklyTimers[n].Actions};
  if (f.record == u"MonthlyTimers")
    return TimerView{m.MonthlyTimers[n].Enabled, 0, &m.MonthlyTimers[n].Actions};
  if (f.record == u"LongTimers")
    return TimerView{m.LongTimers[n].Enabled, 0, &m.LongTimers[n].Actions};
  return std::nullopt;
}

// The interface code of a channel record (0: not enabled); none for the
// records without one.
std::optional<int16_t> interfaceOf(const ConfigModel& m, const Field& f) {
  // A path without an index gives a huge n here. That does no harm as long as the records tested
  // below come with their index, since n is used only after a name has matched.
  const auto n = size_t(f.n);
  if (f.record == u"AnalogInputs") return m.AnalogInputs[n].Interface;
  if (f.record == u"AuxInputs") return m.AuxInputs[n].Interface;
  if (f.record == u"OneWireProbes") return m.OneWireProbes[n].Interface;
  if (f.record == u"MathChannels") return m.MathChannels[n].Interface;
  if (f.record == u"FlowMeters") return m.FlowMeters[n].Interface;
  return std::nullopt;
}

// The action list a path names, in an alarm configuration or a timer. Another field of the same
// alarm, such as its text, gives nullptr, so the reasons about action lists leave it alone.
const ActionList* actionListOf(const ConfigModel& m, const Field& f) {
  if (const AlarmConfig* a = alarmOf(m, f)) {
    if (f.name == u"ActionsHigh") return &a->ActionsHigh;
    if (f.name == u"ActionsLow") return &a->ActionsLow;
    if (f.name == u"ActionsNominal") return &a->ActionsNominal;
  }
  if (f.name == u"Actions")
    if (const auto t = timerOf(m, f)) return t->actions;
  return nullptr;
}

// The codes of slots 0 to 7 closed up, zeros after them; slot 8 as it is.
ActionList closedUp(const ActionList& list) {
  ActionList out{};
  size_t k = 0;
  // Codes of 0 or below count as empty: 5, 0, 7, 0 becomes 5, 7, 0, 0. k never passes i, so the
  // order of the codes is kept.
  for (size_t i = 0; i < kUsedActionSlots; ++i)
    if (list[i] > 0) out[k++] = list[i];
  out[kUsedActionSlots] = list[kUsedActionSlots];
  return out;
}

// Dropping the empty lines lets two lists compare equal when they differ only in gaps. The count
// is not checked against the size of the list.
QStringList nonEmpty(const MacroLineList& lines, size_t count) {
  QStringList out;
  for (size_t i = 0; i < count; ++i)
    if (!lines[i].isEmpty()) out << lines[i];
  return out;
}

// "Always" is left out on purpose of the three: it has a reason of its own, with other conditions.
bool windowField(const Field& f) {
  return f.name == u"WindowStart" || f.name == u"WindowEnd" || f.name == u"WeekMask";
}

// The model as the read found it in the tool, beside the one sent and the
// one read back.
struct Models {
  const ConfigModel& sent;
  const ConfigModel& before;
  // In the test this is the live ctx.model and not a copy, so the reasons must be asked before
  // anything else is stored in it.
  const ConfigModel& back;
};

// The text in why is also the key under which the test counts its uses, so two reasons must not
// share the same words.
struct Reason {
  const char* why;
  std::function<bool(const Field&, const Models&)> covers;
};

// "MACRO0={A}B}" as the read takes it back: the body up to its first "}".
QString cutAtBrace(const QString& line) {
  // In "MACRO0={A}B}" the "{" is at 7 and the first "}" after it at 9, so the left 10 characters
  // remain: "MACRO0={A}". A line without a closed body is returned unchanged.
  const qsizetype open = line.indexOf(u'{');
  const qsizetype close = open < 0 ? -1 : line.indexOf(u'}', open + 1);
  return close < 0 ? line : line.left(close + 1);
}

// What the lines of a write cannot carry, and why.
const std::vector<Reason>& reasons() {
  // The order counts: the test takes the first reason that covers a field. A broad entry moved
  // ahead of a narrow one can take all its fields, and the test then fails because the narrow one
  // explains nothing.
  static const std::vector<Reason> list = {
      {"a disabled alarm configuration is written as its disabled form alone: its settings and "
       "actions come back as the unit's empty ones",
       [](const Field& f, const Models& m) {
         // Enabled is -1 when set, and any other value counts as disabled. Every field of such a
         // configuration is covered, whatever came back in it.
         const ConfigModel& s = m.sent;
         const AlarmConfig* a = alarmOf(s, f);
         return a && a->Enabled != -1;
       }},
      {"an alarm enabled with week mask 0 comes back disabled (the week decides the state)",
       [](const Field& f, const Models& m) {
         // Only alarms that were sent enabled get this far, since the entry before takes all
         // fields of the others.
         const ConfigModel& s = m.sent;
         const AlarmConfig* a = alarmOf(s, f);
         return a && f.name == u"Enabled" && a->WeekMask == 0;
       }},
      {"an alarm or cyclic timer without a time window comes back with the whole week as its "
       "window",
       [](const Field& f, const Models& m) {
         const ConfigModel& s = m.sent;
         if (!windowField(f)) return false;
         // An alarm's field is decided by the alarm's own flag alone; the timers are looked at
         // only when the path names no alarm.
         if (const AlarmConfig* a = alarmOf(s, f)) return a->Always != 0;
         const auto t = timerOf(s, f);
         return t && t->always != 0;
       }},
      {"a window covering the whole week comes back as \"Siempre\"",
       [](const Field& f, const Models& m) {
         const ConfigModel& s = m.sent;
         const AlarmConfig* a = alarmOf(s, f);
         // The mask is cut to its low seven bits, so higher bits do not matter. A window ending at
         // 23:59:00 is not the whole day and stays unexplained.
         return a && f.name == u"Always" && a->WindowStart == QTime(0, 0) &&
                a->WindowEnd >= QTime(23, 59, 59) && (a->WeekMask & 127) == 127;
       }},
      {"the lines name voice calls and GPRS, SMS goes with them unless \"NOSEND\": \"SMS y voz\" "
       "comes back as voice with SMS set, SMS beside GPRS as GPRS alone",
       [](const Field& f, const Models& m) {
         const AlarmConfig* a = alarmOf(m.sent, f);
         const AlarmConfig* b = alarmOf(m.back, f);
         if (!a || !b) return false;
         const bool voice = a->NotifyVoice == -1, gprs = a->NotifyGprs == -1;
         const bool none = a->NotifySms == 0 && a->NotifyVoice == 0 && a->NotifyGprs == 0;
         // The SMS flag to expect: SMS alone, voice alone and voice with GPRS give -1; GPRS alone,
         // SMS with GPRS and no channel at all give 0.
         const int16_t sms = !none && (voice || !gprs) ? -1 : 0;
         // All three flags read back must be as expected before a difference in one of them is
         // accepted, so one wrong flag leaves the others unexplained too.
         return b->NotifySms == sms && b->NotifyVoice == (voice ? -1 : 0) &&
                b->NotifyGprs == (gprs ? -1 : 0) &&
                (f.name == u"NotifySms" || f.name == u"NotifyVoice" || f.name == u"NotifyGprs");
       }},
      {"an action list with empty slots between its codes comes back closed up (the lines carry "
       "the codes only)",
       [](const Field& f, const Models& m) {
         const ConfigModel& s = m.sent;
         const ConfigModel& b = m.back;
         const ActionList* sent = actionListOf(s, f);
         const ActionList* back = actionListOf(b, f);
         // The list must be exactly the sent one closed up. A code lost, added or moved in the
         // exchange is still reported.
         return sent && back && *back == closedUp(*sent);
       }},
      {"a disabled timer is written as its disabled form alone: it comes back cleared",
       [](const Field& f, const Models& m) {
         const ConfigModel& s = m.sent;
         const auto t = timerOf(s, f);
         return t && t->enabled != -1;
       }},
      {"a channel that is not enabled is written as disabled: its own settings come back empty, "
       "a flow meter's as enabled when its time base is not 0",
       [](const Field& f, const Models& m) {
         const ConfigModel& s = m.sent;
         const auto code = interfaceOf(s, f);
         // The alarms of the channel are kept out by f.c < 0: they are judged by their own enabled
         // state in the entries above.
         return code && *code == 0 && f.c < 0;
       }},
      {"the telephone entries come back from entry 0 on, with \",Prio=\" and the channel tokens "
       "in the unit's order (a mask of all channels reads as no tokens)",
       [](const Field& f, const Models& m) {
         // Only the part before the first comma is compared, so "600,Prio=1" counts as "600", and
         // empty entries are skipped. The numbers must still agree in value and order.
         const auto numbers = [](const GeneralSettings& g, int count) {
           QStringList out;
           for (int i = 0; i < count; ++i)
             if (!g.Phones[size_t(i)].isEmpty()) out << g.Phones[size_t(i)].section(u',', 0, 0);
           return out;
         };
         return f.name == u"Phones" &&
                numbers(m.sent.General, kListedPhones) == numbers(m.back.General, kPhoneEntries);
       }},
      {"the macro lines come back from entry 0 on, in the order written, a body that holds "
       "\"}\" cut at it",
       [](const Field& f, const Models& m) {
         QStringList sent = nonEmpty(m.sent.MacroLines, kMacroLinesSent);
         // The sent lines are cut the same way before the comparison, so a body cut anywhere else
         // is not excused.
         for (QString& line : sent) line = cutAtBrace(line);
         return f.record == u"MacroLines" && sent == nonEmpty(m.back.MacroLines, kMacroLineEntries);
       }},
      {"a MODBUS channel is analog exactly when its multiplier is above 0",
       [](const Field& f, const Models& m) {
         const ConfigModel& s = m.sent;
         // Covered only where the two sent fields disagree. Channel 3 of the test has AnalogMode
         // -1 with multiplier -1: not above 0, yet analog.
         return f.record == u"ModbusChannels" && f.name == u"AnalogMode" &&
                (s.ModbusChannels[size_t(f.n)].Multiplier > 0) !=
                    (s.ModbusChannels[size_t(f.n)].AnalogMode == -1);
       }},
      {"a MODBUS channel's multiplier travels in analog mode only: a digital channel and one "
       "not in use (slave 0) come back with 0",
       [](const Field& f, const Models& m) {
         if (f.record != u"ModbusChannels" || f.name != u"Multiplier") return false;
         const ModbusChannel& c = m.sent.ModbusChannels[size_t(f.n)];
         return c.AnalogMode != -1 || c.SlaveAddress == 0;
       }},
      {"an auxiliary input enabled with another code than 6 comes back as 6 (the lines say "
       "enabled or not)",
       [](const Field& f, const Models& m) {
         // The value read back must be exactly 6; an input that was enabled and comes back as 0 is
         // not excused.
         return f.record == u"AuxInputs" && f.name == u"Interface" &&
                m.sent.AuxInputs[size_t(f.n)].Interface != 0 && m.back.AuxInputs[size_t(f.n)].Interface == 6;
       }},
      {"an enabled long timer of 0 days comes back disabled (the unit counts seconds)",
       [](const Field& f, const Models& m) {
         if (f.record != u"LongTimers" || f.name != u"Enabled") return false;
         // Timers sent disabled are already taken by the earlier entry, so this one is left with
         // enabled timers of zero days.
         return m.sent.LongTimers[size_t(f.n)].PeriodDays == 0;
       }},
      {"a flow meter enabled with time base 0 comes back disabled (the time base decides it)",
       [](const Field& f, const Models& m) {
         return f.record == u"FlowMeters" && f.c < 0 && f.name == u"Interface" &&
                m.sent.FlowMeters[size_t(f.n)].TimeBase == 0;
       }},
      {"a cyclic timer enabled with week mask 0 comes back disabled (the week decides it)",
       [](const Field& f, const Models& m) {
         return f.record == u"CyclicTimers" && f.name == u"Enabled" &&
                m.sent.CyclicTimers[size_t(f.n)].WeekMask == 0;
       }},
      {"1-Wire addresses that are not four dotted numbers each come back split at the dots "
       "anew",
       [](const Field& f, const Models& m) {
         if (f.record != u"OneWireProbes" || !f.name.startsWith(u"Address")) return false;
         const OneWireProbe& p = m.sent.OneWireProbes[size_t(f.n)];
         // One address without exactly three dots excuses both address fields of the probe,
         // because a split anew can move text from one to the other.
         return p.Address1.count(u'.') != 3 || p.Address2.count(u'.') != 3;
       }},
      {"the action lists of a configuration the unit reports no action line for keep what the "
       "tool held before the read",
       [](const Field& f, const Models& m) {
         const ActionList* before = actionListOf(m.before, f);
         const ActionList* back = actionListOf(m.back, f);
         const AlarmConfig* sent = alarmOf(m.sent, f);
         // Slots 0 to 7 hold no code when the first one is 0 after closing up; slot 8 is not
         // looked at.
         const auto empty = [](const ActionList& l) { return closedUp(l)[0] <= 0; };
         // The list must be unchanged by the read and all three lists sent must be empty. A list
         // that kept an old value although codes were sent is a real difference.
         return before && back && *before == *back && sent && empty(sent->ActionsHigh) &&
                empty(sent->ActionsLow) && empty(sent->ActionsNominal);
       }},
      {"a 1-Wire probe is addressed by its id unless both addresses are \"000.000.000.000\"",
       [](const Field& f, const Models&) {
         return f.record == u"OneWireProbes" && f.name == u"UseId";
       }},
  };
  return list;
}

// Adds the standard pages and a configuration file to the simulated unit's fixture, for transfers
// that end in the pages and a save.
class RoundTrip : public TransferToSim {
 protected:
  void SetUp() override {
    TransferToSim::SetUp();
    ctx.pages = &pages;
  }
  bool transfer(bool (*operation)(AppContext&, QProgressBar*)) {
    // The hold lives until the operation has returned, so the link stays taken for the whole
    // transfer and is free again for the next one.
    Comms::Hold hold = comms.tryAcquire();
    return operation(ctx, &bar);
  }

  TempConfigFile file;
  // Declared before pages, which takes its address: members are destroyed in reverse order, so the
  // pages go first.
  QWidget client;
  Pages pages{ctx, &client, StandardPages()};
};

// The model is filled, written, wiped and read back. Each difference must then find a reason, and
// each reason a difference, so the list can neither miss a loss nor keep an outdated one.
TEST_F(RoundTrip, WhatTheLinesCarryComesBack) {
  ctx.profile.AnalogCount = 4;
  ctx.profile.AuxCount = 4;
  ctx.profile.ModbusCount = 8;
  const int32_t features = 0x1FFF;
  ctx.model.Info.Features.Mask = features;
  // The unit has to report the same mask as the model, here "FEATURES,8191", so that the write and
  // the read work with the same features.
  sim.device().info.replace(1, "FEATURES," + QByteArray::number(features));
  for (PageId id : kReadResetOrder) pages.clear(id);
  sim::FillSampleConfig(ctx.model, ctx.profile);
  // The cases the lines cannot carry, beside those the sample holds.
  ConfigModel& m = ctx.model;
  m.LongTimers[1].Enabled = -1;
  m.LongTimers[1].PeriodDays = 0;
  m.FlowMeters[1].Interface = 6;
  m.FlowMeters[1].TimeBase = 0;
  m.CyclicTimers[1].Enabled = -1;
  m.CyclicTimers[1].Always = 0;
  m.CyclicTimers[1].WeekMask = 0;
  // The whole week given as a window and not through the flag: 00:00:00 to 23:59:59 with all seven
  // day bits set.
  AlarmConfig& whole = m.DigitalInputs[0].Alarms[0];
  whole.Enabled = -1;
  whole.Always = 0;
  whole.WindowStart = QTime(0, 0);
  whole.WindowEnd = QTime(23, 59, 59);
  whole.WeekMask = 127;
  AlarmConfig& voice = m.DigitalInputs[0].Alarms[1];
  voice.Enabled = -1;
  // 31 sets five of the seven day bits, so neither the reason for mask 0 nor the one for the whole
  // week applies.
  voice.WeekMask = 31;
  voice.NotifySms = 0;
  voice.NotifyVoice = -1;
  voice.NotifyGprs = 0;
  AlarmConfig& silent = m.DigitalInputs[0].Alarms[2];
  silent.Enabled = -1;
  silent.WeekMask = 31;
  // With no codes to send for these lists, the 9 put into the tool's model before the read has to
  // survive it.
  silent.ActionsHigh = silent.ActionsLow = ActionList{};
  m.ModbusChannels[3].AnalogMode = -1;
  m.ModbusChannels[3].Multiplier = -1;
  m.OneWireProbes[1].Address1 = QStringLiteral("1234");
  m.MacroLines[0] = QStringLiteral("MACRO0={SMS 1,A}B}");
  // Copied before the write, so the comparison does not depend on what the transfers do to
  // ctx.model.
  const auto sent = std::make_unique<ConfigModel>(ctx.model);
  ASSERT_TRUE(transfer(WriteConfiguration));

  // The read fills a model of zeros, but for one action list: nothing else
  // survives in the tool itself.
  ctx.model = ConfigModel{};
  // The assignment above replaced the mask too, so it is set again before the read.
  ctx.model.Info.Features.Mask = features;
  ctx.model.DigitalInputs[0].Alarms[2].ActionsHigh[0] = 9;
  const auto before = std::make_unique<ConfigModel>(ctx.model);
  ASSERT_TRUE(transfer(ReadConfiguration));
  const Models models{*sent, *before, ctx.model};

  std::map<std::string, int> explained;
  QStringList unexplained;
  for (const QString& path : modelDifferences(ctx.model, *sent, true)) {
    const Field f = fieldOf(path);
    const Reason* reason = nullptr;
    // The search stops at the first reason that covers the field, so each difference is counted
    // once.
    for (const Reason& r : reasons())
      if (r.covers(f, models)) {
        reason = &r;
        break;
      }
    if (reason) ++explained[reason->why];
    else unexplained << path;
  }
  EXPECT_EQ(unexplained, QStringList{});
  // Each reason stands for fields of this round trip.
  for (const Reason& r : reasons()) EXPECT_GT(explained[r.why], 0) << r.why;

  // Every page shows what the read put in: storing the pages (a whole-file
  // save) changes nothing but the notification, which the page holds as one
  // choice (a voice call read with SMS set is "SMS y voz", stored as voice).
  const auto read = std::make_unique<ConfigModel>(ctx.model);
  ConfigFileCommands commands(pages, ctx.profile.ModelName, ctx.profile.FileTag);
  ASSERT_TRUE(commands.SaveConf());
  // Compared with the model as read, not as sent: the losses of the lines are settled above, and
  // only what the pages change can show here.
  QStringList stored = modelDifferences(ctx.model, *read, true);
  stored.removeIf([](const QString& path) { return path.endsWith(u"NotifySms"); });
  EXPECT_EQ(stored, QStringList{});
}

}  // namespace
}  // namespace talvo::test
