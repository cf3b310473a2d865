// The texts of the analog, auxiliary and group pages are all in the shipped
// "Lang.txt", and the pages' own controls fit their area in both languages.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

#include "pages/analog/analog_page.h"
#include "pages/analog/aux_page.h"
#include "pages/analog/groups_page.h"
#include "shell/app_context.h"
#include "shell/lang.h"
#include "support/page_fit.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

class AnalogTextsTest : public testing::TestWithParam<int> {
 protected:
  AnalogTextsTest() {
    EXPECT_TRUE(lang_.initShipped());
    Lang& lang = Lang::instance();
    lang.LangSel = int16_t(GetParam());
    lines_ = lang.LineCount();
  }
  // Every text the pages asked for was in the table.
  void expectNothingLearned() {
    Lang& lang = Lang::instance();
    for (int i = lines_; i < lang.LineCount(); ++i)
      ADD_FAILURE() << "not in the table: " << lang.Lines(int16_t(i)).toStdString();
  }

  test::TempLang lang_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
  int lines_ = 0;
};

TEST_P(AnalogTextsTest, EveryCaptionIsInTheTableAndTheOwnControlsFit) {
  const bool english = GetParam() == 2;
  AnalogPage analog(ctx_);
  analog.initialise();
  analog.ChangeIndex(2);
  AuxPage aux(ctx_);
  aux.initialise();
  aux.ChangeIndex(1);
  GroupsPage groups(ctx_);
  groups.initialise();
  expectNothingLearned();

  EXPECT_EQ(analog.title()->text(), english ? "Analog input settings  2"
                                            : "Configuracion entrada analogica  2");
  EXPECT_EQ(aux.title()->text(), english ? "Auxiliary input settings  1 (150mVCC)"
                                         : "Configuracion entrada auxiliar  1 (150mVCC)");
  EXPECT_EQ(groups.FrameGrupo[0]->title(), english ? "Group  0" : "Grupo  0");
  EXPECT_EQ(analog.Int_NoHabil->text(), english ? "Disabled" : "No habil.");

  for (QWidget* page : {static_cast<QWidget*>(&analog), static_cast<QWidget*>(&aux),
                        static_cast<QWidget*>(&groups)}) {
    page->show();
    EXPECT_LE(page->layout()->totalMinimumSize().height(), kPageArea.height())
        << page->objectName().toStdString();
  }
  EXPECT_LE(groups.layout()->totalMinimumSize().width(), kPageArea.width());
  // Their own frames are not squeezed by the alarm frame, nor is it.
  test::ExpectShownControlsFit(&analog, "analog page");
  test::ExpectShownControlsFit(&aux, "auxiliary page");
  test::ExpectShownControlsFit(&groups, "groups page");
}

INSTANTIATE_TEST_SUITE_P(Languages, AnalogTextsTest, testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Spanish" : "English"; });

}  // namespace
}  // namespace talvo
