// The texts that the digital and pulse input pages and their dialogs pass
// through the translation table are all in the shipped "Lang.txt": with it
// loaded nothing is learned, and the titles come out in English.
#include <gtest/gtest.h>

#include <QLabel>

#include "pages/digital/ayuda.h"
#include "pages/digital/caudal_page.h"
#include "pages/digital/digital_page.h"
#include "pages/digital/fake_totaliser_link.h"
#include "pages/digital/set_total.h"
#include "shell/app_context.h"
#include "shell/lang.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

TEST(ShippedTexts, EveryCaptionOfThePagesAndDialogsIsInTheTable) {
  test::TempLang temp;
  ASSERT_TRUE(temp.initShipped());
  Lang& lang = Lang::instance();
  lang.LangSel = 2;
  const int16_t lines = lang.LineCount();

  test::ScriptedDialogs dialogs;
  AppContext ctx;
  DigitalPage digital(ctx);
  digital.initialise();
  digital.ChangeIndex(8);
  CaudalPage caudal(ctx);
  caudal.initialise();
  Ayuda ayuda(QStringLiteral("KTV640"));
  test::FakeTotaliserLink link;
  link.open = false;
  SetTotal total(link, QStringLiteral("KTV640"));

  EXPECT_EQ(digital.title()->text(), "Digital input configuration  8");
  EXPECT_EQ(caudal.title()->text(), "Flow meter configuration 0");
  for (int i = lines; i < lang.LineCount(); ++i)
    ADD_FAILURE() << "not in the table: " << lang.Lines(i).toStdString();
}

}  // namespace
}  // namespace talvo
