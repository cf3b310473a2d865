// The flag, macro and cathodic-protection pages with the shipped "Lang.txt":
// every text they translate is in it, and in Spanish and English every
// control fits the page area with its caption whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>

#include "pages/logic/flags_page.h"
#include "pages/logic/macros_page.h"
#include "service/anodix_page.h"
#include "shell/app_context.h"
#include "shell/lang.h"
#include "support/expect_fits.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

// Reads the shipped translation table and, with it loaded, builds the three pages in each language
// to check their captions and layout. The path starts from this source file's own folder and
// climbs three levels to reach data; a file that cannot be opened gives an empty array. Texts
// missing from the table are appended to it as they are asked for, so the test compares the line
// count before and after and names each line gained.
QByteArray shippedTable() {
  QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../../../data/Lang.txt");
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(LogicPageTexts, AllInTheShippedTableAndEveryControlFits) {
  test::TempLang temp;
  temp.writeBytes(shippedTable());
  Lang& lang = Lang::instance();
  ASSERT_TRUE(lang.Init());
  // Taken before any page exists, so that everything the pages ask for counts as new.
  const int16_t lines = lang.LineCount();
  test::ScriptedDialogs dialogs;
  dialogs.defaultMessageAnswer = MsgResult::Ok;

  for (int16_t sel : {1, 2}) {
    // The language has to be set before the pages are built below, as they take their captions
    // while being set up.
    lang.LangSel = sel;
    const char* language = sel == 1 ? "Spanish" : "English";
    AppContext ctx;
    FlagsPage flags(ctx);
    flags.initialise();
    flags.ChangeIndex(15);
    MacrosPage macros(ctx);
    macros.initialise();
    macros.MacroNum->setCurrentIndex(20);
    macros.MacroCommand->setText("X");
    macros.AddEquation();
    // 41 lines put the next add past the 40 that are sent, which brings up that notice.
    for (int i = 0; i < 41; ++i) ctx.model.MacroLines[size_t(i)] = "MACRO1={X}";
    macros.LoadData();
    macros.MacroNum->setCurrentIndex(55);
    macros.MacroCommand->setText("X");
    macros.AddMacro();
    macros.MacroCommand->setText(QString(300, u'x'));
    macros.AddMacro();
    macros.MacroName->setText("n");
    macros.MacroNum->setCurrentIndex(1);
    macros.AddEquation();
    AnodixPage anodix(ctx);
    anodix.initialise();
    test::expectFits(flags, language);
    test::expectFits(macros, language);
    test::expectFits(anodix, language);
    if (sel == 2) {
      EXPECT_EQ(flags.title()->text(), "Flag alarm  15");
      // Only the first two words are compared, because the figure follows them.
      EXPECT_EQ(macros.FreeMem->text().section(u' ', 0, 1), "Memory left");
      EXPECT_EQ(anodix.Titulo->text(), "Cathodic protection");
    }
  }
  // Four add calls in each of two languages, with at least one message apiece, make 8.
  EXPECT_GE(dialogs.messages.size(), 8u);
  for (int i = lines; i < lang.LineCount(); ++i)
    ADD_FAILURE() << "not in the table: " << lang.Lines(i).toStdString();
}

}  // namespace
}  // namespace talvo
