/*
 * Turns the unit's comma-separated measurement reply into numbers and produces the serial numbers
 * given to units. The counter lives in the settings store, and each draw reads it, advances it and
 * writes it back before handing it out; the date is then put in front of it.
 */
#include "service/test_records.h"

#include <QStringList>
#include <cmath>

#include "link/reply_values.h"
#include "platform/settings.h"
#include "platform/values.h"

namespace talvo {
namespace {

const QString kCounterApplication = QStringLiteral("TestTalvo");
const QString kCounterSection = QStringLiteral("NS");
const QString kCounterKey = QStringLiteral("NS");
constexpr int kSequences = 10000;

}  // namespace

bool TestMeasurement::Parse(const QString& rxBuf, double analogFactor) {
  const QStringList fields = rxBuf.split(u',');
  if (!fields.first().startsWith(QLatin1String("#0B"))) return false;
  // Fields are numbered from 1, so field(2) is fields[1]. A reply that is too short yields empty
  // text for the missing fields instead of an index past the end.
  const auto field = [&fields](int n) { return n <= fields.size() ? fields[n - 1] : QString(); };
  reply::storeMask(InputBits, field(2));
  for (int c = 0; c < 4; ++c)
    if (const auto v = toSingle(Val(field(4 + c)) * analogFactor)) Analog[size_t(c)] = *v;
  reply::storeSingle(SupplyVolts, field(9));
  reply::storeMask(GsmStatus, field(10));
  return true;
}

QString SerialCounter::Stored() {
  return SettingsStore::get(kCounterSection, kCounterKey, kCounterApplication);
}

bool SerialCounter::Store(const QString& text) {
  return SettingsStore::set(kCounterSection, kCounterKey, text, kCounterApplication);
}

// Stored "41" gives 42, "9999" wraps to 0, and "-5" gives -4, which becomes 9996.
std::optional<int> SerialCounter::Next() {
  double v = std::nearbyint(Val(Stored()));  // the default rounding: halves to even
  // An infinite or NaN value would make fmod return NaN, which cannot be converted to int.
  if (!std::isfinite(v)) v = 0;
  // Only the last four digits count; a negative text counts back from 10000.
  double n = std::fmod(v + 1, double(kSequences));
  if (n < 0) n += kSequences;
  const int next = int(n) % kSequences;
  if (!Store(QString::number(next))) return std::nullopt;
  return next;
}

// 7 March 2024 with sequence 42 gives 240307 * 10000 + 42 = 2403070042. That no longer fits a
// signed 32-bit integer, hence qint64 from the first product on. `sequence` must stay below 10000
// or it would carry into the day.
qint64 SerialNumber(const QDate& date, int sequence) {
  const qint64 yymmdd = qint64(date.year() % 100) * 10000 + date.month() * 100 + date.day();
  return yymmdd * kSequences + sequence;
}

std::optional<QString> GsmStatusFailure(int16_t status) {
  switch (status) {
    case 0: return QStringLiteral("Error, Gsm inicializando");
    case 2: return QStringLiteral("Error, PIN bloqueado");
    case 3: return QStringLiteral("Error, PUK bloqueado");
    case 4: return QStringLiteral("Error, Gsm no registrado");
    case 5: return QStringLiteral("Error, Gsm no presente");
    case 6: return QStringLiteral("Error, Gsm SIM no presente");
    case 7: return QStringLiteral("Error, Gsm SIM invalida");
    case 8: return QStringLiteral("Error, Gsm PIN no valido");
    default: return std::nullopt;
  }
}

}  // namespace talvo
