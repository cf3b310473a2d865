/*
 * Checks the analog input page by comparing the three places a channel's values live in: the
 * widgets, the AnalogInputs records of the model and the saved file. LoadData fills the widgets
 * from a record, ChangeIndex stores the channel being left before it loads the next, and
 * deactivated stores without a change of channel. RestoreConf reads the file into the records and
 * refreshes the view. The recurring concern is that a value no widget can express must survive
 * this round trip unchanged, while a real edit must replace it.
 */
#include "pages/analog/analog_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "model/analog_sections.h"
#include "model/saved_sections.h"
#include "pages/digital/named_child.h"
#include "pages/digital/typing.h"
#include "platform/codec.h"
#include "platform/values.h"
#include "shell/app_context.h"
#include "support/qt_print.h"
#include "support/red_box.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

using F = AlarmField;
using test::child;

class AnalogPageTest : public testing::Test {
 protected:
  AnalogPageTest() { page_.initialise(); }

  static QStringList section(const QString& name) { return test::savedSection(name); }
  static QString key(const QString& section, const QString& k) {
    return test::savedValue(section, k);
  }
  AlarmFrame& frame() { return page_.frame(); }
  QLineEdit* box(AlarmField f) { return frame().valueBox(f); }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  // Refers into ctx_, and page_ below is built on the same context, so ctx_ has to be declared
  // before both: members are built in this order and destroyed in reverse.
  std::array<AnalogInput, 5>& inputs_ = ctx_.model.AnalogInputs;
  AnalogPage page_{ctx_};
};

// The records first get values other than the defaults, so a field that Clear skips would show up
// as a difference in the saved sections.
TEST_F(AnalogPageTest, SaveRightAfterClearWritesTheDefaultSections) {
  for (AnalogInput& in : inputs_) {
    in.Name = "old";
    in.Unit = "bar";
    in.Interface = 3;
    in.RawStart = in.EngFull = 7;
    in.Group = 2;
    for (AlarmConfig& a : in.Alarms) {
      a.Enabled = a.NotifySms = a.NotifyGprs = -1;
      a.Text = "x";
      a.Minimum = a.Persistence = 3;
      a.Always = 0;
      a.WeekMask = 1;
      a.EnableFlag = 5;
    }
  }
  inputs_[1].Alarms[3].ActionsHigh[7] = 33;  // action lists survive Clear
  // Index 4 lies past the channels and alarms that Clear resets, so both marks must come through
  // unchanged.
  inputs_[4].Name = "entry 4";
  inputs_[0].Alarms[4].Text = "slot 4";
  page_.Clear();
  page_.SaveConf();

  EXPECT_EQ(test::savedHeaders(), (QStringList{"ANALOG 0", "ANALOG 1", "ANALOG 2", "ANALOG 3"}));
  QStringList expected = test::clearedInputSection(true);
  // numText puts a blank before the digit, giving the header "ANALOG 0". Channel 1 is left out
  // because its section holds the surviving action; it is checked by key and by size instead.
  for (int n : {0, 2, 3}) EXPECT_EQ(section("ANALOG" + numText(n)), expected) << n;
  // Numbers are filed with a blank in the sign's place: 33 becomes " 33", while -1 is written
  // "-1".
  EXPECT_EQ(key("ANALOG 1", "ACTHI( 3 7)"), " 33");
  EXPECT_EQ(section("ANALOG 1").size(), 168);
  EXPECT_EQ(inputs_[4].Name, "entry 4");
  EXPECT_EQ(inputs_[0].Alarms[4].Text, "slot 4");
  // The page shows the defaults: "No enviar aviso", always, every day.
  EXPECT_TRUE(page_.Int_NoHabil->isChecked());
  EXPECT_TRUE(frame().NotNone->isChecked());
  EXPECT_TRUE(frame().HorarioHabil->isChecked());
  // One bit for each day: 1+2+4+8+16+32+64 = 127 is the whole week.
  EXPECT_EQ(frame().checksToWeek(), 127);
  EXPECT_EQ(page_.Grupo->currentIndex(), 0);
  EXPECT_EQ(page_.IE->text(), "0");
}

