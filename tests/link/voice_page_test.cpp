// The voice-call page's widgets on its record: the list buttons with their
// messages, the store with the check value, the macro choice by position,
// the upload request, the link gate, the file section and the list kept
// across a configuration read.
#include "link/voice_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <optional>

#include "pages/digital/named_child.h"
#include "shell/config_file.h"
#include "link/page_files_fixture.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

using test::child;

// The page is driven through its widgets and checked against the record in ctx.model. Members are
// built in declaration order, so the dialogs, the temporary file and ctx exist before the page
// that is given ctx, and outlive it.
class VoicePageTest : public testing::Test {
 protected:
  VoicePageTest() { page.initialise(); }

  QLineEdit* phoneText() { return child<QLineEdit>(page, "PhoneText"); }
  QListWidget* list() { return child<QListWidget>(page, "PhoneList"); }
  QComboBox* macro() { return child<QComboBox>(page, "PNMacro"); }
  QCheckBox* ack() { return child<QCheckBox>(page, "ACKCheck"); }
  QPushButton* button(const char* name) { return child<QPushButton>(page, name); }
  QStringList shown() {
    QStringList out;
    for (int i = 0; i < list()->count(); ++i) out << list()->item(i)->text();
    return out;
  }
  // Goes through the box and the button, so the number reaches the list box only; the record gets
  // it at the next store, such as deactivated().
  void add(const QString& text) {
    phoneText()->setText(text);
    button("Add")->click();
  }
  void search(const QString& text) {
    phoneText()->setText(text);
    button("SearchBut")->click();
  }
  QString key(const QString& k) { return ReadIni(QStringLiteral("AUT_VOZ"), k); }
  // A reference to the live record, so each call sees what the last store left there.
  const VoiceAuthList& rec() const { return ctx.model.VoiceAuth; }

  test::ScriptedDialogs seam;
  test::TempConfigFile file;
  AppContext ctx;
  VoicePage page{ctx};
};

TEST_F(VoicePageTest, FirstLoadSelectsNoAndSaysReady) {
  // In the record -1 stands for "No". The box has 41 entries, "No" and macros 0 to 39, so a macro
  // sits at its number plus one.
  EXPECT_EQ(rec().CallMacro, -1);
  EXPECT_EQ(macro()->count(), 41);
  EXPECT_EQ(macro()->currentIndex(), 0);
  EXPECT_EQ(macro()->itemText(0), "No");
  EXPECT_EQ(macro()->itemText(1), " 0");
  EXPECT_EQ(macro()->itemText(40), " 39");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(page.StateLabel->text(), "Preparado");
  EXPECT_EQ(page.PBar->minimum(), 0);
  EXPECT_EQ(child<QLabel>(page, "Titulo")->text(), "Autorizados llamada de voz");
  EXPECT_EQ(ack()->text(), "Habilitar acuse de recibo");
  EXPECT_EQ(button("Add")->text(), QString::fromUtf8("Añadir"));
  EXPECT_TRUE(child<QLabel>(page, "Warning")->isHidden());
  EXPECT_TRUE(child<QLabel>(page, "WarningText")->isHidden());
  EXPECT_FALSE(button("ReadBut")->isEnabled());
  EXPECT_FALSE(button("WriteBut")->isEnabled());
  // A later translation pass keeps what the upload wrote.
  page.StateLabel->setText(QStringLiteral("Error!"));
  page.LoadText();
  EXPECT_EQ(page.StateLabel->text(), "Error!");
}

