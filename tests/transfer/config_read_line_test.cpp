// The configuration read over a bad line: every run ends in a read whose
// model is exactly the unit's dump, or in a reported failure that leaves the
// model as it was; never a success with wrong values, never a hang.
#include <memory>

#include "link/line_fault_suite.h"
#include "link/link_fixtures.h"
#include "platform/pumped_wait.h"
#include "sim/sim_dump.h"
#include "transfer/dump_line.h"
#include "transfer/model_diff.h"
#include "transfer/unit_transfer.h"

namespace talvo::test {
namespace {

class ConfigReadLine : public SimLink {
 protected:
  void SetUp() override {
    SimLink::SetUp();
    if (HasFatalFailure()) return;
    ctx.comms = &comms;
    sim::installDumpCommand(sim, dump);
  }
  void settle() {
    sim.lineFaults().configure(0, {});
    pumpUntil(2000, [&] { return sim.outputPending() == 0; });
    pumpFor(20);
    comms.drainFrames(comms.timing().frameDrainMs);
  }

  sim::SimDump dump;
};

TEST_F(ConfigReadLine, EveryRunReadsTheDumpWholeOrLeavesTheModelAsItWas) {
  // A part of a filled unit's dump: twenty lines of every kind, on a line
  // whose faults hit about half of the runs (a dump is long: the suite's
  // usual rates spoil every one).
  const QList<QByteArray> all = sim::FilledDumpLines();
  for (int i = 0; i < all.size(); i += 21) dump.lines << all[i];
  sim::LineFaultRates rates = badLine();
  rates.dropByte /= 16;
  rates.flipByte /= 16;
  rates.cutShort /= 4;
  rates.late /= 4;
  rates.silence /= 4;
  const auto before = std::make_unique<ConfigModel>();
  before->General.DeviceName = QStringLiteral("Before the read");
  const auto expected = std::make_unique<ConfigModel>(*before);
  DumpCursor cursor;
  for (int i = 0; i < dump.lines.size(); ++i)
    ASSERT_TRUE(ParseConfLine(QStringLiteral("#BD%1").arg(i, 3, 10, QChar(u'0')) +
                                  QString::fromLatin1(dump.lines[i]),
                              cursor, *expected));

  int unchangedFailures = 0;
  const SuiteFigures figures = runFaultSuite("config read", kSuiteRuns, [&](uint32_t seed) {
    settle();
    ctx.model = *before;
    sim.lineFaults().configure(seed, rates);
    Comms::Hold hold = comms.tryAcquire();
    const bool reported = ReadConfiguration(ctx, nullptr);
    const int faults = sim.lineFaults().counts().total();
    sim.lineFaults().configure(0, {});
    if (!reported) {
      const QStringList changed = modelDifferences(ctx.model, *before);
      EXPECT_TRUE(changed.isEmpty()) << "seed " << seed << ": " << changed.join(u' ').toStdString();
      unchangedFailures += changed.isEmpty();
    }
    return RunOutcome{reported, modelDifferences(ctx.model, *expected).isEmpty(), faults};
  });
  expectSound(figures);
  EXPECT_EQ(unchangedFailures, figures.reportedFailures);
}

}  // namespace
}  // namespace talvo::test
