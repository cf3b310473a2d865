#include "transfer/config_checks.h"

#include <limits>

#include "shell/lang.h"

namespace talvo {
namespace {

QString tr8(const char* utf8) { return T(QString::fromUtf8(utf8)); }

// The texts of one channel that tokens follow in its lines.
struct ChannelTexts {
  QString page;     // translated page name
  int channel;
  std::vector<std::pair<QString, const QString*>> fields;  // translated field name, text
};

void addAlarmTexts(ChannelTexts& c, std::span<const AlarmConfig> alarms, int configurations) {
  for (int i = 0; i < configurations && i < int(alarms.size()); ++i) {
    const AlarmConfig& a = alarms[size_t(i)];
    // A disabled configuration's line carries no text.
    if (a.Enabled != -1) continue;
    c.fields.push_back({T(QStringLiteral("Configuracion %1").arg(i)) + QStringLiteral(" - ") +
                            tr8("Texto de alarma"),
                        &a.Text});
  }
}

// Channels 0..count-1 of `records` with their name and unit (sent only
// while `enabled` holds for the record: a disabled channel's line carries
// neither, its alarm lines go all the same) and their alarm texts.
template <typename Record, typename Enabled>
void addChannels(std::vector<ChannelTexts>& out, const char* page, int count,
                 const Record* records, const AlarmLineKind& kind, Enabled enabled) {
  for (int n = 0; n < count; ++n) {
    const Record& r = records[n];
    ChannelTexts c{tr8(page), n, {}};
    if (enabled(r)) c.fields = {{tr8("Nombre"), &r.Name}, {tr8("Unidad"), &r.Unit}};
    addAlarmTexts(c, r.Alarms, kind.configurations);
    out.push_back(std::move(c));
  }
}

template <typename Record>
bool withInterface(const Record& r) {
  return r.Interface != 0;
}

// The texts of the channel and alarm lines the write will send.
std::vector<ChannelTexts> channelTexts(const LineSource& src) {
  const ConfigModel& m = src.model;
  const EditionProfile& p = src.profile;
  std::vector<ChannelTexts> out;
  for (int n = 0; n < std::min<int>(p.DigitalCount, kDigitalInputEntries); ++n) {
    const DigitalInput& d = m.DigitalInputs[size_t(n)];
    ChannelTexts c{tr8("E.Digitales"), n, {{tr8("Nombre"), &d.Name}}};
    addAlarmTexts(c, d.Alarms, kDigitalAlarmLine.configurations);
    out.push_back(std::move(c));
  }
  addChannels(out, "E.Analogicas", std::min<int>(p.AnalogCount, kAnalogInputsUsed),
              m.AnalogInputs.data(), kAnalogAlarmLine, withInterface<AnalogInput>);
  // A flow meter has no disabled form: its name and unit always go.
  addChannels(out, "Caudalimetros", std::min<int>(p.FlowCount, kFlowMeterEntries),
              m.FlowMeters.data(), kFlowAlarmLine, [](const FlowMeter&) { return true; });
  if (src.features.has(FeatureFlagAlarms)) {
    for (int n = 0; n < kFlagAlarmsUsed; ++n) {
      ChannelTexts c{tr8("Flags"), n, {}};
      addAlarmTexts(c, m.FlagAlarms[size_t(n)].Alarms, kFlagAlarmLine.configurations);
      out.push_back(std::move(c));
    }
  }
  if (p.ModbusCount > 0)
    addChannels(out, "E.MODBUS", kModbusChannels, m.ModbusChannels.data(), kModbusAlarmLine,
                [](const ModbusChannel& c) { return c.SlaveAddress != 0; });
  const size_t probes = out.size();
  addChannels(out, "Sondas", std::min<int>(p.OneWireCount, kOneWireProbeEntries),
              m.OneWireProbes.data(), kOneWireAlarmLine, withInterface<OneWireProbe>);
  for (size_t i = probes; i < out.size(); ++i) {
    const OneWireProbe& o = m.OneWireProbes[size_t(out[i].channel)];
    if (o.Interface == 0) continue;
    out[i].fields.push_back({tr8("Direccion"), &o.Address1});
    out[i].fields.push_back({tr8("Direccion"), &o.Address2});
  }
  // The equation is the last token of its line and goes as it is.
  if (src.features.has(FeatureMathChannels))
    addChannels(out, "C.Matematicos", kMathChannels, m.MathChannels.data(), kMathAlarmLine,
                withInterface<MathChannel>);
  addChannels(out, "Configuracion entrada auxiliar", std::min<int>(p.AuxCount, kAuxInputsUsed),
              m.AuxInputs.data(), kAuxAlarmLine, withInterface<AuxInput>);
  return out;
}

// A count of `unit` seconds each in the unit's 32-bit field.
bool fits32(qint64 count, qint64 unit) {
  const qint64 seconds = count * unit;
  return seconds >= std::numeric_limits<int32_t>::min() &&
         seconds <= std::numeric_limits<int32_t>::max();
}

}  // namespace

WriteChecks CheckConfigLines(const LineSource& src) {
  WriteChecks checks;
  for (const ChannelTexts& c : channelTexts(src))
    for (const auto& [field, text] : c.fields)
      if (text->contains(u','))
        checks.commaTexts << c.page + QLatin1Char(' ') + QString::number(c.channel) +
                                 QStringLiteral(", ") + field + QStringLiteral(": ") + *text;
  if (src.features.has(FeatureResendSettings) && !fits32(src.model.General.ResendMinutes, 60))
    checks.outOfRange << tr8("Tiempo reenvios") + QStringLiteral(": ") +
                             QString::number(src.model.General.ResendMinutes);
  for (int n = 0; n < kTimersUsed; ++n) {
    const LongTimer& t = src.model.LongTimers[size_t(n)];
    if (t.Enabled == -1 && !fits32(t.PeriodDays, 86400))
      checks.outOfRange << tr8("Configuracion temporizadores largos") + QLatin1Char(' ') +
                               QString::number(n) + QStringLiteral(": ") +
                               QString::number(t.PeriodDays);
  }
  for (int i = kMacroLinesSent; i < kMacroLineEntries; ++i) {
    const QString& line = src.model.MacroLines[size_t(i)];
    if (!line.isEmpty()) checks.unsentMacros << line;
  }
  return checks;
}

QString RefusalMessage(const WriteChecks& checks) {
  QStringList parts;
  if (!checks.commaTexts.isEmpty())
    parts << tr8("No se puede escribir la configuracion: estos textos contienen una coma, que el "
                 "equipo tomaria como otro parametro:") +
                 QLatin1Char('\n') + checks.commaTexts.join(QLatin1Char('\n'));
  if (!checks.outOfRange.isEmpty())
    parts << tr8("No se puede escribir la configuracion: estos valores no caben en el equipo:") +
                 QLatin1Char('\n') + checks.outOfRange.join(QLatin1Char('\n'));
  return parts.join(QStringLiteral("\n\n"));
}

QString UnsentMacrosMessage(const WriteChecks& checks) {
  if (checks.unsentMacros.isEmpty()) return {};
  return tr8("El equipo admite 40 lineas de macro; estas lineas no se envian:") + QLatin1Char('\n') +
         checks.unsentMacros.join(QLatin1Char('\n'));
}

}  // namespace talvo