TEST_F(VoicePageTest, AddRefusesInvalidNumbersAndEmptiesTheBoxOtherwise) {
  // A plus sign and outer blanks are accepted, and the blanks are kept in the entry.
  add(QStringLiteral(" +34600111222 "));
  add(QStringLiteral("600"));
  add(QStringLiteral("600"));  // the same number may stand twice
  add(QString());              // nothing, no message
  EXPECT_EQ(shown(), QStringList({" +34600111222 ", "600", "600"}));
  EXPECT_TRUE(phoneText()->text().isEmpty());
  EXPECT_TRUE(seam.messages.empty());

  for (const char* bad : {"600.5", "600,5", "abc"}) {
    // One answer is queued for the message box that each refused number opens.
    seam.messageAnswers.push_back(MsgResult::Ok);
    add(QString::fromLatin1(bad));
    EXPECT_EQ(phoneText()->text(), bad) << "the text stays";
  }
  ASSERT_EQ(seam.messages.size(), 3u);
  for (const auto& m : seam.messages) {
    EXPECT_EQ(m.text, "Numero de telefono invalido");
    EXPECT_EQ(m.title, "") << "the page passes no title";
    EXPECT_EQ(m.icon, MsgIcon::Warning);
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
  }
  EXPECT_EQ(shown().size(), 3);
}

TEST_F(VoicePageTest, TheListHoldsTwoHundredFiftyNumbers) {
  // Fills the list to its limit with 600000 to 600249.
  for (int i = 0; i < VoiceAuthList::kMaxNumbers; ++i) add(QString::number(600000 + i));
  ASSERT_EQ(shown().size(), 250);
  seam.messageAnswers.push_back(MsgResult::Ok);
  add(QStringLiteral("700"));
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, QString::fromUtf8(
      "Imposible añadir, se ha alcanzado el numero maximo de entradas en la lista de numeros "
      "autorizados"));
  EXPECT_EQ(seam.messages[0].icon, MsgIcon::Information);
  // A full list empties the box, whereas an invalid number leaves its text there to be corrected.
  EXPECT_TRUE(phoneText()->text().isEmpty());
  EXPECT_EQ(shown().size(), 250);

  // Deleting one entry makes room for one more: 600001 moves up to the front and 700 goes to the
  // end.
  list()->setCurrentRow(0);
  button("Del")->click();
  add(QStringLiteral("700"));
  EXPECT_EQ(shown().size(), 250);
  EXPECT_EQ(shown().back(), "700");
  EXPECT_EQ(shown().front(), "600001");
  page.deactivated();
  EXPECT_EQ(rec().Count, 250);
  EXPECT_EQ(rec().Numbers[249], "700");
  // Index 249 is the last one used; the slot after it must stay empty even with a full list.
  EXPECT_TRUE(rec().Numbers[250].isEmpty());
}

TEST_F(VoicePageTest, DeleteRemovesTheSelectedEntryOnly) {
  for (const char* n : {"1", "2", "3"}) add(QString::fromLatin1(n));
  list()->clearSelection();
  // With no current row, Del must change nothing.
  list()->setCurrentRow(-1);
  button("Del")->click();
  EXPECT_EQ(shown(), QStringList({"1", "2", "3"}));
  list()->setCurrentRow(1);
  button("Del")->click();
  EXPECT_EQ(shown(), QStringList({"1", "3"}));
}

TEST_F(VoicePageTest, SearchSelectsTheUpperEqualEntry) {
  // The number 100 stands at rows 0 and 2, so finding row 0 shows that the search takes the upper
  // one.
  for (const char* n : {"100", "200", "100"}) add(QString::fromLatin1(n));
  search(QStringLiteral("100"));
  EXPECT_EQ(list()->currentRow(), 0);
  EXPECT_TRUE(list()->currentItem()->isSelected());
  search(QStringLiteral("200"));
  EXPECT_EQ(list()->currentRow(), 1);
  EXPECT_EQ(phoneText()->text(), "200");

  search(QString());  // nothing at all
  EXPECT_TRUE(seam.messages.empty());
  seam.messageAnswers = {MsgResult::Ok, MsgResult::Ok};
  search(QStringLiteral("300"));
  // An invalid number gets the same message as in Add, not the one for a number that was not
  // found.
  search(QStringLiteral("1.5"));
  ASSERT_EQ(seam.messages.size(), 2u);
  EXPECT_EQ(seam.messages[0].text, "No se ha encontrado");
  EXPECT_EQ(seam.messages[0].icon, MsgIcon::Warning);
  EXPECT_EQ(seam.messages[1].text, "Numero de telefono invalido");
  EXPECT_EQ(list()->currentRow(), 1) << "the selection stays";
  EXPECT_EQ(phoneText()->text(), "1.5");
}

