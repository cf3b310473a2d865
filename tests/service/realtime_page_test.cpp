// The real-time page: its layout and captions, and the half-second refresh
// of the live values the link read from the simulated unit; nothing copied
// while the link is closed or another page is on show.
#include "service/realtime_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include "link/link_fixtures.h"
#include "platform/digit_box.h"
#include "platform/indicator_lamp.h"
#include "platform/values.h"
#include "support/live_readout.h"
#include "support/page_fit.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo::test {
namespace {

// The page on its own, on a context of its own.
class RealTimePageTest : public ::testing::Test {
 protected:
  RealTimePage& page() {
    if (!page_) {
      page_ = std::make_unique<RealTimePage>(ctx);
      page_->initialise();
      page_->Timer1->stop();  // ticks are driven by the test
    }
    return *page_;
  }

  TempLang lang;
  AppContext ctx;
  std::unique_ptr<RealTimePage> page_;
};

TEST_F(RealTimePageTest, ThisEditionsLayoutAndPlaceholders) {
  RealTimePage& p = page();
  EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("Titulo"))->text(), "Tiempo real");
  EXPECT_EQ(p.RTCText->text(), "");
  EXPECT_EQ(p.SSTab1->count(), 3);
  EXPECT_EQ(p.SSTab1->tabText(0), "General");
  EXPECT_EQ(p.SSTab1->tabText(1), "C.Matematicos");
  EXPECT_EQ(p.SSTab1->tabText(2), "MODBUS");
  EXPECT_EQ(p.FrameAN->title(), "Sondas");
  EXPECT_EQ(p.FrameIO->title(), "Entradas / Salidas digitales");
  EXPECT_EQ(p.FrameFlags->title(), "Flags");
  EXPECT_EQ(p.FrameCNT->title(), "Contadores / Caudalimetros");
  EXPECT_EQ(p.FrameCMat->title(), "Canales matematicos");
  EXPECT_EQ(p.FrameRMat->title(), "Registros matematicos");
  EXPECT_EQ(p.FrameModbus->title(), "Variables MODBUS");
  EXPECT_EQ(p.Label3->text(), "Cambiar estado");

  // Placeholders, "0" in every display, places as designed.
  EXPECT_EQ(p.Label_AN_Name[3]->text(), "Analogica 3:");
  EXPECT_EQ(p.Label_AN_Unit[0]->text(), "Unidad");
  EXPECT_EQ(p.Label_CNT_Name[7]->text(), "TOTAL 7:");
  EXPECT_EQ(p.Label_FL_Name[5]->text(), "CAUDAL 5:");
  EXPECT_EQ(p.Label_FL_Unit[5]->text(), "Unidad 0");
  EXPECT_EQ(p.Label_MAT_Name[2]->text(), "Matematico 2:");
  EXPECT_EQ(p.Label_MAT_Unit[2]->text(), "Unidad 2");
  EXPECT_EQ(p.Label_RMAT_Name[7]->text(), "M7:");
  EXPECT_EQ(p.Label_MB_Name[31]->text(), "MODBUS 31:");
  EXPECT_EQ(p.Label_MB_Unit[31]->text(), "Unidad");
  for (const QStringList& texts : {textsOf(p.Digit_AN), textsOf(p.Digit_CNT), textsOf(p.Digit_FL),
                                   textsOf(p.Digit_MAT), textsOf(p.Digit_RMAT), textsOf(p.Digit_MB)})
    for (const QString& t : texts) EXPECT_EQ(t, "0");
  EXPECT_EQ(p.Digit_AN[0]->places(), 7);
  EXPECT_EQ(p.Digit_CNT[0]->places(), 10);
  EXPECT_EQ(p.Digit_FL[0]->places(), 6);
  EXPECT_EQ(p.Digit_MAT[0]->places(), 6);
  EXPECT_EQ(p.Digit_RMAT[0]->places(), 10);
  EXPECT_EQ(p.Digit_MB[0]->places(), 7);

  // Lamps and captions: the mains lamp shown, outputs 2 and 3 hidden with
  // their boxes, counter row 8 hidden.
  EXPECT_EQ(p.Label1[8]->text(), "UPS");
  EXPECT_TRUE(p.Led_D[8]->isVisibleTo(&p));
  EXPECT_EQ(p.Label4[15]->text(), "F15");
  EXPECT_EQ(p.Label2[1]->text(), "O1");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(p.Led_O[k]->isVisibleTo(&p), k < 2) << k;
    EXPECT_EQ(p.Label2[k]->isVisibleTo(&p), k < 2) << k;
    EXPECT_EQ(p.CheckCambiarEstado[k]->isVisibleTo(&p), k < 2) << k;
  }
  EXPECT_FALSE(p.Digit_CNT[8]->isVisibleTo(&p));
  EXPECT_FALSE(p.Label_FL_Unit[8]->isVisibleTo(&p));
  EXPECT_TRUE(p.Digit_CNT[7]->isVisibleTo(&p));
  // Numbered from right to left: I0 right of I1, the mains lamp left of I7,
  // each request box under its output, F15 the leftmost flag.
  p.show();
  QCoreApplication::processEvents();
  EXPECT_GT(p.Led_D[0]->x(), p.Led_D[1]->x());
  EXPECT_LT(p.Led_D[8]->x(), p.Led_D[7]->x());
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(p.CheckCambiarEstado[k]->geometry().center().x(),
              p.Led_O[k]->geometry().center().x()) << k;
    EXPECT_GT(p.CheckCambiarEstado[k]->y(), p.Led_O[k]->y());
  }
  EXPECT_LT(p.Led_F[15]->x(), p.Led_F[0]->x());
  // The page's clock: every half second from its creation on.
  RealTimePage fresh(ctx);
  EXPECT_TRUE(fresh.Timer1->isActive());
  EXPECT_EQ(fresh.Timer1->interval(), 500);
}

