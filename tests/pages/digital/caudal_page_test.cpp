/*
 * Drives the flow-meter page on a model of its own and checks how records, widgets and the
 * configuration file feed each other. ChangeIndex and LoadData bring a record to the widgets; a
 * change of channel, deactivated() and SaveConf() take the widgets back to the record, and
 * SaveConf() then files it. Thresholds are held in pulses and shown multiplied by the ratio, so
 * many cases check that a round trip returns the same float. The last tests add the totaliser
 * dialog, over a fake link, and the calculator, which stays open beside the page.
 */
#include "pages/digital/caudal_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <bit>

#include "model/saved_sections.h"
#include "pages/digital/fake_totaliser_link.h"
#include "pages/digital/named_child.h"
#include "pages/digital/set_total.h"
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

// Comparing bit patterns accepts no rounding at all and, unlike ==, also tells 0 from -0.
uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }

// The page is the last member because it is built on ctx_; it is destroyed first, while the
// context, the dialogs and the file are still there. The tests act on records through meters_ and
// on widgets through page_.
class CaudalPageTest : public testing::Test {
 protected:
  CaudalPageTest() { page_.initialise(); }

  static QStringList section(const QString& name) { return test::savedSection(name); }
  AlarmConfig& alarm(int input, int config) { return meters_[input].Alarms[config]; }
  AlarmFrame& frame() { return page_.frame(); }
  QLineEdit* box(AlarmField f) { return frame().valueBox(f); }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  // A reference into the context's model, not a copy: what a test writes here is what the page
  // loads. It has to be declared after ctx_.
  std::array<FlowMeter, 10>& meters_ = ctx_.model.FlowMeters;
  CaudalPage page_{ctx_};
};

// What a configuration of a section holds right after Clear.
QStringList clearedConfig(int c, int16_t flag, const std::array<int16_t, 8>& nominal = {}) {
  // numText puts a space before a number that is not negative, which gives keys such as "MINIMO(
  // 0)".
  const QString n = numText(c);
  QStringList out = {
      "HABIL(" + n + ")=False",   "REST(" + n + ")=False",   "RENV(" + n + ")=False",
      "SMS(" + n + ")=False",     "VOZ(" + n + ")=False",    "GPRS(" + n + ")=False",
      "TEXTO(" + n + ")=",        "MINIMO(" + n + ")= 0",    "MAXIMO(" + n + ")= 0",
      "HISTERESIS(" + n + ")= 0", "SIEMPRE(" + n + ")=True", "INICIO(" + n + ")=0:00:00",
      "FINAL(" + n + ")=0:00:00", "SEMANA(" + n + ")= 127",  "FLAG(" + n + ")=" + numText(flag),
  };
  // Three lines for each of the 8 actions, 24 in all, follow the 15 above. For configuration 0 and
  // action 5 the key is "ACTNO( 0 5)", and only this nominal line takes its value from the caller.
  for (int s = 0; s < 8; ++s) {
    const QString k = n + numText(s) + ")=";
    out << "ACTHI(" + k + " 0"
        << "ACTLO(" + k + " 0"
        << "ACTNO(" + k + numText(nominal[s]);
  }
  return out;
}