// The check value over the numbers at each store: 0xFFFF (-1) for none.
TEST_F(VoicePageTest, TheStoreComputesCountAndCheckValue) {
  page.deactivated();
  EXPECT_EQ(rec().Count, 0);
  // The field is a signed 32-bit value, so the 16-bit 0xFFFF of an empty list is held as -1.
  EXPECT_EQ(rec().Crc, -1);
  add(QStringLiteral("123456789"));
  // ChangeIndex stores the page as deactivated() does, and the list stays on show.
  page.ChangeIndex(0);
  EXPECT_EQ(rec().Count, 1);
  // 0x4B37 is the well-known check value of CRC-16/MODBUS for the text "123456789".
  EXPECT_EQ(rec().Crc, 0x4B37);
  EXPECT_EQ(shown(), QStringList({"123456789"}));
  add(QStringLiteral("1234"));
  add(QStringLiteral("56789"));
  page.deactivated();
  EXPECT_EQ(rec().Count, 3);
  // The cast compares the low 16 bits, because a check value of 0x8000 or more may be held as a
  // negative number.
  EXPECT_EQ(uint16_t(rec().Crc), VoiceListCrc({"123456789", "1234", "56789"}));
}

// "No" is the first position, whatever its text has become; a position
// stands for its macro.
TEST_F(VoicePageTest, TheMacroChoiceIsReadByPosition) {
  macro()->setItemText(0, QStringLiteral("Nein"));  // a translation since changed
  page.deactivated();
  EXPECT_EQ(rec().CallMacro, -1);
  // Position 40 is macro 39, since "No" takes position 0.
  macro()->setCurrentIndex(40);
  ack()->setChecked(true);
  page.deactivated();
  EXPECT_EQ(rec().CallMacro, 39);
  // A ticked box is stored as -1, not 1.
  EXPECT_EQ(rec().SendAck, -1);
  // The entries are built again, which turns "Nein" back into "No", and the selected position has
  // to survive that.
  page.LoadText();  // filled anew: the choice stays
  EXPECT_EQ(macro()->currentIndex(), 40);
  EXPECT_EQ(macro()->itemText(0), "No");
}

TEST_F(VoicePageTest, WriteStoresTheListAndRaisesTheUploadRequest) {
  add(QStringLiteral("600"));
  page.deactivated();
  // 600 is already in the record, but 700 is only in the list box, so WriteBut must store the page
  // before it raises the request.
  add(QStringLiteral("700"));
  ASSERT_FALSE(ctx.state.SendAutVoz);
  // Qt ignores click() on a disabled button, so no request may appear here.
  button("WriteBut")->click();  // disabled: nothing
  EXPECT_FALSE(ctx.state.SendAutVoz);
  button("WriteBut")->setEnabled(true);  // as the gate does with the feature reported
  button("WriteBut")->click();
  EXPECT_TRUE(ctx.state.SendAutVoz);
  EXPECT_TRUE(seam.busy()) << "whoever raises a request sets the busy pointer";
  EXPECT_EQ(rec().Count, 2) << "numbers added since the last store are sent too";
  EXPECT_EQ(rec().UploadNumbers(), QStringList({"600", "700"}));
}

