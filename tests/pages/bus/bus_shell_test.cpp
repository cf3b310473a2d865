// The bus and computed channel pages in the tool as a whole: start-up, the
// whole-file save and open, and the shipped translation table.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "link/page_files_fixture.h"
#include "model/saved_sections.h"
#include "pages/bus/ayuda_hex.h"
#include "pages/bus/math_page.h"
#include "pages/bus/modbus_page.h"
#include "pages/bus/onewire_page.h"
#include "shell/lang.h"
#include "shell/main_fixture.h"
#include "support/temp_lang.h"

namespace talvo::test {
namespace {

using BusFilesTest = PageFilesTest;

// Goes through the commands for the whole file rather than through one page, with all three kinds
// of channel holding data.
TEST_F(BusFilesTest, TheWholeFileSaveAndOpenTakeMathAndOneWireButNotModbus) {
  ConfigModel& m = ctx.model;
  // The MODBUS page is asked for first, so that its missing sections cannot be explained by a page
  // that was never opened.
  pages.page(PageId::E_MODBUS);
  m.MathChannels[2].Equation = "A0*2,5";
  m.OneWireProbes[3].Name = "Exterior";
  m.ModbusChannels[0].Name = "bus";
  ASSERT_TRUE(commands.SaveConf());
  const QStringList headers = savedHeaders();
  for (int n = 0; n < 4; ++n) {
    EXPECT_TRUE(headers.contains(MathSectionName(n))) << n;
    EXPECT_TRUE(headers.contains(OneWireSectionName(n))) << n;
  }
  EXPECT_EQ(headers.mid(headers.size() - 4),
            QStringList({"1WIRE 0", "1WIRE 1", "1WIRE 2", "1WIRE 3"}));  // filed last
  for (const QString& h : headers) EXPECT_FALSE(h.startsWith("MODBUS")) << h.toStdString();

  // The open reads them back; the MODBUS channels stay as they are.
  WriteIni("MODBUS 0", "NOMBRE", "from the file");
  // The records are emptied so that the texts can come from the file alone, while "bus" stays in
  // place to show that the section just written is ignored.
  m.MathChannels[2].Equation.clear();
  m.OneWireProbes[3].Name.clear();
  ASSERT_TRUE(commands.RestoreConf());
  EXPECT_EQ(m.MathChannels[2].Equation, "A0*2,5");
  EXPECT_EQ(m.OneWireProbes[3].Name, "Exterior");
  EXPECT_EQ(m.ModbusChannels[0].Name, "bus");
}

using BusStartupTest = MainFixture;

// Start-up gives the MODBUS channels their defaults, such as a multiplier of 1, while probes and
// math channels keep zeroed records.
TEST_F(BusStartupTest, OnlyTheModbusChannelsAreResetAtStart) {
  storeNormalSettings();
  start();
  const ConfigModel& m = ctx_->model;
  EXPECT_EQ(m.ModbusChannels[20].Multiplier, 1.0f);
  EXPECT_EQ(m.ModbusChannels[20].Alarms[0].Always, -1);
  // 127 sets all seven day bits, 1 to 64; the records that are not reset have 0 below.
  EXPECT_EQ(m.ModbusChannels[20].Alarms[0].WeekMask, 127);
  EXPECT_EQ(m.ModbusBaud, 0);
  EXPECT_EQ(m.OneWireProbes[0].Alarms[0].Always, 0);
  EXPECT_EQ(m.OneWireProbes[0].Alarms[0].WeekMask, 0);
  EXPECT_EQ(m.MathChannels[0].Alarms[0].Always, 0);
  EXPECT_EQ(m.MathChannels[0].Alarms[0].WeekMask, 0);
  // The math page is not built at start; the MODBUS page is built but stays hidden.
  EXPECT_FALSE(main().pages().exists(PageId::E_Math));
  EXPECT_FALSE(main().pages().existing(PageId::E_MODBUS)->isVisible());
}

TEST(BusShippedTexts, EveryTextOfTheBusPagesIsInTheTable) {
  TempLang temp;
  ASSERT_TRUE(temp.initShipped());
  Lang& lang = Lang::instance();
  lang.LangSel = 2;
  // Counted before a page exists: a text that is not found is added to the table, so growth past
  // this count means a missing translation.
  const int16_t lines = lang.LineCount();

  ScriptedDialogs dialogs;
  // LeerId shows a message, and the scripted answer keeps the test from waiting for a user.
  dialogs.defaultMessageAnswer = MsgResult::Ok;
  AppContext ctx;
  MathPage math(ctx);
  math.initialise();
  math.ChangeIndex(2);
  OneWirePage probe(ctx);
  probe.initialise();
  probe.ChangeIndex(3);
  probe.OptionId->click();
  probe.LeerId();
  ModbusPage bus(ctx);
  bus.initialise();
  bus.ChangeIndex(7);
  bus.OptDigital->click();
  AyudaHex calculator;

  EXPECT_EQ(math.title()->text(), "Math channel settings  2");
  EXPECT_EQ(probe.title()->text(), "1-Wire probe settings  3");
  EXPECT_EQ(bus.title()->text(), "MODBUS channel settings  7");
  EXPECT_EQ(bus.frame().valueLabel(AlarmField::Minimum)->text(), "Re-arm:");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Remember that only one probe may be connected");
  for (int i = lines; i < lang.LineCount(); ++i)
    ADD_FAILURE() << "not in the table: " << lang.Lines(i).toStdString();
}

}  // namespace
}  // namespace talvo::test
