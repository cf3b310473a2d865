// The flow-meter page inside the main window: navigation, the whole-file
// open and save.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "model/saved_sections.h"
#include "pages/digital/caudal_page.h"
#include "platform/codec.h"
#include "platform/values.h"
#include "shell/config_file.h"
#include "shell/main_fixture.h"
#include "support/file_bytes.h"

namespace talvo::test {
namespace {

// Runs the page inside the main window, so loading and storing are set off by tree clicks and by
// the whole-file open and save. page() gives null while the page does not exist, so the tests
// click a node first and then assert it.
class CaudalInMainTest : public MainFixture {
 protected:
  CaudalInMainTest() { storeNormalSettings(); }
  // The path is set through a free function and would outlast the fixture; clearing it keeps the
  // next test off this test's file.
  ~CaudalInMainTest() override { SetConfigFilePath(QString()); }
  CaudalPage* page() { return dynamic_cast<CaudalPage*>(main().pages().existing(PageId::Caudal)); }
  const FlowMeter& meter(int n) const { return ctx_->model.FlowMeters[n]; }
  QString file() const { return cwd_.filePath("unit.zkr"); }
};

// The record holds pulses and the box shows pulses times the ratio, so 1 pulse at ratio 0.3 shows
// 0.3. As 0.3 has no exact float, storing the shown text back could miss 1; viewing alone has to
// leave the record and the file as they were.
TEST_F(CaudalInMainTest, ViewingAChannelAndSavingKeepsItsPulses) {
  // The empty last entry makes join() end the file with a line break.
  ASSERT_TRUE(putFileBytes(file(), toAnsi(QStringList{
                                       "[General]",
                                       "VERSION=KTV640",
                                       "[CAUDAL 0]",
                                       "NOMBRE=Entrada",
                                       "INTERFAZ= 6",
                                       "TIMEBASE= 60",
                                       "RATIO= .3",
                                       "MINIMO( 0)= 1",
                                       "MAXIMO( 0)= 1",
                                       "HISTERESIS( 0)= 1",
                                       "MAXIMO( 2)= 1",
                                       "",
                                   }
                                              .join("\r\n"))));
  start();
  main().show();
  SetConfigFilePath(file());
  ASSERT_TRUE(main().RestoreConf());
  main().NodeClick("Caudal_0");
  ASSERT_TRUE(page());
  EXPECT_EQ(page()->ChannelIndex(), 0);
  EXPECT_EQ(page()->Ratio->text(), "0.3");
  EXPECT_EQ(page()->frame().valueBox(AlarmField::Maximum)->text(), "0.3");
  // Two configurations, another channel and another page each make the page let go of what it
  // shows, giving a stray write several chances before the save.
  page()->frame().Config[2]->click();
  page()->frame().Config[0]->click();
  main().NodeClick("Caudal_1");
  main().NodeClick("General");
  ASSERT_TRUE(main().SaveConf());

  const QStringList s = savedSection("CAUDAL 0");
  for (const char* line : {"MINIMO( 0)= 1", "MAXIMO( 0)= 1", "HISTERESIS( 0)= 1", "MAXIMO( 2)= 1",
                           "RATIO= .3", "TIMEBASE= 60", "INTERFAZ= 6", "NOMBRE=Entrada"})
    EXPECT_TRUE(s.contains(QString::fromLatin1(line))) << line;
  EXPECT_EQ(meter(0).Alarms[0].Maximum, 1.0f);
  EXPECT_EQ(meter(0).Ratio, 0.3f);
}

// The typed values belong to channel 4 and are stored when the tree moves to channel 5. The
// threshold of 10 is divided by the new ratio of 2 and stored as 5 pulses; the enabled option is
// stored as interface code 6.
TEST_F(CaudalInMainTest, AnEditReachesTheRecordWhenTheTreeMovesOn) {
  start();
  main().show();
  main().NodeClick("Caudal_4");
  ASSERT_TRUE(page());
  EXPECT_EQ(page()->title()->text(), "Configuracion caudalimetro 4");
  page()->Int_Habil->click();
  page()->Nombre->setText("Riego");
  page()->Ratio->setText("2");
  page()->frame().valueBox(AlarmField::Maximum)->setText("10");
  main().NodeClick("Caudal_5");
  EXPECT_EQ(meter(4).Name, "Riego");
  EXPECT_EQ(meter(4).Interface, 6);
  EXPECT_EQ(meter(4).Ratio, 2.0f);
  EXPECT_EQ(meter(4).Alarms[0].Maximum, 5.0f);
  // The same page object now shows channel 5, so the typing for channel 4 must be gone from its
  // boxes.
  EXPECT_EQ(page()->Nombre->text(), "");
  EXPECT_TRUE(page()->Int_NoHabil->isChecked());
}

// Saves without visiting a channel, so the sections come from the start-up defaults, with a ratio
// of 1 and not 0.
TEST_F(CaudalInMainTest, SaveRightAfterStartUpWritesNineSectionsWithRatioOne) {
  start();
  SetConfigFilePath(file());
  ASSERT_TRUE(main().SaveConf());
  for (int n = 0; n < 9; ++n) {
    const QStringList s = savedSection("CAUDAL" + numText(n));
    // 5 lines for the channel and 39 for each of 4 configurations: 5 + 4 * 39 = 161.
    EXPECT_EQ(s.size(), 161) << n;
    EXPECT_TRUE(s.contains("RATIO= 1")) << n;
  }
  EXPECT_TRUE(savedSection("CAUDAL 9").isEmpty());
}

}  // namespace
}  // namespace talvo::test
