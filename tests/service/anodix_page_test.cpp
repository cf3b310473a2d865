// The cathodic-protection settings page: its lists, the normalisation of
// the record when shown, the coefficient with "." and its check, and its
// own section "ANX".
#include "service/anodix_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include "model/saved_sections.h"
#include "platform/codec.h"
#include "shell/app_context.h"
#include "shell/lang.h"
#include "support/qt_print.h"
#include "support/red_box.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

// Returns the entries in list order, so one comparison checks both content and order.
QStringList entries(QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

// Member order matters: the page is built from the context, so ctx_ must come before it and
// outlive it. rec_ refers to the record inside that context, which lets a test set values before
// loading and see what the page stored.
class AnodixPageTest : public testing::Test {
 protected:
  AnodixPage& loaded() {
    page_.initialise();
    return page_;
  }

  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  CathodicSettings& rec_ = ctx_.model.Cathodic;
  AnodixPage page_{ctx_};
};

// A new record holds zeros, which neither list offers. Loading does more than show the first
// entries: it writes them into the record.
TEST_F(AnodixPageTest, TheFirstLoadTurnsTheStartZerosIntoTheFirstEntries) {
  AnodixPage& p = loaded();
  EXPECT_EQ(entries(p.ComboT_OFF), QStringList({"1", "2", "3"}));
  EXPECT_EQ(entries(p.ComboSamples), QStringList({"3", "5", "10", "20", "30"}));
  EXPECT_FALSE(p.ComboT_OFF->isEditable());
  EXPECT_FALSE(p.ComboSamples->isEditable());
  EXPECT_EQ(rec_.OffTime, 1);
  EXPECT_EQ(rec_.SampleRate, 3);
  EXPECT_EQ(p.TextRatio->text(), "0");
  EXPECT_EQ(p.Timer1->interval(), 500);
  EXPECT_TRUE(p.Timer1->isActive());
}

// A value the list lacks goes to the first entry, not the nearest: a rate of 7 becomes 3, not 5.
// Each case checks both the shown text and the value held in the record.
TEST_F(AnodixPageTest, LoadDataShowsTheRecordAndNormalisesWhatTheListsDoNotOffer) {
  AnodixPage& p = loaded();
  struct Case {
    int16_t off, rate;
    const char* shownOff;
    const char* shownRate;
    int16_t heldOff, heldRate;
  };
  for (const Case& c : {Case{2, 7, "2", "3", 2, 3}, Case{0, 30, "1", "30", 1, 30},
                        Case{3, 10, "3", "10", 3, 10}, Case{-4, 20, "1", "20", 1, 20}}) {
    rec_.OffTime = c.off;
    rec_.SampleRate = c.rate;
    p.LoadData();
    EXPECT_EQ(p.ComboT_OFF->currentText(), c.shownOff) << c.off;
    EXPECT_EQ(p.ComboSamples->currentText(), c.shownRate) << c.rate;
    EXPECT_EQ(rec_.OffTime, c.heldOff);
    EXPECT_EQ(rec_.SampleRate, c.heldRate);
  }
  // ChangeIndex, whatever its argument, shows the same record again.
  rec_.OffTime = 2;
  p.ComboT_OFF->setCurrentIndex(2);  // stored first
  // The entry picked on the page wins over the 2 written directly into the record, so both end up
  // at 3.
  p.ChangeIndex(9);
  EXPECT_EQ(rec_.OffTime, 3);
  EXPECT_EQ(p.ComboT_OFF->currentText(), "3");
}

TEST_F(AnodixPageTest, TheRatioShowsWithAPointAndIsCheckedAsANumber) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  rec_.ShuntRatio = 0.25f;
  AnodixPage& p = loaded();
  EXPECT_EQ(p.TextRatio->text(), "0.25");
  p.tick();
  EXPECT_FALSE(test::isRed(p.TextRatio));
  p.TextRatio->setText("0,25");
  p.tick();
  EXPECT_TRUE(test::isRed(p.TextRatio));
  p.deactivated();  // storing is not blocked by the check
  EXPECT_EQ(rec_.ShuntRatio, 0.f);
  p.TextRatio->setText("1.5e2 A");
  p.deactivated();
  EXPECT_EQ(rec_.ShuntRatio, 150.f);
  p.TextRatio->setText("1e39");  // beyond a single: the field keeps its value
  p.deactivated();
  EXPECT_EQ(rec_.ShuntRatio, 150.f);
  QLocale::setDefault(before);
}

