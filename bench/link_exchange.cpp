// Prints how long link exchanges take through the real serial port against
// the simulated unit on a pseudo-terminal, unpaced and paced to 9600 baud.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "link/comms.h"
#include "sim/sim_unit.h"

namespace {

double msPerExchange(talvo::Comms& comms, const QString& command, int rounds) {
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < rounds; ++i) comms.TxSer(command, 2000);
  return double(clock.nsecsElapsed()) / 1e6 / rounds;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  talvo::sim::SimUnit unit;
  if (!unit.start()) return 1;
  qputenv(talvo::kPortMapVariable, ("1=" + unit.path()).toLocal8Bit());
  unit.setReply("20", ",1,2,3,4,5,6,7,8,9");
  talvo::Comms comms;
  talvo::LinkTiming timing;
  timing.frameDrainMs = 1;  // the drain's quiet time is the bulk of a real exchange
  comms.setTiming(timing);
  if (!comms.openPort(1)) return 1;
  for (bool paced : {false, true}) {
    unit.setPacing(paced);
    std::printf("%-8s link check (7-byte reply) %.2f ms, counters (25-byte reply) %.2f ms per exchange\n",
                paced ? "paced" : "unpaced", msPerExchange(comms, "#40", 50),
                msPerExchange(comms, "#20", 50));
  }
  comms.setTiming(talvo::LinkTiming{});
  std::printf("default  link check %.2f ms per exchange (100 ms drain first)\n",
              msPerExchange(comms, "#40", 5));
  return 0;
}
