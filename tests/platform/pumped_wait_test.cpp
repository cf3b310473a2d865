// The waits keep the event loop running and each keeps its own deadline.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "platform/pumped_wait.h"

namespace talvo::test {
namespace {

TEST(PumpedWait, EndsWhenTheConditionHoldsWithTimersRunning) {
  bool fired = false;
  QTimer::singleShot(10, [&] { fired = true; });
  EXPECT_TRUE(pumpUntil(2000, [&] { return fired; }));
}

TEST(PumpedWait, EndsAtItsDeadlineWhenNothingComes) {
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(pumpUntil(40, [] { return false; }));
  EXPECT_GE(t.elapsed(), 40);
  EXPECT_FALSE(pumpUntil(0, [] { return false; }));
  EXPECT_TRUE(pumpUntil(0, [] { return true; }));
}

TEST(PumpedWait, AnInnerWaitNeitherCutsNorMovesTheOuterDeadline) {
  // An inner wait that ends early leaves the outer one waiting to its end...
  QElapsedTimer t;
  t.start();
  qint64 innerEnded = -1;
  QTimer::singleShot(5, [&] {
    pumpFor(20);
    innerEnded = t.elapsed();
  });
  pumpFor(120);
  EXPECT_GE(innerEnded, 20);
  EXPECT_GE(t.elapsed(), 120);
  // ...and an inner wait longer than the outer one runs to its own end.
  t.restart();
  qint64 longInner = -1;
  QTimer::singleShot(5, [&] {
    QElapsedTimer inner;
    inner.start();
    pumpFor(100);
    longInner = inner.elapsed();
  });
  pumpFor(20);
  EXPECT_GE(longInner, 100);
}

}  // namespace
}  // namespace talvo::test
