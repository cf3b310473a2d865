/*
 * Keeps four kinds of timer record as numbered sections of the configuration file. SaveSection and
 * RestoreSection of one record share section and key names, so a key changed on one side has to
 * change on the other. A restore clears the record first and then lays the file's values over it.
 * The monthly day mask read from the file also passes through NormalDayMask, which makes it a
 * whole number that fits 32 bits.
 */
#include <cmath>

#include "model/alarm_keys.h"
#include "model/config_keys.h"
#include "model/logic_records.h"
#include "platform/values.h"

namespace talvo {
namespace {

QString sectionName(const char* kind, int n) { return QString::fromLatin1(kind) + numText(n); }

// Slot 2 gives "ACT( 2)": numText puts a space before a number that is not negative.
QString actionSlotKey(int slot) { return QStringLiteral("ACT(") + numText(slot) + u')'; }

const QString kHabil = QStringLiteral("HABIL");
const QString kPeriod = QStringLiteral("PERIOD");
const QString kSiempre = QStringLiteral("SIEMPRE");
const QString kInicio = QStringLiteral("INICIO");
const QString kFinal = QStringLiteral("FINAL");
const QString kSemana = QStringLiteral("SEMANA");
const QString kEq = QStringLiteral("EQ");
const QString kMes = QStringLiteral("MES");

void writeActions(const QString& section, const ActionList& actions) {
  for (int j = 0; j < kUsedActionSlots; ++j)
    WriteIni(section, actionSlotKey(j), numText(actions[j]));
}

void readActions(const QString& section, ActionList& actions) {
  for (int j = 0; j < kUsedActionSlots; ++j) readInt16(section, actionSlotKey(j), actions[j]);
}

// Text that is not a time of day leaves the field as it was, which after Clear is midnight.
void readTime(const QString& section, const QString& key, QTime& field) {
  if (const auto t = readTimeOfDay(ReadIni(section, key))) field = *t;
}

}  // namespace

double NormalDayMask(double mask) {
  if (!(mask >= 1)) return 0;  // below 1, negative and NaN
  // The cap is the value with all 32 bits set. It keeps the cast to uint32_t in Dec2Bin in range;
  // converting a larger double would be undefined behaviour.
  if (mask >= 4294967295.0) return 4294967295.0;
  return std::floor(mask);
}

// Character k stands for bit k, so the lowest bit comes first: 6 gives "011" and then 29 zeros,
// the reverse of the usual way of writing binary.
QString Dec2Bin(double n) {
  const uint32_t bits = uint32_t(NormalDayMask(n));
  QString out(32, u'0');
  for (int k = 0; k < 32; ++k)
    if ((bits >> k) & 1u) out[k] = u'1';
  return out;
}

// EnableFlag and Actions are not reset here, so in a restore a number that does not fit them
// leaves the earlier value standing.
void CyclicTimer::Clear() {
  Enabled = 0;
  Period = 0;
  Always = -1;
  WindowStart = QTime(0, 0);
  WindowEnd = QTime(0, 0);
  // 127 sets the seven low bits: 1 + 2 + 4 + 8 + 16 + 32 + 64.
  WeekMask = 127;
}

void CyclicTimer::SaveSection(int n) const {
  IniBatch batch(ConfigFilePath());
  const QString s = sectionName("CTIMER", n);
  WriteIni(s, kHabil, BoolToText(Enabled));
  WriteIni(s, kPeriod, numTextSingleExact(Period));
  WriteIni(s, kSiempre, BoolToText(Always));
  WriteIni(s, kInicio, timeOfDayText(WindowStart));
  WriteIni(s, kFinal, timeOfDayText(WindowEnd));
  WriteIni(s, kSemana, numText(WeekMask));
  WriteIni(s, kEq, numText(EnableFlag));
  writeActions(s, Actions);
}

void CyclicTimer::RestoreSection(int n) {
  Clear();
  IniBatch batch(ConfigFilePath());
  const QString s = sectionName("CTIMER", n);
  readBool(s, kHabil, Enabled);
  readSingle(s, kPeriod, Period);
  readBool(s, kSiempre, Always);
  readTime(s, kInicio, WindowStart);
  readTime(s, kFinal, WindowEnd);
  readByte(s, kSemana, WeekMask);
  readInt16(s, kEq, EnableFlag);
  readActions(s, Actions);
}

void WeeklyTimer::Clear() {
  Enabled = 0;
  RunAt = QTime(0, 0);
  WeekMask = 127;
}

void WeeklyTimer::SaveSection(int n) const {
  IniBatch batch(ConfigFilePath());
  const QString s = sectionName("WTIMER", n);
  WriteIni(s, kHabil, BoolToText(Enabled));
  WriteIni(s, kInicio, timeOfDayText(RunAt));
  WriteIni(s, kSemana, numText(WeekMask));
  writeActions(s, Actions);
}

void WeeklyTimer::RestoreSection(int n) {
  Clear();
  IniBatch batch(ConfigFilePath());
  const QString s = sectionName("WTIMER", n);
  readBool(s, kHabil, Enabled);
  readTime(s, kInicio, RunAt);
  readByte(s, kSemana, WeekMask);
  readActions(s, Actions);
}

void MonthlyTimer::Clear() {
  Enabled = 0;
  RunAt = QTime(0, 0);
  DayMask = 0;
}

void MonthlyTimer::SaveSection(int n) const {
  IniBatch batch(ConfigFilePath());
  const QString s = sectionName("MTIMER", n);
  WriteIni(s, kHabil, BoolToText(Enabled));
  WriteIni(s, kInicio, timeOfDayText(RunAt));
  // The mask can reach 4294967295, more than a signed 32-bit number holds; a double keeps it
  // exact.
  WriteIni(s, kMes, numTextDouble(DayMask));
  writeActions(s, Actions);
}

void MonthlyTimer::RestoreSection(int n) {
  Clear();
  IniBatch batch(ConfigFilePath());
  const QString s = sectionName("MTIMER", n);
  readBool(s, kHabil, Enabled);
  readTime(s, kInicio, RunAt);
  // Assigned whatever the text gives, after being brought into range: 5.7 becomes 5 and -3 becomes
  // 0.
  DayMask = NormalDayMask(Val(ReadIni(s, kMes)));
  readActions(s, Actions);
}

void LongTimer::Clear() {
  Enabled = 0;
  PeriodDays = 0;
}

void LongTimer::SaveSection(int n) const {
  IniBatch batch(ConfigFilePath());
  const QString s = sectionName("LTIMER", n);
  WriteIni(s, kHabil, BoolToText(Enabled));
  WriteIni(s, kPeriod, numText(PeriodDays));
  writeActions(s, Actions);
}

void LongTimer::RestoreSection(int n) {
  Clear();
  IniBatch batch(ConfigFilePath());
  const QString s = sectionName("LTIMER", n);
  readBool(s, kHabil, Enabled);
  // Whole days in 16 bits, where the cyclic timer files a single under the same key name.
  readInt16(s, kPeriod, PeriodDays);
  readActions(s, Actions);
}

}  // namespace talvo