TEST_F(RealTimePageTest, FitsItsAreaInSpanishAndEnglish) {
  ASSERT_TRUE(lang.initShipped());
  const int16_t lines = Lang::instance().LineCount();
  RealTimePage& p = page();
  p.show();
  for (int language : {1, 2}) {
    Lang::instance().LangSel = int16_t(language);
    p.Timer1_Timer();
    for (int tab = 0; tab < p.SSTab1->count(); ++tab) {
      p.SSTab1->setCurrentIndex(tab);
      QCoreApplication::processEvents();
      ExpectShownControlsFit(&p, language == 1 ? "Spanish" : "English");
    }
  }
  EXPECT_EQ(p.FrameIO->title(), "Digital inputs / outputs");
  EXPECT_EQ(p.SSTab1->tabText(1), "Math channels");
  EXPECT_EQ(p.Label3->text(), "Change state");
  for (int i = lines; i < Lang::instance().LineCount(); ++i)
    ADD_FAILURE() << "not in the table: " << Lang::instance().Lines(i).toStdString();
}

// With the link closed, or open while another page is on show, only the
// captions are rewritten.
TEST_F(RealTimePageTest, NothingIsCopiedWhileTheLinkIsClosedOrAnotherPageIsShown) {
  RealTimePage& p = page();
  LiveValues& live = ctx.model.Live;
  live.CounterNames[0] = QStringLiteral("Agua");
  live.CounterValues[0] = 7;
  live.DigitalInputBits = 1;
  ctx.model.Info.Features.Mask = FeatureMathChannels;
  ctx.model.Clock.Time = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
  p.FrameCNT->setTitle(QStringLiteral("x"));
  struct Case {
    bool open, active;
  } cases[] = {{false, false}, {false, true}, {true, false}};
  for (const Case& c : cases) {
    ctx.state.CommsOpen = c.open;
    if (c.active) p.activated();
    else p.deactivated();
    p.Timer1_Timer();
    EXPECT_EQ(p.FrameCNT->title(), "Contadores / Caudalimetros");
    EXPECT_EQ(p.Label_CNT_Name[0]->text(), "TOTAL 0:");
    EXPECT_EQ(p.Digit_CNT[0]->text(), "0");
    EXPECT_EQ(p.Led_D[0]->state(), IndicatorLamp::kOff);
    EXPECT_EQ(p.RTCText->text(), "");
  }
  // Open and on show: copied. Closed again: what was shown stays.
  ctx.state.CommsOpen = true;
  p.activated();
  EXPECT_TRUE(ctx.state.LiveViewActive);
  p.Timer1_Timer();
  EXPECT_EQ(p.Digit_CNT[0]->text(), " 7");
  ctx.state.CommsOpen = false;
  live.CounterValues[0] = 8;
  p.Timer1_Timer();
  EXPECT_EQ(p.Digit_CNT[0]->text(), " 7");
  EXPECT_EQ(p.Label_CNT_Name[0]->text(), "Agua");
  EXPECT_EQ(p.RTCText->text(), "RTC: " + GeneralDateText(ctx.model.Clock.Time));
}

