/*
 * Goes through what a configuration write would send and collects, by kind, the values that must
 * stop it or be told to the user. Each line group lists its own texts with their places, and
 * checkTexts sorts the bad ones into a WriteChecks, which the message functions then turn into
 * text. Macro lines left out are reported but do not count as a refusal.
 */
#include "transfer/config_checks.h"

#include <algorithm>
#include <limits>

#include "shell/lang.h"

namespace talvo {
namespace {

// Captions are decoded as UTF-8 because some hold letters outside ASCII, such as "Contraseña:".
QString tr8(const char* utf8) { return T(QString::fromUtf8(utf8)); }

// A field caption as a name in a list ("Telefono:" gives "Telefono").
QString fieldName(const char* caption) {
  // The colon is cut after translating, since the table is asked for the caption exactly as
  // written.
  QString name = tr8(caption);
  if (name.endsWith(u':')) name.chop(1);
  return name;
}

// "page channel, field: text", translated.
QString placeOf(const LineText& t) {
  // A channel or configuration below 0 is left out. Channel 2 of "E.Digitales", configuration 1
  // and the text "Alta" give, untranslated, "E.Digitales 2, Configuracion 1 - Texto de alarma:
  // Alta".
  QString place = tr8(t.page);
  if (t.channel >= 0) place += QLatin1Char(' ') + QString::number(t.channel);
  place += QStringLiteral(", ");
  if (t.configuration >= 0)
    place += T(QStringLiteral("Configuracion %1").arg(t.configuration)) + QStringLiteral(" - ");
  return place + fieldName(t.field) + QStringLiteral(": ") + *t.text;
}

// The two tests are independent, so a text with both a comma and a control character is listed
// twice. The entries point into the model of `src`, which must not change during the loop.
void checkTexts(const LineGroup& group, const LineSource& src, WriteChecks& checks) {
  if (!group.texts) return;
  std::vector<LineText> texts;
  group.texts(src, texts);
  for (const LineText& t : texts) {
    if (HoldsControlChar(*t.text)) checks.controlTexts << placeOf(t);
    if (t.tokensFollow && t.text->contains(u',')) checks.commaTexts << placeOf(t);
  }
}

// A count of `unit` seconds each in the unit's 32-bit field.
bool fits32(qint64 count, qint64 unit) {
  // The product is formed in 64 bits: 24855 days of 86400 seconds still fit, 24856 give 2147558400
  // and exceed 2147483647, where a 32-bit product would already have overflowed.
  const qint64 seconds = count * unit;
  return seconds >= std::numeric_limits<int32_t>::min() &&
         seconds <= std::numeric_limits<int32_t>::max();
}

// A character below 32 would not show in a message (a CR would break its
// line): it is shown by its code, "<13>".
QString shown(const QString& text) {
  QString out;
  for (QChar c : text)
    out += c.unicode() < 32 ? QStringLiteral("<%1>").arg(int(c.unicode())) : QString(c);
  return out;
}

QString listed(const QString& lead, const QStringList& places) {
  QStringList lines;
  for (const QString& p : places) lines << shown(p);
  return lead + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

}  // namespace

bool HoldsControlChar(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 32; });
}

WriteChecks CheckGroupLines(const LineGroup& group, const LineSource& src) {
  WriteChecks checks;
  checkTexts(group, src, checks);
  return checks;
}

WriteChecks CheckConfigLines(const LineSource& src) {
  WriteChecks checks;
  // A group that is not sent must not block the write with a text that stays behind.
  for (const LineGroup& group : ConfigLineGroups())
    if (group.sent(src)) checkTexts(group, src, checks);
  if (src.features.has(FeatureResendSettings) && !fits32(src.model.General.ResendMinutes, 60))
    checks.outOfRange << tr8("Tiempo reenvios") + QStringLiteral(": ") +
                             QString::number(src.model.General.ResendMinutes);
  for (int n = 0; n < kTimersUsed; ++n) {
    const LongTimer& t = src.model.LongTimers[size_t(n)];
    // A disabled timer's line carries no period, so its value is not judged.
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
    parts << listed(tr8("No se puede escribir la configuracion: estos textos contienen una coma, "
                        "que el equipo tomaria como otro parametro:"),
                    checks.commaTexts);
  if (!checks.controlTexts.isEmpty())
    parts << listed(tr8("No se puede escribir la configuracion: estos textos contienen un "
                        "caracter de control, que el equipo no admite:"),
                    checks.controlTexts);
  if (!checks.outOfRange.isEmpty())
    parts << listed(tr8("No se puede escribir la configuracion: estos valores no caben en el "
                        "equipo:"),
                    checks.outOfRange);
  return parts.join(QStringLiteral("\n\n"));
}

QString UnsentMacrosMessage(const WriteChecks& checks) {
  if (checks.unsentMacros.isEmpty()) return {};
  return tr8("El equipo admite 40 lineas de macro; estas lineas no se envian:") + QLatin1Char('\n') +
         checks.unsentMacros.join(QLatin1Char('\n'));
}

// Works on the caller's list instead of a LineSource, so it puts the places together itself.
// Commas are not looked for; entries are numbered from 0.
QString VoiceListRefusal(const QStringList& numbers) {
  QStringList places;
  for (int i = 0; i < numbers.size(); ++i)
    if (HoldsControlChar(numbers[i]))
      places << tr8("Autorizados llamada de voz") + QLatin1Char(' ') + QString::number(i) +
                    QStringLiteral(", ") + fieldName("Telefono:") + QStringLiteral(": ") +
                    numbers[i];
  if (places.isEmpty()) return {};
  return listed(tr8("No se puede escribir la lista: estos textos contienen un caracter de "
                    "control, que el equipo no admite:"),
                places);
}

}  // namespace talvo
