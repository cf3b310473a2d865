// The digital input page inside the main window: navigation, start-up and
// the whole-file save.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include "pages/digital/digital_page.h"
#include "platform/codec.h"
#include "platform/values.h"
#include "shell/config_file.h"
#include "shell/main_fixture.h"
#include "support/file_bytes.h"

namespace talvo::test {
namespace {

// The settings are stored in the constructor because they must be there before a test calls
// start(). The configuration path outlives the window, so the destructor empties it for the next
// test.
class DigitalInMainTest : public MainFixture {
 protected:
  DigitalInMainTest() { storeNormalSettings(); }
  ~DigitalInMainTest() override { SetConfigFilePath(QString()); }
  // Gives null while the digital page has not been made, so tests assert on it before using it.
  DigitalPage* page() {
    return dynamic_cast<DigitalPage*>(main().pages().existing(PageId::E_Digital));
  }
  const DigitalInput& input(int n) const { return ctx_->model.DigitalInputs[n]; }
};

// Depth first, the item itself before its children. The first match in tree order wins, and null
// means the text is nowhere below.
QTreeWidgetItem* findItem(QTreeWidgetItem* item, const QString& text) {
  if (item->text(0) == text) return item;
  for (int i = 0; i < item->childCount(); ++i)
    if (QTreeWidgetItem* hit = findItem(item->child(i), text)) return hit;
  return nullptr;
}

TEST_F(DigitalInMainTest, AnEditOfOneInputSurvivesClickingAnother) {
  start();
  main().show();
  main().NodeClick("E_Digital_2");
  ASSERT_TRUE(page());
  page()->Nombre->setText("Puerta norte");
  // This edit belongs to configuration 0 and the text below to configuration 1. The selector click
  // between them stores the first, and the node click stores the second together with the name.
  page()->frame().AlarmaHabil->click();
  page()->frame().Config[1]->click();
  page()->frame().TextoAlarma->setText("Abierta");
  main().NodeClick("E_Digital_5");
  EXPECT_EQ(input(2).Name, "Puerta norte");
  EXPECT_EQ(input(2).Alarms[0].Enabled, -1);
  EXPECT_EQ(input(2).Alarms[1].Text, "Abierta");
  EXPECT_EQ(page()->ChannelIndex(), 5);
  EXPECT_EQ(page()->configIndex(), 0);
  EXPECT_EQ(page()->Nombre->text(), "");
  // Leaving for another page stores as well.
  page()->Nombre->setText("Bomba");
  main().NodeClick("General");
  EXPECT_EQ(input(5).Name, "Bomba");
}

TEST_F(DigitalInMainTest, FalloRedShowsInputEight) {
  start();
  main().show();
  QTreeWidgetItem* node = findItem(main().Tree->topLevelItem(0), "Fallo red");
  ASSERT_NE(node, nullptr);
  // Emitting the signal takes the same path as a mouse click on the node, without needing its
  // place on screen.
  emit main().Tree->itemClicked(node, 0);
  ASSERT_TRUE(page());
  EXPECT_TRUE(page()->isVisibleTo(main().clientArea()));
  EXPECT_EQ(page()->ChannelIndex(), 8);
  EXPECT_EQ(page()->title()->text(), "Configuracion entrada digital  8");
}

TEST_F(DigitalInMainTest, SaveRightAfterStartUpWritesTheDefaults) {
  start();
  const QString file = cwd_.filePath("unit.zkr");
  SetConfigFilePath(file);
  ASSERT_TRUE(main().SaveConf());
  const QString text = fromAnsi(fileBytes(file));
  for (int n = 0; n < 9; ++n) {
    const qsizetype at = text.indexOf("[DIGITAL" + numText(n) + "]");
    ASSERT_GE(at, 0) << n;
    // Cut at the next bracket, so that a line found below belongs to this input and not to a later
    // section.
    const QString section = text.mid(at, text.indexOf(u'[', at + 1) - at);
    for (int c = 0; c < 4; ++c) {
      // numText brings the leading blank, so for configuration 0 the first line is "HABIL(
      // 0)=False".
      const QString k = numText(c) + ")=";
      const QStringList lines = {"HABIL(" + k + "False",  "SIEMPRE(" + k + "True",
                                 "SEMANA(" + k + " 127",  "FLAG(" + k + " 0",
                                 "PERSIST(" + k + " 0",   "ACTHI(" + numText(c) + " 7)= 0"};
      // The line ends on both sides force a whole-line match; " 0" would otherwise also be found
      // at the start of a longer value.
      for (const QString& line : lines)
        EXPECT_TRUE(section.contains("\r\n" + line + "\r\n")) << n << " " << line.toStdString();
    }
  }
  // The model has an input 9, but only 0 to 8 are filed.
  EXPECT_EQ(text.indexOf("[DIGITAL 9]"), -1);

  // And what was saved opens again.
  ctx_->model.DigitalInputs[3].Name = "changed";
  // The name changed in memory must give way to the empty one in the file, which shows that the
  // open really replaced the record.
  ASSERT_TRUE(main().RestoreConf());
  EXPECT_EQ(input(3).Name, "");
  EXPECT_EQ(input(3).Alarms[2].WeekMask, 127);
}

}  // namespace
}  // namespace talvo::test
