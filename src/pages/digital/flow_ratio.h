#pragma once
// The arithmetic of the flow-meter page's ratio box and threshold boxes.
//
// A pulse input's thresholds are held in pulses; the page shows each one
// multiplied by the pulse ratio (the engineering value of one pulse) and
// takes back what is typed divided by the ratio. Viewing a channel must not
// change its record: the page remembers what each box showed at load and, at
// store, keeps the held value whenever the box and the ratio are as they were
// shown. Only a real edit goes through the text and the division.
//
// Use per channel: at load, ratioText(ratio) into the ratio box and, for each
// threshold box, showThreshold(pulses, ratio), keeping the ShownValue. At
// store, first ratio := storeRatio(ratio, shownRatioText, ratioBoxText), then
// for each box pulses := storeThreshold(pulses, shown, boxText, ratio). No
// routine here shows a message.
#include <QString>

namespace talvo::flow {

// The ratio box: the text shown for a ratio (DotDecimal; a ratio beyond the
// decimal form's range, about 7.9E28, or so small that its 28 decimal places
// would cut its digits, below 1E-21, in the exponent form "1E+30" without the
// leading blank), and the ratio stored back. When
// the box still holds the text it was given, the held ratio stays bit for bit
// (a 7-digit text does not always read back as the same float). Otherwise the
// numeric reading of the box as a 32-bit float (a text that does not begin
// with a number reads 0); a reading beyond the float range keeps the ratio.
QString ratioText(float ratio);
float storeRatio(float held, const QString& shownText, const QString& text);

// What a threshold box was given at load.
struct ShownValue {
  QString text;        // the text put into the box
  float ratio = 0;     // the ratio it was multiplied by
  bool faithful = false;  // the text stands for pulses x ratio: the ratio was
                          // not 0 and the product fits a 32-bit float
};

// The box for a value in pulses: pulses x ratio, taken as a 32-bit float, as
// the ratio box shows a value. With the ratio 0 the box shows a made-up "0"; a product
// beyond the float range shows as the exponent form of the exact product.
ShownValue showThreshold(float pulses, float ratio);

// The pulses to store for a box that now holds `text`, under the ratio that
// this store has just taken:
// - the box unchanged and the ratio unchanged: the pulses as they were;
// - the box unchanged but its text was not a true product (ratio 0 at load,
//   or a product beyond the float range): the pulses as they were;
// - otherwise the numeric reading of the text divided by the ratio, as a
//   32-bit float; with the ratio 0, or a quotient beyond the float range, the
//   pulses as they were.
float storeThreshold(float pulses, const ShownValue& shown, const QString& text, float ratio);

}  // namespace talvo::flow
