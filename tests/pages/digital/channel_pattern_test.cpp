// The channel page pattern driven by description alone: pages of the kinds
// that come later (flag alarms, MODBUS channels, 1-Wire probes) made from the
// base with nothing but their record array, section prefix and frame desc.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

#include "model/saved_sections.h"
#include "pages/digital/alarm_specs.h"
#include "pages/digital/channel_page.h"
#include "platform/codec.h"
#include "platform/values.h"
#include "shell/app_context.h"
#include "shell/config_file.h"
#include "support/file_bytes.h"
#include "support/red_box.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

using F = AlarmField;

// A page of any record kind whose own part is empty.
template <class Record, std::size_t N>
class PatternPage : public ChannelPage {
 public:
  // The template arguments are deduced from the array. The page keeps a reference to it, so the
  // array must outlive the page. filed may be smaller than N: the flag test files 16 records
  // although its array also has an entry 16.
  PatternPage(AppContext& ctx, AlarmFrameSpec desc, std::array<Record, N>& records, int filed,
              QString prefix)
      : ChannelPage(ctx, PageId::Flags, std::move(desc), nullptr),
        records_(records), filed_(filed), prefix_(std::move(prefix)) {}

 protected:
  int recordCount() const override { return int(N); }
  int filedRecords() const override { return filed_; }
  // numText puts a blank before a number that is not negative, so prefix "FLAG" and record 0 give
  // the section "FLAG 0".
  QString sectionName(int record) const override { return prefix_ + numText(record); }
  // The span points into the model's own records, so what the base stores through it lands in the
  // model directly.
  std::span<AlarmConfig> alarmsOf(int record) override { return records_[record].Alarms; }
  void loadOwnText() override { setNumberedTitle("Alarma en flag "); }
  void clearOwn(int) override {}
  void loadOwn() override {}
  void storeOwn() override {}
  void writeOwnKeys(KeyWriter&, int) override {}
  void readOwnKeys(KeyReader&, int) override {}

 private:
  std::array<Record, N>& records_;
  int filed_;
  QString prefix_;
};

// Each test gets a fresh context, so the model values one test plants never reach another.
class ChannelPatternTest : public testing::Test {
 protected:
  static QStringList keysOf(const QString& name) { return test::savedKeys(name); }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
};

TEST_F(ChannelPatternTest, FlagAlarmsByDescription) {
  auto& flags = ctx_.model.FlagAlarms;
  // Two markers: an action code in a filed record, which Clear must keep, and a text in entry 16,
  // just past the 16 filed ones.
  flags[4].Alarms[0].ActionsLow[7] = 66;
  flags[16].Alarms[0].Text = "entry 16";
  PatternPage page(ctx_, test::flagFrameSpec(), flags, 16, "FLAG");
  page.initialise();
  // Until a read or an open, a flag alarm holds zeros.
  EXPECT_FALSE(page.frame().HorarioHabil->isChecked());
  EXPECT_EQ(page.frame().checksToWeek(), 0);
  for (int k = 1; k < 4; ++k) EXPECT_FALSE(page.frame().Config[k]->isEnabled());
  page.ChangeIndex(12);
  EXPECT_EQ(page.title()->text(), "Alarma en flag  12");

  page.Clear();
  // True is held as -1 in the records, not 1. The week mask 127 is 1+2+4+8+16+32+64, all seven
  // days.
  EXPECT_EQ(flags[4].Alarms[0].Always, -1);
  EXPECT_EQ(flags[4].Alarms[0].WeekMask, 127);
  EXPECT_EQ(flags[4].Alarms[0].ActionsLow[7], 66);
  page.SaveConf();
  // The order counts as well as the names. This kind has no PERSIST, REARM or FLAG key, so a
  // section holds these 11 keys and then 16 action keys.
  QStringList expected = {"HABIL( 0)",   "REST( 0)",   "RENV( 0)",  "SMS( 0)",
                          "VOZ( 0)",     "GPRS( 0)",   "TEXTO( 0)", "SIEMPRE( 0)",
                          "INICIO( 0)",  "FINAL( 0)",  "SEMANA( 0)"};
  // High and low alternate slot by slot; they are not written as two separate lists.
  for (int s = 0; s < 8; ++s) expected << actionKey("ACTHI(", 0, s) << actionKey("ACTLO(", 0, s);
  EXPECT_EQ(keysOf("FLAG 0"), expected);
  EXPECT_EQ(keysOf("FLAG 15"), expected);
  EXPECT_TRUE(keysOf("FLAG 16").isEmpty());

  // The start time cannot be read and must come back as midnight without stopping the keys after
  // it. The mask 96 is 32+64, the two highest day bits.
  test::putFile({"[FLAG 2]", "HABIL( 0)=True", "INICIO( 0)=dañado", "FINAL( 0)=18:00:00",
           "SEMANA( 0)= 96", "[FLAG 3]", "TEXTO( 0)=F3"});
  page.RestoreConf();
  EXPECT_EQ(flags[2].Alarms[0].Enabled, -1);
  EXPECT_EQ(flags[2].Alarms[0].WindowStart, QTime(0, 0));
  EXPECT_EQ(flags[2].Alarms[0].WindowEnd, QTime(18, 0));
  EXPECT_EQ(flags[2].Alarms[0].WeekMask, 96);
  EXPECT_EQ(flags[3].Alarms[0].Text, "F3");
  // Entry 16 has come through Clear, SaveConf and RestoreConf, so all three stop at the filed
  // count and not at the array's size.
  EXPECT_EQ(flags[16].Alarms[0].Text, "entry 16");
}

