// Prints how long a full configuration write of a filled model takes
// against the simulated unit paced to 9600 baud both ways (its intake and
// its answers), beside the line's own time for the same bytes in both
// directions, and their ratio. The goal is a ratio within 1.05. Also the
// longest interval of a 1 ms timer during the write (the longest time the
// window could not repaint or take a click).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "link/comms.h"
#include "shell/app_context.h"
#include "sim/sample_config.h"
#include "sim/sim_unit.h"
#include "transfer/unit_transfer.h"
#include "window_gap.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  talvo::sim::SimUnit unit;
  if (!unit.start()) return 1;
  qputenv(talvo::kPortMapVariable, ("1=" + unit.path()).toLocal8Bit());
  unit.setPacing(true);
  unit.setIntakePacing(true);

  talvo::AppContext ctx;
  talvo::Comms comms(ctx);
  ctx.comms = &comms;
  if (!comms.openPort(1)) return 1;
  comms.setReplyTimeOut(comms.timing().directReplyMs);
  ctx.model.Info.Features.Mask = 0x1FFF;  // every feature, the fast line acknowledgement among them
  talvo::sim::FillSampleConfig(ctx.model, ctx.profile);

  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const double byteMs = comms.timing().rawBytePaceUs / 1000.0;
  for (int round = 0; round < rounds; ++round) {
    unit.clearJournal();
    comms.resetRxCharCount();
    talvo::bench::WindowGap gap;
    QElapsedTimer clock;
    clock.start();
    gap.start();
    const bool ok = talvo::WriteConfiguration(ctx, nullptr);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const double longest = gap.stop();
    const int lines = unit.requests("45");
    const qint64 out = unit.received().size();
    // Every frame the unit sent: its "#" and the characters after it.
    const qint64 in = comms.RxCharCount() + lines + unit.requests("46");
    const double lineMs = double(out + in) * byteMs;
    std::printf("write %s: %d lines, %lld bytes out + %lld bytes in; %.0f ms, line time %.0f ms, "
                "ratio %.3f; longest 1 ms timer interval %.1f ms (goal: at most 16)\n",
                ok ? "confirmed" : "FAILED", lines, static_cast<long long>(out),
                static_cast<long long>(in), ms, lineMs, ms / lineMs, longest);
  }
  return 0;
}
