// The numeric reading and the checks of numeric text, on any text, and the
// conversions of what they read into fields.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "platform/values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  const QString text = fuzz::textOf(data, size);
  const double v = Val(text);
  const bool isFloat = IsFloatText(text);
  const bool isInt = IsIntText(text);
  fuzz::require(!isInt || isFloat);
  if (isFloat) fuzz::require(std::isfinite(v));
  (void)toInt16(v);
  (void)toInt32(v);
  (void)toByte(v);
  (void)toSingle(v);
  (void)toInt16Sat(v);
  (void)toInt32Sat(v);
  if (std::isfinite(v)) {
    // What the files keep reads back as the same number.
    fuzz::require(Val(numTextDouble(v)) == Val(numTextDouble(Val(numTextDouble(v)))));
    if (const auto single = toSingle(v)) {
      fuzz::require(float(Val(numTextSingleExact(*single))) == *single);
      (void)DotDecimal(*single);
    }
  }
  (void)DotDecimal(v);
  return 0;
}
