#pragma once
// The flag alarm, timer and macro records.
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <cstdint>

#include "model/action_list.h"
#include "model/digital_records.h"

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
  // Clear, then the keys of "FLAG n" into configuration 0, each by itself:
  // a value that does not convert or fit leaves its field as Clear put it
  // (an action code as it was); a missing key reads as the empty text
  // (false, "", a time that stays midnight).
  void RestoreSection(int n);
};

// The timers. Booleans are -1 (true) and 0 (false); only -1 counts as true.
// Value-initialised, a timer is all zero, as it is at start-up until a
// reset, a file or a read fills it; Clear() is what its page's reset puts
// in (action lists, and the cyclic timer's EnableFlag, stay as they are).
// Timer n has the section "<KIND> n" of the configuration file
// (ConfigFilePath): SaveSection writes its keys in their order, numbers in
// the number-to-text form, Booleans "True"/"False", times "H:mm:ss", the
// actions as "ACT( 0)" to "ACT( 7)". RestoreSection runs Clear, then reads
// each key by itself: a missing key reads as the empty text (false, 0, no
// time); a value that does not convert or does not fit leaves the field as
// it was (a time that is no time keeps midnight, a week mask outside 0..255
// keeps 127, a flag or action outside the 16-bit range keeps its value).

// Runs its actions every Period seconds, within its time window, while its
// enabling flag is true. Section "CTIMER n": "HABIL", "PERIOD", "SIEMPRE",
// "INICIO", "FINAL", "SEMANA", "EQ", "ACT( 0)".."ACT( 7)".
struct CyclicTimer {
  int16_t Enabled = 0;
  float Period = 0;  // seconds; filed with every digit it holds (12345678)
  int16_t Always = 0;  // -1: no time window
  QTime WindowStart{0, 0, 0};
  QTime WindowEnd{0, 0, 0};
  uint8_t WeekMask = 0;  // bit 0 Monday .. bit 6 Sunday; 127 every day
  // 0: no flag ("TRUE"); k = 1..16: only while flag F(k-1) is true. Other
  // values can come from a file or the unit and are kept as they are.
  int16_t EnableFlag = 0;
  ActionList Actions{};

  // Enabled 0, Period 0, Always -1, both window times midnight, WeekMask 127.
  void Clear();
  void SaveSection(int n) const;
  void RestoreSection(int n);
};

// Runs its actions at RunAt on the days of WeekMask. Section "WTIMER n":
// "HABIL", "INICIO", "SEMANA", "ACT( 0)".."ACT( 7)".
struct WeeklyTimer {
  int16_t Enabled = 0;
  QTime RunAt{0, 0, 0};
  uint8_t WeekMask = 0;
  ActionList Actions{};

  // Enabled 0, RunAt midnight, WeekMask 127.
  void Clear();
  void SaveSection(int n) const;
  void RestoreSection(int n);
};

// Runs its actions at RunAt on the days of DayMask. Section "MTIMER n":
// "HABIL", "INICIO", "MES", "ACT( 0)".."ACT( 7)".
struct MonthlyTimer {
  int16_t Enabled = 0;
  QTime RunAt{0, 0, 0};
  // A whole number 0..4294967295 used as a 32-bit mask: bit k-1 for day k
  // (1..31), bit 31 for the last day of the month. Filed as a double
  // (" 0", " 4294967295"); a value read from a file is normalised by
  // NormalDayMask.
  double DayMask = 0;
  ActionList Actions{};

  // Enabled 0, RunAt midnight, DayMask 0.
  void Clear();
  void SaveSection(int n) const;
  void RestoreSection(int n);
};

// Runs its actions every PeriodDays days. Section "LTIMER n": "HABIL",
// "PERIOD", "ACT( 0)".."ACT( 7)".
struct LongTimer {
  int16_t Enabled = 0;
  int16_t PeriodDays = 0;
  ActionList Actions{};

  // Enabled 0, PeriodDays 0.
  void Clear();
  void SaveSection(int n) const;
  void RestoreSection(int n);
};

// A day mask as the monthly page shows and stores it: the fraction dropped,
// below 0 (and NaN) 0, 2^32 or more 4294967295.
double NormalDayMask(double mask);
// 32 characters "0"/"1", character k (1..32) being bit k-1 of the mask in
// its normal form (6.5 gives the bits of 6; negative values all "0").
QString Dec2Bin(double n);

// Entries 0 to 16 of each; 0 to 15 used, entry 16 filled only by a read.
inline constexpr int kFlagAlarmEntries = 17;
inline constexpr int kFlagAlarmsUsed = 16;
inline constexpr int kTimerEntries = 17;
// Timers 0 to 15 are shown, reset and filed; entry 16 only a read fills.
inline constexpr int kTimersUsed = 16;

// The reset of a page's timers: Clear() on entries 0 to 15.
template <class Timer>
void ClearTimers(std::array<Timer, kTimerEntries>& timers) {
  for (int n = 0; n < kTimersUsed; ++n) timers[n].Clear();
}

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