// The records are first filled with values unlike the defaults, so that a field Clear forgot would
// show up in the file. What Clear has to leave alone is seeded too: the enabling flag and the
// action lists.
TEST_F(CaudalPageTest, SaveRightAfterClearWritesTheDefaultSections) {
  for (auto& m : meters_) {
    m.Name = "old";
    m.Unit = "m3";
    m.Interface = 6;
    m.Ratio = 2.5f;
    m.TimeBase = 60;
    for (auto& a : m.Alarms) {
      a.Enabled = a.NotifyVoice = -1;
      a.Text = "x";
      a.Minimum = a.Maximum = a.Hysteresis = 7;
      a.Always = 0;
      a.WindowStart = QTime(8, 0);
      a.WeekMask = 1;
      a.EnableFlag = 3;  // the flow meters keep their enabling flag
    }
  }
  alarm(0, 0).ActionsNominal[5] = 61;  // action lists survive Clear
  // Input 9 and configuration slot 4 exist in the model but lie past what the page handles, so
  // neither Clear nor the save may touch them.
  meters_[9].Name = "input 9";
  meters_[0].Alarms[4].Text = "slot 4";
  page_.Clear();
  page_.SaveConf();

  QStringList expected = {"NOMBRE=", "UNIDAD=", "INTERFAZ= 0", "TIMEBASE= 0", "RATIO= 1"};
  // Flag 3 comes back in each configuration because Clear keeps it, and the 61 seeded above is
  // expected at action 5 of configuration 0.
  expected += clearedConfig(0, 3, {0, 0, 0, 0, 0, 61});
  for (int c = 1; c < 4; ++c) expected += clearedConfig(c, 3);
  EXPECT_EQ(section("CAUDAL 0"), expected);
  EXPECT_EQ(expected.size(), 161);
  QStringList names;
  for (int n = 0; n < 9; ++n) names << "CAUDAL" + numText(n);
  EXPECT_EQ(test::savedHeaders(), names);  // channel 8 is filed, 9 is not
  EXPECT_EQ(section("CAUDAL 8").size(), 161);
  EXPECT_EQ(meters_[9].Name, "input 9");
  EXPECT_EQ(meters_[0].Alarms[4].Text, "slot 4");
  // The page shows the kept flag again.
  EXPECT_EQ(frame().FlagCombo->currentIndex(), 3);
  // The two boxes use different number texts: the ratio has no leading space, the time base has
  // one.
  EXPECT_EQ(page_.Ratio->text(), "1");
  EXPECT_EQ(page_.TimeBase->text(), " 0");
}

// A missing key and an unusable value end differently. A missing key reads as 0, false or empty
// text, while a number out of range is not taken and leaves what Clear had set. So channel 2,
// without "RATIO", gets 0, and channel 3, with 1e39, keeps 1.
TEST_F(CaudalPageTest, RestoreCarriesOnPastMissingAndOutOfRangeKeys) {
  // Both values are seeded to show what the open does to them: 40 stays, because Clear leaves
  // action lists alone and the filed 70000 is not taken, while 9 is replaced by 0 because its key
  // is missing.
  alarm(1, 0).ActionsNominal[2] = 40;
  alarm(1, 0).EnableFlag = 9;
  test::putFile({
      "[caudal 1]",  // names match without regard to case
      "NOMBRE=Rio",         "UNIDAD=m3/h",      "INTERFAZ= 6",   "TIMEBASE= 60",
      "RATIO= .3",          "HABIL( 0)=True",   "GPRS( 0)=True", "MINIMO( 0)= 12",
      "MAXIMO( 0)=1e39",     // beyond a single: Clear's 0
      "HISTERESIS( 0)=1,5",  // reads 1
      "SIEMPRE( 0)=True",   "SEMANA( 0)= 127",
      "ACTNO( 0 2)=70000",  // beyond 16 bits: as before the open
      "[CAUDAL 2]",         "NOMBRE=Sin ratio",
      "INTERFAZ=70000",   // Clear's 0
      "TIMEBASE= 99999",  // Clear's 0
      "[CAUDAL 3]",
      "INTERFAZ= 3",  // a code neither option names, kept
      "RATIO=1e39",   // Clear's 1
      "TIMEBASE=-32768",    "[CAUDAL 8]",       "NOMBRE=Ocho",
  });
  page_.RestoreConf();

  const FlowMeter& m1 = meters_[1];
  EXPECT_EQ(m1.Name, "Rio");
  EXPECT_EQ(m1.Unit, "m3/h");
  EXPECT_EQ(m1.Interface, 6);
  EXPECT_EQ(m1.TimeBase, 60);
  EXPECT_EQ(m1.Ratio, 0.3f);
  const AlarmConfig& a = m1.Alarms[0];
  EXPECT_EQ(a.Enabled, -1);
  EXPECT_EQ(a.NotifyGprs, -1);
  EXPECT_EQ(a.Minimum, 12);
  EXPECT_EQ(a.Maximum, 0);
  EXPECT_EQ(a.Hysteresis, 1);
  EXPECT_EQ(a.ActionsNominal[2], 40);
  EXPECT_EQ(a.EnableFlag, 0);           // missing "FLAG(": 0
  EXPECT_EQ(m1.Alarms[1].Always, 0);    // missing "SIEMPRE(": false
  EXPECT_EQ(m1.Alarms[1].WeekMask, 0);  // missing "SEMANA(": 0
  EXPECT_EQ(meters_[2].Name, "Sin ratio");
  EXPECT_EQ(meters_[2].Ratio, 0);  // missing "RATIO": 0
  EXPECT_EQ(meters_[2].Interface, 0);
  EXPECT_EQ(meters_[2].TimeBase, 0);
  EXPECT_EQ(meters_[3].Interface, 3);
  EXPECT_EQ(meters_[3].Ratio, 1);
  EXPECT_EQ(meters_[3].TimeBase, -32768);
  EXPECT_EQ(meters_[8].Name, "Ocho");
  EXPECT_EQ(meters_[5].Name, "");  // no section at all
  // A missing section acts like a section with all its keys missing, so the ratio is 0 here and
  // not Clear's 1.
  EXPECT_EQ(meters_[5].Ratio, 0);

  page_.ChangeIndex(1);
  EXPECT_EQ(page_.Nombre->text(), "Rio");
  EXPECT_TRUE(page_.Int_Habil->isChecked());
  EXPECT_EQ(page_.Ratio->text(), "0.3");
  EXPECT_EQ(page_.TimeBase->text(), " 60");
  // 12 pulses at ratio 0.3 are shown as 3.6.
  EXPECT_EQ(box(F::Minimum)->text(), "3.6");
}

