// Start-up and exit of the tool against a temporary settings store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QTimer>
#include <QTreeWidget>

#include "link/general_page.h"
#include "shell/main_fixture.h"
#include "shell/page.h"
#include "shell/recording_pages.h"

namespace talvo::test {
namespace {

using StartupTest = MainFixture;

// The chosen language is stored as plain "2" here, whereas an exit stores " 2" with a blank in
// front.
TEST_F(StartupTest, FirstStartStoresPortOneAndTheChosenLanguage) {
  options_.askLanguage = [this] {
    ++questions_;
    // Asked before the main window is visible and before the tree is built.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<Main*>(w)) {
        EXPECT_FALSE(m->isVisible());
        EXPECT_EQ(m->Tree->topLevelItemCount(), 0);
      }
    Lang::instance().LangSel = 2;
  };
  start();
  EXPECT_EQ(questions_, 1);
  EXPECT_EQ(setting("ComPort"), "1");
  EXPECT_EQ(setting("Idioma"), "2");
  EXPECT_EQ(Lang::instance().LangSel, 2);
}

TEST_F(StartupTest, CancelledQuestionStoresTheLanguageHeldBefore) {
  // The handler leaves LangSel as it is, which is all that a cancelled question amounts to. The 0
  // held before is then stored like a choice.
  options_.askLanguage = [this] { ++questions_; };
  start();
  EXPECT_EQ(questions_, 1);
  EXPECT_EQ(setting("ComPort"), "1");
  EXPECT_EQ(setting("Idioma"), "0");
  EXPECT_EQ(Lang::instance().LangSel, 0);
}

TEST_F(StartupTest, EitherSettingMissingAsksAgain) {
  for (const char* missing : {"ComPort", "Idioma"}) {
    SCOPED_TRACE(missing);
    // Both settings are put back in each round, so that only the one under test is missing.
    storeNormalSettings();
    storeSetting(missing, "");
    questions_ = 0;
    options_.askLanguage = [this] {
      ++questions_;
      Lang::instance().LangSel = 3;
    };
    start();
    EXPECT_EQ(questions_, 1);
    EXPECT_EQ(setting("Idioma"), "3");
    EXPECT_EQ(Lang::instance().LangSel, 3);
    // The window goes before the next round starts a new one on the same settings.
    main_.reset();
  }
}

TEST_F(StartupTest, NormalStartReadsTheLanguageWithoutAsking) {
  struct Case {
    const char* stored;
    int16_t lang;
  };
  // How stored text becomes a language number: leading blanks are skipped, and halves go to the
  // even neighbour, so " 2.5" gives 2 and "3.5" gives 4. Text that is no number gives 0, as does
  // 99999, which is above the 32767 that an int16_t can hold. "&H2" is read as hexadecimal.
  const Case cases[] = {{" 2", 2},  {"2", 2},   {"-1", -1},   {" 2.5", 2},
                        {"3.5", 4}, {"abc", 0}, {"99999", 0}, {"&H2", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    storeSetting("Idioma", c.stored);
    storeSetting("ComPort", " 3");
    // No case expects 7, so a start that did not read the setting would show up.
    Lang::instance().LangSel = 7;
    start();
    EXPECT_EQ(questions_, 0);
    EXPECT_EQ(Lang::instance().LangSel, c.lang);
    // A normal start only reads: the stored text stays as it was, blanks and unusable values
    // included.
    EXPECT_EQ(setting("Idioma"), c.stored);
    EXPECT_EQ(setting("ComPort"), " 3");
    main_.reset();
  }
}

TEST_F(StartupTest, TitleFixedFrameAndFlags) {
  storeNormalSettings();
  // Both flags are raised first, so the checks below prove that the start lowers them.
  ctx_->state.ReadInProgress = true;
  ctx_->state.TestRunning = true;
  start();
  EXPECT_EQ(main().windowTitle(), "Orvane KTV640 v3.5");
  EXPECT_EQ(main().minimumSize(), QSize(792, 566));
  EXPECT_EQ(main().maximumSize(), QSize(792, 566));
  const Qt::WindowFlags f = main().windowFlags();
  EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(f & Qt::WindowTitleHint);
  EXPECT_FALSE(ctx_->state.ReadInProgress);
  EXPECT_FALSE(ctx_->state.TestRunning);
  EXPECT_EQ(ctx_->profile.ModelName, "KTV640");
  EXPECT_EQ(ctx_->profile.DigitalCount, 9);
  EXPECT_EQ(ctx_->profile.FlowCount, 8);
  EXPECT_EQ(ctx_->profile.OneWireCount, 4);
  EXPECT_EQ(ctx_->profile.OutputCount, 2);
  EXPECT_EQ(ctx_->profile.AnalogCount + ctx_->profile.ModbusCount + ctx_->profile.AuxCount, 0);
  // The client area right of the tree panel, and no page on show.
  EXPECT_EQ(main().clientArea()->geometry(), QRect(143, 0, 649, 566));
  EXPECT_EQ(main().pageOnShow(), nullptr);
  for (int i = 0; i < kPageCount; ++i)
    if (QWidget* p = main().pages().existing(PageId(i))) {
      // Asked relative to the window, because isVisible() would be false for every page while the
      // window itself is hidden.
      EXPECT_FALSE(p->isVisibleTo(&main())) << i;
    }
}

TEST_F(StartupTest, ShipsAReadableIconAndToleratesAMissingOne) {
  const QString shipped = QCoreApplication::applicationDirPath() + "/velmo.ico";
  ASSERT_TRUE(QFile::exists(shipped));
  EXPECT_TRUE(QImageReader(shipped).canRead());
  EXPECT_EQ(ctx_->profile.IconPath, shipped);
  storeNormalSettings();
  start();
  EXPECT_FALSE(main().windowIcon().isNull());
  main_.reset();

  // Two ways to have no icon: a path with no file behind it, and a file that exists but holds no
  // picture. Either way the start must get as far as setting the title.
  const QString notAPicture = cwd_.filePath("velmo.ico");
  QFile f(notAPicture);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  for (const QString& path : {cwd_.filePath("missing.ico"), notAPicture}) {
    options_.profile.IconPath = path;
    start();
    EXPECT_EQ(main().windowTitle(), "Orvane KTV640 v3.5");
    main_.reset();
  }
}

TEST_F(StartupTest, ClearsTenPagesThenHidesThirteenInOrder) {
  storeNormalSettings();
  CallLog log;
  options_.pageOverrides = recordingPages(log);
  start();
  // Nine entries for the ten pages of the test's name: the tenth is GPRS, which leaves no trace in
  // the log.
  EXPECT_EQ(log.only("Clear"),
            (std::vector<std::string>{"Caudal.Clear", "E_Analog.Clear", "E_Digital.Clear",
                                      "CTimer.Clear", "LTimer.Clear", "WTimer.Clear",
                                      "Grupos.Clear", "E_MODBUS.Clear", "Macros.Clear"}));
  // The GPRS page's Clear resets only its record: the page is not created.
  EXPECT_FALSE(main().pages().exists(PageId::GPRS));
  // The first nine builds come in the order of the Clear calls above. The last four pages are
  // created although nothing clears them, which makes 9 + 4 = 13.
  EXPECT_EQ(log.only("build"),
            (std::vector<std::string>{
                "Caudal.build", "E_Analog.build", "E_Digital.build", "CTimer.build", "LTimer.build",
                "WTimer.build", "Grupos.build", "E_MODBUS.build", "Macros.build", "General.build",
                "T_Real_Talvo.build", "Firm.build", "Terminal.build"}));
  // Each page's load step ran once, right after its creation.
  EXPECT_EQ(log.only("loadStep").size(), 13u);
  // Being created and loaded does not count as being shown: no page's activated() may run during
  // the start.
  EXPECT_TRUE(log.only("show").empty());
}

class ExitTest : public MainFixture {
 protected:
  // Stored before each test body, so that the start finds both settings and asks no language
  // question.
  ExitTest() { storeNormalSettings(); }
  // The assertion returns from this helper only, so the calling test carries on after a failure
  // here.
  void selectPort(const QString& item) {
    auto* general = dynamic_cast<GeneralPage*>(main().pages().existing(PageId::General));
    ASSERT_NE(general, nullptr);
    general->Puerto->addItems({"COM 1", item});
    // The index counts from the top of the list, so this picks `item` only as long as Puerto had
    // no entries before the two added here.
    general->Puerto->setCurrentIndex(1);
  }
};

TEST_F(ExitTest, StoresThePortNumberTextAndTheLanguageWithItsBlank) {
  struct Case {
    const char* item;
    int16_t lang;
    const char* port;
    const char* idioma;
  };
  // The port text is the three characters after "COM": "COM 3" gives " 3", while "COM 100" gives "
  // 10" and loses its last digit. The language has a blank where a minus sign would stand, hence "
  // 2" but "-1".
  const Case cases[] = {
      {"COM 3", 2, " 3", " 2"}, {"COM 12", 0, " 12", " 0"}, {"COM 100", -1, " 10", "-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    start();
    main().show();
    selectPort(c.item);
    Lang::instance().LangSel = c.lang;
    // The count is per case: each close must end the process exactly once.
    ends_ = 0;
    EXPECT_TRUE(main().close());
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(setting("ComPort"), c.port);
    EXPECT_EQ(setting("Idioma"), c.idioma);
    EXPECT_FALSE(main().isVisible());
    main_.reset();
  }
}

TEST_F(ExitTest, WithoutASelectedPortKeepsTheStoredOneSoTheLanguageIsNotAskedAgain) {
  // With no port selected, the exit must leave this value alone. If it were lost, the second start
  // below would find a setting missing and ask for the language.
  storeSetting("ComPort", " 7");
  storeSetting("Idioma", " 2");
  start();
  main().show();
  main().close();
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(setting("ComPort"), " 7");
  EXPECT_EQ(setting("Idioma"), " 2");
  main_.reset();
  start();  // the fixture fails the test on a language question
  EXPECT_EQ(questions_, 0);
}

TEST_F(ExitTest, ClosesTheFormsItListsAndEndsOnce) {
  start();
  main().show();
  // Puts a configuration page on show, so that the exit has an open page to close besides the ones
  // created at start.
  main().NodeClick("Caudal_1");
  main().close();
  main().close();  // a second request while exiting does nothing more
  EXPECT_EQ(ends_, 1);
  // Asked relative to the client area, since the closed window would make every page count as
  // invisible anyway. All three pages must exist by now, as the pointer is used unchecked.
  for (PageId id : {PageId::Caudal, PageId::General, PageId::Terminal})
    EXPECT_FALSE(main().pages().existing(id)->isVisibleTo(main().clientArea()));
}

TEST_F(ExitTest, CloseDuringAWaitForTheUnitStoresTheSettingsAndEnds) {
  QEventLoop wait;  // an exchange pumping events while the unit never answers
  // Takes the place of the real process end: it counts the call and ends the loop, so that the
  // test can go on to check what was stored.
  options_.endProcess = [&] {
    ++ends_;
    wait.quit();
  };
  start();
  main().show();
  selectPort("COM 4");
  Lang::instance().LangSel = 1;
  // A zero timer fires only once events are being processed, so the close arrives from inside
  // wait.exec() and not before it.
  QTimer::singleShot(0, &main(), [this] { main().close(); });
  QTimer guard;  // keeps a broken exit from hanging the suite
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &wait, [&] {
    ADD_FAILURE() << "the wait was not ended";
    wait.quit();
  });
  // Ten seconds is only the upper limit: a working exit quits the loop long before that.
  guard.start(10000);
  wait.exec();
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(setting("ComPort"), " 4");
  EXPECT_EQ(setting("Idioma"), " 1");
}

TEST_F(ExitTest, TheRealEndLeavesTheProcessAtOnceFromWithinAWait) {
  // Forked, so that the child stores into this test's settings folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  // An empty function means that nothing replaces the real end of the process. It runs in the
  // child, where returning from the wait leads to abort() and so fails the expected exit code 0.
  options_.endProcess = {};
  EXPECT_EXIT(
      {
        start();
        main().show();
        Lang::instance().LangSel = 5;
        QEventLoop wait;
        QTimer::singleShot(0, &main(), [this] { main().close(); });
        wait.exec();
        std::fputs("ran on after the exit\n", stderr);
        std::abort();
      },
      ::testing::ExitedWithCode(0), "");
  // LangSel became 5 in the child's memory only, so the parent can see " 5" here only if the child
  // wrote it to the store before it ended.
  EXPECT_EQ(setting("Idioma"), " 5");
}

}  // namespace
}  // namespace talvo::test