TEST_F(RealTimePageTest, NumberFormsLampStatesAndRegisters) {
  RealTimePage& p = page();
  LiveValues& live = ctx.model.Live;
  ctx.state.CommsOpen = true;
  p.activated();
  ctx.model.Info.Features.Mask = FeatureMathChannels;
  live.CounterValues[0] = 0;
  live.CounterValues[1] = -2147483647 - 1;
  live.CounterValues[8] = 99;  // filled though hidden
  live.FlowRates[0] = -1.5f;
  live.FlowRates[1] = 0.25f;
  live.AnalogValues[0] = 12345678.f;
  live.DigitalInputBits = 256;  // the mains input alone
  live.OutputBits = 0x000E;     // outputs 1 to 3: only 0 and 1 have lamps
  live.FlagBits = int32_t(0x80008001u);
  live.MathValues[3] = -0.5f;
  live.MathRegisters = {"2.50", "", "x", "-0.25", "1E+20", "7", "0", "3.", ""};
  p.Digit_RMAT[1]->setText(QStringLiteral("kept"));
  p.Timer1_Timer();
  EXPECT_EQ(p.Digit_CNT[0]->text(), " 0");
  EXPECT_EQ(p.Digit_CNT[1]->text(), "-2147483648");
  EXPECT_EQ(p.Digit_CNT[8]->text(), " 99");
  EXPECT_EQ(p.Digit_FL[0]->text(), "-1.5");
  EXPECT_EQ(p.Digit_FL[1]->text(), " .25");
  EXPECT_EQ(p.Digit_AN[0]->text(), " 1.234568E+07");
  EXPECT_EQ(statesOf(p.Led_D), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 3}));
  EXPECT_EQ(statesOf(p.Led_O), (std::vector<int>{1, 3, 1, 1}));  // 2 and 3 untouched
  const std::vector<int> flags = statesOf(p.Led_F);
  EXPECT_EQ(flags[0], 3);
  EXPECT_EQ(flags[15], 3);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), 3), 2);
  EXPECT_EQ(p.Digit_MAT[3]->text(), "-.5");
  EXPECT_EQ(textsOf(p.Digit_RMAT),
            (QStringList{" 2.5", "kept", "0", "-.25", " 1E+20", " 7", " 0", " 3"}));
  // The lamps and displays read out to assistive technology as shown.
  QAccessibleInterface* ups = QAccessible::queryAccessibleInterface(p.Led_D[8]);
  ASSERT_NE(ups, nullptr);
  EXPECT_EQ(ups->text(QAccessible::Name), "UPS");
  EXPECT_TRUE(ups->state().checked);
  QAccessibleInterface* flow = QAccessible::queryAccessibleInterface(p.Digit_FL[0]);
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->text(QAccessible::Value), "-1.5");
}

// Names and units as long as the unit keeps them: the page stays in its
// area, the names shortened on screen but whole in the labels.
TEST_F(RealTimePageTest, LongNamesFromTheUnitKeepThePageInItsArea) {
  RealTimePage& p = page();
  LiveValues& live = ctx.model.Live;
  const QString name(31, u'W');
  const QString unit(9, u'W');
  for (QString& n : live.CounterNames) n = name;
  for (QString& n : live.FlowNames) n = name;
  for (QString& n : live.FlowUnits) n = unit;
  for (QString& n : live.AnalogNames) n = name;
  for (QString& n : live.AnalogUnits) n = unit;
  for (QString& n : live.MathNames) n = name;
  for (QString& n : live.MathUnits) n = unit;
  ctx.state.CommsOpen = true;
  p.activated();
  p.show();
  p.Timer1_Timer();
  for (int tab = 0; tab < p.SSTab1->count(); ++tab) {
    p.SSTab1->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    ExpectShownControlsFit(&p, "long names", true);
  }
  EXPECT_EQ(p.Label_FL_Name[0]->text(), name);
  EXPECT_EQ(p.Label_FL_Unit[0]->text(), unit);
}