// The threshold boxes of one configuration, typed into or left as shown.
struct RatioCase {
  const char* name;
  float ratio;
  float pulses;            // Maximum and Minimum held
  const char* shown;       // what "Maximo" shows at load
  const char* ratioTyped;  // nullptr: the ratio box is left as shown
  const char* maxTyped;    // nullptr: "Maximo" is left as shown
  // The three expected values after the page has stored. The minimum shows what a change of ratio
  // does to a threshold whose own box was left alone.
  float ratioStored;
  float maxStored;
  float minStored;  // "Minimo" is never typed into
};

// A typed threshold is divided by the ratio being stored: 6 at 0.5 gives 12 pulses. When the ratio
// changes, an untouched box keeps the number on show, so 10 at ratio 1 becomes 10 / 2 = 5. With
// the ratio unchanged, an untouched box leaves the pulses bit for bit. A ratio of 0 cannot be
// divided by, so the pulses stay; and after loading at ratio 0 an untouched box still keeps them,
// since its 0 never stood for the 7 held.
TEST_F(CaudalPageTest, ThresholdsShownTimesTheRatioAndStoredBack) {
  const RatioCase cases[] = {
      {"viewing ratio 0.3 keeps one pulse", 0.3f, 1, "0.3", nullptr, nullptr, 0.3f, 1, 1},
      {"ratio 0.5 shows 5 for 10; typing 6 stores 12", 0.5f, 10, "5", nullptr, "6", 0.5f, 12, 10},
      {"ratio 1 to 2 with 10 on show stores 5", 1, 10, "10", "2", nullptr, 2, 5, 5},
      {"ratio 0.3 to 0.5 from one pulse", 0.3f, 1, "0.3", "0.5", nullptr, 0.5f, 0.6f, 0.6f},
      {"ratio 0 shows 0 and stores nothing typed", 0, 7, "0", nullptr, "5", 0, 7, 7},
      {"ratio 0 to 2 keeps the pulses never shown", 0, 7, "0", "2", nullptr, 2, 7, 7},
      {"ratio 0 to 2 with a typed value", 0, 7, "0", "2", "6", 2, 3, 7},
      {"a ratio box without a number gives 0", 2, 7, "14", "abc", "20", 0, 7, 7},
      {"a ratio beyond a single keeps the ratio", 2, 7, "14", "1e39", nullptr, 2, 7, 7},
      {"a product beyond a single changes nothing", 10, 3e38f, "3.00000000549776E+39", nullptr,
       nullptr, 10, 3e38f, 3e38f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    page_.ChangeIndex(0);  // the record is set while another is on show
    meters_[2].Ratio = c.ratio;
    alarm(2, 1).Maximum = alarm(2, 1).Minimum = c.pulses;
    page_.ChangeIndex(2);
    // The values were put in configuration 1, so it has to be on show before its boxes are read or
    // typed into.
    frame().Config[1]->click();
    EXPECT_EQ(box(F::Maximum)->text(), c.shown);
    if (c.ratioTyped) page_.Ratio->setText(c.ratioTyped);
    if (c.maxTyped) box(F::Maximum)->setText(c.maxTyped);
    // Stores what the page shows without moving to another channel.
    page_.deactivated();
    EXPECT_EQ(bits(meters_[2].Ratio), bits(c.ratioStored));
    EXPECT_EQ(bits(alarm(2, 1).Maximum), bits(c.maxStored));
    EXPECT_EQ(bits(alarm(2, 1).Minimum), bits(c.minStored));
  }
}

TEST_F(CaudalPageTest, ATypedThresholdReachesTheFileInPulses) {
  meters_[0].Ratio = 0.5f;
  alarm(0, 0).Minimum = 10;
  page_.LoadData();
  EXPECT_EQ(box(F::Minimum)->text(), "5");
  box(F::Minimum)->setText("6");
  // The typed 6 is still only in the box; SaveConf has to store it, as 6 / 0.5 = 12 pulses, before
  // it writes the file.
  page_.SaveConf();
  EXPECT_EQ(alarm(0, 0).Minimum, 12);
  EXPECT_TRUE(section("CAUDAL 0").contains("MINIMO( 0)= 12"));
  EXPECT_TRUE(section("CAUDAL 0").contains("RATIO= .5"));
}

// Each visit loads and stores again, so even a tiny rounding error would add up or show in the
// bits. The values 0.1234567891 and 1.2345678 are chosen because a shortened number text would not
// bring them back exactly.
TEST_F(CaudalPageTest, ViewingOverAndOverKeepsEveryValue) {
  meters_[0].Ratio = 0.3f;
  meters_[0].TimeBase = 60;
  for (int c = 0; c < 4; ++c) alarm(0, c).Maximum = alarm(0, c).Hysteresis = 1;
  meters_[1].Ratio = 0.1234567891f;
  alarm(1, 0).Minimum = 1.2345678f;
  page_.LoadData();
  for (int visit = 0; visit < 3; ++visit)
    for (int ch : {0, 1, 0}) {
      page_.ChangeIndex(int16_t(ch));
      // The round ends on configuration 0, so each one is left at least once before the channel
      // changes.
      for (int c : {1, 2, 3, 0}) frame().Config[c]->click();
    }
  page_.SaveConf();
  EXPECT_EQ(meters_[0].Ratio, 0.3f);
  EXPECT_EQ(bits(meters_[1].Ratio), bits(0.1234567891f));
  EXPECT_EQ(bits(alarm(1, 0).Minimum), bits(1.2345678f));
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(alarm(0, c).Maximum, 1) << c;
    EXPECT_TRUE(section("CAUDAL 0").contains("MAXIMO(" + numText(c) + ")= 1")) << c;
  }
}

