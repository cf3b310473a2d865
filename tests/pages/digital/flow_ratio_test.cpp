/*
 * Checks the round trip of a float ratio, and of pulse thresholds shown multiplied by it, through
 * text boxes. ratioText and showThreshold give the text at load; storeRatio and storeThreshold
 * take the held value, what was shown and the box's text at the store, which lets them tell an
 * untouched box from a typed one. The ratio is stored first, and the threshold then goes back
 * under the ratio taken, which may differ from the one it was shown with.
 */
#include "pages/digital/flow_ratio.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>

#include "platform/values.h"
#include "support/qt_print.h"

namespace talvo::flow {
namespace {

// Comparing patterns instead of values leaves no tolerance and also tells -0 from 0, which a float
// compare would call equal.
uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }

TEST(FlowRatioTest, TheRatioBoxShowsTheDecimalTextAndKeepsTheHeldRatioWhenUntouched) {
  EXPECT_EQ(ratioText(1.0f), "1");
  EXPECT_EQ(ratioText(0.3f), "0.3");
  EXPECT_EQ(ratioText(0.00001f), "0.00001");
  EXPECT_EQ(ratioText(0.0f), "0");
  EXPECT_EQ(ratioText(-2.5f), "-2.5");
  EXPECT_EQ(ratioText(1e30f), "1E+30");  // beyond the decimal form
  EXPECT_EQ(ratioText(1e-30f), "1E-30");  // the decimal form would show "0"
  EXPECT_EQ(ratioText(1.5e-20f), "0.000000000000000000015");

  // Seven digits do not always read back as the same float; an untouched box
  // keeps the ratio bit for bit.
  const float odd = 0.1234567891f;
  const QString shown = ratioText(odd);
  // Makes sure the sample really does not survive its own text. If it did, the next check would
  // pass even for a store that read the box again.
  ASSERT_NE(bits(*toSingle(Val(shown))), bits(odd));
  EXPECT_EQ(bits(storeRatio(odd, shown, shown)), bits(odd));
  EXPECT_EQ(bits(storeRatio(1e30f, ratioText(1e30f), ratioText(1e30f))), bits(1e30f));
}

TEST(FlowRatioTest, AnEditedRatioBoxIsReadAsAFloat) {
  struct Case {
    const char* text;
    float expected;
  } const cases[] = {
      {"2", 2.0f},
      {"0.5", 0.5f},
      {" 1.5 ", 1.5f},
      {"1,5", 1.0f},  // the reading stops at ","
      {"abc", 0.0f},  // no number reads 0
      {"", 0.0f},
      {"1e39", 7.0f},  // beyond the float range: the held ratio stays
  };
  // The held ratio is 7 and was shown as "7", so each text here counts as typed, and a result of 7
  // can only mean that the held ratio was kept.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(storeRatio(7.0f, QStringLiteral("7"), QString::fromLatin1(c.text)), c.expected);
  }
}

// One threshold box: shown with the ratio at load, stored under the ratio the
// store has taken.
struct ThresholdCase {
  const char* name;
  float pulses;
  float ratioAtLoad;
  const char* shownText;  // what the box shows at load
  // False where the text does not stand for the pulses: under ratio 0, or for a product beyond the
  // float range. Left untouched, such a box keeps the pulses whatever the new ratio is.
  bool faithful;
  const char* typed;  // nullptr: the box is left as shown
  float ratioAtStore;
  float stored;
};

