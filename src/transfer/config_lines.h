#pragma once
// The configuration lines of a write: the text of every line built from the
// records of the model, and the order of the groups with the feature or
// edition condition that gates each. The write asks for one group at a time
// and sends its lines at once, so every attempt sends the model as it is
// then.
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <span>
#include <vector>

#include "model/model.h"
#include "shell/actions.h"
#include "shell/edition_profile.h"

namespace talvo {

// What a line is built from.
struct LineSource {
  const ConfigModel& model;
  const EditionProfile& profile;
  Features features;
};

// A text that a line of a group carries, for the checks of the write: where
// it stands (the page, channel and field captions, untranslated) and whether
// further tokens of its line follow it.
struct LineText {
  const char* page;
  int channel;        // -1: a page without channels
  const char* field;
  int configuration;  // the alarm configuration; -1: none
  const QString* text;
  bool tokensFollow;
};

// One group of lines: its name (for tests and messages), the condition
// under which it is sent, the builder of its lines and the texts they carry
// (nullptr: none).
struct LineGroup {
  const char* name;
  bool (*sent)(const LineSource& src);
  void (*build)(const LineSource& src, QStringList& lines);
  void (*texts)(const LineSource& src, std::vector<LineText>& out);
};

// The groups in the order they are written.
std::span<const LineGroup> ConfigLineGroups();

// Every line of a write of `src`, in order (the groups whose condition holds).
QStringList ConfigLines(const LineSource& src);

// The text forms of the lines.
namespace lines {
// The number-to-text form of an integer (" 5", "-3").
QString num(qint64 v);
// The same of a single-precision value, seven significant digits.
QString num(float v);
// "H:mm:ss", the form the configuration files use.
QString time(const QTime& t);
// The codes above 0 of slots 0 to 7, each in the number-to-text form.
QString actions(const ActionList& list);
// ",START=", ",STOP=" and ",WEEK=" of a time window, only when `always` is 0.
QString window(int16_t always, const QTime& start, const QTime& stop, uint8_t weekMask);
}  // namespace lines

// The kinds of alarm line and what each carries.
struct AlarmLineKind {
  const char* tag;          // "ALMD": "+ALMD" enabled, "-ALMD" disabled
  int configurations;       // configurations 0..n-1 are written
  bool thresholds;          // ",MAX=", ",MIN=", ",HIST="
  int32_t persistenceGate;  // ",P=" when the features have this bit; -1 always, 0 never
  bool digital;             // ",PC=", ",PO=", ",ACTCLOSE=", ",ACTOPEN="
  bool enableFlag;          // ",EQ="
  bool nominal;             // ",ACTNOM="
};
extern const AlarmLineKind kDigitalAlarmLine;
extern const AlarmLineKind kAnalogAlarmLine;
extern const AlarmLineKind kFlowAlarmLine;
extern const AlarmLineKind kFlagAlarmLine;
extern const AlarmLineKind kModbusAlarmLine;
extern const AlarmLineKind kOneWireAlarmLine;
extern const AlarmLineKind kMathAlarmLine;
extern const AlarmLineKind kAuxAlarmLine;

// The alarm line of configuration `c` of channel `n`.
QString AlarmLine(const AlarmLineKind& kind, int n, int c, const AlarmConfig& alarm,
                  Features features);
// The alarm lines of configurations 0..kind.configurations-1.
void AddAlarmLines(QStringList& lines, const AlarmLineKind& kind, int n,
                   std::span<const AlarmConfig> alarms, Features features);

}  // namespace talvo
