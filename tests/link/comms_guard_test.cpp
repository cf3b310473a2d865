// One exchange at a time: who skips, who is queued, and that no bytes of two
// exchanges interleave.
#include <gtest/gtest.h>

#include <QTimer>

#include "link/link_fixtures.h"
#include "platform/pumped_wait.h"

namespace talvo::test {
namespace {

using Guard = FakeLink;

// Delay takes the link as a hold does. The list of changes shows one pair for each; the refused
// attempts in between signal nothing.
TEST_F(Guard, AHoldOrAWaitMakesTheLinkBusy) {
  std::vector<bool> changes;
  QObject::connect(comms.get(), &Comms::busyChanged, [&](bool b) { changes.push_back(b); });
  {
    Comms::Hold hold = comms->tryAcquire();
    ASSERT_TRUE(hold);
    EXPECT_TRUE(comms->busy());
    EXPECT_FALSE(comms->tryAcquire());
  }
  EXPECT_FALSE(comms->busy());
  bool busyInWait = false;
  // Fires 5 ms into the 30 ms Delay, which keeps the event loop turning; that is how other code
  // comes to run during a wait.
  QTimer::singleShot(5, [&] { busyInWait = comms->busy() && !comms->tryAcquire(); });
  comms->Delay(30);
  EXPECT_TRUE(busyInWait);
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Guard, WorkAskedForWhileBusyIsQueuedAndRunsInOrderAfterTheRelease) {
  std::vector<int> ran;
  Comms::Hold hold = comms->tryAcquire();
  EXPECT_FALSE(comms->runWhenFree([&] { ran.push_back(1); }));
  EXPECT_FALSE(comms->runWhenFree([&] {
    ran.push_back(2);
    // Asked for from inside queued work: runs after it, not within it.
    EXPECT_FALSE(comms->runWhenFree([&] { ran.push_back(4); }));
    ran.push_back(3);
  }));
  // Only two are queued: the work that adds 4 is asked for when the second item runs.
  EXPECT_EQ(comms->queued(), 2);
  pumpFor(20);
  EXPECT_TRUE(ran.empty()) << "nothing runs while the hold is taken";
  hold.release();
  EXPECT_TRUE(ran.empty()) << "released by a signal, not run on the releaser's stack";
  // The hold is free by now, yet tryAcquire still fails. Otherwise a timer that keeps trying could
  // overtake work that was promised its turn.
  EXPECT_FALSE(comms->tryAcquire()) << "queued work goes before a skipping turn";
  pumpUntil(500, [&] { return ran.size() == 4; });
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(comms->busy());
  EXPECT_TRUE(comms->tryAcquire());
}

// True means that the work has already run, on the caller's stack and under the hold; false means
// it was queued.
TEST_F(Guard, WorkRunsAtOnceWhenTheLinkIsFree) {
  bool ran = false, busyInside = false;
  EXPECT_TRUE(comms->runWhenFree([&] {
    ran = true;
    busyInside = comms->busy();
  }));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(busyInside);
  EXPECT_FALSE(comms->busy());
}

using GuardWithSim = SimLink;

// The unit answers "#40" after 80 ms, so the timer at 20 ms falls into A's wait. B is queued there
// and starts only once the event loop turns after A.
TEST_F(GuardWithSim, AnExchangeAskedForDuringAnothersWaitRunsAfterIt) {
  sim.faults("40").delayMs = 80;
  sim.setReply("20", ",1,2,3");
  QString replyA, replyB;
  bool queuedB = false;
  QTimer::singleShot(20, [&] {
    queuedB = !comms.runWhenFree([&] {
      comms.TxSer(QStringLiteral("#20"), 300);
      replyB = comms.RxBuf;
    });
  });
  comms.runWhenFree([&] {
    comms.TxSer(QStringLiteral("#40"), 300);
    replyA = comms.RxBuf;
  });
  EXPECT_TRUE(queuedB);
  // Checked before the event loop turns again, so B cannot have started yet.
  EXPECT_TRUE(replyB.isEmpty()) << "B must not run inside A's wait";
  EXPECT_TRUE(pumpUntil(2000, [&] { return !replyB.isEmpty(); }));
  EXPECT_EQ(replyA, "#BF");
  EXPECT_EQ(replyB, "#DF,1,2,3");
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"40", "20"}));
  EXPECT_EQ(sim.received(), "#64;40\r#62;20\r") << "whole frames, one exchange after the other";
}

// The timer ticks every 15 ms while the answer takes 100 ms, so several ticks find the link taken.
TEST_F(GuardWithSim, ATickWhileTheLinkIsBusySkipsAndTheNextServesItsRequest) {
  sim.faults("40").delayMs = 100;
  bool request = true;
  int skipped = 0, served = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    Comms::Hold hold = comms.tryAcquire();
    if (!hold) {
      ++skipped;
      return;
    }
    if (request) {
      comms.TxSer(QStringLiteral("#20"), 300);
      // Cleared only after the exchange. A tick that comes during its wait gets no hold and so
      // cannot send the request twice.
      request = false;
      ++served;
    }
  });
  sim.setReply("20", ",0");
  comms.runWhenFree([&] {
    tick.start(15);
    comms.TxSer(QStringLiteral("#40"), 300);
  });
  EXPECT_GT(skipped, 0);
  EXPECT_TRUE(request) << "a skipped turn keeps its request";
  EXPECT_EQ(served, 0);
  EXPECT_TRUE(pumpUntil(2000, [&] { return served == 1; }));
  tick.stop();
  EXPECT_FALSE(request);
  // One "20" although the ticks went on: a served request is not repeated.
  EXPECT_EQ(codesReceived(), (std::vector<QByteArray>{"40", "20"}));
}

}  // namespace
}  // namespace talvo::test
