// The cathodic-protection settings record: its normalisation and its
// section.
#include "model/service_records.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/saved_sections.h"
#include "platform/codec.h"
#include "support/qt_print.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

// An off time or a rate that is not offered falls back to entry 0, which is 1 or 3; ShuntRatio
// passes through unchanged.
TEST(CathodicSettingsRecord, StartsZeroAndNormalisesOnlyWhatTheListsDoNotOffer) {
  CathodicSettings s;
  EXPECT_EQ(s.OffTime, 0);
  EXPECT_EQ(s.SampleRate, 0);
  EXPECT_EQ(s.ShuntRatio, 0.f);
  struct Case {
    int16_t off, rate;
    int16_t offAfter, rateAfter;
    int offEntry, rateEntry;
  };
  // Rate 7 is not offered and becomes 3, entry 0; rate 30 is offered, so it stays and is entry 4.
  for (const Case& c : {Case{0, 0, 1, 3, 0, 0}, Case{2, 7, 2, 3, 1, 0}, Case{3, 30, 3, 30, 2, 4},
                        Case{-1, 10, 1, 10, 0, 2}, Case{5, 20, 1, 20, 0, 3}}) {
    s.OffTime = c.off;
    s.SampleRate = c.rate;
    s.ShuntRatio = 0.25f;
    s.Normalise();
    EXPECT_EQ(s.OffTime, c.offAfter) << c.off;
    EXPECT_EQ(s.SampleRate, c.rateAfter) << c.rate;
    EXPECT_EQ(s.OffTimeEntry(), c.offEntry);
    EXPECT_EQ(s.SampleRateEntry(), c.rateEntry);
    EXPECT_EQ(s.ShuntRatio, 0.25f);
  }
}

class CathodicSectionTest : public testing::Test {
 protected:
  test::TempConfigFile file_;
};

TEST_F(CathodicSectionTest, SectionTextAndRoundTrip) {
  CathodicSettings s{2, 20, 0.25f};
  s.SaveSection();
  EXPECT_EQ(test::savedSection("ANX"),
            QStringList({"OFFTIME= 2", "SAMPLERATE= 20", "AUX1RATIO= .25"}));
  CathodicSettings back;
  back.RestoreSection();
  EXPECT_EQ(back.OffTime, 2);
  EXPECT_EQ(back.SampleRate, 20);
  EXPECT_EQ(back.ShuntRatio, 0.25f);
  // Seven significant digits, 123456.8, would read back as a different float, so this value shows
  // that the file holds enough digits.
  CathodicSettings exact{1, 3, 123456.789f};
  exact.SaveSection();
  back.RestoreSection();
  EXPECT_EQ(back.ShuntRatio, 123456.789f);
}

// Unreadable text gives 0, but a number too large for its field leaves the old value: 40000
// exceeds int16_t, so OffTime stays 2, and 1e40 exceeds a float, so ShuntRatio stays 1.5.
TEST_F(CathodicSectionTest, MissingKeysGiveZeroAndValuesThatDoNotFitAreSkipped) {
  file_.put(toAnsi("[ANX]\r\nOFFTIME= 40000\r\nSAMPLERATE=abc\r\nAUX1RATIO=1e40\r\n"));
  CathodicSettings s{2, 10, 1.5f};
  s.RestoreSection();
  EXPECT_EQ(s.OffTime, 2);
  EXPECT_EQ(s.SampleRate, 0);
  EXPECT_EQ(s.ShuntRatio, 1.5f);
  // With the whole section gone, the two values kept above drop to 0.
  file_.put(toAnsi("[OTHER]\r\nX=1\r\n"));
  s.RestoreSection();
  EXPECT_EQ(s.OffTime, 0);
  EXPECT_EQ(s.ShuntRatio, 0.f);
}

}  // namespace
}  // namespace talvo
