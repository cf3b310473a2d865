// The general page in the main window: its section in saved and opened
// files through the toolbar, the open's last steps, and the exit's port.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <memory>

#include "link/comms.h"
#include "link/general_page.h"
#include "shell/config_file.h"
#include "shell/main_fixture.h"
#include "support/file_bytes.h"
#include "support/qt_print.h"

namespace talvo::test {
namespace {

// Runs the general page inside the real main window, with a fake serial port and scripted dialogs.
// Tests fill the controls, press toolbar actions and compare the bytes on disk, the model and the
// controls. The link has to be in the context before start(), since the page scans its ports for
// the list.
class GeneralFilesTest : public MainFixture {
 protected:
  GeneralFilesTest() {
    storeNormalSettings();
    auto port = std::make_unique<FakeSerialPort>();
    port->available = {4, 7};
    comms_ = std::make_unique<Comms>(std::move(port));
    ctx_->comms = comms_.get();
    start();
  }
  // The window goes first: comms_ belongs to this class and is destroyed before the base's
  // members, so a window left to the base would outlive the link it uses. The configuration path
  // is shared between tests and is emptied for the next one.
  ~GeneralFilesTest() override {
    main_.reset();
    SetConfigFilePath(QString());
  }
  GeneralPage& general() {
    return *dynamic_cast<GeneralPage*>(main().pages().page(PageId::General));
  }
  QString file(const char* name) const { return cwd_.filePath(QString::fromLatin1(name)); }
  // The file name is queued before the trigger because the file dialog asks for its answer while
  // the action runs.
  void toolbar(const char* key, const QString& answer) {
    dialogs_.fileAnswers.push_back(answer);
    general().Toolbar->findChild<QAction*>(QString::fromLatin1(key))->trigger();
  }
  // The section headers of a file, in order.
  static QStringList headers(const QByteArray& bytes) {
    QStringList out;
    // Lines end in CR LF; splitting on the line feed leaves a CR, which trimmed() removes.
    for (const QByteArray& line : bytes.split('\n'))
      if (line.startsWith('[')) out << QString::fromLatin1(line.trimmed());
    return out;
  }
  // Ignores case, so [General] and [GENERAL] in one file count as two of the same section.
  static int generalSections(const QByteArray& bytes) {
    int n = 0;
    for (const QString& h : headers(bytes)) n += h.compare("[General]", Qt::CaseInsensitive) == 0;
    return n;
  }
  // Puts a recognisable value in each stored field and two numbers in the list. The priority is
  // chosen after the first add, because adding resets the entry fields; so the second entry alone
  // gets Prio=2.
  void fillPage() {
    GeneralPage& g = general();
    g.NameBox->setText(QStringLiteral("Pozo norte"));
    g.CSMVoda->click();
    g.RENVT->setText(QStringLiteral("15"));
    g.RENVN->setText(QStringLiteral("3"));
    g.PTLF->setText(QStringLiteral("+34699000111"));
    g.RestoreText->setText(QStringLiteral("Normal"));
    g.NewTlf->setText(QStringLiteral("+34600111222"));
    g.Anadir->click();
    g.NewTlf->setText(QStringLiteral("600"));
    g.PrioBox->setCurrentIndex(2);
    g.Anadir->click();
  }

