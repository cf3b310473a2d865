/*
 * Runs the save and open commands for configuration files against fake pages in a temporary folder
 * with scripted dialogs. Each fake page logs its name when it is saved or restored, so the tests
 * can check which pages took part and in what order. A save passes through the pages before the
 * file on disk changes; an open checks the header before it reaches a page. The refusal tests
 * therefore look at three things together: the single message, the busy state, and the file or
 * page values left as they were.
 */
#include "shell/config_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <map>
#include <memory>

#include "model/config_folder.h"
#include "platform/ini.h"
#include "platform/values.h"
#include "support/file_bytes.h"
#include "support/scripted_dialogs.h"
#include "support/special_files.h"

namespace talvo {
namespace {

// The model is the title of the message boxes; the tag is the VERSION value a file must carry to
// be opened.
const QString kModel = QStringLiteral("Talvo KTV640");
const QString kTag = QStringLiteral("KTV640");

// A page that files one small record: a name and a 16-bit value.
class FakePage : public ConfigPage {
 public:
  // The log is held by reference and shared by all pages of a registry, which is what makes their
  // order visible.
  FakePage(QString name, QString section, QStringList& log)
      : name_(std::move(name)), section_(std::move(section)), log_(log) {}
  void LoadText() override {}
  void Clear() override { value = 0; }
  void LoadData() override {}
  void SaveConf() override {
    log_ << name_;
    // Runs before this page writes its own keys, so a test can look at the disk in the middle of a
    // save.
    if (duringSave) duringSave();
    WriteIni(section_, QStringLiteral("NOMBRE"), name_ + extra);
    // A number that is not negative gets a leading space, as the expected files show: 5 is filed
    // as "VALOR= 5" and -3 as "VALOR=-3".
    WriteIni(section_, QStringLiteral("VALOR"), numText(value));
  }
  void RestoreConf() override {
    log_ << name_;
    const int16_t before = value;
    Clear();
    // Without this a value that does not fit would leave the 0 from Clear. A missing key is
    // another matter: it reads as 0 and replaces the old value.
    value = before;  // a field that does not fit keeps its value
    readInt16(section_, QStringLiteral("VALOR"), value);
    restoredName = ReadIni(section_, QStringLiteral("NOMBRE"));
    LoadData();
  }

  int16_t value = 5;
  QString restoredName;
  QString extra;
  std::function<void()> duringSave;

 private:
  QString name_, section_;
  QStringList& log_;
};

class FakeRegistry : public PageRegistry {
 public:
  FakeRegistry() {
    // Fifteen of these are filed. MODBUS, AUX and ANX are not, and are present so that a save or
    // an open that wrongly reached them would appear in the log.
    const std::pair<PageId, const char*> pages[] = {
        {PageId::E_Analog, "ANALOG 0"},   {PageId::Caudal, "CAUDAL 0"},
        {PageId::E_Digital, "DIGITAL 0"}, {PageId::CTimer, "CTIMER 0"},
        {PageId::WTimer, "WTIMER 0"},     {PageId::MTimer, "MTIMER 0"},
        {PageId::LTimer, "LTIMER 0"},     {PageId::General, "GENERAL"},
        {PageId::Grupos, "GRUPO 0"},      {PageId::Macros, "MACROS"},
        {PageId::GPRS, "GPRS"},           {PageId::Flags, "FLAG 0"},
        {PageId::E_Math, "MATH 0"},       {PageId::Aut_Voz, "AUT_VOZ"},
        {PageId::E_OneWire, "1WIRE 0"},   {PageId::E_MODBUS, "MODBUS 0"},
        {PageId::E_Aux, "AUX 0"},         {PageId::Anodix, "ANX"}};
    // The name is the section up to its first space: "1WIRE 0" gives "1WIRE", and "GENERAL" stays
    // whole.
    for (const auto& [id, section] : pages)
      pages_[id] =
          std::make_unique<FakePage>(QString(section).section(u' ', 0, 0), QString(section), log);
  }
  ConfigPage* configPage(PageId id) override { return page(id); }
  QWidget* widget(PageId) override { return nullptr; }
  bool exists(PageId) const override { return true; }
  FakePage* page(PageId id) {
    const auto it = pages_.find(id);
    return it == pages_.end() ? nullptr : it->second.get();
  }

  // Declared before pages_, so it outlives the pages that refer to it.
  QStringList log;

