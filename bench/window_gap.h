#pragma once
// The longest time the window could not repaint or take a click while a
// transfer runs: the longest interval between two ticks of a 1 ms timer.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace talvo::bench {

class WindowGap {
 public:
  WindowGap() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
  }
  void start() {
    longestNs_ = 0;
    clock_.start();
    timer_.start();
  }
  // Stops and gives the longest interval in ms (the time since the last
  // tick counts as one).
  double stop() {
    tick();
    timer_.stop();
    return double(longestNs_) / 1e6;
  }

 private:
  void tick() {
    longestNs_ = qMax(longestNs_, clock_.nsecsElapsed());
    clock_.start();
  }

  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longestNs_ = 0;
};

}  // namespace talvo::bench
