#pragma once
// Numbers from the unit into the fields of the records: read by the numeric
// reading, converted halves to even. Nothing wraps: masks and levels
// saturate into their fields, counts and measured values that do not fit
// keep what they held.
#include <QString>
#include <cmath>
#include <cstdint>

#include "platform/values.h"

namespace talvo::reply {

inline void storeCount(int32_t& field, const QString& text) {
  if (const auto v = toInt32(Val(text))) field = *v;
}
inline void storeSingle(float& field, const QString& text) {
  if (const auto v = toSingle(Val(text))) field = *v;
}
inline void storeDouble(double& field, const QString& text) {
  const double v = Val(text);
  if (std::isfinite(v)) field = v;
}
inline void storeMask(int16_t& field, const QString& text) { field = toInt16Sat(Val(text)); }
inline void storeMask(int32_t& field, const QString& text) { field = toInt32Sat(Val(text)); }

}  // namespace talvo::reply