 private:
  std::map<PageId, std::unique_ptr<FakePage>> pages_;
};

// The sections of the fifteen filed pages, in the order of the save.
const QStringList kSavedSections = {"ANALOG 0", "CAUDAL 0", "DIGITAL 0", "CTIMER 0", "WTIMER 0",
                                    "MTIMER 0", "LTIMER 0", "GRUPO 0",   "MACROS",   "GPRS",
                                    "FLAG 0",   "MATH 0",   "AUT_VOZ",   "1WIRE 0"};
// GENERAL is saved eighth but has no section of its own in the list above: section names ignore
// case, so its keys join the [General] header, which is already first in the file.
const QStringList kFiledPages = {"ANALOG", "CAUDAL", "DIGITAL", "CTIMER",  "WTIMER",
                                 "MTIMER", "LTIMER", "GENERAL", "GRUPO",   "MACROS",
                                 "GPRS",   "FLAG",   "MATH",    "AUT_VOZ", "1WIRE"};

class ConfigFileTest : public test::ConfigFolderTest {
 protected:
  // Expects CRLF line ends and nothing after the closing bracket, since it cuts one character from
  // each end of the line.
  static QStringList headers(const QByteArray& bytes) {
    QStringList out;
    for (const QString& line : QString::fromLatin1(bytes).split(QStringLiteral("\r\n")))
      if (line.startsWith(u'[')) out << line.mid(1, line.size() - 2);
    return out;
  }

