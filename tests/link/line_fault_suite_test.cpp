// The link over a bad line: each exchange run many times against the
// simulated unit with seeded faults in both directions (bytes lost or
// changed, replies cut short, late or lost in silence). Every run must end
// in a true success (what the tool reports is what the unit holds) or in a
// reported failure; never a success that is not true, and never a hang.
#include "link/line_fault_suite.h"

#include <QRandomGenerator>

#include "link/link_fixtures.h"
#include "platform/pumped_wait.h"

namespace talvo::test {
namespace {

class LineFaultSuite : public SimPort {
 protected:
  void SetUp() override {
    SimPort::SetUp();
    if (HasFatalFailure()) return;
    comms.setReplyTimeOut(comms.timing().directReplyMs);
  }
  // Each run starts on a quiet line: what is still on its way from the last
  // one (a late answer) has arrived and been read.
  void settle() {
    sim.lineFaults().configure(0, {});
    pumpUntil(2000, [&] { return sim.outputPending() == 0; });
    pumpFor(20);
    if (comms.PortOpen()) comms.drainFrames(comms.timing().frameDrainMs);
  }
  // The link opened over a good line.
  void openCleanly() {
    sim.lineFaults().configure(0, {});
    if (!comms.LinkOpen()) {
      ASSERT_TRUE(comms.StartComs(kPort, QString()));
    }
  }
};

TEST_F(LineFaultSuite, Connect) {
  const SuiteFigures figures = runFaultSuite("connect", kSuiteRuns, [&](uint32_t seed) {
    sim.lineFaults().configure(0, {});
    comms.CloseComs();
    sim.clearJournal();
    settle();
    sim.lineFaults().configure(seed, badLine());
    const bool reported = comms.StartComs(kPort, QString());
    const int faults = sim.lineFaults().counts().total();
    // True only when the unit did answer a link check it received whole.
    const bool unitAnswered = sim.requests("40") > 0;
    sim.lineFaults().configure(0, {});
    const bool linkWorks = reported && comms.TxSer(QStringLiteral("#40"), comms.ReplyTimeOut()) &&
                           comms.RxBuf == u"#BF";
    return RunOutcome{reported, reported && unitAnswered && linkWorks, faults};
  });
  expectSound(figures);
}

TEST_F(LineFaultSuite, ReadCounts) {
  openCleanly();
  const SuiteFigures figures = runFaultSuite("read counts", kSuiteRuns, [&](uint32_t seed) {
    QRandomGenerator values(seed);
    for (QByteArray& count : sim.device().counts)
      count = QByteArray::number(values.bounded(-100000, 100000));
    ctx.model.Totals = {};
    settle();
    sim.lineFaults().configure(seed, badLine());
    const bool reported = comms.ReadTotalCount();
    const int faults = sim.lineFaults().counts().total();
    sim.lineFaults().configure(0, {});
    bool same = true;
    for (size_t i = 0; i < sim.device().counts.size(); ++i)
      same = same && QByteArray::number(ctx.model.Totals[i]) == sim.device().counts[i];
    return RunOutcome{reported, same, faults};
  });
  expectSound(figures);
}

TEST_F(LineFaultSuite, SetTotaliser) {
  openCleanly();
  const SuiteFigures figures = runFaultSuite("set totaliser", kSuiteRuns, [&](uint32_t seed) {
    QRandomGenerator values(seed);
    const auto index = int16_t(values.bounded(9));
    const auto value = int32_t(values.bounded(1, 1000000));
    sim.device().counts[size_t(index)] = "0";
    settle();
    sim.lineFaults().configure(seed, badLine());
    const bool reported = comms.SetTotalCNT(index, value);
    const int faults = sim.lineFaults().counts().total();
    sim.lineFaults().configure(0, {});
    return RunOutcome{reported, sim.device().counts[size_t(index)] == QByteArray::number(value),
                      faults};
  });
  expectSound(figures);
}

}  // namespace
}  // namespace talvo::test
