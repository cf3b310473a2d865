// Times the real-time page's half-second refresh with every value changing
// on every tick (the worst case: each display and lamp redrawn), with the
// page shown offscreen and painted, beside the refresh alone.
//
// Usage: bench_live_refresh [ticks]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "service/realtime_page.h"
#include "shell/app_context.h"

using namespace talvo;

namespace {

// Each value is derived from the tick alone, so consecutive ticks differ: at tick 8, flow rate 2
// is 8 * 0.125 - 2 = -1, at tick 9 it is -0.875.
void change(LiveValues& live, int tick) {
  for (int i = 0; i < kCountersRead; ++i) {
    live.CounterValues[size_t(i)] = tick * 1000 + i;
    live.FlowRates[size_t(i)] = float(tick) * 0.125f - float(i);
  }
  for (int i = 0; i < kChannelsRead; ++i) {
    live.AnalogValues[size_t(i)] = float(tick) / 3.0f + float(i);
    live.MathValues[size_t(i)] = -float(tick) / 7.0f;
  }
  for (int i = 0; i < kMathRegistersRead; ++i)
    live.MathRegisters[size_t(i)] = QString::number(tick * 0.5 + i);
  live.DigitalInputBits = int16_t(tick & 0x1FF);
  live.OutputBits = int16_t(tick & 3);
  // The product is taken first, in unsigned arithmetic that wraps, then cut to 16 bits. Ticks 1
  // and 2 give 31153 and 62306, so many flags flip at once.
  live.FlagBits = tick * 2654435761u & 0xFFFF;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // At least one tick, since the averages divide by this count; text that is no number counts as 0
  // and becomes 1.
  const int ticks = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
  AppContext ctx;
  ctx.model.Info.Features.Mask = FeatureMathChannels;
  ctx.state.CommsOpen = true;
  RealTimePage page(ctx);
  page.initialise();
  page.Timer1->stop();
  page.activated();
  page.show();
  // Delivers the events that showing the page has queued, so that they don't fall into the first
  // timing.
  QApplication::processEvents();

  QElapsedTimer t;
  t.start();
  // Nothing here returns to the event loop, so repaints requested through update() stay pending
  // and aren't timed.
  for (int i = 0; i < ticks; ++i) {
    change(ctx.model.Live, i);
    page.Timer1_Timer();
  }
  const double refreshUs = double(t.nsecsElapsed()) / 1000.0 / ticks;

  t.restart();
  for (int i = 0; i < ticks; ++i) {
    // Carries the tick numbers on (2000 to 3999 by default), so the first pass here also brings
    // new values.
    change(ctx.model.Live, i + ticks);
    page.Timer1_Timer();
    // Paints at once, inside the timed loop, where update() would only queue it.
    page.repaint();
  }
  const double paintedUs = double(t.nsecsElapsed()) / 1000.0 / ticks;

  std::printf("real-time page, %d ticks, every value changing\n", ticks);
  std::printf("  refresh alone:          %8.1f us per tick\n", refreshUs);
  // The budget is the half-second refresh period in microseconds.
  std::printf("  refresh and repaint:    %8.1f us per tick (budget 500000)\n", paintedUs);
  return 0;
}