  test::ScriptedDialogs dialogs_;
  FakeRegistry pages_;
  // Declared last because it is built on pages_, which must exist before it and outlive it.
  ConfigFileCommands commands_{pages_, kModel, kTag};
};

TEST_F(ConfigFileTest, SaveToANewFileWritesTheHeaderThenThePagesInOrder) {
  SetConfigFilePath(path("new.zkr"));
  // The pages write into memory: the file appears only at the end.
  pages_.page(PageId::GPRS)->duringSave = [&] { EXPECT_FALSE(QFile::exists(path("new.zkr"))); };
  EXPECT_TRUE(commands_.SaveConf());
  EXPECT_EQ(pages_.log, kFiledPages);
  const QByteArray file = contents(path("new.zkr"));
  EXPECT_TRUE(
      file.startsWith("[General]\r\nVERSION=KTV640\r\nNOMBRE=GENERAL\r\nVALOR= 5\r\n"
                      "[ANALOG 0]\r\nNOMBRE=ANALOG\r\nVALOR= 5\r\n[CAUDAL 0]\r\n"))
      << file.left(200).toStdString();
  EXPECT_EQ(headers(file), QStringList{"General"} + kSavedSections);
  EXPECT_TRUE(dialogs_.messages.empty());
  // Switched on once for the whole save rather than once per page, and off again at the end.
  EXPECT_EQ(dialogs_.busyOnCount, 1);
  EXPECT_FALSE(dialogs_.busy());
}

TEST_F(ConfigFileTest, SaveOntoAFileKeepsWhatItDoesNotWrite) {
  const QByteArray foreign = "[MODBUS 0]\r\nNOMBRE=bomba\r\nVALOR= 3\r\n";
  // A file with other spellings and foreign content. The keys found are replaced in place under
  // their old spelling, new keys go to the end of their section, and new sections to the end of
  // the file.
  put(path("old.zkr"), "; hecho a mano\r\n[general]\r\nVERSION=KTV500\r\nVIEJA=1\r\n" + foreign +
                           "[Caudal 0]\r\nvalor= 9\r\nOTRA=x\r\n");
  SetConfigFilePath(path("old.zkr"));
  pages_.page(PageId::Caudal)->value = -3;
  EXPECT_TRUE(commands_.SaveConf());
  const QByteArray file = contents(path("old.zkr"));
  EXPECT_TRUE(file.startsWith(
      "; hecho a mano\r\n[general]\r\nVERSION=KTV640\r\nVIEJA=1\r\n"
      "NOMBRE=GENERAL\r\nVALOR= 5\r\n" +
      foreign + "[Caudal 0]\r\nvalor=-3\r\nOTRA=x\r\nNOMBRE=CAUDAL\r\n[ANALOG 0]\r\n"))
      << file.toStdString();
  // A MODBUS page exists in the registry but is not filed, so its section counts as foreign and
  // must be neither rewritten nor appended a second time.
  EXPECT_EQ(file.count("[MODBUS 0]"), 1);
}

TEST_F(ConfigFileTest, RestoreChecksTheHeaderExactly) {
  struct Case {
    const char* file;
    bool accepted;
  };
  // Section and key names match in any case, and a space or quotes around the value are dropped,
  // but the value itself must equal the tag exactly: "ktv640" and "KTV6400" are refused.
  const Case cases[] = {
      {"[General]\r\nVERSION=KTV640\r\n", true},
      {"[General]\r\nVERSION= KTV640\r\n", true},
      {"[GENERAL]\r\nVERSION=KTV640\r\n", true},
      {"[general]\r\nversion=\"KTV640\"\r\n", true},
      {"[General]\r\nVERSION=ktv640\r\n", false},
      {"[General]\r\nVERSION=KTV6400\r\n", false},
      {"[Otro]\r\nVERSION=KTV640\r\n", false},
      {"[General]\rVERSION=KTV640\r", true},  // lone CR line ends
      {"\xEF\xBB\xBF[General]\r\nVERSION=KTV640\r\n", false},  // a byte-order mark
      {"", false},
      {nullptr, false},  // no such file
  };
  for (const Case& c : cases) {
    const QString p = path("h.zkr");
    // The path is the same for all cases, so the file of the previous one has to go or the
    // missing-file case would find it.
    QFile::remove(p);
    if (c.file) put(p, c.file);
    SetConfigFilePath(p);
    pages_.log.clear();
    dialogs_.messages.clear();
    EXPECT_EQ(commands_.RestoreConf(), c.accepted) << (c.file ? c.file : "(missing)");
    EXPECT_FALSE(dialogs_.busy());
    if (c.accepted) {
      EXPECT_EQ(pages_.log, kFiledPages);
      EXPECT_TRUE(dialogs_.messages.empty());
    } else {
      // An empty log shows that the refusal came before any page was cleared or read.
      EXPECT_TRUE(pages_.log.isEmpty());
      ASSERT_EQ(dialogs_.messages.size(), 1u);
      EXPECT_EQ(dialogs_.messages[0].text, "No es un archivo de configuracion valido");
      EXPECT_EQ(dialogs_.messages[0].title, kModel);
      EXPECT_EQ(dialogs_.messages[0].icon, MsgIcon::None);
      EXPECT_EQ(dialogs_.messages[0].buttons, MsgButtons::Ok);
    }
  }
}

TEST_F(ConfigFileTest, AValueTooLargeForItsFieldDoesNotStopTheOpen) {
  // 99999 is beyond the 16-bit maximum of 32767. The sections after it show that the open carries
  // on, and the MODBUS one that a section present in the file is still not read when its page is
  // not filed.
  put(path("r.zkr"),
      "[General]\r\nVERSION=KTV640\r\n[CAUDAL 0]\r\nVALOR=99999\r\n"
      "[DIGITAL 0]\r\nVALOR= 12\r\nNOMBRE=puerta\r\n[1WIRE 0]\r\nVALOR=-4\r\n"
      "[MODBUS 0]\r\nVALOR= 8\r\n");
  SetConfigFilePath(path("r.zkr"));
  // Neither the default 5 nor the 0 of a cleared page, so the check below can tell a kept value
  // from both.
  pages_.page(PageId::Caudal)->value = 7;
  EXPECT_TRUE(commands_.RestoreConf());
  EXPECT_EQ(pages_.log, kFiledPages);
  EXPECT_EQ(pages_.page(PageId::Caudal)->value, 7);      // skipped, kept
  EXPECT_EQ(pages_.page(PageId::E_Digital)->value, 12);  // the pages after it
  EXPECT_EQ(pages_.page(PageId::E_Digital)->restoredName, "puerta");
  EXPECT_EQ(pages_.page(PageId::E_OneWire)->value, -4);
  EXPECT_EQ(pages_.page(PageId::E_MODBUS)->value, 5);  // not part of the open
  EXPECT_EQ(pages_.page(PageId::Flags)->value, 0);     // missing key reads 0
}

TEST_F(ConfigFileTest, ARefusedSaveIsReportedAndLeavesNoTrace) {
  put(path("plain"), "not a folder");
  // Three ways for the destination to be impossible: its folder does not exist, its folder is a
  // plain file, and the destination is itself a folder.
  for (const QString& p : {path("missing/x.zkr"), path("plain/x.zkr"), path("dir.zkr")}) {
    QDir(dir_.path()).mkdir("dir.zkr");
    dialogs_.messages.clear();
    SetConfigFilePath(p);
    EXPECT_FALSE(commands_.SaveConf()) << p.toStdString();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].title, kModel);
    // Only the start is compared; what follows the path is left open.
    EXPECT_TRUE(dialogs_.messages[0].text.startsWith(
        "No se pudo guardar el archivo de configuracion\n\n" + p));
    EXPECT_FALSE(dialogs_.busy());
  }
  EXPECT_FALSE(QFile::exists(path("missing/x.zkr")));
  EXPECT_EQ(contents(path("plain")), "not a folder");
  EXPECT_TRUE(QFileInfo(path("dir.zkr")).isDir());
  // Also catches a temporary file left beside the destination.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"plain"});
}

