// The cathodic-protection live view: its layout and captions, the refresh of
// the probe values, inputs, flags and clock the link read from the simulated
// unit, the names taken once per link, and the output requests it sends
// itself when the link is free.
#include "service/anodix_live_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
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

class AnodixLiveTest : public SimPort {
 protected:
  AnodixLiveTest() { ctx.comms = &comms; }
  AnodixLivePage& page() {
    if (!page_) {
      page_ = std::make_unique<AnodixLivePage>(ctx);
      page_->Timer1->stop();  // ticks are driven by the test
    }
    return *page_;
  }
  // Opens the link and reads what the scheduler reads on opening and on a
  // tick with a real-time page on show.
  void openAndPoll() {
    ASSERT_TRUE(comms.StartComs(kPort, QString()));
    comms.ReadIOParameter();
    poll();
  }
  void poll() {
    comms.ReadRealTime();
    comms.ReadDeviceRTC();
    sim.clearJournal();
    sim.device().switches.clear();
  }

  ScriptedDialogs dialogs;
  TempLang lang;
  std::unique_ptr<AnodixLivePage> page_;
};

TEST_F(AnodixLiveTest, LayoutCaptionsAndPlaceholders) {
  AnodixLivePage& p = page();
  EXPECT_EQ(p.Titulo()->text(), "Tiempo real");
  EXPECT_EQ(p.RTCText->text(), "");
  EXPECT_EQ(p.FrameAN->title(), "Entradas analogicas");
  EXPECT_EQ(p.FrameInputs->title(), "Entradas/ Salidas digitales");
  EXPECT_EQ(p.FrameFlags->title(), "Flags");
  EXPECT_EQ(textsOf(p.Label_AN_Name),
            (QStringList{"Analogica 0:", "Analogica 1:", "Analogica 2:", "Analogica 3:"}));
  EXPECT_EQ(textsOf(p.Label_AN_Unit), (QStringList{"Unidad 0", "Unidad 1", "Unidad 2", "Unidad 3"}));
  EXPECT_EQ(textsOf(p.Label_AUX_Name),
            (QStringList{"Canal 0 (15VCC):", "Canal 1 (150mVCC):", "Canal 2 (100VCA):",
                         "Canal 3 (100VCC):"}));
  EXPECT_EQ(textsOf(p.Label_AUX_Unit), (QStringList{"V", "mV", "V", "V"}));
  EXPECT_EQ(textsOf(p.Digit_AN), (QStringList{"0", "0", "0", "0"}));
  EXPECT_EQ(textsOf(p.Digit_AUX), (QStringList{"----", "----", "----", "----"}));
  EXPECT_EQ(p.Digit_AN[0]->places(), 6);
  EXPECT_EQ(p.Digit_AUX[0]->places(), 7);
  EXPECT_EQ(p.Label_D[7]->text(), "D7");
  EXPECT_EQ(p.Label_F[15]->text(), "F15");
  p.show();
  QCoreApplication::processEvents();
  EXPECT_GT(p.Led_D[0]->x(), p.Led_D[7]->x());
  EXPECT_LT(p.Led_F[15]->x(), p.Led_F[0]->x());
  AnodixLivePage fresh(ctx);
  EXPECT_TRUE(fresh.Timer1->isActive());
  EXPECT_EQ(fresh.Timer1->interval(), 500);
}

TEST_F(AnodixLiveTest, FitsItsAreaInSpanishAndEnglishWithTheShippedTable) {
  QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../../data/Lang.txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  lang.writeBytes(f.readAll());
  ASSERT_TRUE(Lang::instance().Init());
  const int16_t lines = Lang::instance().LineCount();
  AnodixLivePage& p = page();
  p.show();
  for (int language : {1, 2}) {
    Lang::instance().LangSel = int16_t(language);
    p.Timer1_Timer();
    QCoreApplication::processEvents();
    ExpectShownControlsFit(&p, language == 1 ? "Spanish" : "English");
  }
  EXPECT_EQ(p.Label_AUX_Name[1]->text(), "Channel 1 (150mVDC):");
  EXPECT_EQ(p.Label_AUX_Unit[1]->text(), "mV");
  EXPECT_EQ(p.FrameAN->title(), "Analog inputs");
  for (int i = lines; i < Lang::instance().LineCount(); ++i)
    ADD_FAILURE() << "not in the table: " << Lang::instance().Lines(i).toStdString();
}

