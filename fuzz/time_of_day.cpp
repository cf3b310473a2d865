// The time-of-day reading of files, on any text: a time read is written and
// read back as the same time.
#include "fuzz/fuzz_support.h"
#include "model/alarm_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  const auto time = readTimeOfDay(fuzz::textOf(data, size));
  if (time) {
    fuzz::require(time->isValid());
    const auto again = readTimeOfDay(timeOfDayText(*time));
    fuzz::require(again && again->hour() == time->hour() && again->minute() == time->minute() &&
                  again->second() == time->second());
  }
  return 0;
}
