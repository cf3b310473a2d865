/*
 * Answers "42" with the configuration dump, one numbered frame a line and a bare "BD" at the end.
 * The lines come from the test when it supplies them, otherwise DumpLinesOf builds them from the
 * unit's configuration at the moment of the request. Helpers write one kind of line each and share
 * the same rules for disabled entries and empty action slots. The frames go out through sendRaw
 * instead of being returned as replies, because the scripted faults damage the encoded bytes.
 * FilledDumpLines offers a large fixed dump that doesn't depend on the configuration.
 */
#include "sim/sim_dump.h"

#include <QRegularExpression>
#include <QStringList>

#include "link/frame.h"
#include "platform/codec.h"
#include "sim/sim_config_state.h"
#include "sim/sim_unit.h"

namespace talvo::sim {
namespace {

QByteArray n(int v) { return QByteArray::number(v); }

// Action codes of `lists` lists of eight slots, interleaved.
QByteArray actions(int lists, int seed) {
  // The remainder keeps codes within 1 to 72, so no slot holds the 0 that codes() writes for an
  // empty one. Two lists with seed 3 give 4 to 19; after 72 the codes start again at 1.
  QByteArray out;
  for (int i = 0; i < 8 * lists; ++i) out += ',' + n((seed + i) % 72 + 1);
  return out;
}

// ---- The dump of the unit's own configuration

QString num(double v) { return QString::number(v, 'g', 15); }
// Whole seconds since midnight: 08:30:00 gives 30600.
QString secondsOf(const QTime& t) { return QString::number(t.msecsSinceStartOfDay() / 1000); }
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Codes in slots 0 to 7, the unit's list closed up.
QString codes(const SimActions& list) {
  // Always eight fields: {5, 9} gives ",5,9,0,0,0,0,0,0". Codes after the eighth are left out.
  QString out;
  for (size_t i = 0; i < 8; ++i) out += u',' + QString::number(i < list.size() ? list[i] : 0);
  return out;
}

// Lists interleaved slot by slot: high and low, or high, nominal and low.
QString interleaved(std::initializer_list<const SimActions*> lists) {
  // High {5} and low {7, 8} start ",5,7,0,8" and go on with zeros up to sixteen fields. The order
  // of the arguments is the order within each slot.
  QString out;
  for (size_t i = 0; i < 8; ++i)
    for (const SimActions* l : lists) out += u',' + QString::number(i < l->size() ? (*l)[i] : 0);
  return out;
}

// Start, stop and week: the whole week when the alarm has no window; a
// disabled alarm reports week 0.
QString window(bool enabled, bool has, const QTime& start, const QTime& stop, uint8_t week) {
  if (!enabled) return QStringLiteral("0,0,0");
  if (!has) return QStringLiteral("0,86400,127");
  return secondsOf(start) + u',' + secondsOf(stop) + u',' + QString::number(week);
}

// The low bits come from the channel: 0x03 for ring, 0x10 for gprs, 0x13 for both and 0x01 for
// neither. Restore adds 0x04 and resend 0x08, so gprs with resend gives 24. An alarm that is
// disabled or has noSend reports the last two bits alone.
int notifyOf(const SimAlarmState& a) {
  if (!a.enabled || a.noSend) return (a.sendRestore ? 0x04 : 0) | (a.resend ? 0x08 : 0);
  int bits = a.ring ? 0x03 : a.gprs ? 0 : 0x01;
  if (a.gprs) bits |= 0x10;
  return bits | (a.sendRestore ? 0x04 : 0) | (a.resend ? 0x08 : 0);
}

// Chooses the fields of an alarm line and the lists of its action line. Thresholds has limits and
// three action lists; Digital has persistence and re-arm, with two lists; Flag has neither group
// of values nor an enable flag, and two lists.
enum class AlarmKind { Thresholds, Digital, Flag };

QString alarmLine(const char* key, int n, int c, const SimAlarmState& a, AlarmKind kind,
                  bool persistence) {
  // The text is joined on after the arg() calls, so a "%1" inside it is not taken for a place
  // marker. A digital alarm reads, for instance, "DIGITAL.ALM,2,1,Door,2.5,10,28800,72000,31,1,0":
  // persistence, re-arm, start, stop, week, notify bits, enable flag. A disabled alarm keeps the
  // same number of fields, with no text and zeros for its values.
  QString l = QString::fromLatin1(key) + QStringLiteral(".ALM,%1,%2,").arg(n).arg(c) +
              (a.enabled ? a.text : QString());
  const auto v = [&a](double x) { return a.enabled ? num(x) : QStringLiteral("0"); };
  if (kind == AlarmKind::Thresholds)
    l += u',' + v(a.minimum) + u',' + v(a.maximum) + u',' + v(a.hysteresis);
  if (kind == AlarmKind::Digital) l += u',' + v(a.persistence) + u',' + v(a.rearm);
  l += u',' + window(a.enabled, a.window, a.start, a.stop, a.weekMask) + u',' +
       QString::number(notifyOf(a));
  if (kind != AlarmKind::Flag) l += u',' + v(a.enableFlag);
  // Digital lines already hold the persistence near the front, so their caller passes false here.
  if (persistence) l += u',' + v(a.persistence);
  return l;
}

// Writes each alarm's ".ALM" line and, right after it, its ".ACT" line. The position in `alarms`
// is the configuration number, so skipping an unset alarm doesn't renumber those after it. Callers
// with a single alarm wrap it in an array of one and get number 0.
template <typename Alarms>
void alarmLines(QStringList& out, const char* key, int n, const Alarms& alarms, AlarmKind kind,
                bool persistence) {
  for (int c = 0; c < int(alarms.size()); ++c) {
    const SimAlarmState& a = alarms[size_t(c)];
    if (!a.set) continue;
    out << alarmLine(key, n, c, a, kind, persistence);
    const bool any = !a.actionsHigh.empty() || !a.actionsLow.empty() || !a.actionsNominal.empty();
    if (!a.enabled || !any) continue;
    const QString head = QString::fromLatin1(key) + QStringLiteral(".ACT,%1,%2").arg(n).arg(c);
    out << head + (kind == AlarmKind::Thresholds
                       ? interleaved({&a.actionsHigh, &a.actionsNominal, &a.actionsLow})
                       : interleaved({&a.actionsHigh, &a.actionsLow}));
  }
}

// "600111222,Prio=1,PRV2,D0,A1" as number, priority, privilege and mask.
QString phoneLine(int i, const QString& entry, int32_t features) {
  static const QRegularExpression token(QStringLiteral("([DA])(\\d+)"));
  const QStringList parts = entry.split(u',');
  QString priority, privilege;
  uint32_t mask = 0;
  bool tokens = false;
  for (int k = 1; k < parts.size(); ++k) {
    QString piece = parts[k];
    if (piece.startsWith(QStringLiteral("Prio="))) {
      priority = piece.mid(5);
      continue;
    }
    // The privilege ends at the first character that is no digit, and the rest is still searched
    // for tokens: "PRV2D0A1" gives privilege 2 and the tokens D0 and A1.
    if (piece.startsWith(QStringLiteral("PRV"))) {
      qsizetype d = 3;
      while (d < piece.size() && piece[d].isDigit()) ++d;
      privilege = piece.mid(3, d - 3);
      piece = piece.mid(d);
    }
    for (auto m = token.globalMatch(piece); m.hasNext();) {
      const auto match = m.next();
      const int number = match.captured(2).toInt();
      int bit = -1;
      // The mask is not in one run: D0 to D7 take bits 0 to 7, A0 to A3 bits 8 to 11, D8 to D15
      // bits 12 to 19, and A4 to A7 bits 20 to 23. D0 with A1 gives 1 + 512 = 513. Higher numbers
      // set no bit but still count as tokens.
      if (match.captured(1) == u"D")
        bit = number < 8 ? number : number < 12 ? 12 + number - 8 : number < 16 ? 16 + number - 12 : -1;
      else
        bit = number < 4 ? 8 + number : number < 8 ? 20 + number - 4 : -1;
      if (bit >= 0) mask |= 1u << bit;
      tokens = true;
    }
  }
  // Used when the entry names no D or A at all. Feature bit 0x100 selects the full 32-bit mask,
  // written as -1; without it 65535 covers D0 to D11 and A0 to A3.
  const int32_t all = features & 0x100 ? -1 : 65535;
  return QStringLiteral("TLF,%1,%2,%3,%4,%5")
      .arg(i)
      .arg(parts.value(0), priority, privilege)
      .arg(tokens ? int32_t(mask) : all);
}

// "MACRO3={SMS 1}" as "MACROS,3,{SMS 1}", "F0={F1&F2}" as "F,0,{F1&F2}".
QString macroLine(const QString& line) {
  // The greedy middle group runs to the last brace, so braces inside the body are kept. A line of
  // another form gives an empty string, which DumpLinesOf leaves out.
  static const QRegularExpression form(QStringLiteral("^(MACRO|F)(-?\\d+)=\\{(.*)\\}$"));
  const auto m = form.match(line);
  if (!m.hasMatch()) return {};
  return (m.captured(1) == u"MACRO" ? QStringLiteral("MACROS,") : QStringLiteral("F,")) +
         m.captured(2) + QStringLiteral(",{") + m.captured(3) + u'}';
}

}  // namespace

// Timers and digital inputs get a line even when nothing set them; the other numbered entries
// appear only when enabled or set, or when an alarm of theirs is. Text stays as QString until the
// end, where each line is encoded once.
QList<QByteArray> DumpLinesOf(const SimConfigState& s, int32_t features) {
  QStringList l;
  l << QStringLiteral("DNAME,") + s.deviceName << QStringLiteral("SMC,") + s.smsCentre
    << QStringLiteral("PTLF,") + s.ownNumber << QStringLiteral("REST,") + s.restoreText
    << QStringLiteral("RENVN,") + num(s.resendCount) << QStringLiteral("RENVT,") + num(s.resendSeconds);
  for (int i = 0; i < s.phones.size(); ++i) l << phoneLine(i, s.phones[i], features);
  const SimGprsState& g = s.gprs;
  l << QStringList{QStringLiteral("GPRS"), g.apnServer, g.apnPassword, g.apnUser, num(g.apnRetries),
                   num(g.apnRetryTime), num(g.apnTimeOut), flag(g.alwaysConnected), g.serverIp,
                   num(g.serverPort), num(g.serverTimeOut), flag(g.enabled), g.ftpIp, g.ftpPath,
                   g.ftpUser, g.ftpPassword, num(g.ftpRetries), num(g.ftpRetryTime)}
           .join(u',');
  for (int n = 0; n < 16; ++n) {
    const SimCyclicTimerState& c = s.cyclicTimers[size_t(n)];
    // The week comes first here, unlike in window(). An enabled timer with no window and a period
    // of 600 gives "127,0,86400,600,0".
    l << QStringLiteral("CTIMER,%1,").arg(n) +
             (c.enabled ? (c.window ? QString::number(c.weekMask) + u',' + secondsOf(c.start) + u',' +
                                          secondsOf(c.stop)
                                    : QStringLiteral("127,0,86400")) +
                              u',' + num(c.period) + u',' + num(c.enableFlag)
                        : QStringLiteral("0,0,0,0,0"));
    const SimWeeklyTimerState& w = s.weeklyTimers[size_t(n)];
    l << QStringLiteral("WTIMER,%1,%2,%3").arg(n).arg(w.enabled ? w.weekMask : 0).arg(
             w.enabled ? secondsOf(w.runAt) : QStringLiteral("0"));
    const SimMonthlyTimerState& m = s.monthlyTimers[size_t(n)];
    // The mask is a double, and num() keeps 15 significant digits, so a value such as 2147483649
    // is written whole, without an exponent.
    l << QStringLiteral("MTIMER,%1,%2,%3").arg(n).arg(m.enabled ? num(m.dayMask) : QStringLiteral("0"),
                                                     m.enabled ? secondsOf(m.runAt) : QStringLiteral("0"));
    const SimLongTimerState& t = s.longTimers[size_t(n)];
    l << QStringLiteral("LTIMER,%1,%2").arg(n).arg(t.enabled ? num(t.seconds) : QStringLiteral("0"));
    const struct {
      const char* key;
      const SimActions* actions;
      bool enabled;
    } lists[] = {{"CTIMER", &c.actions, c.enabled}, {"WTIMER", &w.actions, w.enabled},
                 {"MTIMER", &m.actions, m.enabled}, {"LTIMER", &t.actions, t.enabled}};
    // The action lines of slot n follow its four timer lines; a disabled timer or an empty list
    // gives none.
    for (const auto& a : lists)
      if (a.enabled && !a.actions->empty())
        l << QString::fromLatin1(a.key) + QStringLiteral(".ACTION,%1").arg(n) + codes(*a.actions);
  }
  for (const QString& macro : s.macros)
    if (const QString line = macroLine(macro); !line.isEmpty()) l << line;

  for (int n = 0; n < int(s.digitalInputs.size()); ++n) {
    const SimDigitalState& d = s.digitalInputs[size_t(n)];
    // Both strings are filled in by one arg() call, so a "%3" inside the name stays text.
    l << QStringLiteral("DIGITAL,%1,%2,%3").arg(n).arg(d.name, flag(d.normallyClosed));
    alarmLines(l, "DIGITAL", n, d.alarms, AlarmKind::Digital, false);
  }
  for (int n = 0; n < int(s.flowMeters.size()); ++n) {
    const SimFlowState& f = s.flowMeters[size_t(n)];
    if (!f.set) continue;
    l << QStringLiteral("CAUDAL,%1,").arg(n) + QStringList{f.name, f.unit, num(f.timeBase), num(f.ratio)}.join(u',');
    alarmLines(l, "CAUDAL", n, f.alarms, AlarmKind::Thresholds, false);
  }
  // A disabled channel keeps its alarm configurations; it reports interface 0.
  const auto reported = [](bool enabled, const auto& alarms) {
    bool any = enabled;
    for (const SimAlarmState& a : alarms) any = any || a.set;
    return any;
  };
  // Serves "ANALOG" and "AUX", which share one layout: `code` is the interface for the first and
  // the enabled flag for the second. The scale goes out as two points, so raw 4 to 20 for 0 to 100
  // reads "4,0,20,100".
  const auto scaled = [&l](const char* key, int n, const SimAnalogState& a, const QString& code,
                           const QString& group) {
    l << QString::fromLatin1(key) + QStringLiteral(",%1,").arg(n) +
             QStringList{a.name, a.unit, code, group, num(a.rawStart), num(a.engStart), num(a.rawFull),
                         num(a.engFull)}
                 .join(u',');
    alarmLines(l, key, n, a.alarms, AlarmKind::Thresholds, true);
  };
  for (int n = 0; n < int(s.analogInputs.size()); ++n)
    if (const SimAnalogState& a = s.analogInputs[size_t(n)]; reported(a.enabled, a.alarms))
      scaled("ANALOG", n, a, QString::number(a.enabled ? a.interface : 0), num(a.group));
  for (int n = 0; n < int(s.analogGroups.size()); ++n)
    if (const SimGroupState& g = s.analogGroups[size_t(n)]; g.set)
      l << QStringLiteral("GROUP,%1,").arg(n) + QStringList{num(g.output), num(g.voltage), num(g.period)}.join(u',');
  // 0 is the default, so no line came for the speed.
  if (s.modbusBaud != 0) l << QStringLiteral("MODBUS.PRM,") + num(s.modbusBaud);
  for (int n = 0; n < int(s.modbusChannels.size()); ++n) {
    const SimModbusState& m = s.modbusChannels[size_t(n)];
    if (!m.enabled && !m.alarm.set) continue;
    // Slave 0 is what marks a disabled channel here; its other fields keep their values.
    l << QStringLiteral("MODBUS,%1,").arg(n) +
             QStringList{m.name, m.unit, num(m.enabled ? m.slave : 0), num(m.registerAddress),
                         num(m.ratio), num(m.constant),
                         num(m.mask), flag(m.negate), flag(m.size32)}
                 .join(u',');
    alarmLines(l, "MODBUS", n, std::array<SimAlarmState, 1>{m.alarm}, AlarmKind::Thresholds, true);
  }
  for (int n = 0; n < int(s.oneWireProbes.size()); ++n) {
    const SimOneWireState& o = s.oneWireProbes[size_t(n)];
    if (!reported(o.enabled, o.alarms)) continue;
    // Missing parts become empty fields and extra ones are cut, so the address always fills eight
    // fields and the line keeps its length.
    QStringList bytes = o.address.split(u'.');
    while (bytes.size() < 8) bytes << QString();
    l << QStringLiteral("ONEWIRE,%1,").arg(n) +
             QStringList{o.name, o.unit, QString::number(!o.enabled ? 0 : o.type == 4 ? 1 : o.type == 5 ? 2 : 0)}.join(u',') +
             u',' + bytes.mid(0, 8).join(u',');
    alarmLines(l, "ONEWIRE", n, o.alarms, AlarmKind::Thresholds, true);
  }
  for (int n = 0; n < int(s.mathChannels.size()); ++n) {
    const SimMathState& m = s.mathChannels[size_t(n)];
    if (!m.enabled && !m.alarm.set) continue;
    l << QStringLiteral("MATH,%1,").arg(n) + QStringList{m.name, m.unit, m.equation, flag(m.enabled)}.join(u',');
    alarmLines(l, "MATH", n, std::array<SimAlarmState, 1>{m.alarm}, AlarmKind::Thresholds, true);
  }
  for (int n = 0; n < int(s.auxInputs.size()); ++n)
    if (const SimAnalogState& a = s.auxInputs[size_t(n)]; reported(a.enabled, a.alarms))
      scaled("AUX", n, a, flag(a.enabled), QStringLiteral("0"));
  for (int n = 0; n < int(s.flagAlarms.size()); ++n)
    alarmLines(l, "FLAG", n, std::array<SimAlarmState, 1>{s.flagAlarms[size_t(n)]}, AlarmKind::Flag, false);

  QList<QByteArray> out;
  for (const QString& line : l) out << toAnsi(line);
  return out;
}

// Gives 428 lines, so the numbers run from 000 to 427 and fit the three digits of a frame. Seeds
// that grow with the channel and alarm make neighbouring action lists differ.
QList<QByteArray> FilledDumpLines() {
  QList<QByteArray> l{"DNAME,Deposito municipal 3", "SMC,+34607003110", "PTLF,+34600111222",
                      "REST,Restablecido",          "RENVN,3",          "RENVT,900"};
  for (int i = 0; i < 20; ++i)
    l << "TLF," + n(i) + ",+346001112" + n(10 + i) + ',' + n(i % 8 + 1) + ',' + n(i % 4) + ',' +
             n(0x0F0F + i);
  l << "GPRS,internet.apn,clave,usuario,10,60,120,1,192.168.100.200,8080,300,1,ftp.example.org,"
       "/datos,ftpuser,ftppass,10,60";
  for (int i = 0; i < 9; ++i) {
    l << "DIGITAL," + n(i) + ",Entrada digital " + n(i) + ",1";
    // All four ".ALM" lines come before the ".ACT" lines here, whereas DumpLinesOf puts each
    // action line straight after its alarm.
    for (int c = 0; c < 4; ++c)
      l << "DIGITAL.ALM," + n(i) + ',' + n(c) + ",Alarma entrada " + n(i) + ",2.5,10,28800,72000,31,17," +
               n(c);
    for (int c = 0; c < 4; ++c) l << "DIGITAL.ACT," + n(i) + ',' + n(c) + actions(2, i + c);
  }
  for (int i = 0; i < 8; ++i) {
    l << "CAUDAL," + n(i) + ",Caudalimetro " + n(i) + ",m3,3600,0.01";
    for (int c = 0; c < 4; ++c)
      l << "CAUDAL.ALM," + n(i) + ',' + n(c) + ",Caudal alto " + n(i) + ",100,5000,50,0,86400,127,9,0";
    for (int c = 0; c < 4; ++c) l << "CAUDAL.ACT," + n(i) + ',' + n(c) + actions(3, i + c);
  }
  for (int i = 0; i < 4; ++i) {
    l << "ONEWIRE," + n(i) + ",Sonda " + n(i) + ",C,1,040,170,012,003,000,000,000,00" + n(i);
    for (int c = 0; c < 4; ++c)
      l << "ONEWIRE.ALM," + n(i) + ',' + n(c) + ",Temperatura " + n(i) + ",-5,45,1,0,86400,127,1,0,30";
    for (int c = 0; c < 4; ++c) l << "ONEWIRE.ACT," + n(i) + ',' + n(c) + actions(3, i + c);
  }
  for (int i = 0; i < 4; ++i) {
    l << "MATH," + n(i) + ",Calculado " + n(i) + ",l/s,(C0+C1)/2,1";
    l << "MATH.ALM," + n(i) + ",0,Calculo alto,0,100,5,0,86400,127,1,0,10";
    l << "MATH.ACT," + n(i) + ",0" + actions(3, i);
  }
  for (int i = 0; i < 16; ++i) {
    l << "FLAG.ALM," + n(i) + ",0,Bandera " + n(i) + ",0,86400,127,1";
    l << "FLAG.ACT," + n(i) + ",0" + actions(2, i);
  }
  for (int i = 0; i < 16; ++i) {
    l << "CTIMER," + n(i) + ",127,0,86400,600,0" << "CTIMER.ACTION," + n(i) + actions(1, i);
    l << "WTIMER," + n(i) + ",31,28800" << "WTIMER.ACTION," + n(i) + actions(1, i);
    // The mask has bits 0 and 31 set, which is more than a signed 32-bit integer can hold.
    l << "MTIMER," + n(i) + ",2147483649,43200" << "MTIMER.ACTION," + n(i) + actions(1, i);
    l << "LTIMER," + n(i) + ",604800" << "LTIMER.ACTION," + n(i) + actions(1, i);
  }
  // Every fourth line is a flag equation and the other thirty are macros. The flag numbers wrap at
  // 16: i = 15 gives "F,15,{F0&F1}".
  for (int i = 0; i < 40; ++i)
    l << (i % 4 == 3 ? "F," + n(i % 16) + ",{F" + n((i + 1) % 16) + "&F" + n((i + 2) % 16) + '}'
                     : "MACROS," + n(i) + ",{SMS " + n(i % 20) + ",Aviso " + n(i) + '}');
  return l;
}

// The handler keeps references to both arguments, so they must outlive it, and changes a test
// makes to `dump` count from the next request.
void installDumpCommand(SimUnit& unit, SimDump& dump) {
  unit.setHandler("42", [&unit, &dump](const QByteArray&) {
    int32_t features = 0;
    for (const QByteArray& info : unit.device().info)
      if (info.startsWith("FEATURES,")) features = info.mid(9).toInt();
    const QList<QByteArray> lines =
        dump.lines.isEmpty() ? DumpLinesOf(unit.config(), features) : dump.lines;
    // Read before the count goes down, or the last spoiled dump would come out without its faults.
    // A count of 2 spoils two dumps; a negative count never runs out and spoils every one.
    const bool spoil = dump.faults.spoiled != 0;
    if (dump.faults.spoiled > 0) --dump.faults.spoiled;
    const DumpFaults none;
    const DumpFaults& f = spoil ? dump.faults : none;
    auto send = [&](const QByteArray& body, bool badChecksum, bool lostStart = false) {
      QByteArray wire = frame::encode(body);
      // The new character always differs from the old one. This has to come before the first byte
      // is removed, which would shift the index.
      if (badChecksum) wire[1] = wire[1] == '0' ? '1' : '0';
      if (lostStart) wire.remove(0, 1);
      unit.sendRaw(wire + frame::kEnd, dump.lineGapMs);
    };
    if (!f.firstFrame.isEmpty()) send(f.firstFrame, false);
    if (!f.bareEnd) {
      for (int i = 0; i < lines.size(); ++i) {
        // With skipAt 2 the lines are numbered 0, 1, 3, 4: the numbering has a gap, but no line's
        // text is lost.
        const int number = f.skipAt >= 0 && i >= f.skipAt ? i + 1 : i;
        send("BD" + QByteArray::number(number).rightJustified(3, '0') + lines[i],
             i == f.badChecksumAt, i == f.lostStartAt);
        // Stops after line i has gone out, so neither the later lines nor the end marker follow.
        if (i == f.silentAfter) return std::vector<Reply>{};
      }
    }
    send("BD", false);
    return std::vector<Reply>{};
  });
}

}  // namespace talvo::sim