TEST_F(ConfigFileTest, ASaveIntoAReadOnlyFileIsReportedAndLeavesIt) {
  if (geteuid() == 0) GTEST_SKIP() << "the system lets root write a read-only file";
  const QByteArray old = "[General]\r\nVERSION=KTV640\r\n[CAUDAL 0]\r\nVALOR= 1\r\n";
  put(path("ro.zkr"), old);
  // Only the file is read-only. Its folder stays writable, so a save that merely renamed a new
  // file over the old one would succeed and fail this test.
  QFile::setPermissions(path("ro.zkr"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  SetConfigFilePath(path("ro.zkr"));
  EXPECT_FALSE(commands_.SaveConf());
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].title, kModel);
  EXPECT_EQ(contents(path("ro.zkr")), old);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"ro.zkr"});
  EXPECT_FALSE(dialogs_.busy());
}

TEST_F(ConfigFileTest, ASaveThatRunsOutOfSpaceLeavesTheOldFile) {
  // A file size limit stands in for a full disk (it holds for root too).
  const QByteArray old = "[General]\r\nVERSION=KTV640\r\n[CAUDAL 0]\r\nVALOR= 1\r\n";
  put(path("full.zkr"), old);
  SetConfigFilePath(path("full.zkr"));
  // Makes the file exceed the 4096-byte limit set below, while the old content stays far under it.
  pages_.page(PageId::GPRS)->extra = QString(8000, u'x');
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The default action of this signal ends the process. Once it is ignored, the write that passes
  // the limit returns an error, which the save can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered: raising it again up to the unchanged hard limit needs no
  // privilege.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is checked only after the limit and the signal handler are restored, so that the
  // test's own output is not subject to them.
  const bool ok = commands_.SaveConf();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(contents(path("full.zkr")), old);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"full.zkr"});
}

TEST_F(ConfigFileTest, SaveCommandAsksForANameAndAddsTheExtension) {
  struct Case {
    QString answer;
    QString saved;
  };
  // ".zkr" is added only to a name without an extension; "tres.ini" keeps its own.
  const Case cases[] = {
      {path("uno"), path("uno.zkr")},
      {path("dos.zkr"), path("dos.zkr")},
      {path("tres.ini"), path("tres.ini")},
  };
  for (const Case& c : cases) {
    dialogs_.fileAnswers.push_back(c.answer);
    commands_.SaveConfigFile();
    EXPECT_EQ(ConfigFilePath(), c.saved);
    EXPECT_TRUE(contents(c.saved).startsWith("[General]\r\nVERSION=KTV640\r\n"));
  }
  ASSERT_EQ(dialogs_.files.size(), 3u);
  EXPECT_TRUE(dialogs_.files[0].save);
  EXPECT_EQ(dialogs_.files[0].filter,
            "Archivo de configuracion ZKR (*.zkr)|*.zkr|Todos los ficheros (*.*)|*.*");
  // Cancel: nothing is written and the path stays.
  pages_.log.clear();
  dialogs_.fileAnswers.push_back(QString());
  commands_.SaveConfigFile();
  EXPECT_EQ(ConfigFilePath(), path("tres.ini"));
  EXPECT_TRUE(pages_.log.isEmpty());
  // Three for the three saves above; the cancelled one did not switch it on.
  EXPECT_EQ(dialogs_.busyOnCount, 3);
}

