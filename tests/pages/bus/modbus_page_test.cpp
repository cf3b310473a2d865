/*
 * Checks the Modbus page's channel records, its shared baud rate and the alarm frame's threshold
 * labels, which change with the conversion mode. The tests set the model or the widgets, let the
 * page load or store, and then compare model, widgets and saved sections. One rate serves the
 * whole page, and its list may not offer the rate the model holds, so several tests pin down when
 * a store may replace it. A rate brought by LoadData or RestoreConf survives stores until the list
 * is used.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "model/reset_sections.h"
#include "model/saved_sections.h"
#include "pages/bus/modbus_page.h"
#include "platform/codec.h"
#include "shell/app_context.h"
#include "shell/config_file.h"
#include "support/combo_pick.h"
#include "support/red_box.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

using F = AlarmField;

// baud_ and channels_ are references into ctx_.model, so a test that assigns them changes what the
// page will load, but the widgets stay as they were until a load step runs.
class ModbusPageTest : public testing::Test {
 protected:
  ModbusPageTest() { page_.initialise(); }
  QString label(F field) { return page_.frame().valueLabel(field)->text(); }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  ModbusChannelArray& channels_ = ctx_.model.ModbusChannels;
  int32_t& baud_ = ctx_.model.ModbusBaud;
  ModbusPage page_{ctx_};
};

TEST_F(ModbusPageTest, TheModeOptionsSetTheConversionAndTheThresholdLabels) {
  page_.OptDigital->click();
  for (QWidget* w : std::initializer_list<QWidget*>{page_.LabelMult, page_.Multiplicador,
                                                    page_.LabelPlus, page_.Constante})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  for (QWidget* w : std::initializer_list<QWidget*>{page_.LabelMask, page_.Mascara, page_.HelpBut,
                                                    page_.CheckNegar})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  // Digital mode reuses the first two threshold boxes under other captions and blanks the
  // remaining two. The AlarmConfig fields behind the boxes do not move, so the box captioned
  // "Rearme:" still stores into Minimum.
  EXPECT_EQ(label(F::Maximum), "Persisten:");
  EXPECT_EQ(label(F::Minimum), "Rearme:");
  EXPECT_EQ(label(F::Hysteresis), "");
  EXPECT_EQ(label(F::Persistence), "");
  // The object names stay fixed while the captions change, so a lookup by name keeps finding the
  // same label.
  EXPECT_EQ(page_.frame().valueLabel(F::Maximum)->objectName(), "LabelMax");
  EXPECT_EQ(page_.frame().valueLabel(F::Persistence)->objectName(), "LabelPersist");

  page_.frame().valueBox(F::Minimum)->setText("3");  // the boxes keep their fields
  page_.deactivated();
  EXPECT_EQ(channels_[0].Alarms[0].Minimum, 3.f);
  EXPECT_EQ(channels_[0].AnalogMode, 0);

  page_.OptAnalog->click();
  EXPECT_TRUE(page_.Multiplicador->isEnabled());
  EXPECT_TRUE(page_.Constante->isEnabled());
  EXPECT_FALSE(page_.Mascara->isEnabled());
  EXPECT_FALSE(page_.HelpBut->isEnabled());
  EXPECT_FALSE(page_.CheckNegar->isEnabled());
  EXPECT_EQ(label(F::Maximum), "Maximo:");
  EXPECT_EQ(label(F::Minimum), "Minimo:");
  EXPECT_EQ(label(F::Hysteresis), "Histeresis:");
  EXPECT_EQ(label(F::Persistence), "Persisten:");
  // Whether the threshold boxes take typing stays the alarm frame's rule.
  EXPECT_FALSE(page_.frame().valueBox(F::Maximum)->isEnabled());
}

TEST_F(ModbusPageTest, LoadDataShowsTheChannelAndItsMode) {
  ModbusChannel& c = channels_[7];
  c.Name = "Presion";
  c.SlaveAddress = 5;
  c.RegisterAddress = 40001;
  c.Multiplier = 0.1f;
  c.Constant = -2.5f;
  c.Mask = 255;
  c.Negate = -1;
  c.Size32 = -1;
  c.AnalogMode = 0;
  baud_ = 9600;
  page_.LoadData();  // what a read or an open does
  page_.ChangeIndex(7);
  EXPECT_EQ(page_.title()->text(), "Configuracion canal MODBUS  7");
  // The two addresses are shown with a leading blank, while the multiplier, the constant and the
  // mask have none.
  EXPECT_EQ(page_.SlaveAddres->text(), " 5");
  EXPECT_EQ(page_.RegAddres->text(), " 40001");
  EXPECT_EQ(page_.Multiplicador->text(), "0.1");
  EXPECT_EQ(page_.Constante->text(), "-2.5");
  EXPECT_EQ(page_.Mascara->text(), "255");
  EXPECT_TRUE(page_.CheckNegar->isChecked());
  EXPECT_TRUE(page_.Size32Opt->isChecked());
  EXPECT_TRUE(page_.OptDigital->isChecked());
  EXPECT_EQ(label(F::Minimum), "Rearme:");
  EXPECT_EQ(page_.ComboVelocidad->currentText(), "9600");
  // Leaving channel 7 stores it, so comparing the whole record proves that boxes nobody edited
  // write back exactly what was loaded, 0.1 included.
  const ModbusChannel before = c;
  page_.ChangeIndex(9);  // viewing changes nothing
  EXPECT_EQ(c, before);
}

TEST_F(ModbusPageTest, ARateNotInTheListIsKeptAndWrittenBack) {
  baud_ = 9600;
  page_.LoadData();
  // The list first shows 9600 because of the load above. After this load the model holds 300 and
  // the list still reads 9600, so a store that simply copied the list would lose the 300.
  baud_ = 300;  // as a file or the unit brings it
  page_.LoadData();
  EXPECT_EQ(page_.ComboVelocidad->currentText(), "9600");  // the list keeps its selection
  page_.SaveConf();
  EXPECT_EQ(baud_, 300);
  EXPECT_EQ(test::savedSection("MODBUS"), QStringList({"BAUD= 300"}));

  test::putFile({"[MODBUS]", "BAUD= 250000"});
  page_.RestoreConf();
  EXPECT_EQ(baud_, 250000);
  page_.deactivated();
  EXPECT_EQ(baud_, 250000);
  // Moving the selection from code counts as a choice here, just as a pick by hand does.
  page_.ComboVelocidad->setCurrentIndex(page_.ComboVelocidad->findText("19200"));
  page_.deactivated();  // a rate the user chose is taken
  EXPECT_EQ(baud_, 19200);
}

// Only a list the user never touched keeps a rate it does not offer: any
// pick is the user's rate, the entry already shown too.
TEST_F(ModbusPageTest, AnyPickOfTheUserTakesTheRatePicked) {
  baud_ = 9600;
  page_.LoadData();
  baud_ = 300;
  page_.LoadData();
  ASSERT_EQ(page_.ComboVelocidad->currentText(), "9600");
  // Picking the entry already shown leaves the index as it was, so comparing indexes would miss
  // it; the pick itself has to be noticed.
  test::pickEntry(page_.ComboVelocidad, "9600");  // the rate shown
  page_.deactivated();
  EXPECT_EQ(baud_, 9600);

  baud_ = 300;
  page_.LoadData();
  // This load step moves the list to "1200" without counting as a pick, so the 300 must survive
  // it.
  page_.ChangeIndex(4);  // the load step shows "1200"
  ASSERT_EQ(baud_, 300);
  ASSERT_EQ(page_.ComboVelocidad->currentText(), "1200");
  test::pickEntry(page_.ComboVelocidad, "2400");
  // The list ends where the load step left it, yet the two picks in between make 1200 the user's
  // rate.
  test::pickEntry(page_.ComboVelocidad, "1200");  // away and back
  page_.deactivated();
  EXPECT_EQ(baud_, 1200);

  baud_ = 300;  // a new rate from the unit: untouched again
  page_.LoadData();
  page_.deactivated();
  EXPECT_EQ(baud_, 300);
}

TEST_F(ModbusPageTest, RightAfterStartTheFirstStoreTakesTheListsRate) {
  page_.Clear();
  // Clear leaves the rate at 0 while the list shows 1200. Here the store does take the list's
  // rate, unlike the case of 300 brought in by LoadData.
  EXPECT_EQ(baud_, 0);
  EXPECT_EQ(page_.ComboVelocidad->currentText(), "1200");
  page_.deactivated();
  EXPECT_EQ(baud_, 1200);
}

TEST_F(ModbusPageTest, ItsOwnSectionsRoundTrip) {
  // Entry 32 is filled too, so the check at the end can tell a skipped entry from a restored one.
  // The modulo terms vary the records: channel 3 gets AnalogMode -1 and Size32 0, channel 4 the
  // reverse.
  for (int n = 0; n < kModbusChannelEntries; ++n) {
    ModbusChannel& c = channels_[n];
    c.Name = QStringLiteral("canal %1").arg(n);
    c.Unit = "bar";
    c.AnalogMode = n % 2 ? -1 : 0;
    c.SlaveAddress = int16_t(n + 1);
    c.RegisterAddress = 40000 + n;
    c.Size32 = n % 3 ? -1 : 0;
    c.Multiplier = 0.5f * float(n);
    c.Constant = 1.25f;
    // Walks one bit through the low 16: channel 15 gets 32768 and channel 16 starts again at 1.
    c.Mask = 1 << (n % 16);
    c.Negate = -1;
    AlarmConfig& a = c.Alarms[0];
    a.Enabled = a.NotifyVoice = -1;
    a.Text = "alarma";
    a.Minimum = 1.5f;
    a.Persistence = 4;
    a.WindowStart = QTime(6, 0, 0);
    a.WeekMask = 31;
    a.EnableFlag = 2;
    a.ActionsNominal[3] = 17;
  }
  baud_ = 19200;
  // The boxes must show the filled records before the save, or its store would put their old
  // contents into the channel on show.
  page_.LoadData();
  const ModbusChannelArray saved = channels_;
  page_.SaveConf();
  QStringList headers = {"MODBUS"};
  for (int n = 0; n < 32; ++n) headers << ModbusSectionName(n);
  EXPECT_EQ(test::savedHeaders(), headers);
  EXPECT_TRUE(test::savedSection("MODBUS 3").contains("PERSIST( 0)= 4"));

  // Everything is blanked, the rate included, so that a value found later must have been read from
  // the file.
  for (auto& c : channels_) c = ModbusChannel{};
  baud_ = 0;
  page_.RestoreConf();
  EXPECT_EQ(baud_, 19200);
  for (int n = 0; n < 32; ++n) {
    ModbusChannel want = saved[n];
    want.Alarms[1] = AlarmConfig{};  // configuration 1 is not filed
    EXPECT_EQ(channels_[n], want) << n;
  }
  EXPECT_EQ(channels_[32], ModbusChannel{});  // entry 32 is neither filed nor reset
}

TEST_F(ModbusPageTest, SaveRightAfterClearWritesTheDefaultSections) {
  page_.Clear();
  page_.SaveConf();
  // Clear alone leaves the rate at 0; the 1200 filed here comes from the store that the save makes
  // first.
  EXPECT_EQ(test::savedSection("MODBUS"), QStringList({"BAUD= 1200"}));
  EXPECT_EQ(test::savedSection("MODBUS 31"), test::resetModbusSection());
}

TEST_F(ModbusPageTest, AFileWithoutItsSectionsGivesTheMissingKeysValues) {
  test::putFile({"[General]", "VERSION=KTV640"});
  // Values left over from earlier must give way to the missing key's value when the file lacks the
  // section.
  channels_[4].AnalogMode = -1;
  baud_ = 9600;
  page_.RestoreConf();
  EXPECT_EQ(baud_, 0);
  EXPECT_EQ(channels_[4].Multiplier, 0.f);  // not the reset's 1
  EXPECT_EQ(channels_[4].AnalogMode, 0);
  EXPECT_EQ(channels_[4].Alarms[0].Always, 0);
}

TEST_F(ModbusPageTest, AStoreColoursTheNumberBoxesAndStoresWhatTheyRead) {
  page_.OptDigital->click();
  QLineEdit* persist = page_.frame().valueBox(F::Persistence);
  // Persistence is checked as a whole number, so 2.5 turns red, but the colour does not block the
  // store and 2.5 is kept.
  persist->setText("2.5");
  // Reading stops at the comma, which gives 1 for the mask; "abc" below has no leading number and
  // gives 0.
  page_.Mascara->setText("1,5");
  page_.Multiplicador->setText("abc");
  page_.SlaveAddres->setText("99999");  // does not fit 16 bits: the field stays
  // Set behind the box's back, so the 3 expected at the end shows that the overflowing 99999 left
  // the field alone instead of wrapping or becoming 0.
  channels_[0].SlaveAddress = 3;
  page_.deactivated();
  EXPECT_TRUE(test::isRed(persist));
  EXPECT_TRUE(test::isRed(page_.Mascara));
  EXPECT_TRUE(test::isRed(page_.Multiplicador));
  EXPECT_FALSE(test::isRed(page_.Constante));
  EXPECT_EQ(channels_[0].Alarms[0].Persistence, 2.5f);
  EXPECT_EQ(channels_[0].Mask, 1);
  EXPECT_EQ(channels_[0].Multiplier, 0.f);
  EXPECT_EQ(channels_[0].SlaveAddress, 3);
}

TEST_F(ModbusPageTest, OnlyConfigurationZeroIsOffered) {
  for (int k = 1; k < 4; ++k) EXPECT_FALSE(page_.frame().Config[k]->isEnabled());
  // The page is never shown, so isVisible would be false whatever the layout; isVisibleTo asks
  // whether the button would appear along with the page.
  EXPECT_TRUE(page_.frame().BotonNormal->isVisibleTo(&page_));
}

}  // namespace
}  // namespace talvo
