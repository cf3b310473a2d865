// The general settings page on its own: the record and its controls, the
// authorised telephone list, the SMS-centre options, the port list, the
// requests the buttons raise, the half-second store and the device
// information.
#include "link/general_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "link/comms.h"
#include "link/frame.h"
#include "link/link_fixtures.h"
#include "pages/digital/typing.h"
#include "shell/config_file.h"
#include "support/red_box.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo::test {
namespace {

// Holds one page with a fake port beneath its link and scripted answers for its dialogs. No event
// loop runs the page's timers here, so tests call Timer1_Timer for the half-second store and
// TimerComms_Timer to serve a raised request. page_ is declared last so that it is destroyed
// before the link and the context it refers to.
class GeneralPageTest : public ::testing::Test {
 protected:
  GeneralPageTest() {
    auto port = std::make_unique<FakeSerialPort>();
    // Comms takes ownership of the port; this plain pointer stays usable while comms_ lives and
    // lets tests change the ports and feed replies.
    port_ = port.get();
    port_->available = {3, 1, 12};
    comms_ = std::make_unique<Comms>(std::move(port));
    ctx_.comms = comms_.get();
  }

  // Built at the first call, so a test can first remove the link, load a language table or change
  // the context, and the page then starts from that state.
  GeneralPage& page() {
    if (!page_) {
      page_ = std::make_unique<GeneralPage>(ctx_);
      page_->initialise();
    }
    return *page_;
  }
  GeneralSettings& record() { return ctx_.model.General; }
  QStringList listed() {
    QStringList out;
    for (int i = 0; i < page().ListaTlf->count(); ++i) out << page().ListaTlf->item(i)->text();
    return out;
  }
  // Types into the new number box and clicks "Añadir".
  void add(const QString& number) {
    page().NewTlf->setText(number);
    page().Anadir->click();
  }
  QStringList portItems() {
    QStringList out;
    for (int i = 0; i < page().Puerto->count(); ++i) out << page().Puerto->itemText(i);
    return out;
  }

