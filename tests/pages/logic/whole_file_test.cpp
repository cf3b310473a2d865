// The flag, macro and cathodic-protection sections in the whole-file save
// and open of the main window.
#include <gtest/gtest.h>

#include "model/saved_sections.h"
#include "platform/codec.h"
#include "shell/config_file.h"
#include "shell/main_fixture.h"
#include "support/file_bytes.h"

namespace talvo::test {
namespace {

// Drives a whole save and open through the main window. The configuration path is set by a free
// function, not held by the fixture, so the destructor empties it and no later test inherits this
// one's file.
class LogicWholeFileTest : public MainFixture {
 protected:
  ~LogicWholeFileTest() override { SetConfigFilePath(QString()); }
};

TEST_F(LogicWholeFileTest, SaveFilesFlagsAndMacrosButNotTheCathodicSettings) {
  storeNormalSettings();
  Main& m = start();
  ConfigModel& model = ctx_->model;
  model.FlagAlarms[7].Alarms[0].Text = QStringLiteral("siete");
  model.MacroLines[0] = QStringLiteral("MACRO0={OUT1=1}");
  // These values differ from the 3 and 30 appended to the file below, so an open that took the
  // cathodic section would show up as a changed model.
  model.Cathodic = {2, 10, 0.5f};
  // The macro page shows what the model holds before it stores it back.
  ctx_->pages->configPage(PageId::Macros)->LoadData();
  SetConfigFilePath(cwd_.filePath(QStringLiteral("unit.zkr")));
  ASSERT_TRUE(m.SaveConf());
  const QStringList headers = savedHeaders();
  for (int n = 0; n < 16; ++n) EXPECT_TRUE(headers.contains("FLAG " + QString::number(n))) << n;
  EXPECT_FALSE(headers.contains("FLAG 16"));
  EXPECT_TRUE(headers.contains("MACROS"));
  EXPECT_FALSE(headers.contains("ANX"));
  EXPECT_TRUE(savedSection("FLAG 7").contains("TEXTO( 0)=siete"));
  EXPECT_EQ(savedSection("MACROS").front(), "LINE( 0)=MACRO0={OUT1=1}");

  // The save leaves this section out, so it is added by hand to test the open separately.
  putFileBytes(ConfigFilePath(),
               fileBytes(ConfigFilePath()) + "[ANX]\r\nOFFTIME= 3\r\nSAMPLERATE= 30\r\n");
  // Cleared so that the texts checked after the open can only have come from the file. The
  // cathodic settings are left alone, since they must still read 2 and 10.
  model.FlagAlarms[7].Alarms[0].Text.clear();
  model.MacroLines[0].clear();
  ASSERT_TRUE(m.RestoreConf());
  EXPECT_EQ(model.FlagAlarms[7].Alarms[0].Text, "siete");
  EXPECT_EQ(model.MacroLines[0], "MACRO0={OUT1=1}");
  EXPECT_EQ(model.Cathodic.OffTime, 2);
  EXPECT_EQ(model.Cathodic.SampleRate, 10);
}

}  // namespace
}  // namespace talvo::test