TEST(VoiceLinkGate, ByLinkAndFeature) {
  // The buttons need both an open link and the feature. The warning needs an open link without the
  // feature; with the link closed neither shows, whatever the feature says.
  struct Case {
    bool open, feature, buttons, warning;
  } cases[] = {
      {true, true, true, false},
      {true, false, false, true},
      {false, true, false, false},
      {false, false, false, false},
  };
  for (const Case& c : cases) {
    const VoiceLinkGate g = VoiceLinkGateFor(c.open, c.feature);
    EXPECT_EQ(g.linkButtons, c.buttons) << c.open << c.feature;
    EXPECT_EQ(g.warning, c.warning) << c.open << c.feature;
  }
  DeviceInfo info;
  // The feature is bit 0x1000. A mask of -1 has every bit set and so includes it, while 0x0FFF
  // below sets just the bits under it.
  for (int32_t mask : {0x1000, -1}) {
    info.Features.Mask = mask;
    EXPECT_TRUE(VoiceMacroSupported(info)) << mask;
  }
  info.Features.Mask = 0x0FFF;
  EXPECT_FALSE(VoiceMacroSupported(info));
}

TEST_F(VoicePageTest, TheGateShowsTheWarningNamingTheModel) {
  ctx.state.CommsOpen = true;
  page.UpdateLinkGate();
  // The expected state is taken from the model's own feature mask, so the checks hold whether or
  // not the default device information reports the feature.
  const bool feature = VoiceMacroSupported(ctx.model.Info);
  EXPECT_EQ(child<QLabel>(page, "Warning")->isHidden(), feature);
  EXPECT_EQ(child<QLabel>(page, "WarningText")->isHidden(), feature);
  EXPECT_EQ(button("WriteBut")->isEnabled(), feature);
  EXPECT_EQ(button("ReadBut")->isEnabled(), feature);
  EXPECT_EQ(child<QLabel>(page, "WarningText")->text(),
            "La version de firmware del " + ctx.profile.ModelName +
                " no soporta la funcion de ejecucion de macro por llamada perdida");
  // Closing the link hides the warning and disables the button in either case.
  ctx.state.CommsOpen = false;
  page.UpdateLinkGate();
  EXPECT_TRUE(child<QLabel>(page, "Warning")->isHidden());
  EXPECT_FALSE(button("WriteBut")->isEnabled());
}

TEST_F(VoicePageTest, TheSectionRoundTripsThroughThePage) {
  // The same round trip runs with direct file access and with an IniBatch around each save and
  // open.
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch);
    // The second round starts from an empty record and page, so nothing of the first can pass for
    // its result.
    ctx.model.VoiceAuth = VoiceAuthList{};
    page.LoadData();
    for (const char* n : {"600111222", "+34700", "800"}) add(QString::fromLatin1(n));
    macro()->setCurrentIndex(6);
    ack()->setChecked(true);
    {
      // The optional ends the batch at the closing brace, before key() reads the file.
      std::optional<IniBatch> b;
      if (batch) b.emplace(ConfigFilePath());
      page.SaveConf();
    }
    // Position 6 is macro 5. The file holds a blank before the digit, which reading the key drops.
    EXPECT_EQ(key(QStringLiteral("MACRO")), "5");
    EXPECT_EQ(key(QStringLiteral("SEND_ACK")), "True");
    // Keys count from 0, so the second number is TEL 1 and the last possible one is TEL 249.
    EXPECT_EQ(key(QStringLiteral("TEL 1")), "+34700");
    EXPECT_EQ(key(QStringLiteral("TEL 250")), "");
    // Empties the list and unticks the box, so that what the widgets show further down was put
    // there by RestoreConf.
    page.Clear();
    ack()->setChecked(false);
    page.deactivated();
    {
      std::optional<IniBatch> b;
      if (batch) b.emplace(ConfigFilePath());
      page.RestoreConf();
    }
    EXPECT_EQ(shown(), QStringList({"600111222", "+34700", "800"}));
    EXPECT_EQ(macro()->currentIndex(), 6);
    EXPECT_TRUE(ack()->isChecked());
    EXPECT_TRUE(phoneText()->text().isEmpty());
  }
}