  TempLang lang_;  // no table: every text as written
  ScriptedDialogs dialogs_;
  AppContext ctx_;
  FakeSerialPort* port_;
  std::unique_ptr<Comms> comms_;
  std::unique_ptr<GeneralPage> page_;
};

TEST_F(GeneralPageTest, LoadFillsThePortListSetsTheSelectionsAndStartsTheTimers) {
  GeneralPage& p = page();
  // The fake offers 3, 1, 12 and the list is in numeric order; sorting the texts would put COM 12
  // before COM 3.
  EXPECT_EQ(portItems(), (QStringList{"COM 1", "COM 3", "COM 12"}));
  EXPECT_EQ(p.SelectedPortItem(), "COM 1");
  // Filling the list must leave the port closed.
  EXPECT_FALSE(comms_->PortOpen());
  EXPECT_EQ(p.PrioBox->currentText(), "No Prio.");
  EXPECT_EQ(p.Privilegios->currentText(), "Administrador");
  EXPECT_EQ(p.PrioBox->count(), 9);
  EXPECT_EQ(p.Privilegios->count(), 4);
  EXPECT_FALSE(p.CallNum->isEnabled());
  for (QCheckBox* box : p.MaskBoxes) EXPECT_FALSE(box->isEnabled());
  EXPECT_FALSE(p.Leer->isEnabled());
  EXPECT_FALSE(p.Escribir->isEnabled());
  EXPECT_EQ(p.IniCom->text(), "Iniciar comunicacion");
  EXPECT_EQ(p.ComStat->text(), "");
  // The page itself is not shown, so isVisible() would be false for every control. isVisibleTo
  // asks whether the control would appear together with the page.
  EXPECT_FALSE(p.CharCount->isVisibleTo(&p));
  EXPECT_EQ(p.Timer1->interval(), 500);
  EXPECT_EQ(p.TimerComms->interval(), 1000);
  EXPECT_TRUE(p.Timer1->isActive());
  EXPECT_TRUE(p.TimerComms->isActive());
  // The record is still zeroed and shown as such.
  EXPECT_EQ(p.RENVT->text(), "0");
  // The count is shown with a leading space and the minutes without one; later tests rely on the
  // same difference.
  EXPECT_EQ(p.RENVN->text(), " 0");
}

// The page has to work with a null link, both when it loads and when a search is clicked.
TEST_F(GeneralPageTest, WithoutALinkOrPortsThePortListIsEmptyAndNothingIsSelected) {
  ctx_.comms = nullptr;
  EXPECT_EQ(page().Puerto->count(), 0);
  EXPECT_EQ(page().SelectedPortItem(), "");
  page().SearchBut->click();
  EXPECT_EQ(page().Puerto->count(), 0);
}

// The fake's ports change under the page, so an unchanged list proves that no scan took place
// while the link was open.
TEST_F(GeneralPageTest, SearchPortsRescansOnlyWhileTheLinkIsClosed) {
  page();
  port_->available = {5};
  ctx_.state.CommsOpen = true;
  page().SearchBut->click();
  EXPECT_EQ(portItems(), (QStringList{"COM 1", "COM 3", "COM 12"}));
  ctx_.state.CommsOpen = false;
  // The third item no longer exists after the scan, and the selection must land on the one port
  // that is left.
  page().Puerto->setCurrentIndex(2);
  page().SearchBut->click();
  EXPECT_EQ(portItems(), QStringList{"COM 5"});
  EXPECT_EQ(page().SelectedPortItem(), "COM 5");
  EXPECT_TRUE(page().SearchBut->isEnabled());
  port_->available = {};
  page().SearchBut->click();
  EXPECT_EQ(page().Puerto->count(), 0);
  EXPECT_EQ(page().SelectedPortItem(), "");
}

// While the link is being set up its port is open, though the link is not
// yet: a scan then would empty the list under the start.
TEST_F(GeneralPageTest, SearchPortsDoesNothingWhileTheLinkIsBeingSetUp) {
  comms_->setTiming(fastTiming());
  dialogs_.defaultMessageAnswer = MsgResult::No;  // the clock question
  GeneralPage& p = page();
  // With the timer stopped, the request is served by the direct call below and by nothing else.
  p.TimerComms->stop();
  bool scannedDuringSetUp = false;
  // Runs inside the start, at each write to the port. That is the moment between opening the port
  // and declaring the link open, and the search is clicked there once, at the first frame.
  port_->onWrite = [&](const QByteArray& bytes) {
    if (!bytes.startsWith('#')) return;
    if (!scannedDuringSetUp) {
      scannedDuringSetUp = true;
      EXPECT_FALSE(ctx_.state.CommsOpen);
      p.SearchBut->click();
      EXPECT_EQ(portItems(), (QStringList{"COM 1", "COM 3", "COM 12"}));
    }
    // Each frame gets this reply, so the start can run to its end after the click.
    port_->feed(frame::encode("BF") + frame::kEnd);
  };
  p.Puerto->setCurrentIndex(p.Puerto->findText("COM 3"));
  // The click just raises the request; the start itself happens in TimerComms_Timer.
  p.IniCom->click();
  p.TimerComms_Timer();
  // Without this check the expectations inside the callback could be skipped unnoticed if no frame
  // were written.
  EXPECT_TRUE(scannedDuringSetUp);
  EXPECT_TRUE(ctx_.state.CommsOpen);
  EXPECT_EQ(portItems(), (QStringList{"COM 1", "COM 3", "COM 12"}));
  EXPECT_EQ(p.SelectedPortItem(), "COM 3");
}

TEST_F(GeneralPageTest, ModemBoxEnablesTheNumberToCall) {
  page().ModemCheck->click();
  EXPECT_TRUE(page().CallNum->isEnabled());
  page().ModemCheck->setChecked(false);  // from code too
  EXPECT_FALSE(page().CallNum->isEnabled());
}

// A click raises a flag and the busy pointer and does no link work itself. The pointer is reset
// between clicks so that each button has to set it anew.
TEST_F(GeneralPageTest, ButtonsRaiseTheirRequestsWithTheBusyPointer) {
  GeneralPage& p = page();
  EXPECT_FALSE(p.StartStopRequest() || p.ReadConfRequest() || p.WriteConfRequest());
  EXPECT_FALSE(ctx_.state.SendAutVoz || ctx_.state.SendFirmFlag);
  EXPECT_FALSE(dialogs_.busy());
  p.IniCom->click();
  EXPECT_TRUE(p.StartStopRequest());
  EXPECT_TRUE(dialogs_.busy());
  dialogs_.setBusy(false);
  // Read and write are disabled until a link is open; the scheduler enables them.
  p.Leer->click();
  p.Escribir->click();
  EXPECT_FALSE(p.ReadConfRequest() || p.WriteConfRequest());
  // Enabled by hand because the scheduler, which would do it for an open link, does not run in
  // this test.
  p.Leer->setEnabled(true);
  p.Escribir->setEnabled(true);
  p.Leer->click();
  EXPECT_TRUE(p.ReadConfRequest());
  EXPECT_FALSE(p.WriteConfRequest());
  EXPECT_TRUE(dialogs_.busy());
  dialogs_.setBusy(false);
  p.Escribir->click();
  EXPECT_TRUE(p.WriteConfRequest());
  EXPECT_TRUE(dialogs_.busy());
  // A second click leaves the request raised once; nothing serves it yet.
  p.IniCom_Click();
  EXPECT_TRUE(p.StartStopRequest());
  EXPECT_FALSE(ctx_.state.CommsOpen);
  EXPECT_FALSE(comms_->PortOpen());
  EXPECT_TRUE(dialogs_.messages.empty());
}

// Port 123 guards against reading a fixed number of digits from the item text, and 7 against
// expecting several.
TEST_F(GeneralPageTest, TheStartOpensThePortOfTheSelectedItemWithAllItsDigits) {
  port_->available = {7, 123};
  comms_->setTiming(fastTiming());
  // Every frame is answered as the link check is.
  port_->onWrite = [this](const QByteArray& bytes) {
    if (bytes.startsWith('#')) port_->feed(frame::encode("BF") + frame::kEnd);
  };
  dialogs_.defaultMessageAnswer = MsgResult::No;  // the clock question
  GeneralPage& p = page();
  p.TimerComms->stop();
  // Each round goes through the same button twice: the first served request opens the link and the
  // second closes it, so the next port starts from a closed state.
  for (int number : {123, 7}) {
    SCOPED_TRACE(number);
    p.Puerto->setCurrentIndex(p.Puerto->findText(portItemText(number)));
    p.IniCom->click();
    p.TimerComms_Timer();
    EXPECT_TRUE(ctx_.state.CommsOpen);
    EXPECT_EQ(port_->number(), number);
    p.IniCom->click();
    p.TimerComms_Timer();
    EXPECT_FALSE(ctx_.state.CommsOpen);
  }
}

TEST_F(GeneralPageTest, StartStopCaptionFollowsTheLinkAtTheNextHalfSecond) {
  page();
  ctx_.state.CommsOpen = true;
  // The caption is derived from CommsOpen when the texts are loaded, not when the state changes,
  // so it needs this tick or a LoadText call.
  page().Timer1_Timer();
  EXPECT_EQ(page().IniCom->text(), "Cerrar comunicacion");
  ctx_.state.CommsOpen = false;
  page().LoadText();
  EXPECT_EQ(page().IniCom->text(), "Iniciar comunicacion");
}

TEST_F(GeneralPageTest, AddAcceptsAnInternationalNumberAndResetsTheEntryFields) {
  GeneralPage& p = page();
  add(QStringLiteral("+34600111222"));
  // The suffix comes from the default privilege, Administrador, which is written as PRV2; no
  // priority means no Prio part.
  EXPECT_EQ(listed(), QStringList{"+34600111222,PRV2"});
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(p.NewTlf->text(), "");
  // The model follows at the next store.
  EXPECT_EQ(record().Phones[0], "");
  // Adding changes the list control alone, and the periodic store copies it to the record.
  p.Timer1_Timer();
  EXPECT_EQ(record().Phones[0], "+34600111222,PRV2");
}

// An entry is the number, then the priority if there is one, then the privilege, then the ticked
// mask boxes, joined by commas. Usuario, U. Avanzado, Administrador and Tybo give PRV0 to PRV3.
TEST_F(GeneralPageTest, EntryBuilderCasesFromTheControls) {
  struct Case {
    const char* number;
    const char* prio;
    const char* privilege;
    // The order of the clicks does not matter: ticking 11, 0 and 6 gives D0, D4, A3. The box index
    // is not the printed number throughout, as box 6 gives D4 and box 10 gives A2.
    std::vector<int> ticked;  // mask boxes; the mask is on when any is given
    const char* entry;
  };
  const Case cases[] = {
      {"600111222", "No Prio.", "Usuario", {}, "600111222,PRV0"},
      {"600111222", "Prio. 3", "Administrador", {1, 10}, "600111222,Prio=3,PRV2,D1,A2"},
      {"+34600111222", "Prio. 8", "Tybo", {}, "+34600111222,Prio=8,PRV3"},
      {"611", "Prio. 1", "U. Avanzado", {11, 0, 6}, "611,Prio=1,PRV1,D0,D4,A3"},
  };
  GeneralPage& p = page();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    p.ListaTlf->clear();
    p.NewTlf->setText(c.number);
    p.PrioBox->setCurrentText(c.prio);
    p.Privilegios->setCurrentText(c.privilege);
    // The mask has to be switched on first, since click() does nothing on a disabled box.
    if (!c.ticked.empty()) p.CheckMask->click();
    for (int i : c.ticked) p.MaskBoxes[size_t(i)]->click();
    p.Anadir->click();
    EXPECT_EQ(listed(), QStringList{c.entry});
    // Every case leaves the fields as after the load.
    EXPECT_EQ(p.PrioBox->currentText(), "No Prio.");
    EXPECT_EQ(p.Privilegios->currentText(), "Administrador");
    EXPECT_FALSE(p.CheckMask->isChecked());
    for (QCheckBox* box : p.MaskBoxes) EXPECT_FALSE(box->isChecked() || box->isEnabled());
  }
}