TEST_F(ConfigFileTest, OpenCommandRunsTheHookOnlyAfterAnAcceptedOpen) {
  int hooked = 0;
  commands_.afterOpen = [&] { ++hooked; };
  put(path("good.zkr"), "[General]\r\nVERSION=KTV640\r\n[CAUDAL 0]\r\nVALOR= 42\r\n");
  put(path("bad.zkr"), "[General]\r\nVERSION=OTRO\r\n[CAUDAL 0]\r\nVALOR= 1\r\n");
  // One answer for each of the three opens below: accepted, cancelled, refused.
  dialogs_.fileAnswers = {path("good.zkr"), QString(), path("bad.zkr")};
  commands_.OpenConfigFile();
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(pages_.page(PageId::Caudal)->value, 42);
  EXPECT_EQ(ConfigFilePath(), path("good.zkr"));
  ASSERT_EQ(dialogs_.files.size(), 1u);
  EXPECT_FALSE(dialogs_.files[0].save);
  EXPECT_EQ(dialogs_.files[0].filter, ConfigFileCommands::fileFilter());
  // Cancelled: model and path as they were.
  pages_.log.clear();
  commands_.OpenConfigFile();
  EXPECT_EQ(ConfigFilePath(), path("good.zkr"));
  EXPECT_TRUE(pages_.log.isEmpty());
  // Refused: reported, the hook does not run, the model stays.
  commands_.OpenConfigFile();
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(dialogs_.messages.size(), 1u);
  // The refused file holds 1 for this page, so 42 shows that its content was not taken over.
  EXPECT_EQ(pages_.page(PageId::Caudal)->value, 42);
}

// A file picked through "Todos los ficheros (*.*)" that is no configuration
// file at all: refused at once with the path, the model left as it was.
TEST_F(ConfigFileTest, AnOpenRefusesWhatIsNoPlainFileOrTooLarge) {
  test::SpecialFiles special;
  const QString big = path("big.zkr");
  {
    QFile f(big);
    // One byte over the limit. Resizing sets the length without writing the content.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(IniDocument::kMaxFileBytes + 1));
  }
  const QString lines = path("lines.zkr");
  // The header alone would be accepted, but the million empty lines behind it make the file too
  // large.
  put(lines, "[General]\r\nVERSION=KTV640\r\n" + QByteArray(1'000'000, '\n'));
  struct Case {
    QString file;
    const char* message;
  };
  std::vector<Case> cases;
  // These messages have a blank line before the path, the ones for large files a single line
  // break; the whole text is compared below.
  for (const QString& p : special.all())
    cases.push_back({p, "No es un archivo de configuracion valido\n\n"});
  cases.push_back({big, "El archivo es demasiado grande:\n"});
  cases.push_back({lines, "El archivo es demasiado grande:\n"});
  for (const Case& c : cases) {
    SetConfigFilePath(c.file);
    pages_.log.clear();
    dialogs_.messages.clear();
    // Set anew for each file, so a page cleared by one refused open cannot go unnoticed in the
    // next.
    pages_.page(PageId::Caudal)->value = 7;
    EXPECT_FALSE(commands_.RestoreConf()) << c.file.toStdString();
    EXPECT_TRUE(pages_.log.isEmpty());
    EXPECT_EQ(pages_.page(PageId::Caudal)->value, 7);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text, QString::fromUtf8(c.message) + c.file);
    EXPECT_EQ(dialogs_.messages[0].title, kModel);
    EXPECT_FALSE(dialogs_.busy());
  }
}

// Windows reads a file with a byte-order mark as Unicode: lines appended in
// Windows-1252 would leave a file that no reader reads whole.
TEST_F(ConfigFileTest, ASaveOntoAFileWithAByteOrderMarkIsRefused) {
  // The length is given because the text contains zero bytes, at the first of which a plain C
  // string would end. The 12 bytes are the two of the mark and "[G]" with its line end, two bytes
  // per character.
  const QByteArray old("\xFF\xFE[\0G\0]\0\r\0\n\0", 12);
  put(path("u.zkr"), old);
  SetConfigFilePath(path("u.zkr"));
  EXPECT_FALSE(commands_.SaveConf());
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  const QString text = dialogs_.messages[0].text;
  EXPECT_TRUE(text.startsWith("No se pudo guardar el archivo de configuracion\n\n" + path("u.zkr") +
                              "\n"))
      << text.toStdString();
  // The message names the encoding found, here from the mark FF FE, so the user learns why this
  // file was refused.
  EXPECT_TRUE(text.contains("UTF-16 LE")) << text.toStdString();
  EXPECT_EQ(contents(path("u.zkr")), old);
  EXPECT_FALSE(dialogs_.busy());
}

}  // namespace
}  // namespace talvo
