// The texts of the analog, auxiliary and group pages are all in the shipped
// "Lang.txt", and the pages' own controls fit their area in both languages.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

#include "pages/analog/analog_page.h"
#include "pages/analog/aux_page.h"
#include "pages/analog/groups_page.h"
#include "shell/app_context.h"
#include "shell/lang.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

QByteArray shippedTable() {
  QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../../../data/Lang.txt");
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The controls on show below `root`, outside `skip`, that are smaller than
// they need to be.
QStringList squeezed(QWidget* root, QWidget* skip) {
  QStringList out;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(root) || (skip && (w == skip || skip->isAncestorOf(w)))) continue;
    const QSize need = w->minimumSizeHint();
    if (w->width() < need.width() || w->height() < need.height())
      out << w->objectName() + ": " + QString::number(w->width()) + " < " +
                 QString::number(need.width());
  }
  return out;
}

class AnalogTextsTest : public testing::TestWithParam<int> {
 protected:
  AnalogTextsTest() {
    lang_.writeBytes(shippedTable());
    Lang& lang = Lang::instance();
    EXPECT_TRUE(lang.Init());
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
  // The alarm frame is the channel pages' shared part; their own frames must
  // not be squeezed by it.
  EXPECT_EQ(squeezed(&analog, &analog.frame()), QStringList());
  EXPECT_EQ(squeezed(&aux, &aux.frame()), QStringList());
  EXPECT_EQ(squeezed(&groups, nullptr), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Languages, AnalogTextsTest, testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Spanish" : "English"; });

}  // namespace
}  // namespace talvo