// Switching the mask off clears the boxes as well as disabling them, so old ticks cannot come back
// when it is switched on again. A mask that is on with no box ticked adds nothing to the entry.
TEST_F(GeneralPageTest, UntickingTheMaskClearsItsBoxes) {
  GeneralPage& p = page();
  p.CheckMask->click();
  for (QCheckBox* box : p.MaskBoxes) EXPECT_TRUE(box->isEnabled());
  for (QLabel* label : p.MaskLabels) EXPECT_TRUE(label->isEnabled());
  p.MaskBoxes[2]->click();
  p.MaskBoxes[7]->click();
  p.CheckMask->click();
  for (QCheckBox* box : p.MaskBoxes) EXPECT_FALSE(box->isChecked() || box->isEnabled());
  for (QLabel* label : p.MaskLabels) EXPECT_FALSE(label->isEnabled());
  p.CheckMask->click();  // on again: the boxes stay clear
  add(QStringLiteral("600"));
  EXPECT_EQ(listed(), QStringList{"600,PRV2"});
}

// A refusal leaves the number and the selections in place, unlike an empty number or a full list,
// which clear the field.
TEST_F(GeneralPageTest, NumbersThatAreNoTelephoneNumbersAreRefusedAndKeptForCorrection) {
  GeneralPage& p = page();
  // Several of these would pass a loose numeric test: 1e3, &H1F, -600 and 600.1. A comma would
  // also split the stored entry, whose parts are separated by commas.
  for (const char* bad : {"600,1", "600.1", "abc", "1e3", "&H1F", "-600"}) {
    SCOPED_TRACE(bad);
    dialogs_.messages.clear();
    dialogs_.messageAnswers = {MsgResult::Ok};
    p.PrioBox->setCurrentText(QStringLiteral("Prio. 4"));
    add(QString::fromLatin1(bad));
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text, "Error, no es un numero de telefono correcto");
    EXPECT_EQ(dialogs_.messages[0].title, "KTV640");
    EXPECT_EQ(dialogs_.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(dialogs_.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(p.NewTlf->text(), bad);
    EXPECT_EQ(p.PrioBox->currentText(), "Prio. 4");
    EXPECT_EQ(p.ListaTlf->count(), 0);
  }
}

// An empty number is no error: no message appears, yet the selections return to their defaults as
// after a successful add.
TEST_F(GeneralPageTest, AnEmptyNumberAddsNothingAndResetsTheSelections) {
  GeneralPage& p = page();
  p.Privilegios->setCurrentText(QStringLiteral("Usuario"));
  p.CheckMask->click();
  add(QString());
  EXPECT_EQ(p.ListaTlf->count(), 0);
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(p.Privilegios->currentText(), "Administrador");
  EXPECT_FALSE(p.CheckMask->isChecked());
}

// The limit is twenty entries, and equal numbers each take a place. The refused number is cleared
// from the box, and deleting one entry makes room again.
TEST_F(GeneralPageTest, TheListTakesTwentyEntriesAndAcceptsDuplicates) {
  GeneralPage& p = page();
  for (int i = 0; i < 20; ++i) add(QStringLiteral("600"));
  EXPECT_EQ(p.ListaTlf->count(), 20);
  EXPECT_TRUE(dialogs_.messages.empty());
  dialogs_.messageAnswers = {MsgResult::Ok};
  add(QStringLiteral("700"));
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Lista llena");
  EXPECT_EQ(dialogs_.messages[0].icon, MsgIcon::Information);
  EXPECT_EQ(p.ListaTlf->count(), 20);
  EXPECT_EQ(p.NewTlf->text(), "");
  p.ListaTlf->setCurrentRow(4);
  p.Borrar->click();
  EXPECT_EQ(p.ListaTlf->count(), 19);
  add(QStringLiteral("700"));
  EXPECT_EQ(listed().last(), "700,PRV2");
  EXPECT_EQ(dialogs_.messages.size(), 1u);
}

TEST_F(GeneralPageTest, DeleteRemovesTheSelectedEntryOnlyAndNothingWithoutOne) {
  GeneralPage& p = page();
  for (const char* n : {"1", "2", "3"}) add(QString::fromLatin1(n));
  // Adding selects nothing, so this click finds no current row and must leave all three entries.
  p.Borrar->click();
  EXPECT_EQ(p.ListaTlf->count(), 3);
  p.ListaTlf->setCurrentRow(1);
  p.Borrar->click();
  EXPECT_EQ(listed(), (QStringList{"1,PRV2", "3,PRV2"}));
  p.Borrar->click();  // the deletion left nothing selected
  EXPECT_EQ(p.ListaTlf->count(), 2);
}

// CSMCheck derives the option from the text in the box. A known number selects its own option and
// locks the box; another or an empty one selects Other and unlocks it. The text is left alone in
// each case.
TEST_F(GeneralPageTest, CsmCheckSelectsTheOptionOfEachPresetAndOtherwiseOther) {
  GeneralPage& p = page();
  struct Case {
    const char* number;
    QRadioButton* option;
    bool boxEnabled;
  };
  const Case cases[] = {
      {"+34609090909", p.CSMMovi, false},
      {"+34607003110", p.CSMVoda, false},
      {"+34656000311", p.CSMAmen, false},
      {"+34600000000", p.CSMOtro, true},
      {"", p.CSMOtro, true},
      {"+34607003110", p.CSMVoda, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Set to the opposite of what is expected, so the check passes only if CSMCheck really sets
    // the state. The second Other row in succession covers an option that is already selected.
    p.SMSCBox->setEnabled(!c.boxEnabled);
    p.SMSCBox->setText(c.number);
    p.CSMCheck();
    EXPECT_TRUE(c.option->isChecked());
    EXPECT_EQ(p.SMSCBox->isEnabled(), c.boxEnabled);
    EXPECT_EQ(p.SMSCBox->text(), c.number);
  }
  // Already selected: the check still runs its click.
  p.CSMOtro->setChecked(true);
  // Puts the box in the state that contradicts Other; selecting from code does not run the click
  // handler, so CSMCheck has to correct it.
  p.SMSCBox->setEnabled(false);
  p.SMSCBox->setText(QStringLiteral("123"));
  p.CSMCheck();
  EXPECT_TRUE(p.SMSCBox->isEnabled());
}

// A preset option overwrites the text and locks the box. Other unlocks it and keeps the last
// preset as a starting point for editing, which the next store then takes as the centre.
TEST_F(GeneralPageTest, OptionClicksPutTheirPresetAndOtherKeepsTheText) {
  GeneralPage& p = page();
  const std::pair<QRadioButton*, const char*> presets[] = {
      {p.CSMMovi, "+34609090909"}, {p.CSMVoda, "+34607003110"}, {p.CSMAmen, "+34656000311"}};
  for (const auto& [option, number] : presets) {
    option->click();
    EXPECT_EQ(p.SMSCBox->text(), number);
    EXPECT_FALSE(p.SMSCBox->isEnabled());
  }
  p.CSMOtro->click();
  EXPECT_EQ(p.SMSCBox->text(), "+34656000311");
  EXPECT_TRUE(p.SMSCBox->isEnabled());
  p.Timer1_Timer();
  EXPECT_EQ(record().SmsCentre, "+34656000311");
}

// The list control has no gaps while the record may have them, so a load followed by a store moves
// entries 2 and 5 to places 0 and 1 and blanks the rest up to 19.
TEST_F(GeneralPageTest, LoadDataShowsTheRecordAndStoreTakesItBack) {
  GeneralPage& p = page();
  GeneralSettings& g = record();
  g = GeneralSettings::Defaults();
  g.DeviceName = QStringLiteral("Pozo");
  g.SmsCentre = QStringLiteral("+34609090909");
  g.OwnNumber = QStringLiteral("+34699");
  g.RestoreText = QStringLiteral("Fin");
  g.Phones[2] = QStringLiteral("a,PRV0");
  g.Phones[5] = QStringLiteral("b,Prio=0,PRV1,D15,A7");
  // Place 20 lies outside the twenty the page manages: it is neither shown nor overwritten by the
  // store.
  g.Phones[20] = QStringLiteral("from the unit");
  p.LoadData();
  EXPECT_EQ(p.NameBox->text(), "Pozo");
  EXPECT_EQ(p.SMSCBox->text(), "+34609090909");
  EXPECT_EQ(p.PTLF->text(), "+34699");
  EXPECT_EQ(p.RestoreText->text(), "Fin");
  EXPECT_EQ(p.RENVT->text(), "5");
  EXPECT_EQ(p.RENVN->text(), " 10");
  // Gaps close up; entry 20 is never shown.
  EXPECT_EQ(listed(), (QStringList{"a,PRV0", "b,Prio=0,PRV1,D15,A7"}));
  p.Timer1_Timer();
  EXPECT_EQ(g.Phones[0], "a,PRV0");
  EXPECT_EQ(g.Phones[1], "b,Prio=0,PRV1,D15,A7");
  for (int i = 2; i < 20; ++i) EXPECT_EQ(g.Phones[size_t(i)], "") << i;
  EXPECT_EQ(g.Phones[20], "from the unit");
  EXPECT_EQ(g.ResendMinutes, 5);
  EXPECT_EQ(g.ResendCount, 10);
}

// The store reads the resend numbers leniently and still marks the minutes red unless the whole
// text is an integer.
TEST_F(GeneralPageTest, StoreReadsTheResendNumbersAndMarksNonNumbersRed) {
  GeneralPage& p = page();
  struct Case {
    const char* renvt;
    const char* renvn;
    int32_t minutes;
    int16_t count;
    bool renvtValid;
  };
  // Each row starts from 5 and 10.
  const Case cases[] = {
      {"7", " 10", 7, 10, true},  {"2.5", "3.5", 2, 4, false},     {"abc", "", 0, 0, false},
      {"12x", "9", 12, 9, false}, {"999", "99999", 999, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renvt);
    // Restored for every row, so a kept value can be told from one that was stored.
    record().ResendMinutes = 5;
    record().ResendCount = 10;
    p.RENVT->setText(c.renvt);
    p.RENVN->setText(c.renvn);
    p.Timer1_Timer();
    EXPECT_EQ(record().ResendMinutes, c.minutes);
    EXPECT_EQ(record().ResendCount, c.count);
    EXPECT_EQ(test::isRed(p.RENVT), !c.renvtValid);
  }
}

// During a read the record receives the unit's values, and a store from the controls would
// overwrite them with what the page still shows. Once the flag drops, the next tick stores the
// typed text.
TEST_F(GeneralPageTest, TheHalfSecondStoreIsSkippedWhileAReadFillsTheModel) {
  GeneralPage& p = page();
  p.NameBox->setText(QStringLiteral("typed"));
  ctx_.state.ReadInProgress = true;
  ctx_.state.CommsOpen = true;
  p.Timer1_Timer();
  EXPECT_EQ(record().DeviceName, "");
  EXPECT_EQ(p.IniCom->text(), "Cerrar comunicacion");  // captions still follow
  ctx_.state.ReadInProgress = false;
  p.Timer1_Timer();
  EXPECT_EQ(record().DeviceName, "typed");
}

// Leaving the page does not copy the controls to the record; text typed since the last tick waits
// for the next store. ChangeIndex stores at once and then shows the record again.
TEST_F(GeneralPageTest, LeavingThePageStoresNothingChangeIndexStoresAndShows) {
  GeneralPage& p = page();
  p.NameBox->setText(QStringLiteral("typed"));
  p.deactivated();
  EXPECT_EQ(record().DeviceName, "");
  p.ChangeIndex(0);
  EXPECT_EQ(record().DeviceName, "typed");
  EXPECT_EQ(p.NameBox->text(), "typed");
}

TEST_F(GeneralPageTest, ClearPutsTheDefaultsIn) {
  GeneralPage& p = page();
  record().DeviceName = QStringLiteral("x");
  // Place 20 is out of the store's reach, so its clearing shows that Clear replaces the whole
  // record.
  record().Phones[20] = QStringLiteral("y");
  p.Clear();
  EXPECT_EQ(record().DeviceName, "");
  EXPECT_EQ(record().Phones[20], "");
  EXPECT_EQ(p.RENVT->text(), "5");
  EXPECT_EQ(p.RENVN->text(), " 10");
}

// The limits belong to typing. QLineEdit's own maximum length would also cut text set from code,
// and the next half-second store would then write the shortened text back to the record.
TEST_F(GeneralPageTest, TextsFromAFileOrTheUnitAreNeverCutTypingIsLimited) {
  GeneralPage& p = page();
  const QString longName(60, u'n');
  record().DeviceName = longName;
  record().SmsCentre = QStringLiteral("+3460909090912345678");
  p.LoadData();
  EXPECT_EQ(p.NameBox->text(), longName);
  p.Timer1_Timer();
  EXPECT_EQ(record().DeviceName, longName);
  EXPECT_EQ(record().SmsCentre, "+3460909090912345678");

  struct Case {
    QLineEdit* box;
    int limit;
  };
  const Case cases[] = {{p.NameBox, 50}, {p.SMSCBox, 16},     {p.RENVT, 3},   {p.RENVN, 3},
                        {p.PTLF, 16},    {p.RestoreText, 19}, {p.NewTlf, 16}, {p.CallNum, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    // CallNum and, depending on the option, SMSCBox can be disabled, and a disabled box takes no
    // keys.
    c.box->setEnabled(true);
    c.box->clear();
    // Five characters too many, all digits, which suit the number boxes as well as the text ones.
    typeText(c.box, QString(c.limit + 5, u'7'));
    EXPECT_EQ(c.box->text().size(), c.limit);
  }
}

// showInfo updates the one label that belongs to the field named, so a reply can be shown as it
// arrives. The version is kept in hundredths: 305 is shown as 3.05.
TEST_F(GeneralPageTest, DeviceInformationIsShownAsPlainTextInItsForms) {
  GeneralPage& p = page();
  DeviceInfo info;
  info.Version = 305;
  // A QLabel left to detect the format would render this as bold A1; the text from the unit must
  // appear with its tags.
  info.Serial = QStringLiteral("<b>A1</b>");
  info.BatteryVolts = 12.5f;
  info.LogSize = 20000;
  info.LogUsed = 0;
  info.Features.Mask = 0x40;
  for (InfoField f : {InfoField::Version, InfoField::Serial, InfoField::BatteryVolts,
                      InfoField::LogSize, InfoField::LogUsed, InfoField::Features})
    p.showInfo(info, f);
  EXPECT_EQ(p.FirmText->text(), " 3.05");
  EXPECT_EQ(p.SerialText->text(), "<b>A1</b>");
  EXPECT_EQ(p.SerialText->textFormat(), Qt::PlainText);
  EXPECT_EQ(p.VBatText->text(), " 12.5V");
  EXPECT_EQ(p.MaxHText->text(), " 20000 Registros");
  EXPECT_EQ(p.UsedHText->text(), " 0 Registros");
  // Only the field named changes.
  info.Version = 410;
  p.showInfo(info, InfoField::Serial);
  EXPECT_EQ(p.FirmText->text(), " 3.05");
  // Levels are clamped to 0 to 32 before they reach the bar. QProgressBar ignores values outside
  // its range, so an unclamped -5 would leave the previous 32 standing instead of showing 0.
  const std::pair<int16_t, int> levels[] = {{18, 18}, {0, 0}, {32, 32}, {99, 32}, {-5, 0}};
  for (const auto& [level, shown] : levels) {
    info.SignalLevel = level;
    p.showInfo(info, InfoField::SignalLevel);
    EXPECT_EQ(p.RSSIBar->value(), shown) << level;
  }
  for (QLabel* l : {p.FirmText, p.VBatText, p.MaxHText, p.UsedHText, p.ComStat})
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
}

TEST_F(GeneralPageTest, TheCharacterCountFollowsTheLink) {
  // The page has to exist before the signal is emitted, since it connects to the link while it is
  // being built.
  page();
  emit comms_->rxCharCountChanged(17);
  EXPECT_EQ(page().CharCount->text(), "17");
}

// The dialog is answered with a rejection, as the test is about the question being asked, once, by
// the toolbar action named Idioma.
TEST_F(GeneralPageTest, ToolbarLanguageAsksForTheLanguage) {
  lang_.init({QString::fromUtf8("{Español}{English}")});
  page();
  int asked = 0;
  dialogs_.modalHandlers.push_back([&](QDialog&) {
    ++asked;
    return int(QDialog::Rejected);
  });
  QAction* idioma = page().Toolbar->findChild<QAction*>(QStringLiteral("Idioma"));
  ASSERT_NE(idioma, nullptr);
  idioma->trigger();
  EXPECT_EQ(asked, 1);
  page().ToolbarButtonClick(QStringLiteral("Otro"));  // other keys do nothing
  EXPECT_TRUE(dialogs_.files.empty());
}

TEST_F(GeneralPageTest, TextsPassThroughTheTranslationTable) {
  lang_.init({QString::fromUtf8("{Español}{English}"), QStringLiteral("{Leer conf.}{Read conf.}"),
              QStringLiteral("{Iniciar comunicacion}{Start communication}")});
  // Languages count from 1 in the order of the table's first row, so 2 is English. It is chosen
  // before the first page() call so that the page is built with translated texts.
  Lang::instance().LangSel = 2;
  GeneralPage& p = page();
  EXPECT_EQ(p.Leer->text(), "Read conf.");
  EXPECT_EQ(p.IniCom->text(), "Start communication");
  EXPECT_EQ(p.CSMOtro->text(), "Otro");  // the options are not translated
  // A change of language shows within half a second.
  Lang::instance().LangSel = 1;
  // The tick reloads the texts, so the page needs no notice of a language change.
  p.Timer1_Timer();
  EXPECT_EQ(p.Leer->text(), "Leer conf.");
}

// A text missing from the table would be added to it and change its bytes. The test brings up
// captions, messages and the file filter, then compares the table with the copy taken before the
// page was built.
TEST_F(GeneralPageTest, TheShippedTableHoldsEveryTextThePageShows) {
  ASSERT_TRUE(lang_.initShipped());
  const QByteArray bytes = lang_.bytes();
  Lang::instance().LangSel = 2;
  GeneralPage& p = page();
  // Brings up the closing caption, which a page with a closed link does not show.
  ctx_.state.CommsOpen = true;
  p.Timer1_Timer();
  dialogs_.messageAnswers = {MsgResult::Ok, MsgResult::Ok};
  add(QStringLiteral("1,5"));
  // Twenty-one adds: twenty fill the list and the last raises the message for a full one. Together
  // with the bad number above, that makes the two messages checked below.
  for (int i = 0; i <= 20; ++i) add(QStringLiteral("600"));
  ConfigFileCommands::fileFilter();
  EXPECT_EQ(lang_.bytes(), bytes);  // nothing had to be learned
  EXPECT_EQ(p.Anadir->text(), "Add");
  EXPECT_EQ(p.IniCom->text(), "Close communication");
  EXPECT_EQ(p.FrameTelefonos->title(), "Authorised telephone list");
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[0].text, "Error, this is not a valid telephone number");
  EXPECT_EQ(dialogs_.messages[1].text, "List full");
}

}  // namespace
}  // namespace talvo::test
