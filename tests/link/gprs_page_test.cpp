// The GPRS page on its record: defaults shown, the boxes' check, the address
// boxes' pass-through, the file section through the page and the whole-file
// commands.
#include "link/gprs_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <map>
#include <optional>

#include "pages/digital/named_child.h"
#include "platform/ip_box.h"
#include "shell/config_file.h"
#include "link/page_files_fixture.h"
#include "support/key_typing.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

using test::child;

const char* const kNumberBoxes[] = {"TextAPNRetry", "TextAPNRetryTime", "TextConTimeOut",
                                    "TextPort",     "TextTimeout",      "TextFTPRetry",
                                    "TextFTPRetryTime"};

class GprsPageTest : public testing::Test {
 protected:
  GprsPageTest() {
    GprsPage::ClearRecords(ctx);  // as start-up does
    page.initialise();
  }
  QLineEdit* box(const char* name) { return child<QLineEdit>(page, name); }
  IpBox* ip(const char* name) { return child<IpBox>(page, name); }
  QCheckBox* check(const char* name) { return child<QCheckBox>(page, name); }
  QStringList numbersShown() {
    QStringList out;
    for (const char* n : kNumberBoxes) out << box(n)->text();
    return out;
  }
  // Leaving the page stores its controls.
  void leave() { page.deactivated(); }
  QString key(const char* k) { return ReadIni(QStringLiteral("GPRS"), QLatin1String(k)); }

  test::ScriptedDialogs seam;
  test::TempConfigFile file;
  AppContext ctx;
  GprsPage page{ctx};
};

TEST_F(GprsPageTest, AFreshStartShowsTheDefaultsWithThePasswordsMasked) {
  EXPECT_EQ(numbersShown(), QStringList({"10", "60", "120", "0", "300", "10", "60"}));
  EXPECT_FALSE(check("CheckMantener")->isChecked());
  EXPECT_FALSE(check("CheckHabilGPRS")->isChecked());
  EXPECT_EQ(ip("IPInputBox")->text(), "0");
  EXPECT_EQ(ip("IPInputBox1")->text(), "0");
  for (const char* n : {"TextAPNServer", "TextAPNUserName", "TextRuta", "TextFTPUser"})
    EXPECT_EQ(box(n)->echoMode(), QLineEdit::Normal) << n;
  for (const char* n : {"TextAPNPassword", "TextFTPPass"})
    EXPECT_EQ(box(n)->echoMode(), QLineEdit::Password) << n;
  EXPECT_EQ(child<QLabel>(page, "Titulo")->text(), "Configuracion parametros GPRS");
  EXPECT_EQ(child<QGroupBox>(page, "FrameAPN")->title(), "Parametros de la APN");
  EXPECT_EQ(check("CheckHabilGPRS")->text(), "Habilitar comunicacion GPRS");
  EXPECT_EQ(child<QLabel>(page, "LabelFTPPass")->text(), QString::fromUtf8("Contraseña:"));
  EXPECT_EQ(child<QLabel>(page, "LabelSegundos3")->text(), "Segundos");
}

TEST_F(GprsPageTest, ClearResetsTheRecordAndLeavesTheControls) {
  box("TextPort")->setText(QStringLiteral("8080"));
  leave();
  ASSERT_EQ(ctx.model.Gprs.ServerPort, 8080);
  page.Clear();
  EXPECT_EQ(ctx.model.Gprs.ServerPort, 0);
  EXPECT_EQ(box("TextPort")->text(), "8080");
}