TEST_F(ChannelPatternTest, ModbusChannelsByDescription) {
  auto& channels = ctx_.model.ModbusChannels;
  channels[3].Alarms[0].Persistence = 5;
  channels[3].Alarms[0].EnableFlag = 4;
  PatternPage page(ctx_, test::modbusFrameSpec(), channels, 32, "MODBUS");
  page.initialise();
  page.Clear();  // keeps persistence and the enabling flag
  EXPECT_EQ(channels[3].Alarms[0].Persistence, 5);
  EXPECT_EQ(channels[3].Alarms[0].EnableFlag, 4);
  EXPECT_EQ(channels[3].Alarms[0].Always, -1);
  page.ChangeIndex(3);
  EXPECT_EQ(page.frame().FlagCombo->currentText(), "F3");
  // 2.5 turns the box red on this kind, yet it is stored all the same: the colour warns and does
  // not block the store.
  page.frame().valueBox(F::Persistence)->setText("2.5");
  page.ChangeIndex(4);  // the store colours the boxes on this kind
  EXPECT_EQ(channels[3].Alarms[0].Persistence, 2.5f);
  EXPECT_TRUE(test::isRed(page.frame().valueBox(F::Persistence)));
  page.SaveConf();
  const QStringList keys = keysOf("MODBUS 31");
  // 16 single keys, then 8 action slots with three keys each. Slot 0 therefore starts at index 16
  // and its ACTNO key is at 18.
  ASSERT_EQ(keys.size(), 16 + 24);
  EXPECT_EQ(keys[10], "PERSIST( 0)");
  EXPECT_EQ(keys[16], "ACTHI( 0 0)");
  EXPECT_EQ(keys[18], "ACTNO( 0 0)");
  EXPECT_TRUE(keysOf("MODBUS 32").isEmpty());
}

TEST_F(ChannelPatternTest, OneWireProbesByDescription) {
  auto& probes = ctx_.model.OneWireProbes;
  PatternPage page(ctx_, test::oneWireFrameSpec(), probes, 4, "1WIRE");
  page.initialise();
  page.Clear();
  // Clicking a selector stores the configuration being left. The value typed under 3 reaches the
  // model only with the click on 0 below.
  page.frame().Config[3]->click();
  page.frame().valueBox(F::Hysteresis)->setText("0.5");
  page.frame().Config[0]->click();
  EXPECT_EQ(probes[0].Alarms[3].Hysteresis, 0.5f);
  page.SaveConf();
  const QStringList keys = keysOf("1WIRE 0");
  // Four configurations of 40 keys each, one after another, so configuration 3 starts at index 120
  // and its HISTERESIS key is at 129. The page adds no keys of its own, so nothing shifts these
  // positions.
  ASSERT_EQ(keys.size(), 4 * 40);
  EXPECT_EQ(keys[10], "PERSISTENCIA( 0)");
  EXPECT_EQ(keys[3 * 40 + 9], "HISTERESIS( 3)");
  EXPECT_TRUE(keysOf("1WIRE 4").isEmpty());
}

}  // namespace
}  // namespace talvo
