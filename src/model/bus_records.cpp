/*
 * Resets the MODBUS, 1-Wire and computed channel records and carries them to and from their file
 * sections. Each record type pairs a writer and a reader of its own keys, and the section methods
 * add the alarm keys chosen by that type's layout. Numbers are converted one at a time and may
 * leave a field untouched, while texts and Booleans are assigned on every read. The resets share
 * one template that clears own fields and then alarms. The baud rate belongs to no record and goes
 * straight to the configuration file.
 */
#include "model/bus_records.h"

#include "model/config_keys.h"
#include "platform/values.h"

namespace talvo {
namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

// The converter returns an optional, and its range decides the outcome: 70000 is too large for
// toInt16, so a slave address stays as it was, but toInt32 accepts it for a register address.
template <class Field, class Convert>
void take(Field& field, const QString& text, Convert convert) {
  if (auto v = convert(Val(text))) field = *v;
}

void readInt16Key(KeyReader& in, const char* name, int16_t& field) {
  take(field, in.read(key(name)), toInt16);
}
void readInt32Key(KeyReader& in, const char* name, int32_t& field) {
  take(field, in.read(key(name)), toInt32);
}
void readSingleKey(KeyReader& in, const char* name, float& field) {
  take(field, in.read(key(name)), toSingle);
}
// Unlike the number readers, this one assigns whatever the text is: "true" or "1" sets 0, just as
// a missing key does.
void readBoolKey(KeyReader& in, const char* name, int16_t& field) {
  field = TextToBool(in.read(key(name)));
}

// Entries from count on are not touched, for example probes 4 to 32 when count is 4.
// ResetOwnFields is chosen by the record's type, so a further record type needs its own overload
// as well as an Alarms member.
template <class Array, class Record = typename Array::value_type>
void resetRecords(Array& records, int count, const AlarmLayout& layout) {
  for (int n = 0; n < count; ++n) {
    ResetOwnFields(records[size_t(n)]);
    clearAlarms(records[size_t(n)].Alarms, layout);
  }
}

}  // namespace

// Both pairs, Multiplier with Constant and Mask with Negate, are filed whatever AnalogMode says,
// so the pair not in use survives a save and restore.
void ModbusChannel::WriteOwnKeys(KeyWriter& out) const {
  out.write(key("NOMBRE"), Name);
  out.write(key("UNIDAD"), Unit);
  out.write(key("SLAVE"), numText(SlaveAddress));
  out.write(key("REGADD"), numText(RegisterAddress));
  out.write(key("MULT"), numTextSingleExact(Multiplier));
  out.write(key("ANALOG_MODE"), BoolToText(AnalogMode));
  out.write(key("CONSTANTE"), numTextSingleExact(Constant));
  out.write(key("MASCARA"), numText(Mask));
  out.write(key("NEGATE"), BoolToText(Negate));
  out.write(key("SIZE32"), BoolToText(Size32));
}

void ModbusChannel::ReadOwnKeys(KeyReader& in) {
  Name = in.read(key("NOMBRE"));
  Unit = in.read(key("UNIDAD"));
  readInt16Key(in, "SLAVE", SlaveAddress);
  readInt32Key(in, "REGADD", RegisterAddress);
  readSingleKey(in, "MULT", Multiplier);
  readBoolKey(in, "ANALOG_MODE", AnalogMode);
  readSingleKey(in, "CONSTANTE", Constant);
  readInt32Key(in, "MASCARA", Mask);
  readBoolKey(in, "NEGATE", Negate);
  readBoolKey(in, "SIZE32", Size32);
}

void ModbusChannel::WriteSection(KeyWriter& out) const {
  WriteOwnKeys(out);
  // ReadSection must pass the same layout, because the layout decides which alarm keys exist in
  // the section.
  writeAlarmSection(out, kModbusAlarms, Alarms);
}

void ModbusChannel::ReadSection(KeyReader& in) {
  ReadOwnKeys(in);
  readAlarmSection(in, kModbusAlarms, Alarms);
}