  std::unique_ptr<Comms> comms_;
};

TEST_F(GeneralFilesTest, SavedFileHasOneGeneralSectionWithVersionFirstThenThePageKeys) {
  fillPage();
  toolbar("Guardar", file("unit.zkr"));
  const QByteArray bytes = fileBytes(file("unit.zkr"));
  // The exact text matters: VERSION leads, numbers carry a leading space, and the privilege PRV2
  // comes from the default selection.
  QByteArray expected =
      "[General]\r\nVERSION=KTV640\r\nNOMBRE=Pozo norte\r\nCSM=+34607003110\r\nRENVT= 15\r\n"
      "RENVN= 3\r\nPTLF=+34699000111\r\nRESTORE=Normal\r\nTLF 0=+34600111222,PRV2\r\n"
      "TLF 1=600,Prio=2,PRV2\r\n";
  // Unused list places are written too, as empty keys up to TLF 19.
  for (int i = 2; i < 20; ++i) expected += "TLF " + QByteArray::number(i) + "=\r\n";
  // Compared as a prefix because the sections of other pages follow.
  EXPECT_TRUE(bytes.startsWith(expected)) << bytes.toStdString();
  int general = 0;
  for (const QString& h : headers(bytes))
    general += h.compare("[General]", Qt::CaseInsensitive) == 0;
  EXPECT_EQ(general, 1);
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(GeneralFilesTest, RecordsAndControlsRoundTripThroughASavedAndOpenedFile) {
  fillPage();
  toolbar("Guardar", file("unit.zkr"));
  // A copy, not a reference: the page is cleared below and the open then refills the model, so the
  // saved values must be held apart.
  const GeneralSettings saved = ctx_->model.General;
  GeneralPage& g = general();
  // Clearing and choosing another option makes sure that what is checked afterwards came from the
  // file.
  g.Clear();
  g.CSMOtro->click();
  g.SMSCBox->setText(QStringLiteral("x"));
  toolbar("Abrir", file("unit.zkr"));
  const GeneralSettings& r = ctx_->model.General;
  EXPECT_EQ(r.DeviceName, saved.DeviceName);
  EXPECT_EQ(r.SmsCentre, "+34607003110");
  EXPECT_EQ(r.ResendMinutes, 15);
  EXPECT_EQ(r.ResendCount, 3);
  EXPECT_EQ(r.OwnNumber, saved.OwnNumber);
  EXPECT_EQ(r.RestoreText, saved.RestoreText);
  EXPECT_EQ(r.Phones, saved.Phones);
  EXPECT_EQ(g.NameBox->text(), "Pozo norte");
  EXPECT_EQ(g.RENVT->text(), "15");
  EXPECT_EQ(g.RENVN->text(), " 3");
  EXPECT_EQ(g.ListaTlf->count(), 2);
  // The open's last steps: the option of the opened number, the first entry.
  EXPECT_TRUE(g.CSMVoda->isChecked());
  EXPECT_FALSE(g.SMSCBox->isEnabled());
  EXPECT_EQ(g.ListaTlf->currentRow(), 0);
  EXPECT_EQ(ConfigFilePath(), file("unit.zkr"));
}

TEST_F(GeneralFilesTest, OpeningAFileWithAnotherCentreAndNoNumbersSelectsOther) {
  // The section is found despite its capitals. Its centre matches no preset, there are no TLF
  // keys, and 99999 does not fit the resend count.
  putFileBytes(file("b.zkr"),
               "[GENERAL]\r\nVERSION=KTV640\r\nCSM=+34600999999\r\nRENVN=99999\r\nPTLF=12\r\n");
  GeneralPage& g = general();
  g.CSMMovi->click();
  toolbar("Abrir", file("b.zkr"));
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_TRUE(g.CSMOtro->isChecked());
  EXPECT_TRUE(g.SMSCBox->isEnabled());
  EXPECT_EQ(g.SMSCBox->text(), "+34600999999");
  EXPECT_EQ(g.ListaTlf->count(), 0);
  EXPECT_EQ(g.ListaTlf->currentRow(), -1);
  // A resend count beyond 16 bits keeps the default and the open goes on.
  EXPECT_EQ(ctx_->model.General.ResendCount, 10);
  // The file has no RENVT key, and the minutes come out as 0 rather than the default 5.
  EXPECT_EQ(ctx_->model.General.ResendMinutes, 0);
  EXPECT_EQ(ctx_->model.General.OwnNumber, "12");
}

// Saving merges into the existing file. Known keys are replaced where they stand, the foreign key
// OTRA and the section [MODBUS 0] survive, and keys the file lacked are added at the end of the
// section, so CSM follows OTRA and TLF 19 comes last before the next header.
TEST_F(GeneralFilesTest, SavingOntoAFileThatSpellsTheSectionInCapitalsKeepsOneSection) {
  putFileBytes(file("old.zkr"),
               "[GENERAL]\r\nVERSION=KTV640\r\nNOMBRE=viejo\r\nOTRA=1\r\n[MODBUS 0]\r\nX=1\r\n");
  toolbar("Abrir", file("old.zkr"));
  EXPECT_EQ(general().NameBox->text(), "viejo");
  general().NameBox->setText(QStringLiteral("nuevo"));
  toolbar("Guardar", file("old.zkr"));
  const QByteArray bytes = fileBytes(file("old.zkr"));
  // The other pages' sections follow the kept ones.
  EXPECT_EQ(headers(bytes).mid(0, 2), (QStringList{"[GENERAL]", "[MODBUS 0]"}));
  EXPECT_EQ(generalSections(bytes), 1);
  EXPECT_TRUE(bytes.startsWith("[GENERAL]\r\nVERSION=KTV640\r\nNOMBRE=nuevo\r\nOTRA=1\r\nCSM=\r\n"))
      << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("TLF 19=\r\n[MODBUS 0]\r\nX=1\r\n"));
}

TEST_F(GeneralFilesTest, ARefusedOpenSkipsTheLastSteps) {
  // The wrong version refuses the file. Its centre is a preset, so taking it over would move the
  // selection away from Other and disable the box.
  putFileBytes(file("bad.zkr"), "[General]\r\nVERSION=OTRO\r\nCSM=+34609090909\r\n");
  GeneralPage& g = general();
  g.CSMOtro->click();
  dialogs_.messageAnswers = {MsgResult::Ok};
  toolbar("Abrir", file("bad.zkr"));
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_TRUE(g.CSMOtro->isChecked());
  EXPECT_TRUE(g.SMSCBox->isEnabled());
}

// The list shows COM 4 and COM 7, and closing the window stores the chosen number alone, with a
// leading space and without the COM prefix.
TEST_F(GeneralFilesTest, TheExitStoresThePortChosenFromTheScannedList) {
  GeneralPage& g = general();
  ASSERT_EQ(g.Puerto->count(), 2);
  EXPECT_EQ(g.SelectedPortItem(), "COM 4");
  g.Puerto->setCurrentIndex(1);
  main().show();
  main().close();
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(setting("ComPort"), " 7");
}

}  // namespace
}  // namespace talvo::test
