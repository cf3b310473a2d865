#pragma once
// The cathodic-protection measurement settings; read from the unit, never
// sent.
#include <QString>
#include <array>
#include <cstdint>

namespace talvo {

// No operation puts defaults into the record: it holds zeros until the
// cathodic-protection page first shows it (which brings the two integers
// into the values the page offers) or a read fills it.
struct CathodicSettings {
  int16_t OffTime = 0;     // seconds of the OFF measurement: 1, 2 or 3 ("T_OFF:")
  int16_t SampleRate = 0;  // sampling rate in Hz: 3, 5, 10, 20 or 30
  float ShuntRatio = 0;    // shunt voltage to amperes

  // The values the page's lists offer, in list order.
  static constexpr std::array<int16_t, 3> kOffTimes = {1, 2, 3};
  static constexpr std::array<int16_t, 5> kSampleRates = {3, 5, 10, 20, 30};

  // The page's LoadData: an OffTime the list does not offer becomes 1, a
  // SampleRate it does not offer becomes 3.
  void Normalise();
  // The list entries that show the record (after Normalise: never -1).
  int OffTimeEntry() const;
  int SampleRateEntry() const;

  // Section "ANX" of the configuration file (ConfigFilePath): "OFFTIME",
  // "SAMPLERATE", "AUX1RATIO", in the number-to-text form (" 1", " .25").
  void SaveSection() const;
  // The three keys: a missing key or a text without a number gives 0; a
  // value that does not fit its field leaves the field as it was.
  void RestoreSection();
};

}  // namespace talvo