TEST_F(AnodixLiveTest, LongProbeNamesKeepThePageInItsArea) {
  AnodixLivePage& p = page();
  for (QString& n : ctx.model.Live.ProbeNames) n = QString(31, u'W');
  for (QString& n : ctx.model.Live.ProbeUnits) n = QString(9, u'W');
  ctx.state.CommsOpen = true;
  p.activated();
  p.show();
  p.Timer1_Timer();
  QCoreApplication::processEvents();
  ExpectShownControlsFit(&p, "long names", true);
  EXPECT_EQ(p.Label_AN_Name[3]->text(), QString(31, u'W'));
}

TEST_F(AnodixLiveTest, ShowsWhatTheUnitReports) {
  sim::SimDevice& d = sim.device();
  d.probeNames = {"Potencial", "Corriente", "P2", "P3"};
  d.probeUnits = {"mV", "A", "", "C"};
  d.probes = {"-850.5", "0", "1.25", "3"};
  d.inputs = 0x181;  // inputs 0 and 7, and the mains input, which has no lamp
  d.flags = "32769";
  openAndPoll();
  AnodixLivePage& p = page();
  p.activated();
  EXPECT_TRUE(ctx.state.LiveViewActive);
  p.Timer1_Timer();
  EXPECT_EQ(textsOf(p.Label_AN_Name), (QStringList{"Potencial", "Corriente", "P2", "P3"}));
  EXPECT_EQ(textsOf(p.Label_AN_Unit), (QStringList{"mV", "A", "", "C"}));
  EXPECT_EQ(textsOf(p.Digit_AN), (QStringList{"-850.5", " 0", " 1.25", " 3"}));
  EXPECT_EQ(statesOf(p.Led_D), (std::vector<int>{3, 1, 1, 1, 1, 1, 1, 3}));
  EXPECT_EQ(p.Led_F[0]->state(), 3);
  EXPECT_EQ(p.Led_F[15]->state(), 3);
  EXPECT_EQ(p.Led_F[1]->state(), 1);
  EXPECT_EQ(p.RTCText->text(), "RTC: " + GeneralDateText(d.clock));
  // Nothing reads the auxiliary channels: no made-up value.
  EXPECT_EQ(textsOf(p.Digit_AUX), (QStringList{"----", "----", "----", "----"}));
  EXPECT_TRUE(sim.journal().empty()) << "the view itself never polls";

  // Left for another page: nothing copied, the captions still rewritten.
  p.deactivated();
  EXPECT_FALSE(ctx.state.LiveViewActive);
  d.probes = {"1", "1", "1", "1"};
  poll();
  p.FrameFlags->setTitle(QStringLiteral("x"));
  p.Timer1_Timer();
  EXPECT_EQ(p.Digit_AN[0]->text(), "-850.5");
  EXPECT_EQ(p.FrameFlags->title(), "Flags");
}

