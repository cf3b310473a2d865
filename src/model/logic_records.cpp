/*
 * Files the flag alarms and the macro lines, and builds the command texts those lines hold. The
 * alarm methods hand the work to shared alarm-key helpers, with kFlagAlarms choosing the fields;
 * the macro functions loop over the line list themselves.
 */
#include "model/logic_records.h"

#include <algorithm>

#include "model/alarm_keys.h"
#include "model/config_keys.h"
#include "platform/values.h"

namespace talvo {
namespace {
const QString kMacroSection = QStringLiteral("MACROS");
}  // namespace

void FlagAlarm::Clear() { clearAlarms(Alarms, kFlagAlarms); }

QString FlagAlarm::SectionName(int n) { return QStringLiteral("FLAG") + numText(n); }

void FlagAlarm::SaveSection(int n) const {
  IniSection section(SectionName(n));
  writeAlarmSection(section, kFlagAlarms, Alarms);
}

void FlagAlarm::RestoreSection(int n) {
  // Needed first, since a value that does not convert leaves its field untouched and would
  // otherwise keep the previous alarm's setting.
  Clear();
  IniSection section(SectionName(n));
  readAlarmSection(section, kFlagAlarms, Alarms);
}

void ClearMacroLines(MacroLineList& lines) {
  for (QString& line : lines) line.clear();
}

QString MacroLineKey(int i) { return QStringLiteral("LINE(") + numText(i) + u')'; }

void SaveMacroSection(const MacroLineList& lines) {
  for (int i = 0; i < kMacroLinesFiled; ++i)
    WriteIni(kMacroSection, MacroLineKey(i), lines[size_t(i)]);
}

void RestoreMacroSection(MacroLineList& lines) {
  // Also empties entry 56, which the loop does not reach and which would otherwise survive from
  // the earlier configuration.
  ClearMacroLines(lines);
  for (int i = 0; i < kMacroLinesFiled; ++i)
    lines[size_t(i)] = ReadIni(kMacroSection, MacroLineKey(i));
}

// Number 3, command "X" and name "N" give "MACRO3={X,NAME=N}", with no blank before the number,
// unlike the file keys.
QString BuildMacroLine(int number, const QString& command, const QString& name) {
  QString line = QStringLiteral("MACRO") + QString::number(number) + QStringLiteral("={") + command;
  if (!name.isEmpty()) line += QStringLiteral(",NAME=") + name;
  return line + u'}';
}

QString BuildEquationLine(int flag, const QString& equation) {
  return u'F' + QString::number(flag) + QStringLiteral("={") + equation + u'}';
}

// That 17-character line alone leaves 1024 - 17 = 1007. The result goes negative when the lines
// exceed the memory.
qint64 MacroFreeMemory(const QStringList& lines) {
  qint64 used = 0;
  const qsizetype counted = std::min<qsizetype>(lines.size(), kMacroLinesFiled);
  for (qsizetype i = 0; i < counted; ++i) used += lines[i].size();
  return kMacroMemory - used;
}

}  // namespace talvo
