#include "pages/digital/flow_ratio.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/values.h"

namespace talvo::flow {
namespace {

// A value as a box shows it: the decimal text, or where that has no form for
// it or would lose digits (it stops at 28 decimal places, so 1E-30 would show
// as "0"), the number text without its leading blank.
QString boxText(float v) {
  constexpr float kSmallest = 1e-21f;  // 7 digits still end within 28 places
  const QString t = DotDecimal(v);
  if (t.isEmpty() || (v != 0 && std::fabs(v) < kSmallest)) return numTextSingle(v).trimmed();
  return t;
}

bool sameFloat(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

}  // namespace

QString ratioText(float ratio) { return boxText(ratio); }

float storeRatio(float held, const QString& shownText, const QString& text) {
  if (text == shownText) return held;
  return toSingle(Val(text)).value_or(held);
}

ShownValue showThreshold(float pulses, float ratio) {
  // The product of two floats is exact in double precision.
  const double product = double(pulses) * double(ratio);
  ShownValue shown;
  shown.ratio = ratio;
  if (const auto f = toSingle(product)) {
    shown.text = boxText(*f);
    shown.faithful = ratio != 0;
  } else {
    shown.text = numTextDouble(product).trimmed();
  }
  return shown;
}

float storeThreshold(float pulses, const ShownValue& shown, const QString& text, float ratio) {
  if (text == shown.text && (!shown.faithful || sameFloat(ratio, shown.ratio))) return pulses;
  if (ratio == 0) return pulses;
  return toSingle(Val(text) / double(ratio)).value_or(pulses);
}

}  // namespace talvo::flow