// Seven digits show this value as 123456.8. Leaving must not store that text when nobody edited
// it, or just looking at the page would change the record.
TEST_F(AnodixPageTest, ViewingAndLeavingKeepsACoefficientExactly) {
  rec_.ShuntRatio = 123456.789f;  // its seven-digit text reads back otherwise
  AnodixPage& p = loaded();
  p.deactivated();
  EXPECT_EQ(rec_.ShuntRatio, 123456.789f);
}

// The record keeps 3 and 20 although both lists now stand at their first entry, so Clear must not
// store.
TEST_F(AnodixPageTest, ClearMovesOnlyTheLists) {
  rec_ = {3, 20, 2.5f};
  AnodixPage& p = loaded();
  EXPECT_EQ(p.ComboT_OFF->currentText(), "3");
  p.TextRatio->setText("9");
  p.Clear();
  EXPECT_EQ(p.ComboT_OFF->currentIndex(), 0);
  EXPECT_EQ(p.ComboSamples->currentIndex(), 0);
  EXPECT_EQ(p.TextRatio->text(), "9");
  EXPECT_EQ(rec_.OffTime, 3);
  EXPECT_EQ(rec_.SampleRate, 20);
  EXPECT_EQ(rec_.ShuntRatio, 2.5f);
}

TEST_F(AnodixPageTest, TheSectionRoundTripsThroughThePagesOwnSaveAndRestore) {
  AnodixPage& p = loaded();
  p.ComboT_OFF->setCurrentIndex(1);
  p.ComboSamples->setCurrentIndex(4);
  p.TextRatio->setText("0.125");
  p.SaveConf();
  EXPECT_EQ(test::savedSection("ANX"),
            QStringList({"OFFTIME= 2", "SAMPLERATE= 30", "AUX1RATIO= .125"}));
  // Both the record and the page are reset, so the values checked after RestoreConf can only come
  // from the saved section.
  rec_ = {1, 3, 0};
  p.LoadData();
  p.RestoreConf();
  EXPECT_EQ(rec_.OffTime, 2);
  EXPECT_EQ(rec_.SampleRate, 30);
  EXPECT_EQ(rec_.ShuntRatio, 0.125f);
  EXPECT_EQ(p.ComboT_OFF->currentText(), "2");
  EXPECT_EQ(p.ComboSamples->currentText(), "30");
  EXPECT_EQ(p.TextRatio->text(), "0.125");

  // A value the lists do not offer comes back as the first entry; one that
  // does not fit its field keeps the field's value.
  test::putFile({"[ANX]", "OFFTIME= 5", "SAMPLERATE= 99999", "AUX1RATIO=abc"});
  // 5 fits the field but is not offered, so it becomes 1. 99999 is too large for 16 bits, so the
  // rate stays 30. "abc" reads as 0, which does fit, and so replaces the earlier 0.125.
  p.RestoreConf();
  EXPECT_EQ(rec_.OffTime, 1);
  EXPECT_EQ(rec_.SampleRate, 30);
  EXPECT_EQ(rec_.ShuntRatio, 0.f);
}

// The table does hold translations for "T_OFF:" and "Sec"; they are there to show that these two
// labels ignore it.
TEST_F(AnodixPageTest, CaptionsFollowTheTableButTOffSecAndHz) {
  test::TempLang temp;
  ASSERT_TRUE(temp.init({"{Español}{English}", "{Proteccion catodica}{Cathodic protection}",
                         "{Configuracion medidas OFF}{OFF measurement}",
                         "{Frecuencia de muestreo:}{Sampling rate:}",
                         "{Conversion voltaje shunt / amperios}{Shunt to amperes}",
                         "{Coeficiente:}{Coefficient:}", "{T_OFF:}{Off time:}", "{Sec}{s}"}));
  // Selects the second column, English, before the page is loaded.
  Lang::instance().LangSel = 2;
  AnodixPage& p = loaded();
  EXPECT_EQ(p.Titulo->text(), "Cathodic protection");
  EXPECT_EQ(p.FrameOff->title(), "OFF measurement");
  EXPECT_EQ(p.LabelFreq->text(), "Sampling rate:");
  EXPECT_EQ(p.FrameRatio->title(), "Shunt to amperes");
  EXPECT_EQ(p.LabelRatio->text(), "Coefficient:");
  EXPECT_EQ(p.LabelOff->text(), "T_OFF:");
  EXPECT_EQ(p.LabelSec->text(), "Sec");
  EXPECT_EQ(p.LabelHz->text(), "Hz");
}

}  // namespace
}  // namespace talvo