// A unit without computed channels: their labels take the (empty) names,
// their displays and the registers keep what they showed.
TEST_F(RealTimePageTest, WithoutComputedChannelsTheirDisplaysKeepTheirValues) {
  RealTimePage& p = page();
  ctx.state.CommsOpen = true;
  p.activated();
  ctx.model.Live.MathValues[0] = 5;
  ctx.model.Live.MathRegisters[0] = QStringLiteral("5");
  p.Timer1_Timer();
  EXPECT_EQ(p.Label_MAT_Name[0]->text(), "");
  EXPECT_EQ(p.Label_MAT_Unit[0]->text(), "");
  EXPECT_EQ(p.Digit_MAT[0]->text(), "0");
  EXPECT_EQ(p.Digit_RMAT[0]->text(), "0");
}

// The decimal point of a display at the page's own size: "1.5" must not
// read as "15". Drawn alone, "1 " gives the digit before the point and "1. "
// adds the point at the same positions; in "1.5" the point is at least 3
// pixels across and at least 2 pixels clear of the lit segments of the "1".
TEST_F(RealTimePageTest, TheDecimalPointIsWideAndClearOfTheDigitBeforeIt) {
  RealTimePage& p = page();
  for (DigitBox* box : {p.Digit_AN[0], p.Digit_FL[0], p.Digit_MAT[0], p.Digit_RMAT[0]}) {
    SCOPED_TRACE(box->objectName().toStdString());
    ASSERT_GT(box->width(), 0);
    const auto litIn = [box](const QString& text) {
      box->setText(text);
      QImage image(box->size(), QImage::Format_RGB32);
      box->render(&image);
      // Lit: nearer the lit green than the unlit segments' and the window's.
      std::vector<QPoint> lit;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (qGreen(image.pixel(x, y)) > 142) lit.emplace_back(x, y);
      return lit;
    };
    const std::vector<QPoint> digit = litIn(QStringLiteral("1 "));
    const std::vector<QPoint> withPoint = litIn(QStringLiteral("1. "));
    const std::vector<QPoint> shown = litIn(QStringLiteral("1.5"));
    ASSERT_FALSE(digit.empty());
    std::vector<QPoint> point;
    for (const QPoint& q : withPoint)
      if (std::find(digit.begin(), digit.end(), q) == digit.end()) point.push_back(q);
    ASSERT_FALSE(point.empty());
    int across = 0;
    int high = 0;
    for (const QPoint& q : point) {
      EXPECT_NE(std::find(shown.begin(), shown.end(), q), shown.end()) << "lit in \"1.5\"";
      across = std::max(across, int(std::count_if(point.begin(), point.end(),
                                                   [&](const QPoint& o) { return o.y() == q.y(); })));
      high = std::max(high, int(std::count_if(point.begin(), point.end(),
                                              [&](const QPoint& o) { return o.x() == q.x(); })));
    }
    EXPECT_GE(across, 3);
    EXPECT_GE(high, 3);
    int nearest = std::numeric_limits<int>::max();
    for (const QPoint& q : point)
      for (const QPoint& d : digit)
        nearest = std::min(nearest, std::max(std::abs(q.x() - d.x()), std::abs(q.y() - d.y())));
    // Two unlit pixels between them at least, in every direction.
    EXPECT_GE(nearest, 3);
  }
  // The places the page gave its displays are kept.
  EXPECT_EQ(p.Digit_AN[0]->places(), 7);
  EXPECT_EQ(p.Digit_FL[0]->places(), 6);
  EXPECT_EQ(p.Digit_CNT[0]->places(), 10);
}

// The link reads the simulated unit as the scheduler does when the link
// opens and on a tick; the next refresh shows it all.
class RealTimeWithSim : public SimPort {
 protected:
  ScriptedDialogs dialogs;
  TempLang lang;
};

