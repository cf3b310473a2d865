// "Leer ID" on the 1-Wire page against the simulated unit, through the
// link's own identity read and its guard.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "link/comms_probe_id.h"
#include "link/link_fixtures.h"
#include "pages/bus/onewire_page.h"
#include "platform/ip_box.h"
#include "platform/pumped_wait.h"
#include "support/scripted_dialogs.h"

namespace talvo::test {
namespace {

// Adds the page to the simulated port: the page asks through ctx.probeId, which leads to link and
// from there to the comms object of the base fixture. Probe 1 is put in id mode, the mode in which
// "Leer ID" is enabled.
class OneWireWithSim : public SimPort {
 protected:
  void SetUp() override {
    SimPort::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so it has to be tested
    // here before the port is used.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(comms.StartComs(kPort, QString()));
    ctx.probeId = &link;
    ctx.model.OneWireProbes[1].UseId = -1;
    page.initialise();
    page.ChangeIndex(1);
    seam.defaultMessageAnswer = MsgResult::Ok;
    // Drops the traffic of the connection itself, so the request counts in the tests cover their
    // own reads.
    sim.clearJournal();
  }
  // Clicks "Leer ID" and waits until the read is over.
  bool read() {
    page.BotonLeerId->click();
    // The click may return before the read has run, so events are pumped until it ends; false
    // means it was still pending at the limit.
    return pumpUntil(3000, [&] { return !page.readPending(); });
  }

  ScriptedDialogs seam;
  CommsProbeIdLink link{comms};
  OneWirePage page{ctx};
};

TEST_F(OneWireWithSim, AReplyFillsBothBoxesAndTheNextStoreTakesThem) {
  ASSERT_TRUE(read());
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"FA"}));
  EXPECT_EQ(page.ID0->text(), "040.170.012.003");
  EXPECT_EQ(page.ID1->text(), "000.000.001.255");
  ASSERT_EQ(seam.messages.size(), 1u);  // the reminder, nothing else
  const OneWireProbe& probe = ctx.model.OneWireProbes[1];
  // A read fills the boxes only, and the record changes when the page is next stored.
  EXPECT_EQ(probe.Address1, "");  // the model waits for the store
  page.deactivated();
  EXPECT_EQ(probe.Address1, "040.170.012.003");
  EXPECT_EQ(probe.Address2, "000.000.001.255");
}

TEST_F(OneWireWithSim, AMalformedOrMissingReplyChangesNothing) {
  // Recognisable addresses, different from the simulated id, so that any partial write would show.
  page.ID0->setText("009.009.009.009");
  page.ID1->setText("008.008.008.008");
  struct Case {
    const char* what;
    QList<QByteArray> id;
  };
  const Case cases[] = {
      {"bare #05", {}},
      {"short", {"040", "170", "012", "003", "000", "000", "001"}},
      {"above 255", {"040", "170", "012", "003", "000", "000", "001", "256"}},
      {"not a number", {"040", "170", "0x2", "003", "000", "000", "001", "255"}},
      {"empty field", {"040", "", "012", "003", "000", "000", "001", "255"}},
  };
  for (const Case& c : cases) {
    sim.device().probeId = c.id;
    ASSERT_TRUE(read()) << c.what;
    EXPECT_EQ(page.ID0->text(), "009.009.009.009") << c.what;
    EXPECT_EQ(page.ID1->text(), "008.008.008.008") << c.what;
  }
  // A valid id again, so the next failure can come only from the wrong reply code.
  sim.device().probeId = {"040", "170", "012", "003", "000", "000", "001", "255"};
  sim.faults("FA").wrongCode = "06";  // another reply
  ASSERT_TRUE(read());
  sim.faults("FA").wrongCode.clear();
  // Silence is retried, and dropping four requests uses up every try of this read.
  sim.faults("FA").dropFirst = 4;  // silence
  ASSERT_TRUE(read());
  // Five malformed replies and one wrong code cost one request each, since they are not retried,
  // and the silent read costs four: 5 + 1 + 4 = 10.
  EXPECT_EQ(sim.requests("FA"), int(std::size(cases)) + 1 + 4);
  EXPECT_EQ(page.ID0->text(), "009.009.009.009");
  EXPECT_EQ(seam.messages.size(), std::size(cases) + 2);  // only the reminders
}

TEST_F(OneWireWithSim, AReadAskedForWhileTheTickHoldsTheLinkRunsWhenItIsReleased) {
  Comms::Hold tick = comms.tryAcquire();
  ASSERT_TRUE(tick);
  page.BotonLeerId->click();
  ASSERT_EQ(seam.messages.size(), 1u);  // the reminder came first, and closed
  // Gives the event loop time to send the request if it were not waiting for the hold.
  pumpFor(50);
  EXPECT_TRUE(page.readPending());
  EXPECT_EQ(sim.requests("FA"), 0);
  EXPECT_EQ(page.ID0->text(), "");
  tick.release();
  ASSERT_TRUE(pumpUntil(3000, [&] { return !page.readPending(); }));
  EXPECT_EQ(page.ID0->text(), "040.170.012.003");
}

TEST_F(OneWireWithSim, AnAnswerForAProbeNoLongerShownIsDropped) {
  Comms::Hold tick = comms.tryAcquire();
  page.BotonLeerId->click();
  // The page moves on while the read still waits. The request is sent all the same, but its answer
  // belongs to probe 1 and must not land in probe 2's boxes.
  page.ChangeIndex(2);
  tick.release();
  ASSERT_TRUE(pumpUntil(3000, [&] { return !page.readPending(); }));
  EXPECT_EQ(sim.requests("FA"), 1);
  EXPECT_EQ(page.ID0->text(), "");  // probe 2's own address, as it stands
  page.ChangeIndex(1);
  // Going back stores probe 2 and shows probe 1 again; the dropped answer has not reached the
  // record behind the scenes either.
  EXPECT_EQ(ctx.model.OneWireProbes[1].Address1, "");
}

TEST_F(OneWireWithSim, AReadWhoseTurnComesAfterTheLinkClosedSendsNothing) {
  Comms::Hold tick = comms.tryAcquire();
  page.BotonLeerId->click();
  tick.release();
  // No events are pumped between the release and the close, so the waiting read gets its turn when
  // the port is already closed. It must still end, or readPending would stay true.
  comms.CloseComs();
  ASSERT_TRUE(pumpUntil(3000, [&] { return !page.readPending(); }));
  EXPECT_EQ(sim.requests("FA"), 0);
}

}  // namespace
}  // namespace talvo::test
