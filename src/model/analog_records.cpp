/*
 * Turns the analog, auxiliary and group records into configuration keys and back. What the two
 * input kinds share goes through the ScaledInput helpers; FiledInput in the header calls a kind's
 * own-key methods first and the alarm keys after them. Every number is converted by itself, so one
 * unusable value does not stop the keys that follow.
 */
#include "model/analog_records.h"

#include "model/config_keys.h"
#include "platform/values.h"

namespace talvo {
namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

void takeText(KeyReader& in, const char* name, QString& field) { field = in.read(key(name)); }
// A text of 40000 exceeds int16_t, so toInt16 gives no value and the field keeps what it held.
void takeInt16(KeyReader& in, const char* name, int16_t& field) {
  if (auto v = toInt16(Val(in.read(key(name))))) field = *v;
}
void takeSingle(KeyReader& in, const char* name, float& field) {
  if (auto v = toSingle(Val(in.read(key(name))))) field = *v;
}

}  // namespace

void ScaledInput::clearScaled() {
  Name.clear();
  Unit.clear();
  Interface = 0;
  RawStart = RawFull = EngStart = EngFull = 0;
  clearAlarms(Alarms, kAnalogAlarms);
}

// readScaledKeys looks for these same names; a name changed in one place alone would read back as
// empty or 0.
void ScaledInput::writeScaledKeys(KeyWriter& out) const {
  out.write(key("NOMBRE"), Name);
  out.write(key("UNIDAD"), Unit);
  out.write(key("INTERFAZ"), numText(Interface));
  out.write(key("IE"), numTextSingleExact(RawStart));
  out.write(key("FE"), numTextSingleExact(RawFull));
  out.write(key("EqIE"), numTextSingleExact(EngStart));
  out.write(key("EqFE"), numTextSingleExact(EngFull));
}

void ScaledInput::readScaledKeys(KeyReader& in) {
  takeText(in, "NOMBRE", Name);
  takeText(in, "UNIDAD", Unit);
  takeInt16(in, "INTERFAZ", Interface);
  takeSingle(in, "IE", RawStart);
  takeSingle(in, "FE", RawFull);
  takeSingle(in, "EqIE", EngStart);
  takeSingle(in, "EqFE", EngFull);
}

void ScaledInput::writeAlarmKeys(KeyWriter& out) const {
  writeAlarmSection(out, kAnalogAlarms, Alarms);
}

void ScaledInput::readAlarmKeys(KeyReader& in) { readAlarmSection(in, kAnalogAlarms, Alarms); }

void AnalogInput::Clear() {
  clearScaled();
  Group = 0;
}

// numText puts a blank before a non-negative number, so the literal carries none: 0 gives "ANALOG
// 0".
QString AnalogInput::SectionName(int n) { return key("ANALOG") + numText(n); }

void AnalogInput::WriteOwnKeys(KeyWriter& out) const {
  writeScaledKeys(out);
  out.write(key("GRUPO"), numText(Group));
}

void AnalogInput::ReadOwnKeys(KeyReader& in) {
  readScaledKeys(in);
  takeInt16(in, "GRUPO", Group);
}

QString AuxInput::SectionName(int n) { return key("AUX") + numText(n); }

QString AnalogGroup::SectionName(int n) { return key("GRUPO") + numText(n); }

void AnalogGroup::WriteKeys(KeyWriter& out) const {
  out.write(key("SALIDA"), numText(Output));
  out.write(key("VOLTAJE"), numText(Voltage));
  out.write(key("PERIOD"), numTextSingleExact(Period));
}

void AnalogGroup::ReadKeys(KeyReader& in) {
  takeInt16(in, "SALIDA", Output);
  takeInt16(in, "VOLTAJE", Voltage);
  takeSingle(in, "PERIOD", Period);
}

void AnalogGroup::SaveSection(int n) const {
  // Declared before the writes so that its destructor files all three keys together, unless an
  // outer batch on the same file holds them until its own commit.
  IniBatch batch(ConfigFilePath());
  IniSection section(SectionName(n));
  WriteKeys(section);
}

void AnalogGroup::RestoreSection(int n) {
  IniBatch batch(ConfigFilePath());
  IniSection section(SectionName(n));
  // Clearing first makes 0 the fallback: a value that does not fit leaves 0, not the number of the
  // record held before.
  Clear();
  ReadKeys(section);
}

}  // namespace talvo
