#pragma once
// The configuration-file keys of one alarm configuration and their value
// forms, shared by every page whose records carry alarms. A page writes its
// record's own keys and then, for each configuration c it files, the keys
// below; the held fields of the record's AlarmLayout decide which:
//   "HABIL( c)" "REST( c)" "RENV( c)" "SMS( c)" "VOZ( c)" "GPRS( c)"
//   "TEXTO( c)" "MINIMO( c)" "MAXIMO( c)" "HISTERESIS( c)" persistence
//   "REARM( c)" "SIEMPRE( c)" "INICIO( c)" "FINAL( c)" "SEMANA( c)"
//   "FLAG( c)", then for slots s = 0..7 "ACTHI( c s)" "ACTLO( c s)"
//   "ACTNO( c s)".
// The codec reads and writes through a small key interface bound to one
// section, so it does not care how the file is reached.
#include <QString>
#include <QTime>
#include <optional>
#include <span>
#include <utility>

#include "model/alarm_config.h"

namespace talvo {

// One section of the configuration file.
class KeyWriter {
 public:
  virtual ~KeyWriter() = default;
  virtual void write(const QString& key, const QString& value) = 0;
};
class KeyReader {
 public:
  virtual ~KeyReader() = default;
  // A missing key reads as the empty text.
  virtual QString read(const QString& key) = 0;
};

// A section of the configuration file (ConfigFilePath), through WriteIni
// and ReadIni.
class IniSection : public KeyWriter, public KeyReader {
 public:
  explicit IniSection(QString section) : section_(std::move(section)) {}
  const QString& name() const { return section_; }
  void write(const QString& key, const QString& value) override;
  QString read(const QString& key) override;

 private:
  QString section_;
};

// "HABIL(" and 0 give "HABIL( 0)"; "ACTHI(", 0 and 7 give "ACTHI( 0 7)".
QString alarmKey(const QString& prefix, int config);
QString actionKey(const QString& prefix, int config, int slot);

// Time of day as filed: "H:mm:ss" whatever the locale ("0:00:00").
QString timeOfDayText(const QTime& time);
// Reads "H:mm:ss" or "HH:mm:ss", with an optional AM/PM ("7:05:00 PM",
// "12:00:00 a. m."); anything else, the empty text included, is no time.
std::optional<QTime> readTimeOfDay(const QString& text);

// The keys of configuration `config`, in the order above.
void writeAlarmKeys(KeyWriter& out, const AlarmLayout& layout, const AlarmConfig& alarm,
                    int config);
// Each key read by itself: a value that does not convert or does not fit
// (a time that is no time, a week mask outside 0..255, a flag or action code
// outside the 16-bit range) leaves its field as it was; a missing key reads
// as the empty text and so gives false, 0 or "".
void readAlarmKeys(KeyReader& in, const AlarmLayout& layout, AlarmConfig& alarm, int config);

// The keys of configurations 0..used-1, one after the other.
void writeAlarmSection(KeyWriter& out, const AlarmLayout& layout,
                       std::span<const AlarmConfig> alarms);
void readAlarmSection(KeyReader& in, const AlarmLayout& layout, std::span<AlarmConfig> alarms);

}  // namespace talvo
