/*
 * Checks the alarm frame on its own, without a page: which parts each kind of page gets, how an
 * AlarmConfig is shown and stored, and which controls the enabling rules grey. Most tests build a
 * Shown, which loads a record as a page would, then change widgets and store into a copy of a
 * record. A rule that recurs is that loading and storing without an edit leaves the record equal,
 * even where the widgets cannot show a value exactly. Flags in the records are -1 for on and 0 for
 * off.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "pages/digital/alarm_frame.h"
#include "pages/digital/alarm_specs.h"
#include "pages/digital/typing.h"
#include "support/red_box.h"

namespace talvo {
namespace {

using F = AlarmField;
using namespace talvo::test;

// The layout decides which fields the reset touches, so a test on a given frame kind passes that
// kind's layout to get a matching record.
AlarmConfig cleared(const AlarmLayout& layout = kDigitalAlarms) {
  AlarmConfig a;
  clearAlarm(a, layout);
  return a;
}

// A frame as its page's load leaves it: list filled, record shown, rule run.
struct Shown {
  // The list must be filled before load, which selects the flag by its position. The rule is run
  // by hand at the end because load triggers it only when a tick box changes, and an alarm that is
  // off may change none.
  explicit Shown(AlarmFrameSpec desc, const AlarmConfig& a = cleared()) : frame(std::move(desc)) {
    frame.fillFlagList();
    frame.loadText();
    frame.load(a);
    frame.applyEnablingRule();
  }
  // Stores over a copy of the given record. Fields the frame does not hold, or declines to
  // overwrite, keep that record's values, so passing the loaded record tests for "unchanged" and
  // the default tests what the widgets alone supply.
  AlarmConfig stored(AlarmConfig a = cleared()) {
    frame.store(a);
    return a;
  }
  AlarmFrame frame;
};

TEST(AlarmFrame, EachKindShowsItsPartsOfTheFrame) {
  struct Case {
    const char* kind;
    AlarmFrameSpec desc;
    bool otherConfigs, flagList, nominal;
    int boxes;
  };
  // The columns after the spec are: configurations 1 to 3 on offer, flag list present, nominal
  // button present, number of threshold boxes.
  const Case cases[] = {
      {"flow", flowFrameSpec({}), true, true, true, 3},
      {"digital", digitalFrameSpec(), true, true, false, 2},
      {"analog", analogFrameSpec(), true, true, true, 4},
      {"1-wire", oneWireFrameSpec(), true, true, true, 4},
      {"modbus", modbusFrameSpec(), false, true, true, 4},
      {"math", mathFrameSpec(), false, true, true, 4},
      {"flag", flagFrameSpec(), false, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    AlarmFrame f(c.desc);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(f.Config[k]->isEnabled(), c.otherConfigs) << k;
    EXPECT_TRUE(f.Config[0]->isChecked());
    // The frame is never shown, so isVisible would be false for all its parts; isHidden tells
    // whether a part was hidden explicitly.
    EXPECT_EQ(!f.FrameFlag->isHidden(), c.flagList);
    EXPECT_EQ(!f.BotonNormal->isHidden(), c.nominal);
    EXPECT_EQ(!f.FrameConsigna->isHidden(), c.boxes > 0);
    EXPECT_EQ(int(f.FrameConsigna->findChildren<QLineEdit*>().size()), c.boxes);
  }
}

TEST(AlarmFrame, FlagListHoldsTrueAndTheSixteenFlags) {
  AlarmFrame f(digitalFrameSpec());
  f.fillFlagList();
  f.fillFlagList();  // refilled, not appended
  ASSERT_EQ(f.FlagCombo->count(), 17);
  EXPECT_EQ(f.FlagCombo->itemText(0), "TRUE");
  EXPECT_EQ(f.FlagCombo->itemText(1), "F0");
  EXPECT_EQ(f.FlagCombo->itemText(16), "F15");
  // An entry's data equals its position, which is also the EnableFlag value: 0 for TRUE, 1 for F0,
  // up to 16 for F15.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(f.FlagCombo->itemData(i).toInt(), i);
  EXPECT_EQ(f.LabelTrue->text(), "= TRUE");
}

TEST(AlarmFrame, NotificationFlagsToOptionsAndBack) {
  struct Case {
    int16_t sms, voice, gprs;
    const char* shown;
    int16_t storedSms, storedVoice, storedGprs;
  };
  // The record has three separate flags but the options exclude each other, so one wins: GPRS over
  // voice, voice over SMS. For example -1, -1, 0 shows NotVoz and is stored as 0, -1, 0. In the
  // last row 1 does not count as on; only -1 does.
  const Case cases[] = {
      {0, 0, 0, "NotNone", 0, 0, 0},      {-1, 0, 0, "NotSMS", -1, 0, 0},
      {0, -1, 0, "NotVoz", 0, -1, 0},     {0, 0, -1, "NotGPRS", 0, 0, -1},
      {-1, -1, 0, "NotVoz", 0, -1, 0},    {-1, 0, -1, "NotGPRS", 0, 0, -1},
      {-1, -1, -1, "NotGPRS", 0, 0, -1},  {1, 1, 1, "NotNone", 0, 0, 0},
  };
  for (const auto& c : cases) {
    AlarmConfig a = cleared();
    a.NotifySms = c.sms;
    a.NotifyVoice = c.voice;
    a.NotifyGprs = c.gprs;
    Shown s(digitalFrameSpec(), a);
    // The option is looked up by object name, so these names are part of what the test fixes.
    QRadioButton* on = s.frame.findChild<QRadioButton*>(c.shown);
    ASSERT_TRUE(on);
    EXPECT_TRUE(on->isChecked()) << c.shown;
    const AlarmConfig b = s.stored(a);
    EXPECT_EQ(b.NotifySms, c.storedSms) << c.shown;
    EXPECT_EQ(b.NotifyVoice, c.storedVoice) << c.shown;
    EXPECT_EQ(b.NotifyGprs, c.storedGprs) << c.shown;
  }
}

TEST(AlarmFrame, EnablingRuleGreysTheAlarmControlsButNotTheSelectorOrLabels) {
  Shown s(analogFrameSpec());
  AlarmFrame& f = s.frame;
  // The window's own labels and the flag labels follow the alarm tick, while the threshold
  // captions, checked further down, stay enabled throughout.
  QWidget* const governed[] = {f.RestHabil, f.ReenvHabil, f.NotSMS,    f.NotVoz,    f.NotGPRS,
                               f.NotNone,   f.HorarioHabil, f.TextoAlarma, f.BotonAlto,
                               f.BotonNormal, f.BotonBajo, f.LabelInicio, f.LabelFinal,
                               f.LabelFlag, f.LabelTrue, f.FlagCombo,
                               f.valueBox(F::Maximum), f.valueBox(F::Persistence)};
  for (QWidget* w : governed) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(f.HoraInicio->isEnabled());
  EXPECT_FALSE(f.Days[0]->isEnabled());
  EXPECT_TRUE(f.AlarmaHabil->isEnabled());
  EXPECT_TRUE(f.Config[2]->isEnabled());
  EXPECT_TRUE(f.valueLabel(F::Maximum)->isEnabled());

  f.AlarmaHabil->click();  // on; "Siempre" still ticked
  for (QWidget* w : governed) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  // The times and the days need two conditions, the alarm on and "Siempre" off, so ticking the
  // alarm alone does not open them.
  EXPECT_FALSE(f.HoraInicio->isEnabled());
  EXPECT_FALSE(f.Days[6]->isEnabled());

  f.HorarioHabil->click();  // "Siempre" off: the window opens
  EXPECT_TRUE(f.HoraInicio->isEnabled());
  EXPECT_TRUE(f.HoraFinal->isEnabled());
  EXPECT_TRUE(f.Days[6]->isEnabled());
  EXPECT_TRUE(f.LabelInicio->isEnabled());
}

TEST(AlarmFrame, RulesRunWhenLoadChangesTheBoxes) {
  // Loading from code runs the rules as clicks do, and only on a change.
  struct Case {
    int16_t enabled, always;
    bool controls, window;
  };
  // The order is part of the test, since each row starts from the state the one before left. The
  // third row closes the window although "Siempre" is off, because the alarm is off too. The last
  // row repeats its predecessor, so no box changes and the controls must simply stay as they are.
  const Case sequence[] = {
      {-1, -1, true, false}, {-1, 0, true, true},   {0, 0, false, false},
      {0, -1, false, false}, {-1, -1, true, false}, {0, -1, false, false},
      {-1, 0, true, true},   {-1, 0, true, true},
  };
  Shown s(digitalFrameSpec());
  for (const auto& c : sequence) {
    AlarmConfig a = cleared();
    a.Enabled = c.enabled;
    a.Always = c.always;
    s.frame.load(a);
    SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " always " << c.always);
    EXPECT_EQ(s.frame.TextoAlarma->isEnabled(), c.controls);
    EXPECT_EQ(s.frame.HorarioHabil->isEnabled(), c.controls);
    EXPECT_EQ(s.frame.HoraInicio->isEnabled(), c.window);
    EXPECT_EQ(s.frame.Days[3]->isEnabled(), c.window);
  }
}

TEST(AlarmFrame, SiempreAndTheWindowAreStoredEvenWhenGrey) {
  AlarmConfig a = cleared();
  a.WindowStart = QTime(6, 30);
  a.WindowEnd = QTime(22, 15, 5);
  // Bits 0 to 4 are set, so Days[4] is ticked and Days[5] is not.
  a.WeekMask = 0x1F;
  Shown s(digitalFrameSpec(), a);
  EXPECT_TRUE(s.frame.HorarioHabil->isChecked());
  EXPECT_EQ(s.frame.HoraInicio->time(), QTime(6, 30));
  EXPECT_EQ(s.frame.HoraInicio->displayFormat(), "H:mm:ss");
  EXPECT_TRUE(s.frame.Days[4]->isChecked());
  EXPECT_FALSE(s.frame.Days[5]->isChecked());
  // Storing into a freshly cleared record shows that these values come from the widgets, although
  // the alarm is off and they are grey.
  const AlarmConfig b = s.stored();
  EXPECT_EQ(b.Always, -1);
  EXPECT_EQ(b.WindowStart, QTime(6, 30));
  EXPECT_EQ(b.WindowEnd, QTime(22, 15, 5));
  EXPECT_EQ(b.WeekMask, 0x1F);
}

TEST(AlarmFrame, WeekMaskBitSevenIsNeitherShownNorKept) {
  AlarmConfig a = cleared();
  // 255 has bits 0 to 7 set, but there are seven day boxes, so the store rebuilds the mask from
  // bits 0 to 6 and gives 127.
  a.WeekMask = 255;
  Shown s(digitalFrameSpec(), a);
  for (QCheckBox* d : s.frame.Days) EXPECT_TRUE(d->isChecked());
  EXPECT_EQ(s.stored().WeekMask, 127);
  // 0x41 is bits 0 and 6, the two ends of the row of days.
  s.frame.weekToChecks(0x41);
  EXPECT_EQ(s.frame.checksToWeek(), 0x41);
  EXPECT_TRUE(s.frame.Days[0]->isChecked());
  EXPECT_TRUE(s.frame.Days[6]->isChecked());
}

TEST(AlarmFrame, EnableFlagOutsideTheListShowsTheRestAndIsKept) {
  AlarmConfig a = cleared();
  a.Enabled = -1;
  a.NotifyVoice = -1;
  a.Text = "Bomba";
  a.Persistence = 4;
  a.Always = 0;
  a.WeekMask = 3;
  // Valid positions run from 0 to 16; these values lie just above, just below and far outside that
  // range.
  for (int16_t flag : {int16_t(17), int16_t(-1), int16_t(300)}) {
    a.EnableFlag = flag;
    Shown s(digitalFrameSpec(), a);
    // With no entry selected, the store has no flag to take and must keep the record's, instead of
    // writing -1 over 17 or 300. The other fields are still loaded normally.
    EXPECT_EQ(s.frame.FlagCombo->currentIndex(), -1);
    EXPECT_TRUE(s.frame.AlarmaHabil->isChecked());
    EXPECT_TRUE(s.frame.NotVoz->isChecked());
    EXPECT_EQ(s.frame.TextoAlarma->text(), "Bomba");
    EXPECT_EQ(s.frame.valueBox(F::Persistence)->text(), " 4");
    EXPECT_FALSE(s.frame.HorarioHabil->isChecked());
    EXPECT_EQ(s.frame.checksToWeek(), 3);
    EXPECT_EQ(s.stored(a), a) << flag;
    s.frame.FlagCombo->setCurrentIndex(5);  // a choice of the user's is taken
    EXPECT_EQ(s.stored(a).EnableFlag, 5);
  }
  // The highest value the list does offer, to fix the upper edge of the range.
  a.EnableFlag = 16;
  Shown s(digitalFrameSpec(), a);
  EXPECT_EQ(s.frame.FlagCombo->currentText(), "F15");
}

TEST(AlarmFrame, LongTextFromAFileIsShownAndStoredWhole) {
  AlarmConfig a = cleared();
  a.Enabled = -1;
  a.Text = QString(60, u'a');
  Shown s(digitalFrameSpec(), a);
  // The typing limit must not cut a text set by load, or merely viewing the record would shorten
  // it on the next store.
  EXPECT_EQ(s.frame.TextoAlarma->text(), a.Text);
  EXPECT_EQ(s.stored().Text, a.Text);

  // Typing stops at 49 characters; a longer text can still be shortened.
  QLineEdit* box = s.frame.TextoAlarma;
  box->setFocus();
  // Puts the cursor after the last character without selecting, so typing would append and
  // backspace removes one character.
  box->end(false);
  typeText(box, "bc");
  EXPECT_EQ(box->text(), a.Text);
  // Deleting is allowed even though the 59 characters left are still over the limit.
  typeKey(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), QString(59, u'a'));
  box->clear();
  typeText(box, QString(55, u'z'));
  EXPECT_EQ(box->text(), QString(49, u'z'));
  EXPECT_EQ(s.stored().Text, QString(49, u'z'));
}

TEST(AlarmFrame, ValueBoxesShowTheirFormAndStoreTheLeadingNumber) {
  AlarmConfig a = cleared();
  a.Persistence = 2.5f;
  a.Rearm = 0;
  Shown digital(digitalFrameSpec(), a);
  // This frame puts a blank before a number and the analog frame does not. The analog one also
  // writes 0.00001 in plain decimals, not as an exponent.
  EXPECT_EQ(digital.frame.valueBox(F::Persistence)->text(), " 2.5");
  EXPECT_EQ(digital.frame.valueBox(F::Rearm)->text(), " 0");
  AlarmConfig m = cleared(kAnalogAlarms);
  m.Maximum = 0.00001f;
  m.Hysteresis = 1.5f;
  Shown analog(analogFrameSpec(), m);
  EXPECT_EQ(analog.frame.valueBox(F::Maximum)->text(), "0.00001");
  EXPECT_EQ(analog.frame.valueBox(F::Hysteresis)->text(), "1.5");

  struct Case {
    const char* typed;
    float stored;
    bool red;
  };
  // Blanks inside a number are skipped, so "2 5" reads as 25; a comma or a letter ends it, so
  // "1,5" gives 1 and "12abc" gives 12. "&H10" is read as hexadecimal, 16. Red marks text that is
  // not a clean number, but whatever was read is stored all the same.
  const Case cases[] = {
      {"1,5", 1, true},     {"2.5", 2.5f, false}, {"1e3", 1000, false}, {"abc", 0, true},
      {"", 0, true},        {"2 5", 25, true},    {"12abc", 12, true},  {"&H10", 16, false},
      {"1e39", 2.5f, false},  // does not fit a single: the field keeps its value
  };
  for (const auto& c : cases) {
    QLineEdit* box = digital.frame.valueBox(F::Persistence);
    box->setText(c.typed);
    digital.frame.checkBoxes();
    EXPECT_EQ(test::isRed(box), c.red) << c.typed;
    // Each store starts again from a, whose Persistence is 2.5, so the result for "1e39" is the
    // old value and not a leftover of the row before.
    EXPECT_EQ(digital.stored(a).Persistence, c.stored) << c.typed;
  }
}

TEST(AlarmFrame, ViewingNeverChangesAValue) {
  // Values whose shown text would not read back exactly stay as they are
  // unless the box is edited.
  AlarmConfig a = cleared(kAnalogAlarms);
  // A float holds 12345678 exactly, but the box shows seven significant digits, 12345680. Storing
  // the shown text would move the value by 2, so an unedited box has to leave the field alone.
  a.Maximum = 12345678.f;
  a.Minimum = 0.1234567891f;
  Shown s(analogFrameSpec(), a);
  EXPECT_EQ(s.frame.valueBox(F::Maximum)->text(), "12345680");
  EXPECT_EQ(s.stored(a), a);
  s.frame.valueBox(F::Maximum)->setText("12345679");  // typed: taken as typed
  EXPECT_EQ(s.stored(a).Maximum, 12345679.f);
  // Editing one box does not make the others count as edited.
  EXPECT_EQ(s.stored(a).Minimum, a.Minimum);
}

TEST(AlarmFrame, FlowThresholdsShowEngineeringUnitsAndStorePulses) {
  float ratio = 0.5f;
  AlarmConfig a = cleared(kFlowAlarms);
  a.Minimum = 10;
  a.Maximum = 10;
  // The ratio is read through the callback each time, so the assignments below take effect without
  // rebuilding the frame. A box shows pulses times ratio, 10 x 0.5 = 5, and a store divides again,
  // 6 / 0.5 = 12.
  Shown s(flowFrameSpec([&] { return ratio; }), a);
  EXPECT_EQ(s.frame.valueBox(F::Minimum)->text(), "5");
  s.frame.valueBox(F::Minimum)->setText("6");
  AlarmConfig b = s.stored(a);
  EXPECT_EQ(b.Minimum, 12);
  EXPECT_EQ(b.Maximum, 10);  // untouched, same ratio

  // The box was not edited, but the text on show now means another number of pulses, so the store
  // converts it afresh: 5 / 1 = 5.
  ratio = 1;  // the ratio changes while Maximo shows 5: 5 pulses
  EXPECT_EQ(s.stored(a).Maximum, 5);

  // At ratio 0 the box reads "0" whatever the pulses are, so neither that text nor a typed 7 can
  // be turned back into pulses.
  ratio = 0;  // nothing is divided by 0: the pulses stay
  s.frame.load(a);
  EXPECT_EQ(s.frame.valueBox(F::Minimum)->text(), "0");
  s.frame.valueBox(F::Minimum)->setText("7");
  EXPECT_EQ(s.stored(a).Minimum, 10);
  ratio = 2;  // a typed box is then taken as it stands; the made-up "0" is not
  b = s.stored(a);
  // The typed 7 becomes 7 / 2 = 3.5 once the ratio allows it. Maximum's "0" was never typed, so
  // its 10 pulses stay.
  EXPECT_EQ(b.Minimum, 3.5f);
  EXPECT_EQ(b.Maximum, 10);
}

TEST(AlarmFrame, PlainValuesKeepWhatTheyShowedUntilEdited) {
  PlainAlarmValues plain(ValueForm::NumberText);
  // show remembers, for this slot, the text it produced; take compares against it to tell an
  // edited box from an untouched one.
  EXPECT_EQ(plain.show(1, 12345678.f), " 1.234568E+07");
  EXPECT_EQ(plain.take(1, 12345678.f, " 1.234568E+07"), 12345678.f);
  // Without the leading blank the text differs from what was shown, so it counts as edited and the
  // rounded number is read: 12345680 in place of 12345678.
  EXPECT_EQ(plain.take(1, 12345678.f, "1.234568E+07"), 12345680.f);
  // 1e39 is beyond the range of a float, so the value held before is returned.
  EXPECT_EQ(plain.take(1, 3.f, "1e39"), 3.f);
  EXPECT_EQ(plain.take(0, 3.f, ""), 0.f);  // never shown: read as typed
}

TEST(AlarmFrame, ModbusStoreColoursItsBoxesAndChecksPersistenceAsInt) {
  Shown s(modbusFrameSpec(), cleared(kModbusAlarms));
  s.frame.valueBox(F::Persistence)->setText("2.5");
  s.frame.valueBox(F::Minimum)->setText("2.5");
  // For this kind the store colours the boxes itself; checkBoxes is not called here. The same 2.5
  // is fine for Minimum and red for Persistence, which expects a whole number.
  const AlarmConfig b = s.stored(cleared(kModbusAlarms));
  EXPECT_TRUE(test::isRed(s.frame.valueBox(F::Persistence)));
  EXPECT_FALSE(test::isRed(s.frame.valueBox(F::Minimum)));
  EXPECT_EQ(b.Persistence, 2.5f);  // red blocks nothing

  Shown digital(digitalFrameSpec());
  // "x" is no number, yet the digital frame's store leaves this box uncoloured.
  digital.frame.valueBox(F::Rearm)->setText("x");
  digital.stored();
  EXPECT_FALSE(test::isRed(digital.frame.valueBox(F::Rearm)));  // only the timer colours here
}

TEST(AlarmFrame, PageSetsValueLabelsItTranslatesNothingOfThem) {
  Shown s(modbusFrameSpec(), cleared(kModbusAlarms));
  s.frame.setValueLabel(F::Maximum, "Persisten:");
  s.frame.setValueLabel(F::Hysteresis, "");
  // Loading the texts again must not put the frame's own captions back over the ones set from
  // outside, the blank one included.
  s.frame.loadText();
  EXPECT_EQ(s.frame.valueLabel(F::Maximum)->text(), "Persisten:");
  EXPECT_EQ(s.frame.valueLabel(F::Hysteresis)->text(), "");
  // As plain text, a caption is shown literally and characters that look like markup are not
  // interpreted.
  EXPECT_EQ(s.frame.valueLabel(F::Maximum)->textFormat(), Qt::PlainText);
}

TEST(AlarmFrame, FlagFrameStoresItsFieldsOnly) {
  AlarmConfig a = cleared(kFlagAlarms);
  a.Persistence = 9;  // not held by a flag alarm: never touched
  // This kind hides its flag list, so the 3 can survive only if the store leaves EnableFlag alone.
  a.EnableFlag = 3;
  a.Enabled = -1;
  a.NotifySms = -1;
  a.Text = "F3 alto";
  Shown s(flagFrameSpec(), a);
  s.frame.checkBoxes();  // nothing to check
  AlarmConfig b = a;
  s.frame.store(b);
  EXPECT_EQ(b, a);
}

TEST(AlarmFrame, ConfigurationOptionsAnnounceTheirChoiceOnce) {
  AlarmFrame f(digitalFrameSpec());
  std::vector<int> chosen;
  QObject::connect(&f, &AlarmFrame::configChosen, [&](int k) { chosen.push_back(k); });
  f.Config[2]->click();
  // Clicking the option that is already checked changes nothing and must not announce it again.
  f.Config[2]->click();
  // A choice made from code is announced as a click is, and the repeat on the next line is silent
  // as well.
  f.selectConfig(0);
  f.selectConfig(0);
  EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
}

TEST(AlarmFrame, ActionButtonsNameTheirList) {
  Shown s(analogFrameSpec(), [] {
    AlarmConfig a = cleared(kAnalogAlarms);
    // The action buttons are grey while the alarm is off, and click() on a disabled button does
    // nothing, so the alarm has to be on for any signal to arrive.
    a.Enabled = -1;
    return a;
  }());
  std::vector<AlarmField> clicked;
  QObject::connect(&s.frame, &AlarmFrame::actionsClicked,
                   [&](AlarmField f) { clicked.push_back(f); });
  s.frame.BotonAlto->click();
  s.frame.BotonNormal->click();
  s.frame.BotonBajo->click();
  EXPECT_EQ(clicked, (std::vector<AlarmField>{F::ActionsHigh, F::ActionsNominal, F::ActionsLow}));
}

}  // namespace
}  // namespace talvo
