// The device information read against the simulated unit: every key, the
// feature bits, broken streams and values that do not fit.
#include "link/device_info.h"

#include <gtest/gtest.h>

#include "link/link_fixtures.h"

namespace talvo::test {
namespace {

// Keeps each field shown and its text as it was at that moment; the two lists grow in step.
struct RecordingView : DeviceInfoView {
  void showInfo(const DeviceInfo& info, InfoField field) override {
    fields.push_back(field);
    texts.push_back(InfoText(info, field));
  }
  std::vector<InfoField> fields;
  std::vector<QString> texts;
};

class InfoRead : public SimLink {
 protected:
  void SetUp() override {
    SimLink::SetUp();
    comms.setInfoView(&view);
  }
  // The unit answers "#44" with these lines (bodies after the frame's "#").
  void streamOf(std::vector<QByteArray> lines) {
    // The lines are captured by copy because the handler outlives this call. Every "#44" gets the
    // same stream again, so a broken one stays broken on each new request.
    sim.setHandler("44", [lines](const QByteArray&) {
      std::vector<sim::Reply> out;
      for (const QByteArray& l : lines) out.push_back({l});
      return out;
    });
  }
  const DeviceInfo& info() const { return ctx.model.Info; }

  RecordingView view;
};

TEST_F(InfoRead, StoresAndShowsEveryKey) {
  // ReadInfo gives false after a complete read, just as it does with the port closed, so these
  // tests judge by the model and the requests instead.
  EXPECT_FALSE(comms.ReadInfo());
  EXPECT_EQ(sim.requests("44"), 1);
  EXPECT_FLOAT_EQ(info().Version, 305);
  EXPECT_EQ(info().Features.Mask, 64);
  EXPECT_EQ(info().Serial, "TV-000123");
  EXPECT_FLOAT_EQ(info().BatteryVolts, 12.5f);
  EXPECT_EQ(info().SignalLevel, 18);
  EXPECT_DOUBLE_EQ(info().LogSize, 8000);
  EXPECT_DOUBLE_EQ(info().LogUsed, 120);
  using F = InfoField;
  EXPECT_EQ(view.fields,
            (std::vector<InfoField>{F::Version, F::Features, F::Serial, F::BatteryVolts,
                                    F::SignalLevel, F::LogSize, F::LogUsed}));
  // The version is held in hundredths: 305 is shown as " 3.05".
  EXPECT_EQ(view.texts, (std::vector<QString>{" 3.05", "", "TV-000123", " 12.5V", "",
                                              " 8000 Registros", " 120 Registros"}));
}

TEST_F(InfoRead, FeatureBitsAndTheMaskThatStays) {
  // 4160 is 4096 + 64, so exactly two bits are set; every other feature must read as absent.
  sim.device().info = {"FEATURES,4160"};  // 0x1040
  comms.ReadInfo();
  EXPECT_TRUE(info().Features.has(FeatureMathChannels));
  EXPECT_TRUE(info().Features.has(FeatureVoiceCallMacro));
  for (int32_t bit :
       {FeatureResendSettings, FeatureGprs, FeatureFlagAlarms, FeatureAnalogPersistence, FeatureFtp,
        FeatureModbusScaling, FeatureNormallyClosed, FeatureWidePhoneMask, FeatureModbus32Bit,
        FeatureFastLineAck, FeatureMonthlyTimers})
    EXPECT_FALSE(info().Features.has(bit)) << bit;
  // A unit that sends no mask leaves the one in force; so for every key.
  sim.device().info = {"VERSION,306"};
  comms.ReadInfo();
  EXPECT_EQ(info().Features.Mask, 0x1040);
  EXPECT_EQ(info().Serial, "");
  EXPECT_FLOAT_EQ(info().Version, 306);
}

// Lines carry "BB", a number in three digits, then key and value. The requests are the "#44" sent
// until the read ended, at most 3.
struct StreamCase {
  const char* name;
  std::vector<QByteArray> lines;
  int requests;
  float version;  // stored from line 000, 0 when nothing was
  int16_t signal;
};

TEST_F(InfoRead, BrokenStreamsAreAskedForAgainAndKeepWhatWasRead) {
  const StreamCase cases[] = {
      {"the end marker", {"BB000VERSION,305", "BB001RSSI,18", "BB"}, 1, 305, 18},
      {"starts at the wrong line", {"BB001VERSION,305", "BB002RSSI,18", "BB"}, 3, 0, 0},
      {"skips a number", {"BB000VERSION,305", "BB002RSSI,18", "BB"}, 3, 305, 0},
      {"stops half way", {"BB000VERSION,305", "BB001RSSI,18"}, 1, 305, 18},
      {"another frame in the stream", {"BB000VERSION,305", "DF,1", "BB001RSSI,18"}, 3, 305, 0},
      {"the end marker alone", {"BB"}, 3, 0, 0},
      {"another reply", {"DF,1,2"}, 3, 0, 0},
      {"a key in lower case", {"BB000version,999", "BB001RSSI,18", "BB"}, 1, 0, 18},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A read leaves alone what the unit does not send, so values of the case before would
    // otherwise remain.
    ctx.model.Info = {};
    sim.clearJournal();
    streamOf(c.lines);
    comms.ReadInfo();
    EXPECT_EQ(sim.requests("44"), c.requests);
    EXPECT_FLOAT_EQ(info().Version, c.version);
    EXPECT_EQ(info().SignalLevel, c.signal);
  }
}

// A key sent without a value overwrites the field, unlike a key that is not sent at all.
TEST_F(InfoRead, LinesWithoutAValueStoreEmptyOrZero) {
  ctx.model.Info.Serial = "old";
  ctx.model.Info.BatteryVolts = 11;
  streamOf({"BB000SERIAL", "BB001VBAT", "BB"});
  comms.ReadInfo();
  EXPECT_EQ(info().Serial, "");
  EXPECT_FLOAT_EQ(info().BatteryVolts, 0);
}

// Whole numbers stop at the limits of their type: 99999 becomes 32767 in 16 bits, 1e12 becomes
// 2147483647 in 32. Floating-point values out of range are dropped and the field keeps what it
// had; -1e39 is beyond a float, whose limit is about 3.4e38.
TEST_F(InfoRead, WildValuesSaturateOrKeepTheirField) {
  ctx.model.Info.Version = 305;
  ctx.model.Info.LogSize = 8000;
  ctx.model.Info.BatteryVolts = 12;
  streamOf({"BB000RSSI,99999", "BB001FEATURES,1e12", "BB002VERSION,1e400", "BB003LOG.SIZE,1e400",
            "BB004VBAT,-1e39", "BB"});
  comms.ReadInfo();
  EXPECT_EQ(info().SignalLevel, 32767);
  EXPECT_EQ(info().Features.Mask, 2147483647);
  EXPECT_FLOAT_EQ(info().Version, 305);
  EXPECT_DOUBLE_EQ(info().LogSize, 8000);
  EXPECT_FLOAT_EQ(info().BatteryVolts, 12);
  streamOf({"BB000RSSI,-99999", "BB"});
  comms.ReadInfo();
  EXPECT_EQ(info().SignalLevel, -32768);
}

// Markup from the unit is neither decoded nor escaped on its way to the view, so whatever displays
// it has to treat it as plain text.
TEST_F(InfoRead, DeviceTextsStayAsSent) {
  streamOf({"BB000SERIAL,<b>TV</b>&amp;1", "BB"});
  comms.ReadInfo();
  EXPECT_EQ(info().Serial, "<b>TV</b>&amp;1");
  EXPECT_EQ(view.texts, std::vector<QString>{"<b>TV</b>&amp;1"});
}

// Neither the view nor the unit may notice the call.
TEST_F(InfoRead, NothingWithThePortClosed) {
  comms.closePort();
  EXPECT_FALSE(comms.ReadInfo());
  EXPECT_TRUE(view.fields.empty());
  EXPECT_TRUE(sim.journal().empty());
}

TEST(InfoTexts, NumberFormsOfTheFrame) {
  DeviceInfo info;
  info.Version = 310;
  info.BatteryVolts = 3.75f;
  info.LogSize = 0;
  // 310 hundredths are 3.10, and the trailing zero is not shown.
  EXPECT_EQ(InfoText(info, InfoField::Version), " 3.1");
  EXPECT_EQ(InfoText(info, InfoField::BatteryVolts), " 3.75V");
  EXPECT_EQ(InfoText(info, InfoField::LogSize), " 0 Registros");
  // The bar runs from 0 to 32: -1 is raised to 0, and 33 is cut to 32.
  const std::pair<int16_t, int> levels[] = {{-1, 0},  {0, 0},   {18, 18},
                                            {32, 32}, {33, 32}, {32767, 32}};
  for (const auto& [level, bar] : levels) EXPECT_EQ(SignalBarValue(level), bar) << level;
}

}  // namespace
}  // namespace talvo::test
