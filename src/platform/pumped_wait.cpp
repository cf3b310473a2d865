/*
 * Blocks in the Qt event loop between events and retests a condition after each pass; the
 * fixed-length wait is the same loop with a condition that never holds.
 */
#include "platform/pumped_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace talvo {

bool pumpUntil(int ms, const std::function<bool()>& done) {
  if (done()) return true;
  if (ms <= 0) return false;
  const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
  // Wakes the loop at the deadline when nothing else does.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(ms);
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Tested before the deadline, so a condition met during the last pass still counts.
    if (done()) return true;
    if (deadline.hasExpired()) return false;
    // If the timer fired slightly early, the next pass could otherwise block past the deadline.
    if (!wake.isActive()) wake.start(int(qMax<qint64>(1, deadline.remainingTime())));
  }
}

void pumpFor(int ms) {
  pumpUntil(ms, [] { return false; });
}

void pumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace talvo
