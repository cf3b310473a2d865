// The set-totaliser dialog against the simulated unit, through the link's
// own totaliser exchanges.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "link/comms_totalisers.h"
#include "link/link_fixtures.h"
#include "pages/digital/named_child.h"
#include "pages/digital/set_total.h"
#include "platform/pumped_wait.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"

namespace talvo::test {
namespace {

class SetTotalWithSim : public SimPort {
 protected:
  // The counts are put in after the connection is up, and the journal is cleared last, so the
  // codes a test reads back start with the dialog's own exchanges.
  void SetUp() override {
    SimPort::SetUp();
    // A fatal failure in the base SetUp ends only that function; without this check the connection
    // would be tried on a broken setup.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(comms.StartComs(kPort, QString()));
    sim.device().counts = {"10", "11", "1234", "13", "14", "15", "16", "17", "18"};
    sim.clearJournal();
  }
  static QString status(SetTotal& d) { return child<QLabel>(d, "LabelEstado")->text(); }
  static QString shown(SetTotal& d) { return child<QLabel>(d, "LabelPreValue")->text(); }
  static void press(SetTotal& d, const QString& text) {
    child<QLineEdit>(d, "TextNew")->setText(text);
    child<QPushButton>(d, "OKButton")->click();
  }
  // Runs the event loop until the dialog has no exchange outstanding, for at most three seconds;
  // callers assert the result, so a hang fails the test.
  static bool settle(SetTotal& d) { return pumpUntil(3000, [&] { return !d.waiting(); }); }

  ScriptedDialogs seam;
  CommsTotaliserLink link{comms};
};

TEST_F(SetTotalWithSim, ReadsTheCountAndSetsIt) {
  SetTotal d(link, QStringLiteral("KTV640"));
  d.SetIndex(2);
  ASSERT_TRUE(settle(d));
  EXPECT_EQ(status(d), "Preparado");
  EXPECT_EQ(shown(d), " 1234");
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"20"}));

  press(d, QStringLiteral(" 7"));
  ASSERT_TRUE(settle(d));
  EXPECT_EQ(sim.device().counts[2], "7");
  EXPECT_EQ(shown(d), " 7");
  EXPECT_EQ(status(d), "Ok");

  // From here the unit refuses sets, so its count must stay at 7 while the dialog reports the
  // failure.
  sim.device().acceptValues = false;
  press(d, QStringLiteral("99"));
  ASSERT_TRUE(settle(d));
  EXPECT_EQ(sim.device().counts[2], "7");
  EXPECT_EQ(status(d), "Error!");
  EXPECT_EQ(shown(d), " 7");  // read again all the same
  // One read at load and one after each of the two sets, the refused one included.
  EXPECT_EQ(sim.requests("20"), 3);
  EXPECT_TRUE(seam.messages.empty());
}

TEST_F(SetTotalWithSim, InputThatIsNoCountSendsNothing) {
  SetTotal d(link, QStringLiteral("KTV640"));
  d.SetIndex(2);
  ASSERT_TRUE(settle(d));
  sim.clearJournal();
  for (const char* text : {"12.5", "1,5", "", "99999999999"}) {
    seam.messages.clear();
    press(d, QString::fromLatin1(text));
    EXPECT_EQ(seam.messages.size(), 1u) << text;
    EXPECT_FALSE(d.waiting()) << text;
  }
  // Gives a frame sent by mistake time to reach the unit before the journal is judged empty.
  pumpFor(50);
  EXPECT_TRUE(sim.journal().empty());
  for (const char* text : {"-5", "1e3"}) {
    press(d, QString::fromLatin1(text));
    ASSERT_TRUE(settle(d)) << text;
  }
  EXPECT_EQ(sim.requests("41"), 2);
  EXPECT_EQ(sim.device().counts[2], "1000");
}

// "Actualizar" pressed while a poll waits for its delayed reply: the set
// goes out after the poll has its answer, and every frame reaches the unit
// whole.
TEST_F(SetTotalWithSim, ASetDuringADelayedPollGoesOutAfterIt) {
  SetTotal d(link, QStringLiteral("KTV640"));
  d.SetIndex(2);
  ASSERT_TRUE(settle(d));
  sim.clearJournal();
  // The poll's reply takes 120 ms and the press comes after 30 ms, so the press falls while the
  // poll is still waiting.
  sim.faults("5D").delayMs = 120;

  bool pollOk = false;
  QTimer::singleShot(30, [&] { press(d, QStringLiteral("500")); });
  {
    // The guard is held to the end of this block. The set asked for meanwhile must still be unsent
    // at the last check inside it, and can go out once the hold is released.
    Comms::Hold poll = comms.tryAcquire();
    ASSERT_TRUE(poll);
    pollOk = comms.ReadDeviceRTC();
    EXPECT_TRUE(d.waiting());
    EXPECT_EQ(sim.requests("41"), 0);
  }
  EXPECT_TRUE(pollOk);
  ASSERT_TRUE(settle(d));
  EXPECT_EQ(status(d), "Ok");
  EXPECT_EQ(shown(d), " 500");
  // The poll comes first, then the set, then the read that follows the set; a set that broke into
  // the poll would change this order or damage a frame.
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"5D", "41", "20"}));
  for (const auto& r : sim.journal()) EXPECT_TRUE(r.checksumOk) << r.frame.toStdString();
}

}  // namespace
}  // namespace talvo::test
