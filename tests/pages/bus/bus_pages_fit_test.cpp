// The channel pages fit the page area at the default fonts, in Spanish and
// in English: their layouts ask for no more room than the area has, so no
// control gets less than its minimum size; and their controls stand where
// they belong: the enabling flag right of the time window in the alarm
// frame, "Leer ID" as near its place as the page allows, and the bit-mask
// calculator a window of its own with a result box the user may edit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "pages/analog/analog_page.h"
#include "pages/analog/aux_page.h"
#include "pages/bus/math_page.h"
#include "pages/bus/modbus_page.h"
#include "pages/bus/onewire_page.h"
#include "pages/digital/caudal_page.h"
#include "pages/digital/digital_page.h"
#include "platform/ip_box.h"
#include "shell/app_context.h"
#include "shell/lang.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

// `w`'s rectangle in `page`'s coordinates.
QRect on(QWidget& page, const QWidget* w) {
  return QRect(w->mapTo(&page, QPoint(0, 0)), w->size());
}

// Shown and laid out, with every size hint up to date.
void layOut(QWidget& page) {
  page.show();
  QCoreApplication::processEvents();
  page.layout()->activate();
  QCoreApplication::processEvents();
}

template <class PageClass>
void expectFits(int language) {
  AppContext ctx;
  PageClass page(ctx);
  page.initialise();
  page.ChangeIndex(3);  // the load step again, in the language chosen
  layOut(page);  // shown: the controls' size hints as they are on show
  const QSize need = page.layout()->minimumSize();
  SCOPED_TRACE(page.objectName().toStdString() + " in language " + std::to_string(language));
  EXPECT_LE(need.width(), kPageArea.width());
  EXPECT_LE(need.height(), kPageArea.height());
}

class ChannelPagesFit : public testing::Test {
 protected:
  ChannelPagesFit() { EXPECT_TRUE(temp_.initShipped()); }
  static void useLanguage(int language) { Lang::instance().LangSel = int16_t(language); }

  test::TempLang temp_;
  test::ScriptedDialogs dialogs_;
};

// The pages that carry the alarm frame with the enabling flag; `each` runs
// a check templated on the page class for every one.
template <class... Pages>
struct PageKinds {
  template <class Check>
  static void each(Check check) {
    (check.template operator()<Pages>(), ...);
  }
};
using FlaggedPages = PageKinds<DigitalPage, CaudalPage, AnalogPage, AuxPage, ModbusPage,
                               OneWirePage, MathPage>;

TEST_F(ChannelPagesFit, EveryPageFitsItsAreaInBothLanguages) {
  for (int language : {1, 2}) {
    useLanguage(language);
    FlaggedPages::each([language]<class P>() { expectFits<P>(language); });
  }
}

// The enabling flag's frame stands in the alarm frame's right-hand column:
// right of the time window, beside it.
template <class PageClass>
void expectFlagRightOfTheTimeWindow(int language) {
  AppContext ctx;
  PageClass page(ctx);
  page.initialise();
  page.ChangeIndex(1);
  layOut(page);
  SCOPED_TRACE(page.objectName().toStdString() + " in language " + std::to_string(language));
  const AlarmFrame& f = page.frame();
  ASSERT_TRUE(f.FrameFlag->isVisibleTo(&page));
  const QRect flag = on(page, f.FrameFlag);
  const QRect window = on(page, f.FrameHorario);
  EXPECT_GE(flag.left(), window.right());
  EXPECT_LT(flag.top(), window.bottom());  // on the time window's rows
  EXPECT_GT(flag.bottom(), window.top());
  EXPECT_GE(flag.left(), on(page, f.FrameNotificacion).right());
}

TEST_F(ChannelPagesFit, TheFlagFrameStandsRightOfTheTimeWindow) {
  for (int language : {1, 2}) {
    useLanguage(language);
    FlaggedPages::each([language]<class P>() { expectFlagRightOfTheTimeWindow<P>(language); });
  }
}

// "Leer ID" belongs right of ID1 on its row, but there the address row
// would be wider than the page at the default fonts: the interface frame on
// its left, "ID de la sonda:" and two dotted boxes of three digits a field
// leave no room for the button. It stands above ID1, its right edge on
// ID1's. The width it lacks right of ID1, in pixels, in Spanish and in
// English:
constexpr int kLeerIdLacks[] = {69, 68};

TEST_F(ChannelPagesFit, LeerIdStandsAboveId1ForWantOfRoomBesideIt) {
  for (int language : {1, 2}) {
    useLanguage(language);
    SCOPED_TRACE("language " + std::to_string(language));
    AppContext ctx;
    OneWirePage page(ctx);
    page.initialise();
    layOut(page);
    const QRect button = on(page, page.BotonLeerId);
    const QRect id1 = on(page, page.ID1);
    EXPECT_LE(button.bottom(), id1.top());
    EXPECT_EQ(button.right(), id1.right());

    // Beside ID1 the page would need more than its area.
    auto* grid = qobject_cast<QGridLayout*>(page.FrameID->layout());
    ASSERT_NE(grid, nullptr);
    grid->removeWidget(page.BotonLeerId);
    grid->addWidget(page.BotonLeerId, 1, 3);
    layOut(page);
    const int lacks = page.layout()->minimumSize().width() - kPageArea.width();
    EXPECT_GT(lacks, 0) << "it fits right of ID1 now: put it there";
    EXPECT_EQ(lacks, kLeerIdLacks[language - 1]);
  }
}

TEST_F(ChannelPagesFit, TheBitMaskCalculatorIsAWindowOfItsOwnWithAnEditableResult) {
  AppContext ctx;
  ModbusPage page(ctx);
  page.initialise();
  page.OptDigital->click();
  page.HelpBut->click();
  AyudaHex* calculator = page.calculator();
  ASSERT_NE(calculator, nullptr);
  EXPECT_EQ(calculator->parent(), nullptr);  // no owner
  EXPECT_EQ(calculator->windowType(), Qt::Tool);  // no task bar entry
  EXPECT_FALSE(calculator->isModal());
  EXPECT_FALSE(calculator->Resultado->isReadOnly());
  calculator->Resultado->setText("12");  // the user may edit it
  EXPECT_EQ(calculator->Resultado->text(), "12");
}

}  // namespace
}  // namespace talvo