// The option decides whether the channel's own frames and the calculator button are enabled, while
// the alarm frame, the total, the title and the option itself stay enabled, so a disabled channel
// can still be switched on. Code 0 is the disabled option and code 6 the enabled one.
TEST_F(CaudalPageTest, InterfaceOptionsEnableTheChannelsOwnFrames) {
  page_.Clear();
  QWidget* const own[] = {page_.FrameNombre, page_.FrameUnidad, page_.FrameTimeBase,
                          page_.FrameConversion, page_.HelpBut};
  QWidget* const always[] = {&frame(), page_.FrameTotal, page_.BotonModificar, page_.title(),
                             page_.FrameInterface};
  struct Step {
    QRadioButton* click;  // nullptr: the record's own code is loaded
    int16_t code;
    bool enabled;
  };
  EXPECT_TRUE(page_.Int_NoHabil->isChecked());
  for (const Step& s : {Step{nullptr, 0, false}, Step{page_.Int_Habil, 6, true},
                        Step{page_.Int_NoHabil, 0, false}, Step{page_.Int_Habil, 6, true}}) {
    if (s.click) s.click->click();
    EXPECT_EQ(page_.interfaceCode(), s.code);
    for (QWidget* w : own) EXPECT_EQ(w->isEnabled(), s.enabled) << w->objectName().toStdString();
    for (QWidget* w : always) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  }
  page_.ChangeIndex(1);
  // The last option clicked, code 6, reached channel 0's record when the page moved to channel 1.
  EXPECT_EQ(meters_[0].Interface, 6);
  EXPECT_TRUE(page_.Int_NoHabil->isChecked());  // channel 1 is not enabled
  EXPECT_FALSE(page_.HelpBut->isEnabled());
  meters_[4].Interface = 6;
  page_.ChangeIndex(4);
  EXPECT_TRUE(page_.Int_Habil->isChecked());
  EXPECT_TRUE(page_.HelpBut->isEnabled());
  EXPECT_EQ(page_.Int_NoHabil->text(), "No Habil.");  // the table's text, capital H
}

