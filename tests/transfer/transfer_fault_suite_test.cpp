// The configuration write and the voice-call list upload over a bad line
// (see tests/link/line_fault_suite.h): a write reported as done leaves the
// unit holding the model, an upload reported as done leaves it holding the
// list; every other run is a reported failure, and none hangs.
#include <gtest/gtest-spi.h>

#include <QProgressBar>

#include "link/line_fault_suite.h"
#include "platform/pumped_wait.h"
#include "sim/sample_config.h"
#include "transfer/transfer_fixtures.h"
#include "transfer/unit_state_check.h"

namespace talvo::test {
namespace {

class TransferFaultSuite : public TransferToSim {
 protected:
  void SetUp() override {
    TransferToSim::SetUp();
    ctx.model.Info.Features.Mask = FeatureFastLineAck;
  }
  // Each run starts on a quiet line.
  void settle() {
    sim.lineFaults().configure(0, {});
    pumpUntil(2000, [&] { return sim.outputPending() == 0; });
    pumpFor(20);
    comms.drainFrames(comms.timing().frameDrainMs);
  }
  // Whether the unit holds every field of the model that the write carries.
  bool unitHoldsTheModel() {
    ::testing::TestPartResultArray mismatches;
    {
      ::testing::ScopedFakeTestPartResultReporter quiet(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &mismatches);
      expectUnitHolds(sim.config(), ctx.model, ctx.profile, ctx.model.Info.Features);
    }
    return mismatches.size() == 0;
  }
};

TEST_F(TransferFaultSuite, Write) {
  sim::FillSampleConfig(ctx.model, ctx.profile);
  const SuiteFigures figures = runFaultSuite("write", 12, [&](uint32_t seed) {
    settle();
    sim.configWrite().state = {};
    sim.lineFaults().configure(seed, badLine(0.01));
    const bool reported = WriteConfiguration(ctx, &bar);
    const int faults = sim.lineFaults().counts().total();
    sim.lineFaults().configure(0, {});
    return RunOutcome{reported, unitHoldsTheModel(), faults};
  });
  expectSound(figures);
}

TEST_F(TransferFaultSuite, VoiceCallUpload) {
  QStringList numbers;
  for (int i = 0; i < 12; ++i) numbers << QStringLiteral("+3460011%1").arg(1000 + i * 37);
  VoiceAuthList& list = ctx.model.VoiceAuth;
  for (int i = 0; i < numbers.size(); ++i) list.Numbers[size_t(i)] = numbers[i];
  list.Count = int16_t(numbers.size());
  list.Crc = int16_t(sim::SimVoiceCheck(numbers));
  const SuiteFigures figures = runFaultSuite("voice upload", kSuiteRuns, [&](uint32_t seed) {
    settle();
    sim.config().voiceNumbers.clear();
    sim.lineFaults().configure(seed, badLine(0.3));
    const bool reported = UploadVoiceCallList(ctx, &bar);
    const int faults = sim.lineFaults().counts().total();
    sim.lineFaults().configure(0, {});
    return RunOutcome{reported, sim.config().voiceNumbers == QList<QString>(numbers), faults};
  });
  expectSound(figures);
}

}  // namespace
}  // namespace talvo::test
