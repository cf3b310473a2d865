/*
 * Keeps the state that a simulated unit would have after receiving configuration lines as text.
 * ApplyConfigLine parses a line once and offers the result to the settings, timers, channels and
 * alarms in turn, until one of them accepts it. Each of these finds its record by tag and index
 * and refuses tags it does not know and indexes outside its array; a line that all of them refuse
 * is kept in the list of unknown lines. Keys missing from an accepted line read as zero, empty or
 * off.
 */
#include "sim/sim_config_state.h"

#include <QStringList>
#include <utility>

#include "platform/codec.h"
#include "platform/values.h"

namespace talvo::sim {
namespace {

struct Token {
  QString key;
  QString value;
  // Tells a bare key such as "NC" from one with an empty value, "NC=".
  bool hasValue = false;
};

// A line taken apart as the unit takes it: tag letters, the index after
// them (-1 when none), the value after "=" up to the first "," and the
// tokens after it.
struct Parsed {
  QString tag;
  int index = -1;
  QString value;
  bool hasValue = false;
  // Needed because value stops at the first comma, while names, paths and equations may contain
  // commas themselves.
  QString rest;  // everything after the "=" (for values that run to the end)
  std::vector<Token> tokens;

  // With a repeated key the first one counts. The pointer leads into tokens, so it must not
  // outlive this object.
  const Token* find(const QString& key) const {
    for (const Token& t : tokens)
      if (t.key == key) return &t;
    return nullptr;
  }
  bool has(const QString& key) const { return find(key) != nullptr; }
  double number(const QString& key, double fallback = 0) const {
    const Token* t = find(key);
    return t ? t->value.trimmed().toDouble() : fallback;
  }
  // A missing key and an empty value look the same here; use has() where the difference matters.
  QString text(const QString& key) const {
    const Token* t = find(key);
    return t ? t->value : QString();
  }
};

// Example: "+ALMD3=Alta,INDEX=1,SREST" gives tag "+ALMD", index 3, value "Alta", rest
// "Alta,INDEX=1,SREST", and the tokens INDEX with value 1 and a bare SREST.
Parsed parse(const QString& line) {
  Parsed p;
  const qsizetype eq = line.indexOf(u'=');
  const qsizetype comma = line.indexOf(u',');
  QString head;
  QString tail;
  // An "=" after the first comma belongs to a token and not to the head: "-ALMD3,INDEX=1" has no
  // value of its own, but it does have an INDEX token.
  if (eq >= 0 && (comma < 0 || eq < comma)) {
    head = line.left(eq);
    p.rest = line.mid(eq + 1);
    const qsizetype end = p.rest.indexOf(u',');
    p.value = end < 0 ? p.rest : p.rest.left(end);
    p.hasValue = true;
    tail = end < 0 ? QString() : p.rest.mid(end + 1);
  } else {
    head = comma < 0 ? line : line.left(comma);
    tail = comma < 0 ? QString() : line.mid(comma + 1);
  }
  // Only digits at the very end of the head are the index, so digits further forward stay in the
  // tag.
  qsizetype digits = head.size();
  while (digits > 0 && head[digits - 1].isDigit()) --digits;
  p.tag = head.left(digits);
  if (digits < head.size()) p.index = head.mid(digits).toInt();
  if (!tail.isEmpty()) {
    for (const QString& piece : tail.split(u',')) {
      Token t;
      // Cut at the first "=" only; any later ones stay in the value.
      const qsizetype e = piece.indexOf(u'=');
      t.key = e < 0 ? piece : piece.left(e);
      if (e >= 0) {
        t.value = piece.mid(e + 1);
        t.hasValue = true;
      }
      p.tokens.push_back(std::move(t));
    }
  }
  return p;
}

// A missing or unreadable time becomes midnight, so the result alone cannot tell whether a time
// was given. The single H also takes hours without a leading zero, as in "7:05:09".
QTime timeOf(const QString& text) {
  const QTime t = QTime::fromString(text, QStringLiteral("H:mm:ss"));
  return t.isValid() ? t : QTime(0, 0, 0);
}

// The first character is bit 0: "1000001" gives 1 + 64 = 65. Days missing from a short text stay
// off, and characters after the seventh are ignored.
uint8_t weekOf(const QString& text) {
  uint8_t mask = 0;
  for (int i = 0; i < 7 && i < text.size(); ++i)
    if (text[i] == u'1') mask |= uint8_t(1u << i);
  return mask;
}

// Repeated blanks between codes are skipped, and a piece that is no number becomes code 0 rather
// than being dropped.
SimActions actionsOf(const QString& text) {
  SimActions codes;
  for (const QString& piece : text.split(u' ', Qt::SkipEmptyParts)) codes.push_back(piece.toInt());
  return codes;
}

// START alone decides whether there is a window. All four outputs are written each time, so
// nothing of an earlier window is left when the line has none.
void readWindow(const Parsed& p, bool& window, QTime& start, QTime& stop, uint8_t& week) {
  window = p.has(QStringLiteral("START"));
  start = timeOf(p.text(QStringLiteral("START")));
  stop = timeOf(p.text(QStringLiteral("STOP")));
  week = weekOf(p.text(QStringLiteral("WEEK")));
}

SimAlarmState alarmOf(const Parsed& p, bool enabled) {
  SimAlarmState a;
  a.set = true;
  a.enabled = enabled;
  // A disabled alarm carries nothing else. As the result replaces the whole slot, switching an
  // alarm off also wipes its earlier text and limits.
  if (!enabled) return a;
  a.text = p.value;
  a.sendRestore = p.has(QStringLiteral("SREST"));
  a.resend = p.has(QStringLiteral("RESEND"));
  a.ring = p.has(QStringLiteral("RING"));
  a.gprs = p.has(QStringLiteral("GPRS"));
  a.noSend = p.has(QStringLiteral("NOSEND"));
  a.maximum = p.number(QStringLiteral("MAX"));
  a.minimum = p.number(QStringLiteral("MIN"));
  a.hysteresis = p.number(QStringLiteral("HIST"));
  // PC goes before P if a line has both. The separate flag keeps a given persistence of 0 apart
  // from none at all.
  const QString persistKey = p.has(QStringLiteral("PC")) ? QStringLiteral("PC") : QStringLiteral("P");
  a.hasPersistence = p.has(persistKey);
  a.persistence = p.number(persistKey);
  a.rearm = p.number(QStringLiteral("PO"));
  readWindow(p, a.window, a.start, a.stop, a.weekMask);
  a.enableFlag = p.number(QStringLiteral("EQ"));
  // ACTCLOSE decides for both lists: with "ACTCLOSE=3 4,ACTOPEN=7" the high list is 3, 4 and the
  // low list is 7. Without ACTCLOSE both come from ACTHI and ACTLO, even if ACTOPEN is there.
  const bool digital = p.has(QStringLiteral("ACTCLOSE"));
  a.actionsHigh = actionsOf(p.text(digital ? QStringLiteral("ACTCLOSE") : QStringLiteral("ACTHI")));
  a.actionsLow = actionsOf(p.text(digital ? QStringLiteral("ACTOPEN") : QStringLiteral("ACTLO")));
  a.actionsNominal = actionsOf(p.text(QStringLiteral("ACTNOM")));
  return a;
}

// The alarm slot a line addresses: configuration ",INDEX=" of channel n.
SimAlarmState* alarmSlot(SimConfigState& s, const QString& kind, int n, int c) {
  // For channels with an array of alarms. The member pointer lets one lambda serve the different
  // channel types, and either index out of range gives null.
  auto pick = [&](auto& channels, auto member) -> SimAlarmState* {
    if (n < 0 || n >= int(channels.size())) return nullptr;
    auto& alarms = channels[size_t(n)].*member;
    if (c < 0 || c >= int(alarms.size())) return nullptr;
    return &alarms[size_t(c)];
  };
  // For channels with just one alarm, where 0 is the only configuration number accepted.
  auto single = [&](auto& channels, auto member) -> SimAlarmState* {
    if (n < 0 || n >= int(channels.size()) || c != 0) return nullptr;
    return &(channels[size_t(n)].*member);
  };
  if (kind == u"ALMD") return pick(s.digitalInputs, &SimDigitalState::alarms);
  if (kind == u"ALMA") return pick(s.analogInputs, &SimAnalogState::alarms);
  if (kind == u"ALMFLOW") return pick(s.flowMeters, &SimFlowState::alarms);
  if (kind == u"ALMOW") return pick(s.oneWireProbes, &SimOneWireState::alarms);
  if (kind == u"ALMAUX") return pick(s.auxInputs, &SimAnalogState::alarms);
  if (kind == u"ALMMB") return single(s.modbusChannels, &SimModbusState::alarm);
  if (kind == u"ALMM") return single(s.mathChannels, &SimMathState::alarm);
  // The flag entries are the alarms themselves, so there is no member to pick.
  if (kind == u"ALMF")
    return n >= 0 && n < int(s.flagAlarms.size()) && c == 0 ? &s.flagAlarms[size_t(n)] : nullptr;
  return nullptr;
}

bool applyAlarm(SimConfigState& s, const Parsed& p) {
  // The sign is required, as it says whether the alarm is switched on or off. A lone sign has no
  // kind after it and is refused too.
  if (p.tag.size() < 2 || (p.tag[0] != u'+' && p.tag[0] != u'-')) return false;
  const bool enabled = p.tag[0] == u'+';
  // Without an INDEX token the number is -1, which matches no slot, so the line is refused rather
  // than applied to alarm 0.
  SimAlarmState* slot = alarmSlot(s, p.tag.mid(1), p.index, int(p.number(QStringLiteral("INDEX"), -1)));
  if (!slot) return false;
  *slot = alarmOf(p, enabled);
  return true;
}

// Shared by the analog and auxiliary inputs. For the auxiliary ones the interface stays 0 and the
// group is not touched.
void readAnalog(SimAnalogState& a, const Parsed& p, bool withInterface) {
  a.enabled = true;
  a.name = p.value;
  a.unit = p.text(QStringLiteral("UNIT"));
  a.interface = 0;
  if (withInterface) {
    // With several of these tokens the last check wins, so 10V beats 5V and 5V beats CURRENT; with
    // none of them the interface is 0.
    if (p.has(QStringLiteral("CURRENT"))) a.interface = 1;
    if (p.has(QStringLiteral("5V"))) a.interface = 2;
    if (p.has(QStringLiteral("10V"))) a.interface = 3;
    a.group = p.number(QStringLiteral("GROUP"));
  }
  a.rawStart = p.number(QStringLiteral("BSVAL"));
  a.rawFull = p.number(QStringLiteral("FSVAL"));
  a.engStart = p.number(QStringLiteral("BSUNIT"));
  a.engFull = p.number(QStringLiteral("FSUNIT"));
}

// Null for any index outside the array, including the -1 of a tag without digits, so callers need
// only the one check.
template <typename Array>
auto* at(Array& a, int index) {
  return index >= 0 && index < int(a.size()) ? &a[size_t(index)] : nullptr;
}

// Returns false both for an unknown tag and for a known tag with an index out of range. Nothing
// has been changed in either case.
bool applyChannel(SimConfigState& s, const Parsed& p) {
  const QString& tag = p.tag;
  const int n = p.index;
  if (tag == u"DINAME") {
    auto* d = at(s.digitalInputs, n);
    if (!d) return false;
    d->name = p.value;
    d->normallyClosed = p.has(QStringLiteral("NC"));
    return true;
  }
  if (tag == u"FLOWCONF") {
    auto* f = at(s.flowMeters, n);
    if (!f) return false;
    f->set = true;
    f->name = p.value;
    f->unit = p.text(QStringLiteral("UNIT"));
    f->timeBase = p.number(QStringLiteral("TB"));
    f->ratio = p.number(QStringLiteral("RATIO"));
    return true;
  }
  if (tag == u"AICONF" || tag == u"AUXCONF") {
    auto* a = at(tag == u"AICONF" ? s.analogInputs : s.auxInputs, n);
    if (!a) return false;
    readAnalog(*a, p, tag == u"AICONF");
    return true;
  }
  if (tag == u"DISAI" || tag == u"DISAUX") {
    auto* a = at(tag == u"DISAI" ? s.analogInputs : s.auxInputs, n);
    if (!a) return false;
    // Only the switch changes: the name and scaling from an earlier line stay, unlike with a
    // disabled alarm.
    a->enabled = false;
    return true;
  }
  if (tag == u"AGRP") {
    auto* g = at(s.analogGroups, n);
    if (!g) return false;
    g->set = true;
    g->output = p.value.trimmed().toDouble();
    g->period = p.number(QStringLiteral("T"));
    g->voltage = p.number(QStringLiteral("V"));
    return true;
  }
  // The only setting here without a channel, so the index is not looked at.
  if (tag == u"BAUD") {
    s.modbusBaud = p.value.trimmed().toDouble();
    return true;
  }
  if (tag == u"MBCONF" || tag == u"DISMB") {
    auto* m = at(s.modbusChannels, n);
    if (!m) return false;
    m->enabled = tag == u"MBCONF";
    // The disabling line has no fields. Going on would overwrite the stored ones with empty text
    // and zeros.
    if (!m->enabled) return true;
    m->name = p.value;
    m->unit = p.text(QStringLiteral("UNIT"));
    m->slave = p.number(QStringLiteral("SLAVE"));
    m->registerAddress = p.number(QStringLiteral("REGADD"));
    m->size32 = p.has(QStringLiteral("32BIT"));
    m->constant = p.number(QStringLiteral("CONST"));
    // Read as a decimal number; hexadecimal text would give 0.
    m->mask = p.number(QStringLiteral("MASK"));
    m->negate = p.has(QStringLiteral("NEGATE"));
    m->ratio = p.number(QStringLiteral("RATIO"));
    return true;
  }
  if (tag == u"ONEWCONF" || tag == u"DISONEW") {
    auto* o = at(s.oneWireProbes, n);
    if (!o) return false;
    o->enabled = tag == u"ONEWCONF";
    if (!o->enabled) return true;
    o->name = p.value;
    o->unit = p.text(QStringLiteral("UNIT"));
    o->address = p.text(QStringLiteral("ONEWADD"));
    // The probe type comes from which bare key is present: 1WTEMP gives 4, 1WHUM gives 5 and
    // neither gives 0.
    o->type = p.has(QStringLiteral("1WTEMP")) ? 4 : p.has(QStringLiteral("1WHUM")) ? 5 : 0;
    return true;
  }
  if (tag == u"MCCONF" || tag == u"DISMC") {
    auto* m = at(s.mathChannels, n);
    if (!m) return false;
    m->enabled = tag == u"MCCONF";
    if (!m->enabled) return true;
    m->name = p.value;
    m->unit = p.text(QStringLiteral("UNIT"));
    // The equation is the last token and runs to the end of the line.
    const qsizetype at = p.rest.indexOf(QStringLiteral(",EQ="));
    // The 4 skips ",EQ=" itself. From "MCCONF0=Calc,UNIT=l/s,EQ=MAX(C0,C1)*2" this takes
    // "MAX(C0,C1)*2", where the EQ token would hold just "MAX(C0".
    m->equation = at < 0 ? QString() : p.rest.mid(at + 4);
    return true;
  }
  return false;
}

bool applyTimer(SimConfigState& s, const Parsed& p) {
  // A leading minus switches the timer off, and its other values stay as they were. An alarm line
  // such as "-ALMD3" also gets this far, but its kind matches no timer, so it is passed on.
  const bool off = p.tag.startsWith(u'-');
  const QString kind = off ? p.tag.mid(1) : p.tag;
  const int n = p.index;
  if (kind == u"LT") {
    auto* t = at(s.longTimers, n);
    if (!t) return false;
    t->enabled = !off;
    if (off) return true;
    // The period is kept in seconds, as the value before the first comma.
    t->seconds = p.value.trimmed().toDouble();
    t->actions = actionsOf(p.text(QStringLiteral("ACT")));
    return true;
  }
  if (kind == u"CT") {
    auto* t = at(s.cyclicTimers, n);
    if (!t) return false;
    t->enabled = !off;
    if (off) return true;
    t->period = p.value.trimmed().toDouble();
    readWindow(p, t->window, t->start, t->stop, t->weekMask);
    t->enableFlag = p.number(QStringLiteral("EQ"));
    t->actions = actionsOf(p.text(QStringLiteral("ACT")));
    return true;
  }
  if (kind == u"WT") {
    auto* t = at(s.weeklyTimers, n);
    if (!t) return false;
    t->enabled = !off;
    if (off) return true;
    t->runAt = timeOf(p.value);
    t->weekMask = weekOf(p.text(QStringLiteral("WEEK")));
    t->actions = actionsOf(p.text(QStringLiteral("ACT")));
    return true;
  }
  if (kind == u"MT") {
    auto* t = at(s.monthlyTimers, n);
    if (!t) return false;
    t->enabled = !off;
    if (off) return true;
    t->runAt = timeOf(p.value);
    // Kept as a double, which holds a full 32-bit mask exactly.
    t->dayMask = p.number(QStringLiteral("MASK"));
    t->actions = actionsOf(p.text(QStringLiteral("ACT")));
    return true;
  }
  return false;
}

// Tries the tables first and the single tags after them. The returns use the comma operator: the
// field is set or the list changed first, and then the result is true.
bool applySetting(SimConfigState& s, const QString& line, const Parsed& p) {
  // Settings whose value is the whole rest of the line.
  struct Text {
    const char16_t* tag;
    QString SimConfigState::*field;
  };
  static const Text kUnit[] = {{u"ID", &SimConfigState::deviceName},
                               {u"CSM", &SimConfigState::smsCentre},
                               {u"PTLF", &SimConfigState::ownNumber},
                               {u"REST", &SimConfigState::restoreText}};
  struct GprsText {
    const char16_t* tag;
    QString SimGprsState::*field;
  };
  static const GprsText kGprsText[] = {
      {u"APNSERVER", &SimGprsState::apnServer}, {u"APNPASS", &SimGprsState::apnPassword},
      {u"APNUSER", &SimGprsState::apnUser},     {u"SERVERIP", &SimGprsState::serverIp},
      {u"FTPIP", &SimGprsState::ftpIp},         {u"FTPPATH", &SimGprsState::ftpPath},
      {u"FTPUSER", &SimGprsState::ftpUser},     {u"FTPPASS", &SimGprsState::ftpPassword}};
  struct GprsNumber {
    const char16_t* tag;
    double SimGprsState::*field;
  };
  static const GprsNumber kGprsNumber[] = {
      {u"APNRETRIES", &SimGprsState::apnRetries},     {u"APNRETRYTIME", &SimGprsState::apnRetryTime},
      {u"APNTIMEOUT", &SimGprsState::apnTimeOut},     {u"SERVERPORT", &SimGprsState::serverPort},
      {u"SERVERTIMEOUT", &SimGprsState::serverTimeOut}, {u"FTPRETRIES", &SimGprsState::ftpRetries},
      {u"FTPRETRYTIME", &SimGprsState::ftpRetryTime}};
  // The whole rest is taken, so "ID=Planta, norte" keeps its comma. A tag with a number, such as
  // "ID3", is not the device name and is passed on.
  for (const Text& t : kUnit)
    if (p.tag == t.tag && p.index < 0 && p.hasValue) return (s.*t.field = p.rest), true;
  for (const GprsText& t : kGprsText)
    if (p.tag == t.tag && p.hasValue) return (s.gprs.*t.field = p.rest), true;
  // Numbers stop at the first comma, unlike the texts above.
  for (const GprsNumber& t : kGprsNumber)
    if (p.tag == t.tag && p.hasValue) return (s.gprs.*t.field = p.value.trimmed().toDouble()), true;
  if (p.tag == u"RETRYMAX") return (s.resendCount = p.value.trimmed().toDouble()), true;
  if (p.tag == u"RETRYTIME") return (s.resendSeconds = p.value.trimmed().toDouble()), true;
  if (p.tag == u"APNALCON") return (s.gprs.alwaysConnected = p.value == u"1"), true;
  // These commands are compared as complete lines, so "GPRSEN=1" would not count.
  if (line == u"GPRSEN" || line == u"GPRSDIS") return (s.gprs.enabled = line == u"GPRSEN"), true;
  if (line == u"CLRTLF") return s.phones.clear(), true;
  if (line == u"CLEARMACRO") return s.macros.clear(), true;
  // The 5 is the length of "+TLF=". Entries are added in the order they arrive, with everything
  // after the number kept, until CLRTLF empties the list.
  if (line.startsWith(u"+TLF=")) return s.phones.append(line.mid(5)), true;
  // Macro and flag-equation lines: "MACROn={...}", "Fn={...}".
  if ((p.tag == u"MACRO" || p.tag == u"F") && p.index >= 0 && p.rest.startsWith(u'{'))
    return s.macros.append(line), true;
  return false;
}

}  // namespace

bool ApplyConfigLine(SimConfigState& state, const QString& line) {
  // One parse serves all four. A known tag with a bad index, such as a DINAME beyond the last
  // input, ends up among the unknown lines as well, with its text unchanged.
  const Parsed p = parse(line);
  if (applySetting(state, line, p) || applyTimer(state, p) || applyChannel(state, p) ||
      applyAlarm(state, p))
    return true;
  state.unknown.append(line);
  return false;
}

// The bytes of all numbers run on with nothing between them, so "12" and "3" give the same check
// as "1" and "23". The order of the list matters, and an empty list gives 0xFFFF.
uint16_t SimVoiceCheck(const QList<QString>& numbers) {
  uint16_t crc = 0xFFFF;
  for (const QString& number : numbers)
    for (char byte : toAnsi(number)) Crc16Update(crc, uint8_t(byte));
  return crc;
}

}  // namespace talvo::sim