// The field check turns a box red while its text is no integer text; the
// store takes the text's leading number, halves to even, 0 for none, and a
// number beyond the field keeps the field's value.
TEST_F(GprsPageTest, NumberBoxesAreCheckedAndStoredByTheirLeadingNumber) {
  const QColor red(255, 0, 0);
  const QColor window = QApplication::palette().color(QPalette::Base);
  struct Case {
    const char* box;
    const char* text;
    bool valid;
    int stored;
  } cases[] = {
      {"TextPort", "1.5", false, 2},         {"TextPort", "2.5", false, 2},
      {"TextPort", "abc", false, 0},         {"TextPort", " 7 ", true, 7},
      {"TextPort", "70000", true, 70000},    {"TextAPNRetry", "99999", true, 10},
      {"TextAPNRetryTime", "1,5", false, 1}, {"TextFTPRetryTime", "-3", true, -3},
      {"TextTimeout", "", false, 0},         {"TextConTimeOut", "&H10", true, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.text);
    GprsPage::ClearRecords(ctx);
    page.LoadData();
    box(c.box)->setText(QString::fromLatin1(c.text));
    page.CheckFields();
    for (const char* n : kNumberBoxes)
      EXPECT_EQ(box(n)->palette().color(QPalette::Base),
                (n == std::string(c.box) && !c.valid) ? red : window)
          << n;
    leave();
    const GprsSettings& g = ctx.model.Gprs;
    const std::map<std::string, int> stored = {
        {"TextAPNRetry", g.ApnRetries},    {"TextAPNRetryTime", g.ApnRetryTime},
        {"TextConTimeOut", g.ApnTimeOut},  {"TextPort", g.ServerPort},
        {"TextTimeout", g.ServerTimeOut},  {"TextFTPRetry", g.FtpRetries},
        {"TextFTPRetryTime", g.FtpRetryTime}};
    EXPECT_EQ(stored.at(c.box), c.stored);
  }
}

// Typing is limited to each box's width; values from a file or the unit
// are shown and kept whole.
TEST_F(GprsPageTest, TypingIsLimitedButLoadedValuesAreNotCut) {
  box("TextAPNRetry")->clear();
  test::type(box("TextAPNRetry"), QStringLiteral("1234"));
  EXPECT_EQ(box("TextAPNRetry")->text(), "12");
  ctx.model.Gprs.ServerPort = 1234567;
  ctx.model.Gprs.ApnRetries = 12345;
  page.LoadData();
  EXPECT_EQ(box("TextPort")->text(), "1234567");
  EXPECT_EQ(box("TextAPNRetry")->text(), "12345");
  leave();
  EXPECT_EQ(ctx.model.Gprs.ServerPort, 1234567);
  EXPECT_EQ(ctx.model.Gprs.ApnRetries, 12345);
}

// "0" (the default) or any other text that is not a dotted address passes
// through showing, storing and saving unchanged; an edited box gives its
// four fields.
TEST_F(GprsPageTest, AddressTextsPassThroughUnchangedUntilEdited) {
  for (const char* text : {"0", "", "abc", "10.0.0.1", "300.1.2.3", "000.000.000.000"}) {
    SCOPED_TRACE(text);
    ctx.model.Gprs.ServerIp = QString::fromLatin1(text);
    ctx.model.Gprs.FtpIp = QString::fromLatin1(text);
    page.LoadData();
    leave();
    EXPECT_EQ(ctx.model.Gprs.ServerIp, text);
    page.SaveConf();
    EXPECT_EQ(key("SERVER_IP"), text);
    EXPECT_EQ(key("FTP_IP"), text);
    page.RestoreConf();
    EXPECT_EQ(ip("IPInputBox")->text(), text);
    EXPECT_EQ(ctx.model.Gprs.FtpIp, text);
  }
  ip("IPInputBox1")->setField(0, QStringLiteral("192"));
  ip("IPInputBox1")->setField(1, QStringLiteral("168"));
  ip("IPInputBox1")->setField(2, QStringLiteral("1"));
  ip("IPInputBox1")->setField(3, QStringLiteral("20"));
  page.SaveConf();
  EXPECT_EQ(key("FTP_IP"), "192.168.1.20");
  EXPECT_EQ(key("SERVER_IP"), "000.000.000.000");
}

