#pragma once
// Waits that keep the window alive: they run the event loop (timers, input,
// the serial port's notifications) until their condition holds or their own
// deadline passes. Each wait has a deadline of its own, so a wait started
// inside another never moves the outer one's.
#include <functional>

namespace talvo {

// Runs the event loop until `done` returns true or `ms` milliseconds pass.
// `done` is tested before the first pass and after every batch of events.
// True when `done` held. With `ms` of 0 or less `done` is tested once.
bool pumpUntil(int ms, const std::function<bool()>& done);
// Runs the event loop for `ms` milliseconds.
void pumpFor(int ms);
// Delivers what is pending and returns.
void pumpEvents();

}  // namespace talvo
