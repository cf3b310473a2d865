/*
 * Moves the general settings between the record and section GENERAL of the configuration file, and
 * builds, checks and matches the telephone texts used with them. Saving and restoring spell out
 * the same key names separately, so a key changed in one must change in the other. The free
 * functions keep no state and work from their arguments and fixed tables.
 */
#include "model/general_settings.h"

#include "model/config_keys.h"
#include "platform/values.h"

namespace talvo {
namespace {

QString key(const char* name) { return QString::fromLatin1(name); }
// numText puts a blank before the number, so entry 3 is filed as "TLF 3"; QString::number would
// give "TLF3" and miss the entries of existing files.
QString phoneKey(int i) { return QStringLiteral("TLF") + numText(i); }

struct Preset {
  SmsCentreOption option;
  const char* number;
};
constexpr Preset kPresets[] = {
    {SmsCentreOption::Movistar, "+34609090909"},
    {SmsCentreOption::Vodafone, "+34607003110"},
    {SmsCentreOption::Orange, "+34656000311"},
};

}  // namespace

GeneralSettings GeneralSettings::Defaults() {
  GeneralSettings g;
  g.ResendMinutes = 5;
  g.ResendCount = 10;
  return g;
}

void GeneralSettings::SaveSection() const {
  const GeneralSettings& g = *this;
  const QString s = key("GENERAL");
  WriteIni(s, key("NOMBRE"), g.DeviceName);
  WriteIni(s, key("CSM"), g.SmsCentre);
  WriteIni(s, key("RENVT"), numText(g.ResendMinutes));
  WriteIni(s, key("RENVN"), numText(g.ResendCount));
  WriteIni(s, key("PTLF"), g.OwnNumber);
  WriteIni(s, key("RESTORE"), g.RestoreText);
  for (int i = 0; i < kListedPhones; ++i) WriteIni(s, phoneKey(i), g.Phones[size_t(i)]);
}

void GeneralSettings::RestoreSection() {
  GeneralSettings& g = *this;
  // Must come before the reads: a number that does not fit leaves its field alone, so 5 minutes or
  // 10 resends then stand instead of the previous values.
  g = Defaults();
  const QString s = key("GENERAL");
  g.DeviceName = ReadIni(s, key("NOMBRE"));
  g.SmsCentre = ReadIni(s, key("CSM"));
  readInt32(s, key("RENVT"), g.ResendMinutes);
  readInt16(s, key("RENVN"), g.ResendCount);
  g.OwnNumber = ReadIni(s, key("PTLF"));
  g.RestoreText = ReadIni(s, key("RESTORE"));
  for (int i = 0; i < kListedPhones; ++i) g.Phones[size_t(i)] = ReadIni(s, phoneKey(i));
}

// "600" with priority 2, privilege 1 and boxes 0 and 6 ticked gives "600,Prio=2,PRV1,D0,D4". A
// null mask adds no tokens.
QString BuildPhoneEntry(const QString& number, int priority, int privilege,
                        const std::array<bool, kMaskBoxes>* mask) {
  QString entry = number;
  if (priority != 0) entry += QStringLiteral(",Prio=") + QString::number(priority);
  entry += QStringLiteral(",PRV") + QString::number(privilege);
  if (mask)
    for (int i = 0; i < kMaskBoxes; ++i)
      if ((*mask)[size_t(i)]) entry += u',' + QString::fromLatin1(kMaskTokens[size_t(i)]);
  return entry;
}

std::optional<QString> PhoneNumberText(const QString& typed) {
  const QString t = typed.trimmed();
  const qsizetype digitsFrom = t.startsWith(u'+') ? 1 : 0;
  // A lone "+" has size 1 and digitsFrom 1, so it is refused here just as an empty text is.
  if (t.size() <= digitsFrom) return std::nullopt;
  for (qsizetype i = digitsFrom; i < t.size(); ++i)
    if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
  return t;
}

QString SmsCentrePreset(SmsCentreOption option) {
  for (const Preset& p : kPresets)
    if (p.option == option) return QString::fromLatin1(p.number);
  return {};
}

// The match is exact: a preset number without its "+" gives Other.
SmsCentreOption SmsCentreOptionFor(const QString& number) {
  for (const Preset& p : kPresets)
    if (number == QLatin1String(p.number)) return p.option;
  return SmsCentreOption::Other;
}

}  // namespace talvo