TEST_F(VoicePageTest, TheFileMacroSelectsByValue) {
  // Values from 0 up are saved with a blank where a minus sign would stand: " 39" but "-7". Macro
  // 39 shows at position 40, while 40 would need position 41, which does not exist.
  struct Case {
    const char* macro;
    int shownAt;
    int16_t held;
    const char* savedBack;
  } cases[] = {
      {"-1", 0, -1, "-1"}, {" 39", 40, 39, " 39"}, {" 0", 1, 0, " 0"},
      {"", 1, 0, " 0"},  // missing: macro 0, not "No"
      {" 40", -1, 40, " 40"},  // outside the list: nothing selected, kept
      {"-7", -1, -7, "-7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.macro);
    file.put(QByteArray("[AUT_VOZ]\r\nMACRO=") + c.macro + "\r\nTEL 0=600\r\n");
    page.RestoreConf();
    EXPECT_EQ(macro()->currentIndex(), c.shownAt);
    EXPECT_EQ(rec().CallMacro, c.held);
    // Saving stores the page first or not, but a box with nothing selected must not replace the
    // held value: " 40" and "-7" come back unchanged.
    page.SaveConf();
    // The line end is part of the match, so a longer number that merely starts with the same
    // digits does not pass.
    EXPECT_EQ(file.bytes().contains(QByteArray("MACRO=") + c.savedBack + "\r\n"), true)
        << file.bytes().left(60).toStdString();
  }
}

// A configuration read clears the page and never loads it again: the list
// box is empty, but the record keeps its numbers and the next file save
// still writes them; a later open shows them again.
TEST_F(VoicePageTest, AConfigurationReadKeepsTheList) {
  for (const char* n : {"600", "700"}) add(QString::fromLatin1(n));
  page.deactivated();
  const int32_t crc = rec().Crc;

  page.Clear();  // the read's reset; no LoadData follows
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(macro()->currentIndex(), 0);
  // The list box is empty at this point, and a store that simply copied it would set Count to 0
  // and lose both numbers.
  page.deactivated();  // any store meanwhile
  EXPECT_EQ(rec().Count, 2);
  // An unchanged check value shows that the store did not compute it again over the empty list
  // box.
  EXPECT_EQ(rec().Crc, crc);
  EXPECT_EQ(rec().UploadNumbers(), QStringList({"600", "700"}));

  page.SaveConf();
  EXPECT_EQ(key(QStringLiteral("TEL 0")), "600");
  EXPECT_EQ(key(QStringLiteral("TEL 1")), "700");
  // Loading the file ends the state in which stores leave the numbers alone, so the deletion below
  // does reach the record.
  page.RestoreConf();
  EXPECT_EQ(shown(), QStringList({"600", "700"}));
  // Shown again: from now on the page's list is what is stored.
  list()->setCurrentRow(0);
  button("Del")->click();
  page.deactivated();
  EXPECT_EQ(rec().Count, 1);
  EXPECT_EQ(rec().Numbers[0], "700");
}

// The whole-file save and open with the real pages.
using VoicePageFiles = test::PageFilesTest;

TEST_F(VoicePageFiles, WholeFileSaveAndOpenKeepTheList) {
  auto& page = this->page<VoicePage>(PageId::Aut_Voz);
  for (const char* n : {"600", "700"}) {
    child<QLineEdit>(page, "PhoneText")->setText(QString::fromLatin1(n));
    child<QPushButton>(page, "Add")->click();
  }
  ASSERT_TRUE(commands.SaveConf());
  // Both the page and the record are emptied, so the two numbers can come back only from the file.
  page.Clear();
  ctx.model.VoiceAuth = VoiceAuthList{};
  ASSERT_TRUE(commands.RestoreConf());
  EXPECT_EQ(ctx.model.VoiceAuth.ListEntries(), QStringList({"600", "700"}));
  EXPECT_EQ(child<QListWidget>(page, "PhoneList")->count(), 2);
  // "No" was never changed, so its -1 has to survive the save and the open and not turn into macro
  // 0.
  EXPECT_EQ(ctx.model.VoiceAuth.CallMacro, -1);
}

}  // namespace
}  // namespace talvo
