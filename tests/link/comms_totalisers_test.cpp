// The set-totaliser dialog's exchanges on the link, against the simulated
// unit: queued behind the guard, nothing sent on a closed link.
#include "link/comms_totalisers.h"

#include <gtest/gtest.h>

#include <optional>

#include "link/link_fixtures.h"
#include "platform/pumped_wait.h"

namespace talvo::test {
namespace {

// The link is opened through StartComs, and the journal is then cleared so that the tests count
// only their own requests.
class TotaliserExchanges : public SimPort {
 protected:
  void SetUp() override {
    SimPort::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so it has to be asked for here.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(comms.StartComs(kPort, QString()));
    sim.clearJournal();
  }
  CommsTotaliserLink link{comms};
  // Empty until the callback has run, which tells "not yet answered" from "failed".
  std::optional<bool> outcome;
  TotaliserLink::Done record() {
    return [this](bool ok) { outcome = ok; };
  }
};

// The guard is free, so each outcome is there as soon as the call returns. Nine counts are given:
// index 8 holds 13, and indexes without a count, negative ones included, read 0.
TEST_F(TotaliserExchanges, ReadAndSetThroughTheLink) {
  sim.device().counts = {"5", "6", "7", "8", "9", "10", "11", "12", "13"};
  EXPECT_TRUE(link.linkOpen());
  link.readTotals(record());
  EXPECT_EQ(outcome, true);
  EXPECT_EQ(link.total(0), 5);
  EXPECT_EQ(link.total(8), 13);
  EXPECT_EQ(link.total(9), 0);
  EXPECT_EQ(link.total(10), 0);
  EXPECT_EQ(link.total(-1), 0);

  outcome.reset();
  link.setTotal(2, 700, record());
  EXPECT_EQ(outcome, true);
  EXPECT_EQ(sim.device().counts[2], "700");
  sim.device().acceptValues = false;
  link.setTotal(2, 1, record());
  EXPECT_EQ(outcome, false);
}

TEST_F(TotaliserExchanges, WaitsForTheGuardAndSendsNothingOnceClosed) {
  {
    Comms::Hold hold = comms.tryAcquire();
    ASSERT_TRUE(hold);
    link.readTotals(record());
    EXPECT_FALSE(outcome.has_value());
  }
  pumpUntil(1000, [&] { return outcome.has_value(); });
  EXPECT_EQ(outcome, true);

  outcome.reset();
  {
    Comms::Hold hold = comms.tryAcquire();
    link.setTotal(1, 1, record());
    // Closed while the set is still queued: the work runs later, finds no link and reports false,
    // so the dialog is not left waiting.
    comms.CloseComs();
  }
  pumpUntil(1000, [&] { return outcome.has_value(); });
  EXPECT_EQ(outcome, false);
  EXPECT_FALSE(link.linkOpen());
  EXPECT_EQ(sim.requests("41"), 0);
}

}  // namespace
}  // namespace talvo::test