// Colour and storing are separate steps: tick() marks a box whose text fails its check, and
// deactivated() stores whatever number can be read from it, red or not.
TEST_F(CaudalPageTest, TimeBaseAndRatioBoxes) {
  meters_[0].TimeBase = 60;
  page_.LoadData();
  // The time base and ratio frames are disabled until this option is chosen.
  page_.Int_Habil->click();
  struct Case {
    const char* typed;
    bool red;
    int16_t stored;
  } const cases[] = {
      {"120", false, 120},
      {"99999", false, 120},  // a whole number beyond 16 bits: not red, not taken
      {"-32768", false, -32768},
      {"12.5", true, 12},  // red; the numeric reading is stored, halves to even
      {"x", true, 0},
  };
  // The rows run in order on one record: 99999 is not taken, so the 120 expected there is the
  // value stored by the row before.
  for (const auto& c : cases) {
    page_.TimeBase->setText(c.typed);
    page_.tick();
    EXPECT_EQ(test::isRed(page_.TimeBase), c.red) << c.typed;
    page_.deactivated();
    EXPECT_EQ(meters_[0].TimeBase, c.stored) << c.typed;
  }
  page_.Ratio->setText("1,5");
  page_.tick();
  EXPECT_TRUE(test::isRed(page_.Ratio));
  page_.deactivated();
  // Reading stops at the comma, so "1,5" stores 1 although its box is red.
  EXPECT_EQ(meters_[0].Ratio, 1);
  box(F::Hysteresis)->setText("2,5");
  page_.tick();
  EXPECT_TRUE(test::isRed(box(F::Hysteresis)));
  page_.Ratio->setText("2");
  // The colour is worked out again at the next tick, so a corrected box loses its red without
  // being stored first.
  page_.tick();
  EXPECT_FALSE(test::isRed(page_.Ratio));
}

// tick() copies the text of the unit box to the label beside the ratio; the record keeps "l" until
// the page stores.
TEST_F(CaudalPageTest, TheUnitFollowsTheUnitBoxBeforeItIsStored) {
  meters_[0].Unit = "l";
  page_.LoadData();
  page_.tick();
  EXPECT_EQ(page_.RatioUnit->text(), "l");
  page_.Unidad->setText("m3/h");
  page_.tick();
  EXPECT_EQ(page_.RatioUnit->text(), "m3/h");
  EXPECT_EQ(meters_[0].Unit, "l");
}

TEST_F(CaudalPageTest, TitleAndCaptions) {
  page_.ChangeIndex(7);
  EXPECT_EQ(page_.title()->text(), "Configuracion caudalimetro 7");
  EXPECT_EQ(page_.windowTitle(), "Configuracion entrada caudal");
  EXPECT_EQ(frame().valueLabel(F::Maximum)->text(), "Maximo:");
  // The labels go by their own names.
  EXPECT_EQ(frame().valueLabel(F::Maximum), child<QLabel>(page_, "Label7"));
  EXPECT_EQ(frame().valueLabel(F::Minimum), child<QLabel>(page_, "Label101"));
  EXPECT_EQ(frame().valueLabel(F::Hysteresis), child<QLabel>(page_, "Label100"));
  EXPECT_EQ(frame().BotonNormal->text(), "Valor nominal");
  // isHidden() is used because the page is not shown in this test; isVisible() would be false for
  // its children whatever their own state.
  EXPECT_FALSE(frame().BotonNormal->isHidden());
  EXPECT_FALSE(frame().FrameFlag->isHidden());
  EXPECT_EQ(page_.TotalText->text(), " 0");
}

// The fake link holds two sets of counts: unitCounts is what the unit would answer, and totals is
// what was last read. For input 3 they differ, 13 against 55, so a test can tell which one is on
// show. ctx_.totaliser is left for each test to set.
class CaudalTotaliserTest : public CaudalPageTest {
 protected:
  CaudalTotaliserTest() {
    link_.immediate = true;
    link_.unitCounts = {10, 11, 12, 13, 14, 15, 16, 17, 18};
    link_.totals[3] = 55;
  }
  test::FakeTotaliserLink link_;
};