// The names are put on the labels once per link: the same link never
// rewrites them, a new link takes them again.
TEST_F(AnodixLiveTest, NamesAreTakenOncePerLink) {
  sim.device().probeNames = {"A0", "A1", "A2", "A3"};
  openAndPoll();
  AnodixLivePage& p = page();
  p.activated();
  p.Timer1_Timer();
  EXPECT_TRUE(p.NamesShown());
  EXPECT_EQ(p.Label_AN_Name[0]->text(), "A0");
  ctx.model.Live.ProbeNames[0] = QStringLiteral("changed");
  p.Timer1_Timer();
  EXPECT_EQ(p.Label_AN_Name[0]->text(), "A0");

  // Another unit on the same port, the link closed and opened again
  // between two refreshes.
  comms.CloseComs();
  sim.device().probeNames = {"B0", "B1", "B2", "B3"};
  openAndPoll();
  p.Timer1_Timer();
  EXPECT_EQ(textsOf(p.Label_AN_Name), (QStringList{"B0", "B1", "B2", "B3"}));
  // Closed and seen closed by a refresh, without a link signal: the same.
  auto other = std::make_unique<AnodixLivePage>(ctx);
  other->Timer1->stop();
  other->activated();
  other->Timer1_Timer();
  ctx.state.CommsOpen = false;
  other->Timer1_Timer();
  EXPECT_FALSE(other->NamesShown());
}

// Outputs 0 and 1 on, a request for output 1: the whole mask goes out at
// the next refresh, output by output. A second request while one waits adds
// to it.
TEST_F(AnodixLiveTest, OutputRequestsGoOutWholeAtTheNextRefresh) {
  sim.device().outputs = 3;
  openAndPoll();
  AnodixLivePage& p = page();
  p.activated();
  ASSERT_EQ(ctx.model.Live.OutputBits, 3);
  p.ToggleOutputRequest(1);
  EXPECT_TRUE(p.OutputChangePending());
  EXPECT_EQ(p.PendingOutputMask(), 1);
  EXPECT_TRUE(sim.device().switches.isEmpty()) << "nothing goes out before the refresh";
  p.Timer1_Timer();
  EXPECT_EQ(sim.device().switches, (QList<QByteArray>{"470", "481"}));
  EXPECT_FALSE(p.OutputChangePending());
  p.Timer1_Timer();
  EXPECT_EQ(sim.device().switches.size(), 2) << "sent once";

  // Two requests before a refresh: both outputs inverted; the same output
  // twice: back as it was, still sent.
  poll();
  ASSERT_EQ(ctx.model.Live.OutputBits, 1);
  p.ToggleOutputRequest(0);
  p.ToggleOutputRequest(1);
  EXPECT_EQ(p.PendingOutputMask(), 2);
  p.ToggleOutputRequest(14);
  p.ToggleOutputRequest(14);
  p.ToggleOutputRequest(15);  // beyond the outputs a request can name
  p.ToggleOutputRequest(-1);
  EXPECT_EQ(p.PendingOutputMask(), 2);
  p.Timer1_Timer();
  EXPECT_EQ(sim.device().switches, (QList<QByteArray>{"480", "471"}));
}

// A request made while the link is closed, while no real-time page is on
// show, or while an exchange holds the link waits; the first refresh that
// finds all three free sends it, without waiting for the link.
TEST_F(AnodixLiveTest, ARequestWaitsForAnOpenFreeLinkAndTheViewOnShow) {
  AnodixLivePage& p = page();
  p.activated();
  p.ToggleOutputRequest(0);
  p.Timer1_Timer();  // closed
  EXPECT_TRUE(p.OutputChangePending());
  openAndPoll();
  p.deactivated();
  p.Timer1_Timer();  // not on show
  EXPECT_TRUE(p.OutputChangePending());
  EXPECT_TRUE(sim.journal().empty());
  p.activated();
  {
    Comms::Hold hold = comms.tryAcquire();  // an exchange under way
    ASSERT_TRUE(hold);
    p.Timer1_Timer();
    EXPECT_TRUE(p.OutputChangePending());
    EXPECT_FALSE(p.NamesShown()) << "the names of an opening link wait too";
    EXPECT_TRUE(sim.journal().empty());
  }
  p.Timer1_Timer();
  EXPECT_FALSE(p.OutputChangePending());
  EXPECT_TRUE(p.NamesShown());
  EXPECT_EQ(sim.device().switches, (QList<QByteArray>{"470", "481"}));
}

}  // namespace
}  // namespace talvo::test