// An untouched, faithful box under a new ratio gives pulses times the old ratio over the new one:
// 1 * 0.3 / 0.5 = 0.6. A typed number is divided by the ratio at the store: 8 / 2 = 4. Ratio 0 at
// the store cannot divide, so the pulses stay, as they do when the quotient leaves the float
// range: 1e10 / 1e-30 = 1e40.
TEST(FlowRatioTest, ThresholdsAreShownTimesTheRatioAndStoredBackByTheRules) {
  const ThresholdCase cases[] = {
      {"viewing keeps one pulse under ratio 0.3", 1, 0.3f, "0.3", true, nullptr, 0.3f, 1},
      {"viewing keeps a value a 7-digit text cannot hold", 1.2345678f, 3, "3.703703", true,
       nullptr, 3, 1.2345678f},
      {"ratio 0.5 shows half the pulses", 10, 0.5f, "5", true, nullptr, 0.5f, 10},
      {"typing under ratio 0.5 doubles", 10, 0.5f, "5", true, "6", 0.5f, 12},
      {"ratio 1 to 2 halves what is on show", 10, 1, "10", true, nullptr, 2, 5},
      {"ratio change and typing together", 10, 1, "10", true, "8", 2, 4},
      {"ratio 0.3 to 0.5 from one pulse", 1, 0.3f, "0.3", true, nullptr, 0.5f, 0.6f},
      {"negative ratio", 3, -2, "-6", true, "-4", -2, 2},
      {"a small product in decimal form", 1, 0.00001f, "0.00001", true, nullptr, 0.00001f, 1},
      {"ratio 0 shows a made-up 0", 7, 0, "0", false, nullptr, 0, 7},
      {"ratio 0: typing is not stored", 7, 0, "0", false, "5", 0, 7},
      {"ratio 0 to 2 keeps the pulses the box never showed", 7, 0, "0", false, nullptr, 2, 7},
      {"ratio 0 to 2 with a typed value", 7, 0, "0", false, "6", 2, 3},
      {"ratio 2 to 0 keeps the pulses", 7, 2, "14", true, nullptr, 0, 7},
      {"ratio 2 to 0 ignores typing", 7, 2, "14", true, "20", 0, 7},
      {"a product beyond the float range changes nothing", 3e38f, 10, "3.00000000549776E+39",
       false, nullptr, 10, 3e38f},
      {"... nor with a new ratio", 3e38f, 10, "3.00000000549776E+39", false, nullptr, 20,
       3e38f},
      {"... but a typed value is stored", 3e38f, 10, "3.00000000549776E+39", false, "100", 10,
       10},
      {"a product beyond the decimal form", 1e30f, 1, "1E+30", true, nullptr, 1, 1e30f},
      {"a quotient beyond the float range keeps the pulses", 1, 1e-30f, "1E-30", true, "1e10",
       1e-30f, 1},
      {"a product the decimal form would show as 0", 1e-10f, 1e-20f, "1E-30", true, nullptr,
       2e-20f, 5e-11f},
      {"a text without a number stores 0", 4, 2, "8", true, "x", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ShownValue shown = showThreshold(c.pulses, c.ratioAtLoad);
    EXPECT_EQ(shown.text, QString::fromLatin1(c.shownText));
    EXPECT_EQ(shown.faithful, c.faithful);
    // Handing back the very text that was shown is what marks the box as untouched.
    const QString text = c.typed ? QString::fromLatin1(c.typed) : shown.text;
    EXPECT_EQ(bits(storeThreshold(c.pulses, shown, text, c.ratioAtStore)), bits(c.stored));
  }
}

// 0.3f is about 0.300000012, so the quotient is about 0.99999996, which rounds to the float just
// below 1.
TEST(FlowRatioTest, DividingTheShownTextWouldHaveLostThePulse) {
  // The fault the untouched-box rule prevents: "0.3" / 0.3f is not one.
  EXPECT_NE(*toSingle(Val(QStringLiteral("0.3")) / double(0.3f)), 1.0f);
}

TEST(FlowRatioTest, ViewingAndLeavingOverAndOverChangesNeitherRatioNorPulses) {
  const float ratios[] = {0.3f, 0.1234567891f, 3, 1e-7f, 0, 1e30f, -0.7f, FLT_MAX};
  const float pulses[] = {1, 0, 0.1f, 123456.789f, -3, 1e-20f, 2e38f, FLT_MIN};
  for (float r0 : ratios) {
    for (float p0 : pulses) {
      SCOPED_TRACE(testing::Message() << r0 << " " << p0);
      float r = r0, p = p0;
      // Each visit starts from what the last one stored, so a small loss per visit would add up
      // instead of hiding in one rounding.
      for (int visit = 0; visit < 5; ++visit) {
        const QString rText = ratioText(r);
        const ShownValue shown = showThreshold(p, r);
        r = storeRatio(r, rText, rText);
        p = storeThreshold(p, shown, shown.text, r);
      }
      EXPECT_EQ(bits(r), bits(r0));
      EXPECT_EQ(bits(p), bits(p0));
    }
  }
}

}  // namespace
}  // namespace talvo::flow
