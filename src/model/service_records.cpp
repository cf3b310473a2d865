/*
 * Files the cathodic-protection settings and matches their two integers to the values the page's
 * lists offer. Restoring does not check against those lists, so Normalise has to run before the
 * entry numbers are used as list positions.
 */
#include "model/service_records.h"

#include <algorithm>

#include "model/config_keys.h"
#include "platform/values.h"

namespace talvo {
namespace {

const QString kSection = QStringLiteral("ANX");
const QString kOffTimeKey = QStringLiteral("OFFTIME");
const QString kSampleRateKey = QStringLiteral("SAMPLERATE");
const QString kRatioKey = QStringLiteral("AUX1RATIO");

// Gives the position of v in the list, or -1 when absent: a rate of 10 gives 2, and the 0 of a
// fresh record gives -1.
template <std::size_t N>
int entryOf(const std::array<int16_t, N>& values, int16_t v) {
  const auto it = std::find(values.begin(), values.end(), v);
  return it == values.end() ? -1 : int(it - values.begin());
}

}  // namespace

int CathodicSettings::OffTimeEntry() const { return entryOf(kOffTimes, OffTime); }
int CathodicSettings::SampleRateEntry() const { return entryOf(kSampleRates, SampleRate); }

void CathodicSettings::Normalise() {
  if (OffTimeEntry() < 0) OffTime = kOffTimes[0];
  if (SampleRateEntry() < 0) SampleRate = kSampleRates[0];
}

void CathodicSettings::SaveSection() const {
  WriteIni(kSection, kOffTimeKey, numText(OffTime));
  WriteIni(kSection, kSampleRateKey, numText(SampleRate));
  WriteIni(kSection, kRatioKey, numTextSingleExact(ShuntRatio));
}

// Nothing is cleared first, so a value that does not fit keeps what the record held. An OffTime of
// 7 is read as it is and becomes 1 only in Normalise.
void CathodicSettings::RestoreSection() {
  readInt16(kSection, kOffTimeKey, OffTime);
  readInt16(kSection, kSampleRateKey, SampleRate);
  readSingle(kSection, kRatioKey, ShuntRatio);
}

}  // namespace talvo
