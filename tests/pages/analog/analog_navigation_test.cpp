// The analog pages inside the main window: the tree with an analog count,
// start-up and the whole-file save and open.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include "model/analog_sections.h"
#include "model/saved_sections.h"
#include "pages/analog/analog_page.h"
#include "platform/codec.h"
#include "shell/config_file.h"
#include "shell/main_fixture.h"
#include "support/file_bytes.h"

namespace talvo::test {
namespace {

// Drives the analog page through the main window's tree. Options have to be set before start(),
// and page() and node() are useful only after it.
class AnalogInMainTest : public MainFixture {
 protected:
  AnalogInMainTest() { storeNormalSettings(); }
  // The configuration path is shared by the whole program, so it is reset here; otherwise a later
  // test could still point at this test's file.
  ~AnalogInMainTest() override { SetConfigFilePath(QString()); }
  AnalogPage* page() {
    // Gives null when there is no AnalogPage under this id, so tests assert the result before
    // using it.
    return dynamic_cast<AnalogPage*>(main().pages().existing(PageId::E_Analog));
  }
  // The node with this text under the node with text `parent`.
  QTreeWidgetItem* node(const QString& parent, const QString& text) {
    QTreeWidgetItem* root = main().Tree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) {
      QTreeWidgetItem* group = root->child(i);
      if (group->text(0) != parent) continue;
      for (int k = 0; k < group->childCount(); ++k)
        if (group->child(k)->text(0) == text) return group->child(k);
    }
    return nullptr;
  }
  void click(QTreeWidgetItem* item) {
    // A failed assertion leaves only this helper, not the calling test, which then carries on with
    // its next line.
    ASSERT_NE(item, nullptr);
    emit main().Tree->itemClicked(item, 0);
  }
};

TEST_F(AnalogInMainTest, TheTreeShowsTheRealPageAndAnEditSurvivesMovingOn) {
  options_.profile.AnalogCount = 2;
  start();
  main().show();
  click(node("E.Analogicas", "0"));
  ASSERT_TRUE(page());
  EXPECT_TRUE(page()->isVisibleTo(main().clientArea()));
  EXPECT_EQ(page()->ChannelIndex(), 0);
  EXPECT_EQ(page()->title()->text(), "Configuracion entrada analogica  0");
  page()->Nombre->setText("Presion");
  page()->IE->setText("4");
  // Selects alarm configuration 2, so the text typed next belongs to Alarms[2] of channel 0.
  page()->frame().Config[2]->click();
  page()->frame().TextoAlarma->setText("Alta");

  // One page serves all channels: moving to channel 1 must store the edits of channel 0 before the
  // fields are refilled, and it returns the alarm selection to configuration 0.
  click(node("E.Analogicas", "1"));
  EXPECT_EQ(page()->ChannelIndex(), 1);
  EXPECT_EQ(page()->Nombre->text(), "");
  EXPECT_EQ(page()->configIndex(), 0);
  click(node("E.Analogicas", "0"));
  EXPECT_EQ(page()->Nombre->text(), "Presion");
  EXPECT_EQ(page()->IE->text(), "4");
  const AnalogInput& in = ctx_->model.AnalogInputs[0];
  EXPECT_EQ(in.RawStart, 4);
  EXPECT_EQ(in.Alarms[2].Text, "Alta");
}

TEST_F(AnalogInMainTest, ThisEditionHasNoAnalogNode) {
  start();
  QTreeWidgetItem* root = main().Tree->topLevelItem(0);
  for (int i = 0; i < root->childCount(); ++i)
    EXPECT_NE(root->child(i)->text(0), "E.Analogicas");
}

// The analog sections are saved although the default profile shows no analog node. The auxiliary
// page was never created, so neither saving nor opening may touch its data.
TEST_F(AnalogInMainTest, WholeFileSaveAndOpenHoldAnalogAndGroupSectionsButNoAux) {
  start();
  // Start-up clears the analog and group pages but leaves the auxiliary one.
  EXPECT_TRUE(main().pages().exists(PageId::E_Analog));
  EXPECT_TRUE(main().pages().exists(PageId::Grupos));
  EXPECT_FALSE(main().pages().exists(PageId::E_Aux));
  // A cleared alarm would have week mask 127, so 0 shows that nothing cleared this record.
  EXPECT_EQ(ctx_->model.AuxInputs[0].Alarms[0].WeekMask, 0);

  const QString file = cwd_.filePath("unit.zkr");
  // Puts a section into the file beforehand, to show that the save keeps what no existing page
  // writes.
  ASSERT_TRUE(putFileBytes(file, toAnsi("[AUX 0]\r\nNOMBRE=Aux kept\r\n")));
  SetConfigFilePath(file);
  ASSERT_TRUE(main().SaveConf());
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(savedSection("ANALOG" + numText(n)), clearedInputSection(true)) << n;
    EXPECT_EQ(savedSection("GRUPO" + numText(n)), clearedGroupSection()) << n;
  }
  EXPECT_EQ(savedSection("AUX 0"), QStringList{"NOMBRE=Aux kept"});
  const QStringList headers = savedHeaders();
  EXPECT_FALSE(headers.contains("AUX 1"));
  EXPECT_FALSE(headers.contains("ANALOG 4"));
  // The analog sections come first of all pages, after the header.
  EXPECT_EQ(headers.indexOf("ANALOG 0"), headers.indexOf("General") + 1);

  // Changes the model after the save, so that opening the file has to undo the analog and group
  // edits. The auxiliary name must stay, even though the file holds another one under AUX 0.
  ctx_->model.AnalogInputs[1].Name = "changed";
  ctx_->model.AnalogGroups[2].Period = 9;
  ctx_->model.AuxInputs[0].Name = "not filed";
  ASSERT_TRUE(main().RestoreConf());
  EXPECT_EQ(ctx_->model.AnalogInputs[1].Name, "");
  EXPECT_EQ(ctx_->model.AnalogInputs[1].Alarms[3].WeekMask, 127);
  EXPECT_EQ(ctx_->model.AnalogGroups[2].Period, 0);
  EXPECT_EQ(ctx_->model.AuxInputs[0].Name, "not filed");
}

}  // namespace
}  // namespace talvo::test
