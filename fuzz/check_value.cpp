// The "#4E" check value the unit gives for its voice-call list, on any reply
// text: up to four hex digits or nothing, and a value matches the list's own
// check value exactly when the two are equal as 16-bit values.
#include "fuzz/fuzz_support.h"
#include "model/voice_auth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  const auto check = ListCheckValue(fuzz::textOf(data, size));
  if (!check) return 0;
  const auto crc = int16_t(size > 0 ? data[0] * 257 : 0);
  fuzz::require(CheckValueMatches(crc, *check) == (uint16_t(crc) == *check));
  fuzz::require(CheckValueMatches(int16_t(*check), *check));
  return 0;
}
