/*
 * Drives the digital input page through its widgets and checks the three places a value lives: the
 * controls, the model records and the saved sections. Edits stay in the controls until a store,
 * which a change of input, a change of configuration or deactivated() brings about. Tests that
 * alter the record on display directly in the model must call LoadData before the controls show
 * it. The tests cover clearing, saving and opening files with bad or missing values, the enabling
 * rules of the alarm frame, and the action list editor.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QTimeEdit>
#include <array>
#include <memory>

#include "model/saved_sections.h"
#include "pages/digital/digital_page.h"
#include "platform/codec.h"
#include "platform/values.h"
#include "shell/act_edit.h"
#include "shell/app_context.h"
#include "shell/config_file.h"
#include "support/file_bytes.h"
#include "support/red_box.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

using F = AlarmField;

// Member order matters: inputs_ and page_ both refer to ctx_, so ctx_ is built before them and
// destroyed after them. Every test starts with the page initialised and showing input 0,
// configuration 0.
class DigitalPageTest : public testing::Test {
 protected:
  DigitalPageTest() { page_.initialise(); }

  static QStringList section(const QString& name) { return test::savedSection(name); }
  static QStringList headers() { return test::savedHeaders(); }
  AlarmConfig& alarm(int input, int config) { return inputs_[input].Alarms[config]; }
  AlarmFrame& frame() { return page_.frame(); }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  std::array<DigitalInput, 10>& inputs_ = ctx_.model.DigitalInputs;
  DigitalPage page_{ctx_};
};

// What every configuration of a section holds right after Clear.
QStringList clearedConfig(int c, const std::array<int16_t, 8>& high = {}) {
  // numText supplies the blank after the bracket, as in "HABIL( 0)=False". The single keys stand
  // in the order they are saved.
  const QString n = numText(c);
  QStringList out = {
      "HABIL(" + n + ")=False",  "REST(" + n + ")=False",     "RENV(" + n + ")=False",
      "SMS(" + n + ")=False",    "VOZ(" + n + ")=False",      "GPRS(" + n + ")=False",
      "TEXTO(" + n + ")=",       "PERSIST(" + n + ")= 0",     "REARM(" + n + ")= 0",
      "SIEMPRE(" + n + ")=True", "INICIO(" + n + ")=0:00:00", "FINAL(" + n + ")=0:00:00",
      "SEMANA(" + n + ")= 127",  "FLAG(" + n + ")= 0",
  };
  // Two lines for each of 8 slots, which with the 14 above makes 30 lines per configuration. high
  // lets a caller name high codes that Clear left in place; the low ones are taken to be 0.
  for (int s = 0; s < 8; ++s) {
    out << "ACTHI(" + n + numText(s) + ")=" + numText(high[s]);
    out << "ACTLO(" + n + numText(s) + ")= 0";
  }
  return out;
}

TEST_F(DigitalPageTest, SaveRightAfterClearWritesTheDefaultSections) {
  // Every field gets a value different from its default, so a field that Clear forgets shows up in
  // the saved section.
  for (auto& in : inputs_) {
    in.Name = "old";
    in.NormallyClosed = -1;
    for (auto& a : in.Alarms) {
      a.Enabled = a.NotifyGprs = -1;
      a.Text = "x";
      a.Persistence = a.Rearm = 7;
      a.WeekMask = 1;
      a.EnableFlag = 3;
    }
  }
  alarm(0, 0).ActionsHigh[2] = 42;  // action lists survive Clear
  alarm(9, 0).Text = "input 9";
  inputs_[0].Alarms[4].Text = "slot 4";
  page_.Clear();
  page_.SaveConf();

  QStringList expected = {"NOMBRE=", "NC=False"};
  // Only slot 2 of the high list differs, the 42 planted above, and it is saved as "ACTHI( 0 2)=
  // 42".
  expected += clearedConfig(0, {0, 0, 42});
  for (int c = 1; c < 4; ++c) expected += clearedConfig(c);
  EXPECT_EQ(section("DIGITAL 0"), expected);
  // NOMBRE and NC, then 4 configurations of 30 lines: 2 + 120 = 122.
  EXPECT_EQ(section("DIGITAL 0").size(), 122);
  EXPECT_EQ(headers(), (QStringList{"DIGITAL 0", "DIGITAL 1", "DIGITAL 2", "DIGITAL 3",
                                    "DIGITAL 4", "DIGITAL 5", "DIGITAL 6", "DIGITAL 7",
                                    "DIGITAL 8"}));
  EXPECT_EQ(section("DIGITAL 8").size(), 122);
  // Input 9 and configuration slot 4 are never touched.
  EXPECT_EQ(alarm(9, 0).Text, "input 9");
  EXPECT_EQ(inputs_[0].Alarms[4].Text, "slot 4");
}

TEST_F(DigitalPageTest, RestoreCarriesOnPastWhatDoesNotConvert) {
  // Markers for two kinds of bad number: 70000 does not fit an action code and must leave the 9,
  // while "abc" reads as 0 and must replace the 8.
  alarm(2, 1).ActionsLow[4] = 9;
  alarm(2, 1).ActionsLow[5] = 8;
  test::putFile({
      "[digital 2]",  // names match without regard to case
      "NOMBRE=Bomba 2",
      "NC=True",
      "HABIL( 0)=True",
      "SMS( 0)=True",
      "TEXTO( 0)=Nivel alto",
      "PERSIST( 0)=2.5",
      "REARM( 0)=1e3",
      "SIEMPRE( 0)=False",
      "INICIO( 0)=7:30:00 PM",
      "FINAL( 0)=23:59:59",
      "SEMANA( 0)= 31",
      "FLAG( 0)= 2",
      "ACTHI( 0 0)= 5",
      "HABIL( 1)=true",
      "INICIO( 1)=25:61:00",
      "FINAL( 1)=08:05:00",
      "SEMANA( 1)= 300",
      "FLAG( 1)=99999",
      "PERSIST( 1)=1e39",
      "ACTLO( 1 4)=70000",
      "ACTLO( 1 5)=abc",
      "[DIGITAL 3]",
      "NC=TRUE",
  });
  // A value that does not convert must not end the read, so the good keys that follow it are
  // checked too. The 1e39 given for PERSIST lies beyond the range of a float, whose largest value
  // is about 3.4e38.
  page_.RestoreConf();

  const DigitalInput& in = inputs_[2];
  EXPECT_EQ(in.Name, "Bomba 2");
  EXPECT_EQ(in.NormallyClosed, -1);
  const AlarmConfig& c0 = in.Alarms[0];
  EXPECT_EQ(c0.Enabled, -1);
  EXPECT_EQ(c0.NotifySms, -1);
  EXPECT_EQ(c0.Text, "Nivel alto");
  EXPECT_EQ(c0.Persistence, 2.5f);
  EXPECT_EQ(c0.Rearm, 1000.f);
  EXPECT_EQ(c0.Always, 0);
  // 7:30 PM becomes 19:30; times with and without AM/PM may stand in the same file.
  EXPECT_EQ(c0.WindowStart, QTime(19, 30));
  EXPECT_EQ(c0.WindowEnd, QTime(23, 59, 59));
  EXPECT_EQ(c0.WeekMask, 31);
  EXPECT_EQ(c0.EnableFlag, 2);
  EXPECT_EQ(c0.ActionsHigh[0], 5);
  EXPECT_EQ(c0.ActionsHigh[1], 0);  // missing: 0
  const AlarmConfig& c1 = in.Alarms[1];
  EXPECT_EQ(c1.Enabled, 0);                     // only "True" is true
  EXPECT_EQ(c1.WindowStart, QTime(0, 0));       // no time: Clear's midnight
  EXPECT_EQ(c1.WindowEnd, QTime(8, 5));
  EXPECT_EQ(c1.WeekMask, 127);                  // does not fit a byte: Clear's value
  EXPECT_EQ(c1.EnableFlag, 0);                  // does not fit: Clear's value
  EXPECT_EQ(c1.Persistence, 0);
  EXPECT_EQ(c1.ActionsLow[4], 9);               // does not fit: as before the open
  EXPECT_EQ(c1.ActionsLow[5], 0);               // no number reads 0
  EXPECT_EQ(c1.Always, 0);                      // missing "SIEMPRE(": false
  const AlarmConfig& c3 = in.Alarms[3];
  // A missing key and an unreadable one differ: with no SEMANA key the mask is 0, while the 300 in
  // configuration 1 left Clear's 127.
  EXPECT_EQ(c3.WeekMask, 0);                    // missing "SEMANA(": 0
  EXPECT_EQ(c3.WindowStart, QTime(0, 0));
  EXPECT_EQ(inputs_[3].NormallyClosed, 0);      // "TRUE" is not "True"
  EXPECT_EQ(inputs_[5].Name, "");               // no section at all
  EXPECT_EQ(inputs_[5].Alarms[0].Always, 0);
}

TEST_F(DigitalPageTest, RestoreShowsTheRecordOnDisplay) {
  // The mask 65 is 64+1, the highest and lowest day bits, so a shift or a reversed order combined
  // with a lost bit would show. SIEMPRE=False is what makes the time boxes usable.
  test::putFile({"[DIGITAL 0]", "NOMBRE=Puerta", "NC=True", "HABIL( 0)=True", "SIEMPRE( 0)=False",
           "SEMANA( 0)= 65"});
  page_.RestoreConf();
  EXPECT_EQ(page_.Nombre->text(), "Puerta");
  EXPECT_TRUE(page_.Int_NC->isChecked());
  EXPECT_TRUE(frame().AlarmaHabil->isChecked());
  EXPECT_FALSE(frame().HorarioHabil->isChecked());
  EXPECT_TRUE(frame().HoraInicio->isEnabled());
  EXPECT_EQ(frame().checksToWeek(), 65);
}

TEST_F(DigitalPageTest, ContactTypeFollowsTheOptionLastChosen) {
  // The click alone changes only the option. The ChangeIndex below stores it as -1 in input 0.
  page_.Int_NC->click();
  page_.ChangeIndex(1);
  EXPECT_EQ(inputs_[0].NormallyClosed, -1);
  EXPECT_TRUE(page_.Int_NA->isChecked());  // input 1 is normally open
  // Input 4 is not on display here, so the store that ChangeIndex makes for input 1 cannot
  // overwrite this.
  inputs_[4].NormallyClosed = -1;
  page_.ChangeIndex(4);
  EXPECT_TRUE(page_.Int_NC->isChecked());
  page_.ChangeIndex(5);  // stores -1 for input 4 again, shows N.A. for 5
  EXPECT_EQ(inputs_[4].NormallyClosed, -1);
  EXPECT_EQ(inputs_[5].NormallyClosed, 0);
  page_.SaveConf();
  EXPECT_TRUE(section("DIGITAL 0").contains("NC=True"));
  EXPECT_TRUE(section("DIGITAL 1").contains("NC=False"));
  // The contact options enable or disable nothing.
  page_.Int_NC->click();
  EXPECT_TRUE(page_.Nombre->isEnabled());
  EXPECT_TRUE(frame().AlarmaHabil->isEnabled());
}

TEST_F(DigitalPageTest, TitleAndSectionOfTheMainsInput) {
  page_.ChangeIndex(8);
  EXPECT_EQ(page_.title()->text(), "Configuracion entrada digital  8");
  inputs_[8].Name = "Fallo red";
  // Input 8 is already on display, so its box still holds the old empty name. Without this reload
  // a store from the screen would put that back over the new one.
  page_.LoadData();
  page_.SaveConf();
  EXPECT_EQ(section("DIGITAL 8").value(0), "NOMBRE=Fallo red");
  EXPECT_EQ(page_.ChannelIndex(), 8);
}

TEST_F(DigitalPageTest, AlarmRulesOnThePage) {
  page_.Clear();
  QLineEdit* persist = frame().valueBox(F::Persistence);
  QLineEdit* rearm = frame().valueBox(F::Rearm);
  EXPECT_FALSE(persist->isEnabled());
  EXPECT_FALSE(rearm->isEnabled());
  EXPECT_FALSE(frame().BotonAlto->isEnabled());
  // Only the boxes go grey with the alarm off; their labels stay enabled.
  EXPECT_TRUE(frame().valueLabel(F::Persistence)->isEnabled());
  EXPECT_TRUE(frame().valueLabel(F::Rearm)->isEnabled());
  // The labels are found by object name, which ties each value to its own label and catches a swap
  // of the two.
  EXPECT_EQ(frame().valueLabel(F::Persistence), page_.findChild<QLabel*>("Label7"));
  EXPECT_EQ(frame().valueLabel(F::Rearm), page_.findChild<QLabel*>("Label100"));
  // Digital inputs have high and low action lists only; their sections have no ACTNO keys, so the
  // third button is hidden.
  EXPECT_TRUE(frame().BotonNormal->isHidden());
  EXPECT_TRUE(frame().NotNone->isChecked());
  EXPECT_FALSE(frame().NotGPRS->isEnabled());
  frame().AlarmaHabil->click();
  EXPECT_TRUE(persist->isEnabled());
  EXPECT_TRUE(frame().NotGPRS->isEnabled());  // like the other options
  EXPECT_TRUE(frame().BotonBajo->isEnabled());
  EXPECT_FALSE(frame().HoraInicio->isEnabled());  // "Siempre" ticked
  // Clear leaves "Siempre" ticked, so this click unticks it and opens the time and day controls.
  frame().HorarioHabil->click();
  EXPECT_TRUE(frame().HoraInicio->isEnabled());
  EXPECT_TRUE(frame().Days[0]->isEnabled());
}

TEST_F(DigitalPageTest, PersistenceAndRearmBoxes) {
  page_.Clear();
  frame().AlarmaHabil->click();
  // typed goes into the box, red is the colour expected after a tick, stored is the value in the
  // model, and shownBack is the text after a reload.
  struct Case {
    const char* typed;
    bool red;
    float stored;
    const char* shownBack;
  };
  const Case cases[] = {
      {"1,5", true, 1, " 1"},
      {"2.5", false, 2.5f, " 2.5"},
      {"1e3", false, 1000, " 1000"},
      {".5", false, 0.5f, " .5"},
  };
  for (const auto& c : cases) {
    QLineEdit* persist = frame().valueBox(F::Persistence);
    persist->setText(c.typed);
    // On this page the tick does the colouring, so the colour is checked before anything is
    // stored.
    page_.tick();
    EXPECT_EQ(test::isRed(persist), c.red) << c.typed;
    // Hiding the page stores the box into the record; the reload below then formats the stored
    // number afresh.
    page_.deactivated();
    EXPECT_EQ(alarm(0, 0).Persistence, c.stored) << c.typed;
    page_.LoadData();
    EXPECT_EQ(persist->text(), c.shownBack) << c.typed;
  }
}

TEST_F(DigitalPageTest, ClearShowsNoNoticeAndKeepsTheActionLists) {
  for (auto& a : inputs_[0].Alarms) {
    a.NotifySms = -1;
    a.ActionsLow[0] = 12;
  }
  // The records were changed behind the page, so it has to be told to show them again.
  page_.LoadData();
  EXPECT_TRUE(frame().NotSMS->isChecked());
  page_.Clear();
  for (int c = 0; c < 4; ++c) {
    // Each click also stores the configuration being left. If Clear had left the SMS option
    // checked, this walk would write -1 back into a record, and the checks below would catch it.
    frame().Config[c]->click();
    EXPECT_TRUE(frame().NotNone->isChecked()) << c;
    EXPECT_EQ(alarm(0, c).NotifySms, 0);
    EXPECT_EQ(alarm(0, c).ActionsLow[0], 12);
  }
}

TEST_F(DigitalPageTest, TwoNoticesShowTheLastAndStoreOnlyIt) {
  // A record can hold several notices, but the frame can show only one. Here voice wins over SMS.
  alarm(0, 2).NotifySms = -1;
  alarm(0, 2).NotifyVoice = -1;
  frame().Config[2]->click();
  EXPECT_TRUE(frame().NotVoz->isChecked());
  // Merely leaving the configuration stores what the frame shows, so the SMS notice is lost
  // without any edit by the user.
  frame().Config[0]->click();
  EXPECT_EQ(alarm(0, 2).NotifySms, 0);
  EXPECT_EQ(alarm(0, 2).NotifyVoice, -1);
}

TEST_F(DigitalPageTest, EnablingFlagSeventeenIsShownStoredAndSavedAsItIs) {
  // Flag 17 has no entry in the combo box. The remaining keys check that this one value does not
  // keep the rest of the configuration from being shown.
  test::putFile({"[DIGITAL 0]", "NOMBRE=Nivel", "HABIL( 1)=True", "TEXTO( 1)=Alarma F?",
           "FLAG( 1)= 17", "PERSIST( 1)= 3", "SIEMPRE( 1)=True", "SEMANA( 1)= 127",
           "VOZ( 1)=True"});
  page_.RestoreConf();
  EXPECT_EQ(alarm(0, 1).EnableFlag, 17);
  frame().Config[1]->click();
  EXPECT_EQ(page_.configIndex(), 1);
  EXPECT_EQ(frame().FlagCombo->currentIndex(), -1);  // no entry for it
  EXPECT_TRUE(frame().AlarmaHabil->isChecked());     // the rest is all there
  EXPECT_TRUE(frame().NotVoz->isChecked());
  EXPECT_EQ(frame().TextoAlarma->text(), "Alarma F?");
  EXPECT_EQ(frame().valueBox(F::Persistence)->text(), " 3");
  EXPECT_TRUE(frame().FlagCombo->isEnabled());
  // The combo has no selection at this point. The store must keep the 17 and not replace it with
  // the index -1 or with 0.
  page_.ChangeIndex(3);  // stores configuration 1 of input 0
  page_.ChangeIndex(0);
  frame().Config[1]->click();
  page_.SaveConf();
  EXPECT_EQ(alarm(0, 1).EnableFlag, 17);
  // By now the value has been through one open, two showings and a store, and it must still be
  // saved unchanged.
  EXPECT_TRUE(section("DIGITAL 0").contains("FLAG( 1)= 17"));
}

TEST_F(DigitalPageTest, LongAlarmTextFromAFileSurvivesViewingAndSaving) {
  // Sixty characters. A length limit on the box would cut the text when shown, and the next store
  // would then write the shortened text into the record.
  const QString long60 = QString("0123456789").repeated(6);
  test::putFile({"[DIGITAL 1]", "TEXTO( 0)=" + long60});
  page_.RestoreConf();
  page_.ChangeIndex(1);
  EXPECT_EQ(frame().TextoAlarma->text(), long60);
  // Moving on stores input 1 from the box, which is the step where a cut text would reach the
  // model.
  page_.ChangeIndex(2);
  page_.SaveConf();
  EXPECT_EQ(alarm(1, 0).Text, long60);
  EXPECT_TRUE(section("DIGITAL 1").contains("TEXTO( 0)=" + long60));
}

TEST_F(DigitalPageTest, TimesReadInEveryFormTheDesktopsWrote) {
  // Configuration 0 tries hours with and without a leading zero, 1 the 12-hour form, 2 an empty
  // value and a word, and 3 blanks around the time. 12:00:00 AM is midnight, and the two values
  // that are no time also become midnight.
  test::putFile({"[DIGITAL 0]", "INICIO( 0)=7:05:09", "FINAL( 0)=07:05:10", "INICIO( 1)=12:00:00 AM",
           "FINAL( 1)=11:59:59 PM", "INICIO( 2)=", "FINAL( 2)=mediodia", "INICIO( 3)= 9:00:00 "});
  page_.RestoreConf();
  EXPECT_EQ(alarm(0, 0).WindowStart, QTime(7, 5, 9));
  EXPECT_EQ(alarm(0, 0).WindowEnd, QTime(7, 5, 10));
  EXPECT_EQ(alarm(0, 1).WindowStart, QTime(0, 0));
  EXPECT_EQ(alarm(0, 1).WindowEnd, QTime(23, 59, 59));
  EXPECT_EQ(alarm(0, 2).WindowStart, QTime(0, 0));
  EXPECT_EQ(alarm(0, 2).WindowEnd, QTime(0, 0));
  EXPECT_EQ(alarm(0, 3).WindowStart, QTime(9, 0));
  page_.SaveConf();
  const QStringList s = section("DIGITAL 0");
  // Whatever the form read, times are saved in the 24-hour form without a leading zero on the
  // hour: 11:59:59 PM goes out as 23:59:59.
  EXPECT_TRUE(s.contains("INICIO( 0)=7:05:09"));
  EXPECT_TRUE(s.contains("FINAL( 1)=23:59:59"));
  EXPECT_TRUE(s.contains("INICIO( 3)=9:00:00"));
}

TEST_F(DigitalPageTest, ConfigurationSelectorStoresBeforeItSwitches) {
  frame().Config[1]->click();
  // Typed but not yet in the model; the click on the next selector must store it under 1 before
  // the frame is filled with 2.
  frame().TextoAlarma->setText("config 1");
  frame().Config[2]->click();
  EXPECT_EQ(alarm(0, 1).Text, "config 1");
  frame().TextoAlarma->setText("config 2");
  page_.ChangeIndex(5);  // leaves configuration 2 of input 0 as shown
  EXPECT_EQ(alarm(0, 2).Text, "config 2");
  // A change of input returns to configuration 0, and the selector buttons must agree with
  // configIndex().
  EXPECT_EQ(page_.configIndex(), 0);
  EXPECT_TRUE(frame().Config[0]->isChecked());
  EXPECT_EQ(alarm(5, 2).Text, "");  // stored back unchanged on the way
}

TEST_F(DigitalPageTest, EditsOfOneInputSurviveMovingToAnother) {
  page_.Nombre->setText("Puerta norte");
  frame().AlarmaHabil->click();
  frame().valueBox(F::Rearm)->setText("4");
  page_.deactivated();  // navigation hides the page
  // This makes a second store of input 0 after the one on hiding. The controls still show input 0,
  // so it writes the same values again.
  page_.ChangeIndex(3);
  EXPECT_EQ(inputs_[0].Name, "Puerta norte");
  EXPECT_EQ(alarm(0, 0).Enabled, -1);
  EXPECT_EQ(alarm(0, 0).Rearm, 4);
  EXPECT_EQ(page_.Nombre->text(), "");
  // Coming back reads the record again, so the name now shown comes from the model and not from
  // text left in the box.
  page_.ChangeIndex(0);
  EXPECT_EQ(page_.Nombre->text(), "Puerta norte");
}

TEST_F(DigitalPageTest, ActionButtonsEditTheListsOfTheConfigurationShown) {
  // Nine entries: the editor works on slots 0 to 7, and the 33 in slot 8 is there to show that it
  // stays out of reach. The zeros between 42 and 80 are empty slots.
  alarm(0, 3).ActionsHigh = {42, 0, 0, 80, 0, 0, 0, 0, 33};
  alarm(0, 3).ActionsLow = {44, 0, 0, 0, 0, 0, 0, 0, 0};
  frame().Config[3]->click();
  // The action buttons are disabled while the alarm is off, so without this click neither dialog
  // would open.
  frame().AlarmaHabil->click();
  // OK: the editor's list in its order, 0 after it; slot 8 left alone.
  dialogs_.modalHandlers.push_back([&](QDialog& d) {
    auto& editor = dynamic_cast<ActEdit&>(d);
    EXPECT_EQ(ctx_.state.ActionBuffer[0], 42);  // handed over through the buffer
    // Empty slots are skipped: eight slots give two rows, 42 and 80.
    EXPECT_EQ(editor.DeviceList->count(), 2);
    editor.DeviceList->setCurrentRow(0);
    // Removes the row of 42. OK then writes 80 to slot 0 and zeros after it, so the gap before 80
    // is closed too.
    editor.DelButton->click();
    editor.OKButton->click();
    return d.result();
  });
  frame().BotonAlto->click();
  EXPECT_EQ(alarm(0, 3).ActionsHigh, (ActionList{80, 0, 0, 0, 0, 0, 0, 0, 33}));
  // Cancel: the list stays as it was, codes the catalogue lacks included.
  dialogs_.modalHandlers.push_back([](QDialog& d) {
    dynamic_cast<ActEdit&>(d).CancelButton->click();
    return d.result();
  });
  frame().BotonBajo->click();
  EXPECT_EQ(alarm(0, 3).ActionsLow, (ActionList{44, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The edits went to configuration 3 only; configuration 0, shown at the start, keeps its empty
  // list.
  EXPECT_EQ(alarm(0, 0).ActionsHigh, ActionList{});
  // Each handler is used up by one dialog, so an empty queue proves that both buttons really
  // opened the editor.
  EXPECT_TRUE(dialogs_.modalHandlers.empty());
}

}  // namespace
}  // namespace talvo
