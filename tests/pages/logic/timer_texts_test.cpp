// The timer pages with the shipped translation table: every caption is in
// it (nothing is learned), the titles come out in English, and the pages
// fit their area in both languages with no control squeezed below its
// minimum size.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>

#include "pages/logic/timer_pages.h"
#include "shell/app_context.h"
#include "shell/lang.h"
#include "support/page_fit.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

// The page's layout within the page area, and every control on show fits.
void expectFits(QWidget& page) {
  page.layout()->activate();
  EXPECT_LE(page.layout()->minimumSize().width(), kPageArea.width());
  EXPECT_LE(page.layout()->minimumSize().height(), kPageArea.height());
  test::ExpectShownControlsFit(&page, page.objectName().toStdString().c_str());
}

TEST(TimerTexts, EveryCaptionIsInTheTableAndThePagesFitInBothLanguages) {
  test::TempLang temp;
  ASSERT_TRUE(temp.initShipped());
  Lang& lang = Lang::instance();
  const int16_t lines = lang.LineCount();
  test::ScriptedDialogs dialogs;
  AppContext ctx;
  for (int16_t language : {1, 2}) {
    SCOPED_TRACE(language);
    lang.LangSel = language;
    CyclicTimerPage cyclic(ctx);
    WeeklyTimerPage weekly(ctx);
    MonthlyTimerPage monthly(ctx);
    LongTimerPage longPage(ctx);
    for (TimerPage* p : std::initializer_list<TimerPage*>{&cyclic, &weekly, &monthly, &longPage}) {
      p->initialise();
      p->ChangeIndex(12);
      p->show();
      expectFits(*p);
    }
    if (language == 2) {
      EXPECT_EQ(cyclic.title()->text(), "Cyclic timer settings  12 a 15");
      EXPECT_EQ(longPage.title()->text(), "Long timer settings  12 a 15");
      EXPECT_EQ(weekly.frameAt(1).FrameTimer->title(), "Timer  13");
      EXPECT_EQ(monthly.frameAt(0).FrameHorario->title(), "Days / run time");
      EXPECT_EQ(monthly.own[0].Days[31]->text(), "Ultimo del mes");  // never translated
    }
  }
  for (int i = lines; i < lang.LineCount(); ++i)
    ADD_FAILURE() << "not in the table: " << lang.Lines(i).toStdString();
}

}  // namespace
}  // namespace talvo
