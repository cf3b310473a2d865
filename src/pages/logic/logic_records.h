#pragma once
// The flag alarm, timer and macro records.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "pages/digital/digital_records.h"
#include "shell/actions.h"

namespace talvo {

// The alarm on one of the unit's flags F0 to F15. Configuration 0 is the one
// shown, filed, read and sent; configuration 1 exists and nothing changes it.
// Its alarms hold the subset kFlagAlarms names: no thresholds, persistence,
// re-arm, enabling flag or nominal action list.
struct FlagAlarm {
  std::array<AlarmConfig, kTwoAlarmSlots> Alarms{};

  // The flag page's reset of one entry: configuration 0 disabled, no
  // notification, empty text, always on, window midnight to midnight, every
  // day. The action lists and configuration 1 stay as they were.
  void Clear();

  // Section "FLAG n" ("FLAG 0" to "FLAG 15") of the configuration file
  // (ConfigFilePath): the keys of configuration 0 in their order, the two
  // action keys of each slot together ("ACTHI( 0 0)", "ACTLO( 0 0)", ...).
  static QString SectionName(int n);
  void SaveSection(int n) const;
  // The keys of "FLAG n" into configuration 0, each by itself: a value that
  // does not convert or fit leaves its field as it was; a missing key reads
  // as the empty text (false, "", a time that keeps its value).
  void RestoreSection(int n);
};

struct CyclicTimer {
  ActionList Actions{};
};
struct WeeklyTimer {
  ActionList Actions{};
};
struct MonthlyTimer {
  ActionList Actions{};
};
struct LongTimer {
  ActionList Actions{};
};

// Entries 0 to 16 of each; 0 to 15 used, entry 16 filled only by a read.
inline constexpr int kFlagAlarmEntries = 17;
inline constexpr int kFlagAlarmsUsed = 16;
inline constexpr int kTimerEntries = 17;

// The macro and flag-equation command lines, entries 0 to 56: the macro page
// shows and files entries 0 to 55, the configuration write sends the
// non-empty entries 0 to 39, a configuration read may fill all 57. The empty
// text marks a free entry; a line's position is not its macro or flag number.
inline constexpr int kMacroLineEntries = 57;
inline constexpr int kMacroLinesFiled = 56;
inline constexpr int kMacroLinesSent = 40;
using MacroLineList = std::array<QString, kMacroLineEntries>;

// The macro page's reset: every entry 0 to 56 empty.
void ClearMacroLines(MacroLineList& lines);
// Section "MACROS": entries 0 to 55 under "LINE( 0)" to "LINE( 55)", an
// empty entry as an empty value.
void SaveMacroSection(const MacroLineList& lines);
// ClearMacroLines, then the 56 keys; a missing key gives the empty text, so
// the entries stand where the file puts them, gaps included.
void RestoreMacroSection(MacroLineList& lines);
QString MacroLineKey(int i);

// The lines as the macro page builds them. A macro: "MACRO", the number,
// "={", the command, ",NAME=" and the name when one is given, "}". A flag
// equation: "F", the flag number, "={", the equation, "}".
QString BuildMacroLine(int number, const QString& command, const QString& name = {});
QString BuildEquationLine(int flag, const QString& equation);

// The unit's macro memory.
inline constexpr int kMacroMemory = 1024;
// The remaining-memory figure: kMacroMemory minus the characters of the
// first 56 lines (each character one byte in the unit, whatever its code).
// Computed wide, so that no content makes it wrap.
qint64 MacroFreeMemory(const QStringList& lines);

}  // namespace talvo