TEST_F(AnalogPageTest, RestoreKeepsMissingOutOfRangeAndUnknownValuesThroughViewStoreAndSave) {
  // INTERFAZ 7, GRUPO 9 and FLAG 40 fit their fields but match no control. 1e39 exceeds the
  // largest single, about 3.4e38, and "2,5" has a comma where the reader expects a point.
  test::putFile({
      "[ANALOG 0]",       "NOMBRE=Tanque",     "UNIDAD=m",         "INTERFAZ= 7",
      "IE= 4.5",          "FE=1e39",           "EqIE=2,5",         "GRUPO= 9",
      "HABIL( 0)=True",   "SMS( 0)=True",      "FLAG( 0)= 40",     "SEMANA( 0)= 300",
      "SIEMPRE( 0)=True", "ACTNO( 0 3)= 71",
      "[ANALOG 1]",       "INTERFAZ= 2",       "GRUPO= 3",         "FLAG( 0)= 16",
      "[ANALOG 2]",       "INTERFAZ=99999",    "GRUPO=-1",
  });
  // A restore that wrote just the keys it finds would leave this 12 behind.
  inputs_[0].Alarms[0].ActionsNominal[4] = 12;  // no key: an empty slot
  page_.RestoreConf();

  const AnalogInput& in0 = inputs_[0];
  EXPECT_EQ(in0.Name, "Tanque");
  EXPECT_EQ(in0.Interface, 7);
  EXPECT_EQ(in0.RawStart, 4.5f);
  EXPECT_EQ(in0.RawFull, 0);  // beyond a single: Clear's 0
  // Reading stops at the comma, so "2,5" gives 2.
  EXPECT_EQ(in0.EngStart, 2);
  EXPECT_EQ(in0.Group, 9);
  EXPECT_EQ(in0.Alarms[0].EnableFlag, 40);
  // A value that is refused keeps the default set by Clear, here 127, whereas a missing key is
  // read as 0, as WeekMask of alarm 1 shows below.
  EXPECT_EQ(in0.Alarms[0].WeekMask, 127);  // 300 is not taken
  EXPECT_EQ(in0.Alarms[0].ActionsNominal[3], 71);
  EXPECT_EQ(in0.Alarms[0].ActionsNominal[4], 0);
  // Missing keys: false, 0 and "" rather than Clear's defaults; the times stay.
  EXPECT_EQ(in0.Alarms[1].Always, 0);
  EXPECT_EQ(in0.Alarms[1].WeekMask, 0);
  EXPECT_EQ(in0.Alarms[1].WindowStart, QTime(0, 0));
  EXPECT_EQ(inputs_[2].Interface, 0);  // does not fit: Clear's 0
  EXPECT_EQ(inputs_[2].Group, -1);

  // Channel 0 on show: the unknown codes select nothing, the rest is shown.
  EXPECT_EQ(page_.ChannelIndex(), 0);
  for (QRadioButton* r : {page_.Int_NoHabil, page_.Int_4_20, page_.Int_0_5, page_.Int_0_10})
    EXPECT_FALSE(r->isChecked()) << r->objectName().toStdString();
  EXPECT_EQ(page_.Grupo->currentIndex(), -1);
  EXPECT_EQ(frame().FlagCombo->currentIndex(), -1);
  EXPECT_EQ(page_.Nombre->text(), "Tanque");
  EXPECT_EQ(page_.IE->text(), "4.5");
  EXPECT_TRUE(frame().AlarmaHabil->isChecked());
  EXPECT_TRUE(frame().NotSMS->isChecked());

  // "INTERFAZ= 2" shows the disabled "0-5V", and its jumper picture.
  page_.ChangeIndex(1);
  EXPECT_TRUE(page_.Int_0_5->isChecked());
  EXPECT_FALSE(page_.Int_0_5->isEnabled());
  // The picture follows the code even while its label is hidden.
  EXPECT_FALSE(page_.Jumper->pixmap().isNull());
  EXPECT_TRUE(page_.Jumper->isHidden());
  EXPECT_EQ(page_.Grupo->currentText(), "3");
  // Caption and code are not the same number: 16 shows as F15, and 0 shows as TRUE.
  EXPECT_EQ(frame().FlagCombo->currentText(), "F15");

  // Back and forth, then the save: every value as the file had it.
  page_.ChangeIndex(0);
  frame().Config[1]->click();
  page_.ChangeIndex(2);
  page_.ChangeIndex(1);
  page_.SaveConf();
  // Channel 0 was shown with nothing selected for 7, 9 and 40. A store that wrote the empty
  // selection, index -1, over the record would lose them here.
  EXPECT_EQ(key("ANALOG 0", "INTERFAZ"), " 7");
  EXPECT_EQ(key("ANALOG 0", "GRUPO"), " 9");
  EXPECT_EQ(key("ANALOG 0", "FLAG( 0)"), " 40");
  EXPECT_EQ(key("ANALOG 0", "IE"), " 4.5");
  EXPECT_EQ(key("ANALOG 1", "INTERFAZ"), " 2");
  EXPECT_EQ(key("ANALOG 1", "GRUPO"), " 3");
  EXPECT_EQ(key("ANALOG 2", "GRUPO"), "-1");
  EXPECT_EQ(key("ANALOG 3", "INTERFAZ"), " 0");
}

