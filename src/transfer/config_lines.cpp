/*
 * Turns the configuration model into the command lines for the unit, in the order of the write.
 * Each entry of kGroups joins a test of whether the group is sent, a builder that appends its
 * lines and, where those carry user text, a function that lists these texts for the checks.
 * ConfigLines walks that table from top to bottom. A group's builder and text function must use
 * the same counts and the same test for a disabled channel, or a text could be sent unchecked.
 */
#include "transfer/config_lines.h"

#include <initializer_list>
#include <utility>

#include "platform/values.h"

namespace talvo {

// ---- Text forms

namespace lines {

QString num(qint64 v) { return numText(v); }

// With a qint64 and a float form to choose from, a call with an int or int16_t is ambiguous, hence
// the num(qint64(...)) in the builders below.
QString num(float v) { return numTextSingle(v); }

// An invalid time goes out as midnight, "0:00:00", so the token does not lack a value. The hour
// has no leading zero: five past seven gives "7:05:00".
QString time(const QTime& t) {
  return (t.isValid() ? t : QTime(0, 0)).toString(QStringLiteral("H:mm:ss"));
}

// Slots above 0 are joined in slot order with nothing between them: slots holding 3, 0 and 7 give
// "37". With no slot set the result is empty, and the caller's token ends at its equals sign.
QString actions(const ActionList& list) {
  QString text;
  for (int slot = 0; slot < kUsedActionSlots; ++slot)
    if (list[size_t(slot)] > 0) text += num(qint64(list[size_t(slot)]));
  return text;
}

// Here any value but 0 means no window, unlike isTrue below, which wants -1. The result starts
// with a comma when it is not empty, so callers append it without a test.
QString window(int16_t always, const QTime& start, const QTime& stop, uint8_t weekMask) {
  if (always != 0) return {};
  return QStringLiteral(",START=") + time(start) + QStringLiteral(",STOP=") + time(stop) +
         QStringLiteral(",WEEK=") + WeekMaskText(weekMask);
}

}  // namespace lines

namespace {

using lines::num;

// The number follows the tag directly: "-CT" and 5 give "-CT5".
QString indexed(const char* tag, int n) { return QLatin1String(tag) + QString::number(n); }

// Only -1 counts as set; a 1 or any other value is taken as off.
bool isTrue(int16_t v) { return v == -1; }

// Seconds of a count of days or minutes, wide: the checks before the write
// refuse a product that leaves the unit's 32 bits.
qint64 seconds(qint64 count, qint64 unit) { return count * unit; }

}  // namespace

// ---- Alarm lines

//                                   tag        cfg thr  P-gate                 dig    EQ     NOM
const AlarmLineKind kDigitalAlarmLine{"ALMD", 4, false, 0, true, true, false};
// The P-gate column holds a feature bit here, so the P token goes just to units with that feature.
// A gate of 0 means no P token and -1 a P token without condition, so a bit must be positive to be
// told from them.
const AlarmLineKind kAnalogAlarmLine{"ALMA", 4, true, FeatureAnalogPersistence, false, true, true};
const AlarmLineKind kFlowAlarmLine{"ALMFLOW", 4, true, 0, false, true, true};
// With one configuration and the other columns off, a flag's line has no thresholds, no EQ and no
// ACTNOM: text, index, options, window and the two action lists.
const AlarmLineKind kFlagAlarmLine{"ALMF", 1, false, 0, false, false, false};
const AlarmLineKind kModbusAlarmLine{"ALMMB", 1, true, FeatureModbusScaling, false, true, true};
const AlarmLineKind kOneWireAlarmLine{"ALMOW", 4, true, -1, false, true, true};
const AlarmLineKind kMathAlarmLine{"ALMM", 1, true, -1, false, true, true};
const AlarmLineKind kAuxAlarmLine{"ALMAUX", 4, true, -1, false, true, true};

// Configuration 2 of digital input 3 gives "-ALMD3,INDEX=2" when disabled and nothing more.
// Enabled with the text "Alta" it starts "+ALMD3=Alta,INDEX=2", and the kind's columns decide
// which tokens follow. The text stands ahead of other tokens, which is why alarmTexts marks it as
// one that may not hold a comma.
QString AlarmLine(const AlarmLineKind& kind, int n, int c, const AlarmConfig& a,
                  Features features) {
  const QString index = QStringLiteral(",INDEX=") + num(qint64(c));
  if (!isTrue(a.Enabled)) return QLatin1Char('-') + indexed(kind.tag, n) + index;
  QString line = QLatin1Char('+') + indexed(kind.tag, n) + QLatin1Char('=') + a.Text + index;
  if (kind.digital) {
    line += QStringLiteral(",PC=") + num(a.Persistence) + QStringLiteral(",PO=") + num(a.Rearm);
  }
  if (kind.thresholds) {
    line += QStringLiteral(",MAX=") + num(a.Maximum) + QStringLiteral(",MIN=") + num(a.Minimum) +
            QStringLiteral(",HIST=") + num(a.Hysteresis);
    if (kind.persistenceGate == -1 ||
        (kind.persistenceGate > 0 && features.has(kind.persistenceGate)))
      line += QStringLiteral(",P=") + num(a.Persistence);
  }
  if (isTrue(a.SendRestore)) line += QStringLiteral(",SREST");
  if (isTrue(a.Resend)) line += QStringLiteral(",RESEND");
  if (isTrue(a.NotifyVoice)) line += QStringLiteral(",RING");
  if (isTrue(a.NotifyGprs)) line += QStringLiteral(",GPRS");
  // An SMS notice has no token of its own. With NotifySms at -1 and the other two at 0 neither
  // RING, GPRS nor NOSEND appears; NOSEND needs all three at 0.
  if (a.NotifySms == 0 && a.NotifyVoice == 0 && a.NotifyGprs == 0) line += QStringLiteral(",NOSEND");
  line += lines::window(a.Always, a.WindowStart, a.WindowEnd, a.WeekMask);
  if (kind.enableFlag) line += QStringLiteral(",EQ=") + num(qint64(a.EnableFlag));
  // The same two lists go out under other names by kind: ActionsHigh is ACTCLOSE for a digital
  // input and ACTHI for the rest, ActionsLow is ACTOPEN or ACTLO.
  if (kind.digital) {
    line += QStringLiteral(",ACTCLOSE=") + lines::actions(a.ActionsHigh) +
            QStringLiteral(",ACTOPEN=") + lines::actions(a.ActionsLow);
  } else {
    line += QStringLiteral(",ACTHI=") + lines::actions(a.ActionsHigh) + QStringLiteral(",ACTLO=") +
            lines::actions(a.ActionsLow);
    if (kind.nominal) line += QStringLiteral(",ACTNOM=") + lines::actions(a.ActionsNominal);
  }
  return line;
}

// The lesser of the kind's configurations and the record's entries is the limit, so the index
// stays inside the span. Disabled configurations give a line as well.
void AddAlarmLines(QStringList& out, const AlarmLineKind& kind, int n,
                   std::span<const AlarmConfig> alarms, Features features) {
  for (int c = 0; c < kind.configurations && c < int(alarms.size()); ++c)
    out << AlarmLine(kind, n, c, alarms[size_t(c)], features);
}

// ---- The groups

namespace {

bool always(const LineSource&) { return true; }

// The bit is a template argument so that each feature gets a function with the same signature as
// `always`, fit for the table of groups.
template <int32_t Bit>
bool withFeature(const LineSource& src) {
  return src.features.has(Bit);
}

// An empty text still gives its line, for example "REST=" with nothing after it.
void unitSettings(const LineSource& src, QStringList& out) {
  const GeneralSettings& g = src.model.General;
  out << QStringLiteral("ID=") + g.DeviceName << QStringLiteral("CSM=") + g.SmsCentre
      << QStringLiteral("PTLF=") + g.OwnNumber << QStringLiteral("REST=") + g.RestoreText;
}

// Minutes in the model become seconds in the line: 5 goes out as "RETRYTIME=300".
void resendSettings(const LineSource& src, QStringList& out) {
  const GeneralSettings& g = src.model.General;
  // The product is refused before the write when it leaves 32 bits.
  out << QStringLiteral("RETRYMAX=") + num(qint64(g.ResendCount))
      << QStringLiteral("RETRYTIME=") + num(seconds(g.ResendMinutes, 60));
}

// CLRTLF goes ahead of the entries, and goes even when the list is empty. Blank entries are
// skipped and the lines carry no position, so entries 0 and 4 alone give two lines in a row.
void phones(const LineSource& src, QStringList& out) {
  out << QStringLiteral("CLRTLF");
  for (int i = 0; i < kListedPhones; ++i) {
    const QString& entry = src.model.General.Phones[size_t(i)];
    if (!entry.isEmpty()) out << QStringLiteral("+TLF=") + entry;
  }
}

// Each timer gives one line whether on or off, so the unit also hears of a timer switched off in
// the model. A period of 2 days on timer 0 starts its line with "LT0=172800".
void longTimers(const LineSource& src, QStringList& out) {
  for (int n = 0; n < kTimersUsed; ++n) {
    const LongTimer& t = src.model.LongTimers[size_t(n)];
    if (!isTrue(t.Enabled)) {
      out << indexed("-LT", n);
      continue;
    }
    out << indexed("LT", n) + QLatin1Char('=') + num(seconds(t.PeriodDays, 86400)) +
               QStringLiteral(",ACT=") + lines::actions(t.Actions);
  }
}

// As with the long timers, a disabled one gives its short "-CT" line. When Always is not 0 the
// START, STOP and WEEK tokens drop out and EQ follows the period directly.
void cyclicTimers(const LineSource& src, QStringList& out) {
  for (int n = 0; n < kTimersUsed; ++n) {
    const CyclicTimer& t = src.model.CyclicTimers[size_t(n)];
    if (!isTrue(t.Enabled)) {
      out << indexed("-CT", n);
      continue;
    }
    // The period with every digit it holds (exponent form beyond seven
    // digits before the point).
    out << indexed("CT", n) + QLatin1Char('=') + numTextSingleExact(t.Period) +
               lines::window(t.Always, t.WindowStart, t.WindowEnd, t.WeekMask) +
               QStringLiteral(",EQ=") + num(qint64(t.EnableFlag)) + QStringLiteral(",ACT=") +
               lines::actions(t.Actions);
  }
}

// The week mask belongs to the run time here and is sent for each enabled timer, not as part of a
// window that Always could drop. There is no EQ token.
void weeklyTimers(const LineSource& src, QStringList& out) {
  for (int n = 0; n < kTimersUsed; ++n) {
    const WeeklyTimer& t = src.model.WeeklyTimers[size_t(n)];
    if (!isTrue(t.Enabled)) {
      out << indexed("-WT", n);
      continue;
    }
    out << indexed("WT", n) + QLatin1Char('=') + lines::time(t.RunAt) + QStringLiteral(",WEEK=") +
               WeekMaskText(t.WeekMask) + QStringLiteral(",ACT=") + lines::actions(t.Actions);
  }
}

// Same shape as the weekly line, but with MASK and the day mask in its number form where the
// weekly timer has WEEK and WeekMaskText.
void monthlyTimers(const LineSource& src, QStringList& out) {
  for (int n = 0; n < kTimersUsed; ++n) {
    const MonthlyTimer& t = src.model.MonthlyTimers[size_t(n)];
    if (!isTrue(t.Enabled)) {
      out << indexed("-MT", n);
      continue;
    }
    out << indexed("MT", n) + QLatin1Char('=') + lines::time(t.RunAt) + QStringLiteral(",MASK=") +
               numTextDouble(t.DayMask) + QStringLiteral(",ACT=") + lines::actions(t.Actions);
  }
}

// The edition's count is cut to the model's entries so that the index stays in range. The name
// line goes for each input, as there is no disabled form, and its alarm lines follow it before the
// next input starts.
void digitalInputs(const LineSource& src, QStringList& out) {
  for (int n = 0; n < src.profile.DigitalCount && n < kDigitalInputEntries; ++n) {
    const DigitalInput& d = src.model.DigitalInputs[size_t(n)];
    QString line = indexed("DINAME", n) + QLatin1Char('=') + d.Name;
    if (src.features.has(FeatureNormallyClosed) && isTrue(d.NormallyClosed)) line += QStringLiteral(",NC");
    out << line;
    AddAlarmLines(out, kDigitalAlarmLine, n, d.Alarms, src.features);
  }
}

void flowMeters(const LineSource& src, QStringList& out) {
  for (int n = 0; n < src.profile.FlowCount && n < kFlowMeterEntries; ++n) {
    const FlowMeter& f = src.model.FlowMeters[size_t(n)];
    // With Interface 0 the time base goes out as 0 whatever TimeBase the record holds; the stored
    // value is left as it is.
    const QString timeBase = f.Interface != 0 ? QStringLiteral(",TB=") + num(qint64(f.TimeBase))
                                              : QStringLiteral(",TB=0");
    out << indexed("FLOWCONF", n) + QLatin1Char('=') + f.Name + QStringLiteral(",UNIT=") + f.Unit +
               timeBase + QStringLiteral(",RATIO=") + DotDecimal(f.Ratio);
    AddAlarmLines(out, kFlowAlarmLine, n, f.Alarms, src.features);
  }
}

// The scale of an analog or auxiliary input.
QString scale(const ScaledInput& in) {
  return QStringLiteral(",BSVAL=") + num(in.RawStart) + QStringLiteral(",FSVAL=") + num(in.RawFull) +
         QStringLiteral(",BSUNIT=") + num(in.EngStart) + QStringLiteral(",FSUNIT=") + num(in.EngFull);
}

// analogInputs deals with 0 itself by a DISAI line. A value outside 1 to 3 adds no token here, and
// the rest of the line still goes.
QString analogInterface(int16_t interface) {
  switch (interface) {
    case 1: return QStringLiteral(",CURRENT");
    case 2: return QStringLiteral(",5V");
    case 3: return QStringLiteral(",10V");
    default: return {};
  }
}

void analogInputs(const LineSource& src, QStringList& out) {
  for (int n = 0; n < src.profile.AnalogCount && n < kAnalogInputsUsed; ++n) {
    const AnalogInput& a = src.model.AnalogInputs[size_t(n)];
    if (a.Interface != 0)
      out << indexed("AICONF", n) + QLatin1Char('=') + a.Name + QStringLiteral(",UNIT=") + a.Unit +
                 analogInterface(a.Interface) + scale(a) + QStringLiteral(",GROUP=") +
                 num(qint64(a.Group));
    else
      out << indexed("DISAI", n);
    // Outside the branch on purpose of order: a disabled input sends DISAI and then its alarm
    // lines, each on or off by its own Enabled.
    AddAlarmLines(out, kAnalogAlarmLine, n, a.Alarms, src.features);
  }
}

// The analog input count also limits the groups: an edition with 2 inputs sends at most groups 0
// and 1.
void analogGroups(const LineSource& src, QStringList& out) {
  for (int n = 0; n < src.profile.AnalogCount && n < kAnalogGroupsUsed; ++n) {
    const AnalogGroup& g = src.model.AnalogGroups[size_t(n)];
    out << indexed("AGRP", n) + QLatin1Char('=') + num(qint64(g.Output)) + QStringLiteral(",T=") +
               num(g.Period) + QStringLiteral(",V=") + num(qint64(g.Voltage));
  }
}

// A flag has no configuration line, so all it sends is the alarm line of its one configuration.
void flagAlarms(const LineSource& src, QStringList& out) {
  for (int n = 0; n < kFlagAlarmsUsed; ++n)
    AddAlarmLines(out, kFlagAlarmLine, n, src.model.FlagAlarms[size_t(n)].Alarms, src.features);
}

// The baud rate is one setting for all channels and goes once, ahead of them. Whether the group is
// sent at all is decided by withModbus.
void modbusChannels(const LineSource& src, QStringList& out) {
  out << QStringLiteral("BAUD=") + num(qint64(src.model.ModbusBaud));
  const bool scaling = src.features.has(FeatureModbusScaling);
  // All 32, whatever the edition's count.
  for (int n = 0; n < kModbusChannels; ++n) {
    const ModbusChannel& m = src.model.ModbusChannels[size_t(n)];
    // A slave address of 0 marks a channel as unused. It then gives DISMB in place of MBCONF, and
    // its alarm line follows in both cases.
    if (m.SlaveAddress != 0) {
      QString line = indexed("MBCONF", n) + QLatin1Char('=') + m.Name + QStringLiteral(",UNIT=") +
                     m.Unit + QStringLiteral(",SLAVE=") + num(qint64(m.SlaveAddress)) +
                     QStringLiteral(",REGADD=") + num(qint64(m.RegisterAddress));
      if (src.features.has(FeatureModbus32Bit) && isTrue(m.Size32)) line += QStringLiteral(",32BIT");
      // With the scaling feature RATIO carries the multiplier just for a channel in AnalogMode and
      // is 0 otherwise. Without the feature the multiplier goes for each used channel, and CONST,
      // MASK and NEGATE are left out.
      if (scaling) {
        line += QStringLiteral(",CONST=") + num(m.Constant) + QStringLiteral(",MASK=") +
                num(qint64(m.Mask));
        // Any value but 0 counts here, not just -1 as with isTrue.
        if (m.Negate != 0) line += QStringLiteral(",NEGATE");
        line += isTrue(m.AnalogMode) ? QStringLiteral(",RATIO=") + DotDecimal(m.Multiplier)
                                     : QStringLiteral(",RATIO=0");
      } else {
        line += QStringLiteral(",RATIO=") + DotDecimal(m.Multiplier);
      }
      out << line;
    } else {
      out << indexed("DISMB", n);
    }
    AddAlarmLines(out, kModbusAlarmLine, n, m.Alarms, src.features);
  }
}

void oneWireProbes(const LineSource& src, QStringList& out) {
  for (int n = 0; n < src.profile.OneWireCount && n < kOneWireProbeEntries; ++n) {
    const OneWireProbe& p = src.model.OneWireProbes[size_t(n)];
    if (p.Interface != 0) {
      // A non-zero Interface other than 4 or 5 leaves the type token out, but the probe still
      // counts as enabled. The address is sent as one token from two fields: "A1" and "B2" give
      // "ONEWADD=A1.B2".
      const QString type = p.Interface == 4   ? QStringLiteral(",1WTEMP")
                           : p.Interface == 5 ? QStringLiteral(",1WHUM")
                                              : QString();
      out << indexed("ONEWCONF", n) + QLatin1Char('=') + p.Name + QStringLiteral(",UNIT=") + p.Unit +
                 QStringLiteral(",ONEWADD=") + p.Address1 + QLatin1Char('.') + p.Address2 + type;
    } else {
      out << indexed("DISONEW", n);
    }
    AddAlarmLines(out, kOneWireAlarmLine, n, p.Alarms, src.features);
  }
}

void mathChannels(const LineSource& src, QStringList& out) {
  // All four, whatever the edition.
  for (int n = 0; n < kMathChannels; ++n) {
    const MathChannel& m = src.model.MathChannels[size_t(n)];
    // EQ must stay the last token. mathTexts lets an equation hold commas on that ground, and a
    // token placed after it could be misread.
    if (m.Interface != 0)
      out << indexed("MCCONF", n) + QLatin1Char('=') + m.Name + QStringLiteral(",UNIT=") + m.Unit +
                 QStringLiteral(",EQ=") + m.Equation;
    else
      out << indexed("DISMC", n);
    AddAlarmLines(out, kMathAlarmLine, n, m.Alarms, src.features);
  }
}

// Interface serves just as an on and off switch here: unlike an analog input's line, this one has
// no token for the kind of signal and no GROUP.
void auxInputs(const LineSource& src, QStringList& out) {
  for (int n = 0; n < src.profile.AuxCount && n < kAuxInputsUsed; ++n) {
    const AuxInput& a = src.model.AuxInputs[size_t(n)];
    if (a.Interface != 0)
      out << indexed("AUXCONF", n) + QLatin1Char('=') + a.Name + QStringLiteral(",UNIT=") + a.Unit +
                 scale(a);
    else
      out << indexed("DISAUX", n);
    AddAlarmLines(out, kAuxAlarmLine, n, a.Alarms, src.features);
  }
}

// CLEARMACRO goes first and goes even with no macro held. Blank entries are skipped, so the lines
// after them move up; entries from kMacroLinesSent on are left for CheckConfigLines to report.
void macros(const LineSource& src, QStringList& out) {
  out << QStringLiteral("CLEARMACRO");
  for (int i = 0; i < kMacroLinesSent; ++i) {
    const QString& line = src.model.MacroLines[size_t(i)];
    if (!line.isEmpty()) out << line;
  }
}

// The two switches differ in form: AlwaysConnected is sent as a value, 1 or 0, while Enabled picks
// one of two bare commands. GPRSEN or GPRSDIS comes after the connection settings.
void gprs(const LineSource& src, QStringList& out) {
  const GprsSettings& g = src.model.Gprs;
  out << QStringLiteral("APNSERVER=") + g.ApnServer << QStringLiteral("APNPASS=") + g.ApnPassword
      << QStringLiteral("APNUSER=") + g.ApnUser
      << QStringLiteral("APNRETRIES=") + num(qint64(g.ApnRetries))
      << QStringLiteral("APNRETRYTIME=") + num(qint64(g.ApnRetryTime))
      << QStringLiteral("APNTIMEOUT=") + num(qint64(g.ApnTimeOut))
      << (isTrue(g.AlwaysConnected) ? QStringLiteral("APNALCON=1") : QStringLiteral("APNALCON=0"))
      << QStringLiteral("SERVERIP=") + g.ServerIp
      << QStringLiteral("SERVERPORT=") + num(qint64(g.ServerPort))
      << QStringLiteral("SERVERTIMEOUT=") + num(qint64(g.ServerTimeOut))
      << (isTrue(g.Enabled) ? QStringLiteral("GPRSEN") : QStringLiteral("GPRSDIS"));
  // A unit without FTP gets just the eleven lines above. gprsTexts tests the same bit, so that an
  // FTP text that is not sent cannot refuse the write.
  if (!src.features.has(FeatureFtp)) return;
  out << QStringLiteral("FTPIP=") + g.FtpIp << QStringLiteral("FTPPATH=") + g.FtpPath
      << QStringLiteral("FTPUSER=") + g.FtpUser << QStringLiteral("FTPPASS=") + g.FtpPassword
      << QStringLiteral("FTPRETRIES=") + num(qint64(g.FtpRetries))
      << QStringLiteral("FTPRETRYTIME=") + num(qint64(g.FtpRetryTime));
}

// The count matters only as zero or not: with 8 the group is sent and modbusChannels still goes
// through its full 32.
bool withModbus(const LineSource& src) { return src.profile.ModbusCount > 0; }

// ---- The texts each group's lines carry

using Texts = std::vector<LineText>;

// Keeps the address of `text`, not a copy, so the caller must pass a string of the model and not a
// temporary. The -1 says that the text belongs to no alarm configuration.
void addText(Texts& out, const char* page, int channel, const char* field, const QString& text,
             bool tokensFollow) {
  out.push_back({page, channel, field, -1, &text, tokensFollow});
}

// The alarm texts of the enabled configurations (a disabled one's line
// carries none); options follow each.
void alarmTexts(Texts& out, const char* page, int n, const AlarmLineKind& kind,
                std::span<const AlarmConfig> alarms) {
  // Same limits as in AddAlarmLines, so the number kept here is the INDEX of the line that carries
  // the text.
  for (int c = 0; c < kind.configurations && c < int(alarms.size()); ++c)
    if (isTrue(alarms[size_t(c)].Enabled))
      out.push_back({page, n, "Texto de alarma", c, &alarms[size_t(c)].Text, true});
}

// Channels 0..count-1 of `records`: name and unit (tokens follow both) of
// those `carried` says their line carries (a disabled channel's line carries
// neither, its alarm lines go all the same), what `more` adds, and the alarm
// texts.
template <typename Record, typename Carried, typename More>
void channelTexts(Texts& out, const char* page, int count, const Record* records,
                  const AlarmLineKind& kind, Carried carried, More more) {
  // `records` is a bare pointer, so `count` must not pass the end of its array. Callers bound by
  // an edition give the lesser of its count and the model's entries.
  for (int n = 0; n < count; ++n) {
    const Record& r = records[n];
    if (carried(r)) {
      addText(out, page, n, "Nombre", r.Name, true);
      addText(out, page, n, "Unidad", r.Unit, true);
      more(out, page, n, r);
    }
    alarmTexts(out, page, n, kind, r.Alarms);
  }
}

// For records that are off when Interface is 0. MODBUS channels go by their slave address and flow
// meters are not switched off, so those two bring their own test.
template <typename Record>
bool withInterface(const Record& r) {
  return r.Interface != 0;
}

// Fills the `more` place for records whose line has no text beyond name and unit.
template <typename Record>
void nothingMore(Texts&, const char*, int, const Record&) {}

// Texts that are the whole value of their line, on a page without channels.
void settingTexts(Texts& out, const char* page,
                  std::initializer_list<std::pair<const char*, const QString*>> fields) {
  // The pointers lead to strings in the model, so the address addText keeps stays good after the
  // initializer list is gone. Channel -1 keeps a number out of the place shown to the user.
  for (const auto& [field, text] : fields) addText(out, page, -1, field, *text, false);
}

void unitSettingsTexts(const LineSource& src, Texts& out) {
  const GeneralSettings& g = src.model.General;
  settingTexts(out, "Configuracion general",
               {{"Nombre del equipo", &g.DeviceName},
                {"Centro servicio SMS", &g.SmsCentre},
                {"Numero propio", &g.OwnNumber},
                {"Texto restauracion", &g.RestoreText}});
}

// Blank entries are listed too, though no line is sent for them: an empty text passes both checks.
// The number is the entry's position in the list, which the sent line does not show.
void phonesTexts(const LineSource& src, Texts& out) {
  for (int i = 0; i < kListedPhones; ++i)
    addText(out, "Lista telefonos autorizados", i, "Telefono:", src.model.General.Phones[size_t(i)],
            false);
}

// Not built on channelTexts because a digital input's line has a name but no unit. The name counts
// as followed by tokens since NC can come after it.
void digitalTexts(const LineSource& src, Texts& out) {
  for (int n = 0; n < src.profile.DigitalCount && n < kDigitalInputEntries; ++n) {
    const DigitalInput& d = src.model.DigitalInputs[size_t(n)];
    addText(out, "E.Digitales", n, "Nombre", d.Name, true);
    alarmTexts(out, "E.Digitales", n, kDigitalAlarmLine, d.Alarms);
  }
}

void analogTexts(const LineSource& src, Texts& out) {
  channelTexts(out, "E.Analogicas", std::min<int>(src.profile.AnalogCount, kAnalogInputsUsed),
               src.model.AnalogInputs.data(), kAnalogAlarmLine, withInterface<AnalogInput>,
               nothingMore<AnalogInput>);
}

void flowTexts(const LineSource& src, Texts& out) {
  // A flow meter has no disabled form: its name and unit always go.
  channelTexts(out, "Caudalimetros", std::min<int>(src.profile.FlowCount, kFlowMeterEntries),
               src.model.FlowMeters.data(), kFlowAlarmLine, [](const FlowMeter&) { return true; },
               nothingMore<FlowMeter>);
}

// The alarm text is the one user text in a flag's lines, so there is no name or unit to list.
void flagTexts(const LineSource& src, Texts& out) {
  for (int n = 0; n < kFlagAlarmsUsed; ++n)
    alarmTexts(out, "Flags", n, kFlagAlarmLine, src.model.FlagAlarms[size_t(n)].Alarms);
}

// Runs over all channels as modbusChannels does; stopping at the edition's count would leave texts
// of sent lines unchecked.
void modbusTexts(const LineSource& src, Texts& out) {
  channelTexts(out, "E.MODBUS", kModbusChannels, src.model.ModbusChannels.data(), kModbusAlarmLine,
               [](const ModbusChannel& m) { return m.SlaveAddress != 0; },
               nothingMore<ModbusChannel>);
}

void oneWireTexts(const LineSource& src, Texts& out) {
  channelTexts(out, "Sondas", std::min<int>(src.profile.OneWireCount, kOneWireProbeEntries),
               src.model.OneWireProbes.data(), kOneWireAlarmLine, withInterface<OneWireProbe>,
               [](Texts& t, const char* page, int n, const OneWireProbe& p) {
                 // Both address parts have the same caption, so a message tells them apart by the
                 // text it shows. The second counts as followed by tokens because 1WTEMP or 1WHUM
                 // can come after it.
                 addText(t, page, n, "Direccion", p.Address1, true);
                 addText(t, page, n, "Direccion", p.Address2, true);
               });
}

void mathTexts(const LineSource& src, Texts& out) {
  // The equation is the last token of its line: it goes as it is.
  channelTexts(out, "C.Matematicos", kMathChannels, src.model.MathChannels.data(), kMathAlarmLine,
               withInterface<MathChannel>,
               [](Texts& t, const char* page, int n, const MathChannel& m) {
                 addText(t, page, n, "Ecuacion de conversion", m.Equation, false);
               });
}

void auxTexts(const LineSource& src, Texts& out) {
  channelTexts(out, "Configuracion entrada auxiliar",
               std::min<int>(src.profile.AuxCount, kAuxInputsUsed), src.model.AuxInputs.data(),
               kAuxAlarmLine, withInterface<AuxInput>, nothingMore<AuxInput>);
}

void macroTexts(const LineSource& src, Texts& out) {
  // Commands by design: they go as they are.
  for (int i = 0; i < kMacroLinesSent; ++i)
    addText(out, "Macros", i, "Macro / Equacion:", src.model.MacroLines[size_t(i)], false);
}

// The two server addresses share one caption, so the FTP texts get a page name of their own to
// keep them apart in a message.
void gprsTexts(const LineSource& src, Texts& out) {
  const GprsSettings& g = src.model.Gprs;
  settingTexts(out, "Configuracion parametros GPRS",
               {{"APN Server:", &g.ApnServer},
                {"APN Password:", &g.ApnPassword},
                {"APN User Name:", &g.ApnUser},
                {"Direccion IP del servidor:", &g.ServerIp}});
  if (!src.features.has(FeatureFtp)) return;
  settingTexts(out, "Parametros FTP",
               {{"Direccion IP del servidor:", &g.FtpIp},
                {"Ruta:", &g.FtpPath},
                {"Usuario:", &g.FtpUser},
                {"Contraseña:", &g.FtpPassword}});
}

// The order of the write. The channel groups bound by an edition count
// (digital, analog, flow, groups, 1-Wire, auxiliary) give no line for a count
// of 0.
const LineGroup kGroups[] = {
    {"unit settings", always, unitSettings, unitSettingsTexts},
    {"alarm resend settings", withFeature<FeatureResendSettings>, resendSettings, nullptr},
    {"authorised telephones", always, phones, phonesTexts},
    {"long timers", always, longTimers, nullptr},
    {"cyclic timers", always, cyclicTimers, nullptr},
    {"weekly timers", always, weeklyTimers, nullptr},
    {"monthly timers", withFeature<FeatureMonthlyTimers>, monthlyTimers, nullptr},
    {"digital inputs", always, digitalInputs, digitalTexts},
    {"analog inputs", always, analogInputs, analogTexts},
    {"flow meters", always, flowMeters, flowTexts},
    {"analog groups", always, analogGroups, nullptr},
    {"flag alarms", withFeature<FeatureFlagAlarms>, flagAlarms, flagTexts},
    {"MODBUS channels", withModbus, modbusChannels, modbusTexts},
    {"1-Wire probes", always, oneWireProbes, oneWireTexts},
    {"computed channels", withFeature<FeatureMathChannels>, mathChannels, mathTexts},
    {"macro lines", always, macros, macroTexts},
    {"GPRS and FTP settings", withFeature<FeatureGprs>, gprs, gprsTexts},
    {"auxiliary inputs", always, auxInputs, auxTexts},
};

}  // namespace

// The span refers to the constant table and stays valid for the whole run, so callers may keep it
// and the groups in it.
std::span<const LineGroup> ConfigLineGroups() { return kGroups; }

// Builds without checking: a comma or a control character goes into the lines as it stands.
// CheckConfigLines on the same source has to come first, and it skips groups by the same `sent`
// test.
QStringList ConfigLines(const LineSource& src) {
  QStringList out;
  for (const LineGroup& g : ConfigLineGroups())
    if (g.sent(src)) g.build(src, out);
  return out;
}

}  // namespace talvo
