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

std::vector<ChannelTexts> channelTexts(const LineSource& src) {
  std::vector<ChannelTexts> out;
  for (int n = 0; n < src.profile.DigitalCount && n < kDigitalInputEntries; ++n) {
    const DigitalInput& d = src.model.DigitalInputs[size_t(n)];
    ChannelTexts c{tr8("E.Digitales"), n, {{tr8("Nombre"), &d.Name}}};
    addAlarmTexts(c, d.Alarms, kDigitalAlarmLine.configurations);
    out.push_back(std::move(c));
  }
  for (int n = 0; n < src.profile.FlowCount && n < kFlowMeterEntries; ++n) {
    const FlowMeter& f = src.model.FlowMeters[size_t(n)];
    ChannelTexts c{tr8("Caudalimetros"), n, {{tr8("Nombre"), &f.Name}, {tr8("Unidad"), &f.Unit}}};
    addAlarmTexts(c, f.Alarms, kFlowAlarmLine.configurations);
    out.push_back(std::move(c));
  }
  if (src.features.has(FeatureFlagAlarms)) {
    for (int n = 0; n < kFlagAlarmsUsed; ++n) {
      ChannelTexts c{tr8("Flags"), n, {}};
      addAlarmTexts(c, src.model.FlagAlarms[size_t(n)].Alarms, kFlagAlarmLine.configurations);
      out.push_back(std::move(c));
    }
  }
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
