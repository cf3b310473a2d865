// Prints how long a full configuration read of a filled unit takes through
// the real serial port against the simulated unit paced to 9600 baud, beside
// the time the line itself needs for the same bytes, and the longest
// interval of a 1 ms timer during the read (the longest time the window
// could not repaint or take a click).
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <cstdio>

#include "link/comms.h"
#include "link/frame.h"
#include "shell/app_context.h"
#include "sim/sample_config.h"
#include "sim/sim_dump.h"
#include "sim/sim_unit.h"
#include "transfer/unit_transfer.h"
#include "window_gap.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  talvo::sim::SimUnit unit;
  if (!unit.start()) return 1;
  qputenv(talvo::kPortMapVariable, ("1=" + unit.path()).toLocal8Bit());
  constexpr int32_t kFeatures = 0x1FFF;
  unit.device().info.replace(1, "FEATURES," + QByteArray::number(kFeatures));

  talvo::AppContext ctx;
  talvo::Comms comms(ctx);
  ctx.comms = &comms;
  if (!comms.openPort(1)) return 1;
  comms.setReplyTimeOut(comms.timing().directReplyMs);

  // The unit filled by a write at full speed; then the read at the line's.
  ctx.model.Info.Features.Mask = kFeatures;
  talvo::sim::FillSampleConfig(ctx.model, ctx.profile);
  QProgressBar bar;
  if (!talvo::WriteConfiguration(ctx, &bar)) {
    std::printf("the write that fills the unit failed\n");
    return 1;
  }
  unit.setPacing(true);
  unit.setIntakePacing(true);

  // What the unit sends: every line and the end marker, each framed.
  const QList<QByteArray> lines = talvo::sim::DumpLinesOf(unit.config(), kFeatures);
  qint64 bytes = talvo::frame::encode("BD").size() + 1;
  for (int i = 0; i < lines.size(); ++i)
    bytes += talvo::frame::encode("BD" + QByteArray::number(i).rightJustified(3, '0') + lines[i])
                 .size() + 1;
  const double lineMs = double(bytes) * 10.0 / 9600.0 * 1000.0;

  talvo::bench::WindowGap gap;
  QElapsedTimer clock;
  clock.start();
  gap.start();
  const bool ok = talvo::ReadConfiguration(ctx, &bar);
  const double readMs = double(clock.nsecsElapsed()) / 1e6;
  const double longest = gap.stop();
  std::printf("full read of a filled unit: %s, %lld lines, %lld bytes at 9600 baud\n",
              ok ? "complete" : "FAILED", static_cast<long long>(lines.size()),
              static_cast<long long>(bytes));
  std::printf("read %.0f ms, line time %.0f ms, ratio %.3f (goal: within 1.05)\n", readMs, lineMs,
              readMs / lineMs);
  std::printf("longest 1 ms timer interval during the read %.1f ms (goal: at most 16)\n", longest);
  return ok ? 0 : 1;
}
