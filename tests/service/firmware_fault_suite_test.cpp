// The firmware download over a bad line, with the faults the download can
// see (the unit's replies and dots cut short, late, or lost in silence; the
// image's own bytes are not checked by the protocol, so the line does not
// change them): every run ends with a reported outcome, "Sent" only when the
// unit has both files whole, and none hangs.
#include "service/firmware_download.h"

#include "link/line_fault_suite.h"
#include "link/link_fixtures.h"
#include "platform/pumped_wait.h"
#include "service/hex_image.h"

namespace talvo::test {
namespace {

class FirmwareFaultSuite : public SimLink {
 protected:
  void SetUp() override {
    SimLink::SetUp();
    if (HasFatalFailure()) return;
    LinkTiming t = comms.timing();
    t.firmEraseReplyMs = 300;
    t.firmEraseDoneMs = 400;
    t.firmSettleMs = 300;
    t.firmLoaderReplyMs = 300;
    comms.setTiming(t);
  }
  void settle() {
    sim.lineFaults().configure(0, {});
    pumpUntil(2000, [&] { return sim.outputPending() == 0; });
    pumpFor(20);
    comms.drainFrames(comms.timing().frameDrainMs);
  }
};

TEST_F(FirmwareFaultSuite, Download) {
  const QByteArray image = hexOfSize(20000);
  const QByteArray loader = hexOfSize(1500);
  sim::LineFaultRates replies = badLine(0.5);
  replies.dropByte = replies.flipByte = 0;
  const SuiteFigures figures = runFaultSuite("firmware", 24, [&](uint32_t seed) {
    settle();
    sim::SimFirmware& unit = sim.firmware();
    unit.image.clear();
    unit.loader.clear();
    sim.lineFaults().configure(seed, replies);
    FirmwareDownload download(comms);
    const FirmwareDownload::Outcome outcome = download.run(image, loader);
    const int faults = sim.lineFaults().counts().total();
    sim.lineFaults().configure(0, {});
    const bool sent = outcome == FirmwareDownload::Outcome::Sent;
    // The last bytes may still be on their way to the unit.
    if (sent) pumpUntil(2000, [&] { return unit.loader.size() >= loader.size(); });
    // Whatever the outcome, nothing went out that was not asked for.
    EXPECT_LE(download.imageSent(), image.size());
    EXPECT_LE(download.loaderSent(), loader.size());
    if (!sent) {
      EXPECT_EQ(download.loaderSent(), 0);
    }
    return RunOutcome{sent, unit.image == image && unit.loader == loader, faults};
  });
  expectSound(figures);
}

}  // namespace
}  // namespace talvo::test