TEST_F(AnalogPageTest, OnlyNotEnabledCanBeChosenAndAChoiceReplacesTheStoredInterface) {
  for (QRadioButton* r : {page_.Int_4_20, page_.Int_0_5, page_.Int_0_10})
    EXPECT_FALSE(r->isEnabled()) << r->objectName().toStdString();
  EXPECT_TRUE(page_.Int_NoHabil->isEnabled());
  // Code 3 can arrive from a file although its button is disabled: the page may check it, the user
  // may not click it.
  inputs_[2].Interface = 3;
  page_.ChangeIndex(2);
  EXPECT_TRUE(page_.Int_0_10->isChecked());
  EXPECT_EQ(page_.interfaceCode(), 3);
  page_.Int_NoHabil->click();
  page_.deactivated();
  EXPECT_EQ(inputs_[2].Interface, 0);
  // The choice enables or disables nothing else.
  EXPECT_TRUE(page_.FrameConversion->isEnabled());
  EXPECT_TRUE(page_.FrameGrupo->isEnabled());
}

TEST_F(AnalogPageTest, TheOneSecondCheckCoversTheEightNumberBoxes) {
  frame().AlarmaHabil->click();
  QLineEdit* const boxes[] = {page_.IE,         page_.FE,          page_.EqIE,
                              page_.EqFE,       box(F::Minimum),   box(F::Maximum),
                              box(F::Hysteresis), box(F::Persistence)};
  // The check rejects the comma, but the store takes the number before it: "12,5" turns red and is
  // stored as 12.
  for (QLineEdit* b : boxes) b->setText("12,5");
  page_.tick();
  for (QLineEdit* b : boxes) EXPECT_TRUE(test::isRed(b)) << b->objectName().toStdString();
  page_.deactivated();  // red blocks nothing: the leading number is stored
  const AnalogInput& in = inputs_[0];
  const AlarmConfig& a = in.Alarms[0];
  for (float v : {in.RawStart, in.RawFull, in.EngStart, in.EngFull, a.Minimum, a.Maximum,
                  a.Hysteresis, a.Persistence})
    EXPECT_EQ(v, 12);
  // An exponent is a valid number: "1e3" is stored as 1000, and the next tick takes the red off
  // again.
  for (QLineEdit* b : boxes) b->setText("1e3");
  page_.tick();
  for (QLineEdit* b : boxes) EXPECT_FALSE(test::isRed(b)) << b->objectName().toStdString();
  page_.deactivated();
  EXPECT_EQ(in.RawStart, 1000);
  EXPECT_EQ(a.Persistence, 1000);
  // The values reach the file with "." whatever the locale.
  page_.SaveConf();
  EXPECT_EQ(key("ANALOG 0", "EqFE"), " 1000");
  EXPECT_EQ(key("ANALOG 0", "PERSISTENCIA( 0)"), " 1000");
}