void OneWireProbe::WriteOwnKeys(KeyWriter& out) const {
  out.write(key("NOMBRE"), Name);
  out.write(key("UNIDAD"), Unit);
  out.write(key("INTERFAZ"), numText(Interface));
  out.write(key("ID"), BoolToText(UseId));
  out.write(key("ADDRESS1"), Address1);
  out.write(key("ADDRESS2"), Address2);
}

void OneWireProbe::ReadOwnKeys(KeyReader& in) {
  Name = in.read(key("NOMBRE"));
  Unit = in.read(key("UNIDAD"));
  readInt16Key(in, "INTERFAZ", Interface);
  readBoolKey(in, "ID", UseId);
  Address1 = in.read(key("ADDRESS1"));
  Address2 = in.read(key("ADDRESS2"));
}

void OneWireProbe::WriteSection(KeyWriter& out) const {
  WriteOwnKeys(out);
  writeAlarmSection(out, kOneWireAlarms, Alarms);
}

void OneWireProbe::ReadSection(KeyReader& in) {
  ReadOwnKeys(in);
  readAlarmSection(in, kOneWireAlarms, Alarms);
}

void MathChannel::WriteOwnKeys(KeyWriter& out) const {
  out.write(key("NOMBRE"), Name);
  out.write(key("UNIDAD"), Unit);
  out.write(key("INTERFAZ"), numText(Interface));
  out.write(key("ECUACION"), Equation);
}

void MathChannel::ReadOwnKeys(KeyReader& in) {
  Name = in.read(key("NOMBRE"));
  Unit = in.read(key("UNIDAD"));
  readInt16Key(in, "INTERFAZ", Interface);
  Equation = in.read(key("ECUACION"));
}

void MathChannel::WriteSection(KeyWriter& out) const {
  WriteOwnKeys(out);
  writeAlarmSection(out, kMathAlarms, Alarms);
}

void MathChannel::ReadSection(KeyReader& in) {
  ReadOwnKeys(in);
  readAlarmSection(in, kMathAlarms, Alarms);
}

void ResetOwnFields(ModbusChannel& c) {
  c.Name.clear();
  c.Unit.clear();
  c.SlaveAddress = 0;
  c.RegisterAddress = 0;
  c.Size32 = 0;
  // A factor of 1 passes the register value through unscaled; with 0, register x Multiplier +
  // Constant would give Constant for any register value.
  c.Multiplier = 1.0f;
  c.Mask = 0;
  c.Negate = 0;
}

void ResetOwnFields(OneWireProbe& p) {
  p.Name.clear();
  p.Unit.clear();
  p.Interface = 0;
  // A reset probe holds "0", whereas reading a section without the address keys leaves empty
  // texts, so the two do not compare equal.
  p.Address1 = QStringLiteral("0");
  p.Address2 = QStringLiteral("0");
}

void ResetOwnFields(MathChannel& m) {
  m.Name.clear();
  m.Unit.clear();
  m.Equation.clear();
  m.Interface = 0;
}

void ResetModbusChannels(ModbusChannelArray& channels) {
  resetRecords(channels, kModbusChannels, kModbusAlarms);
}

void ResetOneWireProbes(OneWireProbeArray& probes) {
  resetRecords(probes, kOneWireProbes, kOneWireAlarms);
}

void ResetMathChannels(MathChannelArray& channels) {
  resetRecords(channels, kMathChannels, kMathAlarms);
}

// Channel 3 gives "MODBUS 3", which is a different section from the plain "MODBUS" that holds the
// baud rate.
QString ModbusSectionName(int channel) { return key("MODBUS") + numText(channel); }
QString OneWireSectionName(int probe) { return key("1WIRE") + numText(probe); }
QString MathSectionName(int channel) { return key("MATH") + numText(channel); }

// Uses the file ConfigFilePath names at the time of the call. No batch is opened here, so without
// one in force this single key rewrites the file.
void SaveModbusBaud(int32_t baud) { WriteIni(key("MODBUS"), key("BAUD"), numText(baud)); }

// The result is dropped on purpose of the fallback: 3000000000 does not fit 32 bits, so baud keeps
// the caller's rate.
void RestoreModbusBaud(int32_t& baud) { readInt32(key("MODBUS"), key("BAUD"), baud); }

}  // namespace talvo