TEST_F(RealTimeWithSim, ShowsWhatTheUnitReportsAfterTheFirstPoll) {
  sim::SimDevice& d = sim.device();
  d.counterNames = {"Agua", "Gas", "C2", "C3", "C4", "C5", "C6", "C7", "C8"};
  d.flowNames = {"Caudal A", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"};
  d.flowUnits = {"m3/h", "l/s", "", "", "", "", "", "", "u8"};
  d.counts = {"12345", "0", "-7", "0", "0", "0", "0", "0", "88"};
  d.flowRates = {"1.5", "-2.25", "0", "0", "0", "0", "0", "0", "9"};
  d.analogNames = {"Temp", "Hum", "T2", "T3"};
  d.analogUnits = {"C", "%", "C", "C"};
  d.analogs = {"21.5", "-3", "0", "100"};
  d.mathNames = {"Suma", "M1", "M2", "M3"};
  d.mathUnits = {"kW", "", "", ""};
  d.maths = {"3.25", "0", "0", "-1"};
  d.registers = {"0.5", "-0.25", "0", "0", "0", "0", "0", "12"};
  d.inputs = 0x105;
  d.outputs = 2;
  d.flags = "32768";
  ASSERT_TRUE(comms.StartComs(kPort, QString()));
  comms.ReadInfo();
  comms.ReadIOParameter();
  comms.ReadRealTime();
  comms.ReadDeviceRTC();

  RealTimePage p(ctx);
  p.initialise();
  p.Timer1->stop();
  p.activated();
  p.Timer1_Timer();
  EXPECT_EQ(textsOf(p.Label_CNT_Name),
            (QStringList{"Agua", "Gas", "C2", "C3", "C4", "C5", "C6", "C7", "C8"}));
  EXPECT_EQ(p.Label_FL_Name[0]->text(), "Caudal A");
  EXPECT_EQ(p.Label_FL_Unit[1]->text(), "l/s");
  EXPECT_EQ(p.Label_FL_Unit[8]->text(), "u8");
  EXPECT_EQ(textsOf(p.Digit_CNT).mid(0, 3), (QStringList{" 12345", " 0", "-7"}));
  EXPECT_EQ(p.Digit_CNT[8]->text(), " 88");
  EXPECT_EQ(textsOf(p.Digit_FL).mid(0, 2), (QStringList{" 1.5", "-2.25"}));
  EXPECT_EQ(textsOf(p.Label_AN_Name), (QStringList{"Temp", "Hum", "T2", "T3"}));
  EXPECT_EQ(textsOf(p.Label_AN_Unit), (QStringList{"C", "%", "C", "C"}));
  EXPECT_EQ(textsOf(p.Digit_AN), (QStringList{" 21.5", "-3", " 0", " 100"}));
  EXPECT_EQ(statesOf(p.Led_D), (std::vector<int>{3, 1, 3, 1, 1, 1, 1, 1, 3}));
  EXPECT_EQ(statesOf(p.Led_O).at(0), 1);
  EXPECT_EQ(statesOf(p.Led_O).at(1), 3);
  EXPECT_EQ(p.Led_F[15]->state(), 3);
  EXPECT_EQ(p.Led_F[14]->state(), 1);
  EXPECT_EQ(p.Label_MAT_Name[0]->text(), "Suma");
  EXPECT_EQ(p.Label_MAT_Unit[0]->text(), "kW");
  EXPECT_EQ(textsOf(p.Digit_MAT), (QStringList{" 3.25", " 0", " 0", "-1"}));
  EXPECT_EQ(textsOf(p.Digit_RMAT).mid(0, 2), (QStringList{" .5", "-.25"}));
  EXPECT_EQ(p.Digit_RMAT[7]->text(), " 12");
  EXPECT_EQ(p.RTCText->text(), "RTC: " + GeneralDateText(d.clock));
  // The MODBUS tab keeps its placeholders whatever the unit reports.
  EXPECT_EQ(p.Label_MB_Name[0]->text(), "MODBUS 0:");
  EXPECT_EQ(p.Digit_MB[0]->text(), "0");
}

}  // namespace
}  // namespace talvo::test