// What the user typed goes to the file and comes back into the controls,
// the passwords as typed.
TEST_F(GprsPageTest, TheSectionRoundTripsThroughThePage) {
  const std::pair<const char*, const char*> typed[] = {
      {"TextAPNServer", "internet.example"}, {"TextAPNPassword", "p=a;s s"},
      {"TextAPNUserName", "usuario"},        {"TextAPNRetry", "3"},
      {"TextAPNRetryTime", "-1"},            {"TextConTimeOut", "32767"},
      {"TextPort", "70000"},                 {"TextTimeout", "0"},
      {"TextRuta", "/datos/talvo"},          {"TextFTPUser", "ftp"},
      {"TextFTPPass", "contraseña"},         {"TextFTPRetry", "99"},
      {"TextFTPRetryTime", "9999"},
  };
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch);
    GprsPage::ClearRecords(ctx);
    page.LoadData();
    for (const auto& [name, text] : typed) box(name)->setText(QString::fromUtf8(text));
    ip("IPInputBox")->setText(QStringLiteral("192.168.1.10"));
    check("CheckMantener")->setChecked(true);
    check("CheckHabilGPRS")->setChecked(true);
    {
      std::optional<IniBatch> b;
      if (batch) b.emplace(ConfigFilePath());
      page.SaveConf();
    }
    EXPECT_EQ(key("APN_PASS"), "p=a;s s");
    EXPECT_EQ(key("ALWAYS_CON"), "True");
    GprsPage::ClearRecords(ctx);
    page.LoadData();
    {
      std::optional<IniBatch> b;
      if (batch) b.emplace(ConfigFilePath());
      page.RestoreConf();
    }
    for (const auto& [name, text] : typed) EXPECT_EQ(box(name)->text(), QString::fromUtf8(text));
    EXPECT_EQ(ip("IPInputBox")->text(), "192.168.1.10");
    EXPECT_EQ(ip("IPInputBox1")->text(), "0");
    EXPECT_TRUE(check("CheckMantener")->isChecked());
    EXPECT_TRUE(check("CheckHabilGPRS")->isChecked());
  }
}

// A value in the file that does not fit its field keeps the default and the
// open goes on; a Boolean is true only for exactly "True"; a missing section
// gives 0, empty and false (not the defaults).
TEST_F(GprsPageTest, RestoreSkipsWhatDoesNotFitAndGoesOn) {
  file.put("[GPRS]\r\nAPN_RETRIES= 99999\r\nENABLED=true\r\nALWAYS_CON=True\r\n"
           "SERVER_PORT= 8080\r\nFTP_RETIME= 30\r\n");
  page.RestoreConf();
  EXPECT_EQ(box("TextAPNRetry")->text(), "10");
  EXPECT_FALSE(check("CheckHabilGPRS")->isChecked());
  EXPECT_TRUE(check("CheckMantener")->isChecked());
  EXPECT_EQ(box("TextPort")->text(), "8080");
  EXPECT_EQ(box("TextFTPRetryTime")->text(), "30");
  EXPECT_EQ(box("TextTimeout")->text(), "0");

  file.put("[General]\r\nVERSION=KTV640\r\n");
  page.RestoreConf();
  EXPECT_EQ(numbersShown(), QStringList({"0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(ip("IPInputBox")->text(), "");
  EXPECT_FALSE(check("CheckMantener")->isChecked());
}

// The whole-file save and open with the real pages.
using GprsPageFiles = test::PageFilesTest;

TEST_F(GprsPageFiles, WholeFileSaveAndOpenKeepTheSettings) {
  auto& page = this->page<GprsPage>(PageId::GPRS);
  child<QLineEdit>(page, "TextAPNServer")->setText(QStringLiteral("apn.example"));
  child<QLineEdit>(page, "TextFTPRetry")->setText(QStringLiteral("7"));
  ASSERT_TRUE(commands.SaveConf());
  ctx.model.Gprs.Clear();
  page.LoadData();
  ASSERT_TRUE(commands.RestoreConf());
  EXPECT_EQ(ctx.model.Gprs.ApnServer, "apn.example");
  EXPECT_EQ(ctx.model.Gprs.FtpRetries, 7);
  EXPECT_EQ(ctx.model.Gprs.ServerIp, "0");
  EXPECT_EQ(child<QLineEdit>(page, "TextFTPRetry")->text(), "7");
}

}  // namespace
}  // namespace talvo