// 12345678 is below 2^24 and so exact in a float, but the box shows seven significant digits.
// Storing the shown text back would give 12345680, so a box that was not edited must leave its
// record alone.
TEST_F(AnalogPageTest, ViewingKeepsEveryScaleValueExactly) {
  inputs_[1].RawStart = 12345678;  // eight digits: more than the box shows
  inputs_[1].EngFull = 0.1f;
  page_.ChangeIndex(1);
  EXPECT_EQ(page_.IE->text(), "12345680");
  page_.ChangeIndex(0);
  EXPECT_EQ(inputs_[1].RawStart, 12345678);
  EXPECT_EQ(inputs_[1].EngFull, 0.1f);
}

TEST_F(AnalogPageTest, GroupListAndTypingLimits) {
  AnalogPage fresh(ctx_);
  EXPECT_EQ(fresh.Grupo->currentIndex(), -1);  // nothing selected at design
  EXPECT_EQ(page_.Grupo->count(), 4);
  inputs_[3].Group = 2;
  page_.ChangeIndex(3);
  EXPECT_EQ(page_.Grupo->currentText(), "2");
  page_.Grupo->setCurrentIndex(1);
  page_.ChangeIndex(0);
  EXPECT_EQ(inputs_[3].Group, 1);
  // A group no item stands for selects none and stays as it is.
  inputs_[3].Group = 7;
  page_.ChangeIndex(3);
  EXPECT_EQ(page_.Grupo->currentIndex(), -1);
  page_.ChangeIndex(0);
  EXPECT_EQ(inputs_[3].Group, 7);

  // Qt drops keys typed into a disabled box, so the alarm is enabled before its text is typed.
  frame().AlarmaHabil->click();
  struct Limit {
    QLineEdit* box;
    int limit;
  } const limits[] = {{page_.Nombre, 19}, {page_.Unidad, 9}, {frame().TextoAlarma, 49}};
  for (const Limit& l : limits) {
    l.box->clear();
    test::typeText(l.box, QString(60, u'a'));
    EXPECT_EQ(l.box->text().size(), l.limit) << l.box->objectName().toStdString();
  }
  // Text from a record is never cut.
  inputs_[0].Name = QString(25, u'n');
  // The limit of 19 applies to typing. QLineEdit's own maximum length would also cut text set by
  // the program, so a longer name could not be shown whole.
  page_.LoadData();
  EXPECT_EQ(page_.Nombre->text().size(), 25);
}

TEST_F(AnalogPageTest, TitleCaptionsAndHiddenControls) {
  page_.ChangeIndex(3);
  // One blank belongs to the caption and one to the number, hence two before the 3; the window
  // title carries no number.
  EXPECT_EQ(page_.title()->text(), "Configuracion entrada analogica  3");
  EXPECT_EQ(page_.windowTitle(), "Configuracion entrada analogica");
  EXPECT_EQ(frame().valueLabel(F::Persistence), child<QLabel>(page_, "Label5"));
  EXPECT_EQ(frame().valueLabel(F::Persistence)->text(), "Persisten:");
  EXPECT_EQ(page_.Label3->text(), "--> Equivalencia en unidad ingenieria:");
  EXPECT_TRUE(page_.Label11->isHidden());
  EXPECT_TRUE(page_.Jumper->isHidden());
  EXPECT_FALSE(frame().BotonNormal->isHidden());
  EXPECT_FALSE(frame().FrameFlag->isHidden());
  EXPECT_EQ(page_.Int_4_20->toolTip(), "Seleccione la interfaz electrica");
  // The GPRS choice follows the enabling rule like the others.
  EXPECT_FALSE(frame().NotGPRS->isEnabled());
  frame().AlarmaHabil->click();
  EXPECT_TRUE(frame().NotGPRS->isEnabled());
}

}  // namespace
}  // namespace talvo
