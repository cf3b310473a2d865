/*
 * Checks the 1-Wire page: how a probe's two address boxes follow the choice between single-probe
 * and id mode, how four alarm configurations per probe are filed, and how an id reply is parsed.
 * Addresses live in the model as text and are stored from the boxes when the probe, the
 * configuration or the page is left. No link is connected in this fixture, so "Leer ID" can go no
 * further than its reminder.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "model/reset_sections.h"
#include "model/saved_sections.h"
#include "pages/bus/onewire_page.h"
#include "platform/ip_box.h"
#include "shell/app_context.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

constexpr const char* kReminder = "Recuerde que solo debe haber una sonda conectada";

class OneWirePageTest : public testing::Test {
 protected:
  OneWirePageTest() { page_.initialise(); }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  OneWireProbeArray& probes_ = ctx_.model.OneWireProbes;
  OneWirePage page_{ctx_};
};

TEST_F(OneWirePageTest, SaveRightAfterClearWritesAllFourProbesWhateverTheCount) {
  // A profile with two probes must not shorten the file: four sections are still expected below.
  ctx_.profile.OneWireCount = 2;
  for (auto& p : probes_) {
    p.Name = "old";
    p.Interface = 4;
    p.UseId = -1;
    p.Address1 = "001.002.003.004";
    // The loop reaches configuration 4 as well, which lets the last check show that the reset
    // passes it by.
    for (auto& a : p.Alarms) a.EnableFlag = 3;
  }
  page_.Clear();
  page_.SaveConf();
  EXPECT_EQ(test::savedHeaders(), QStringList({"1WIRE 0", "1WIRE 1", "1WIRE 2", "1WIRE 3"}));
  QStringList kept = test::resetOneWireSection();
  kept.replaceInStrings("ID=False", "ID=True");  // the reset leaves UseId alone
  for (int n = 0; n < 4; ++n) EXPECT_EQ(test::savedSection(OneWireSectionName(n)), kept) << n;
  EXPECT_EQ(probes_[4].Name, "old");
  EXPECT_EQ(probes_[0].Alarms[4].EnableFlag, 3);  // configuration 4 is never reset
}

TEST_F(OneWirePageTest, SingleProbeModeShowsAStoredIdReadOnly) {
  probes_[1].UseId = 0;
  probes_[1].Address1 = "040.170.012.003";
  probes_[1].Address2 = "000.000.001.255";
  // Loading a probe in single-probe mode keeps its stored address in the boxes. Clicking
  // OptionNoId by hand, further down, is what zeroes them.
  page_.ChangeIndex(1);
  EXPECT_TRUE(page_.OptionNoId->isChecked());
  EXPECT_EQ(page_.ID0->text(), "040.170.012.003");
  EXPECT_EQ(page_.ID1->text(), "000.000.001.255");
  EXPECT_TRUE(page_.ID0->isReadOnly());
  EXPECT_FALSE(page_.BotonLeerId->isEnabled());

  page_.OptionId->click();  // the same id becomes editable
  EXPECT_FALSE(page_.ID0->isReadOnly());
  EXPECT_TRUE(page_.BotonLeerId->isEnabled());
  EXPECT_EQ(page_.ID0->text(), "040.170.012.003");

  page_.OptionNoId->click();  // chosen by hand: no id
  EXPECT_EQ(page_.ID0->text(), "000.000.000.000");
  EXPECT_EQ(page_.ID1->text(), "000.000.000.000");
  // The zeros reach the record only with this store, as four padded octets in each half.
  page_.deactivated();
  EXPECT_EQ(probes_[1].UseId, 0);
  EXPECT_EQ(probes_[1].Address1, "000.000.000.000");
  EXPECT_EQ(probes_[1].Address2, "000.000.000.000");
}

TEST_F(OneWirePageTest, IdModeStoresTheBoxesAndTheProbeOptions) {
  probes_[2].UseId = -1;
  probes_[2].Interface = 5;
  probes_[2].Address1 = "0";  // as the reset leaves it
  probes_[2].Address2 = "0";
  page_.ChangeIndex(2);
  EXPECT_TRUE(page_.OptionId->isChecked());
  EXPECT_TRUE(page_.Int_1WHum->isChecked());
  EXPECT_EQ(page_.title()->text(), "Configuracion sonda 1Wire  2");
  // The boxes show the stored "0" in their own form. Writing that form back would alter a record
  // that was merely viewed, so an unedited box must leave "0" in place.
  page_.deactivated();
  EXPECT_EQ(probes_[2].Address1, "0");  // viewing leaves it as it was

  page_.ID1->setField(3, "7");
  page_.Int_1WTemp->click();
  page_.frame().Config[3]->click();  // a configuration switch stores too
  EXPECT_EQ(probes_[2].Address2, "000.000.000.007");
  EXPECT_EQ(probes_[2].Interface, 4);
  EXPECT_EQ(page_.configIndex(), 3);
}

TEST_F(OneWirePageTest, FourConfigurationsAreFiledAndRestored) {
  page_.ChangeIndex(1);
  // The switch to configuration 3 comes before the edits, since the frame's widgets belong to
  // whichever configuration is selected.
  page_.frame().Config[3]->click();
  page_.frame().AlarmaHabil->click();
  page_.frame().TextoAlarma->setText("alta");
  page_.Nombre->setText("Camara");
  page_.SaveConf();
  EXPECT_TRUE(test::savedSection("1WIRE 1").contains("TEXTO( 3)=alta"));
  // The assignment also wipes Alarms[3], so "alta" can return only through the TEXTO( 3) key.
  for (auto& p : probes_) p = OneWireProbe{};
  page_.RestoreConf();
  EXPECT_EQ(probes_[1].Name, "Camara");
  EXPECT_EQ(probes_[1].Alarms[3].Enabled, -1);
  EXPECT_EQ(probes_[1].Alarms[3].Text, "alta");
  EXPECT_EQ(page_.configIndex(), 3);  // neither Clear nor LoadData moves the page
  EXPECT_EQ(page_.frame().TextoAlarma->text(), "alta");
}

TEST_F(OneWirePageTest, LeerIdWithTheLinkClosedShowsTheReminderAndChangesNothing) {
  probes_[0].UseId = -1;
  page_.LoadData();
  page_.ID0->setText("001.001.001.001");
  dialogs_.messageAnswers = {MsgResult::Ok};
  page_.BotonLeerId->click();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, kReminder);
  EXPECT_EQ(dialogs_.messages[0].title, ctx_.profile.ModelName);
  EXPECT_EQ(dialogs_.messages[0].buttons, MsgButtons::Ok);
  EXPECT_FALSE(page_.readPending());
  // The typed address survives, so the page neither clears nor reloads the boxes when no read
  // takes place.
  EXPECT_EQ(page_.ID0->text(), "001.001.001.001");
}

TEST(ProbeIdReply, TakesEightOctetsOrNothing) {
  const auto id = ParseProbeIdReply("#05040,170,12,3,0,0,1,255");
  // Octets need no padding in the reply: 12 and 3 are accepted as they stand, and ProbeOctetText
  // adds the zeros for display.
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(*id, (ProbeId{40, 170, 12, 3, 0, 0, 1, 255}));
  // In turn: no octets, seven, one above 255, a letter inside a number, an empty last field, nine
  // octets, another reply code, a minus sign and an empty reply. One bad field rejects the whole
  // id, so half an address never reaches the boxes.
  for (const char* reply : {"#05", "#05040,170,012,003,000,000,001", "#05040,170,012,003,000,000,001,256",
                            "#05040,170,012,003,000,000,001,2a5", "#05040,170,012,003,000,000,001,",
                            "#05040,170,012,003,000,000,001,255,7", "#06040,170,012,003,000,000,001,255",
                            "#05-40,170,012,003,000,000,001,255", ""})
    EXPECT_FALSE(ParseProbeIdReply(reply).has_value()) << reply;
  EXPECT_EQ(ProbeOctetText(7), "007");
}

}  // namespace
}  // namespace talvo