TEST_F(CaudalTotaliserTest, ModificarSetsTheCountOfTheInputShownAndTheTotalFollows) {
  // Set before the channel loads, because the total is taken from the link at loading.
  ctx_.totaliser = &link_;
  page_.ChangeIndex(3);
  EXPECT_EQ(page_.TotalText->text(), " 55");  // the count last read
  link_.totals[3] = 60;                       // a later read shows at the next load
  EXPECT_EQ(page_.TotalText->text(), " 55");
  dialogs_.modalHandlers.push_back([](QDialog& d) {
    auto& dialog = dynamic_cast<SetTotal&>(d);
    EXPECT_EQ(dialog.channelIndex(), 3);
    EXPECT_EQ(child<QLabel>(d, "LabelEstado")->text(), "Preparado");
    EXPECT_EQ(child<QLabel>(d, "LabelPreValue")->text(), " 13");  // read afresh
    child<QLineEdit>(d, "TextNew")->setText("500");
    child<QPushButton>(d, "OKButton")->click();
    child<QPushButton>(d, "CancelButton")->click();
    return d.result();
  });
  page_.BotonModificar->click();
  EXPECT_TRUE(dialogs_.modalHandlers.empty());
  EXPECT_EQ(page_.TotalText->text(), " 500");
  // One read when the dialog opens, the set for input 3, then a read back, which is where the
  // page's " 500" comes from.
  EXPECT_EQ(link_.journal.filter("> "), (QStringList{"> #20", "> #41CNT3=500", "> #20"}));
  // Nothing of it is filed.
  page_.SaveConf();
  EXPECT_FALSE(section("CAUDAL 3").join('\n').contains("500"));
}

// ctx_.totaliser stays unset here. The dialog has to open all the same, show " 0" and answer the
// set with a message instead of sending it.
TEST_F(CaudalTotaliserTest, WithoutALinkTheButtonActsAsWithAClosedLink) {
  page_.ChangeIndex(3);
  EXPECT_EQ(page_.TotalText->text(), " 0");
  dialogs_.messageAnswers.push_back(MsgResult::Ok);
  dialogs_.modalHandlers.push_back([](QDialog& d) {
    EXPECT_EQ(child<QLabel>(d, "LabelEstado")->text(), "Sin comunicacion");
    EXPECT_EQ(child<QLabel>(d, "LabelPreValue")->text(), " 0");
    child<QLineEdit>(d, "TextNew")->setText("5");
    child<QPushButton>(d, "OKButton")->click();
    child<QPushButton>(d, "CancelButton")->click();
    return d.result();
  });
  page_.BotonModificar->click();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "No hay comunicacion con el dispositivo");
  EXPECT_EQ(dialogs_.messages[0].title, ctx_.profile.ModelName);
  EXPECT_EQ(page_.TotalText->text(), " 0");
}

TEST_F(CaudalPageTest, TheCalculatorIsShownWithoutWaitingAndBroughtForward) {
  // The calculator button is disabled while the channel is, so the option has to be chosen first.
  page_.Int_Habil->click();
  page_.HelpBut->click();
  Ayuda* first = page_.calculator();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(first->isModal());
  EXPECT_TRUE(dialogs_.modalTitles.empty());  // the page did not wait for it
  child<QLineEdit>(*first, "TextTimeBase")->setText("60");
  page_.HelpBut->click();
  EXPECT_EQ(page_.calculator(), first);  // the same one, with what it holds
  EXPECT_EQ(child<QLineEdit>(*first, "TextTimeBase")->text(), "60");
  page_.ChangeIndex(2);  // it does not follow the page
  page_.hide();
  EXPECT_TRUE(first->isVisible());
  child<QPushButton>(*first, "CancelButton")->click();
  // The closed calculator is removed by a deferred delete, which needs an event loop; none runs
  // here, so the pending deletes are delivered by hand. After this line the pointer first must not
  // be used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(page_.calculator(), nullptr);  // "Salir" unloads it
  // The page is now on channel 2, whose option is still off, so the button has to be enabled again
  // before a new, empty calculator can be opened.
  page_.Int_Habil->click();
  page_.HelpBut->click();
  ASSERT_NE(page_.calculator(), nullptr);
  EXPECT_EQ(child<QLineEdit>(*page_.calculator(), "TextTimeBase")->text(), "");
  EXPECT_EQ(child<QComboBox>(*page_.calculator(), "ComboEq")->currentIndex(), 0);
}

}  // namespace
}  // namespace talvo
