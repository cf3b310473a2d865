#pragma once
// The records of the production tests: the measurement a unit on the test
// bench reports, the serial counter kept per user (one for both test pages),
// the serial number drawn from it, and the judgement of the unit's GSM
// status. No widgets: the test pages drive these.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace talvo {

// The analog factor of the new unit's measurement: volts per reported count.
inline constexpr double kTestAnalogVoltsPerCount = 0.0024475;

// The last measurement a test page received ("#0B" reply to "#F4").
struct TestMeasurement {
  int16_t InputBits = 0;         // field 2: bit k is digital input k
  std::array<float, 4> Analog{};  // fields 4 to 7, times the page's factor
  float SupplyVolts = 0;         // field 9
  int16_t GsmStatus = 0;         // field 10

  // The reply `rxBuf` ("#0B,..." as Comms::RxBuf holds it) into the record,
  // the analog counts times `analogFactor` (1 keeps them as reported). The
  // mask and the status saturate into 16 bits; a value that does not fit a
  // single keeps the one held. False, the record untouched, for any other
  // reply.
  bool Parse(const QString& rxBuf, double analogFactor);
};

// The serial counter in the per-user settings store: application
// "TestTalvo", section "NS", key "NS".
class SerialCounter {
 public:
  // The stored counter read as a number to the nearest whole one (missing,
  // empty or not a number reads 0), plus one, modulo 10000; stored back at
  // once. Always 0 to 9999; nullopt when the store could not keep it (the
  // number would be drawn again).
  static std::optional<int> Next();
  static QString Stored();
  // False when the store could not keep it.
  static bool Store(const QString& text);
};

// Today's date as yymmdd followed by `sequence` in four digits, as a number
// (so that a year below 10 loses its leading zero: nine digits).
qint64 SerialNumber(const QDate& date, int sequence);

// The message of a failed GSM status, nullopt for one that passes (1 and any
// value the table does not know).
std::optional<QString> GsmStatusFailure(int16_t status);

}  // namespace talvo
