#pragma once
// What the two real-time pages share: their rows of name, digit display and
// unit, their rows of numbered lamps with captions, the lamps from a bit
// mask, the clock line, and when a refresh copies values at all.
#include <QString>
#include <array>
#include <span>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace talvo {

class DigitBox;
class IndicatorLamp;
struct AppContext;

// `name` followed by the number: the names of a row's controls.
inline QString Numbered(const char* name, int i) {
  return QString::fromLatin1(name) + QString::number(i);
}

// The first N of `from` into `into`.
template <size_t N, typename T>
void TakeInto(std::array<T*, N>& into, const std::vector<T*>& from) {
  for (size_t i = 0; i < N && i < from.size(); ++i) into[i] = from[i];
}

// A frame with a grid inside, packed tight.
QGroupBox* LiveFrame(QWidget* parent, const QString& name);
QGridLayout* GridOf(QGroupBox* frame);

// A digit display sized for its places, short enough for a row of a frame.
DigitBox* LiveDigit(QWidget* parent, const QString& name, int places);

// One row of a frame: name label (right-aligned, buddy of the display),
// digit display, and the unit label when `unitName` is not empty; added to
// `grid` at `row` from column `column` on.
struct DigitRow {
  QLabel* name = nullptr;
  DigitBox* digit = nullptr;
  QLabel* unit = nullptr;
};
// Whose texts the labels show: the unit's (names, units; shortened when
// too long) or the page's own captions (always whole).
enum class RowTexts { FromUnit, Captions };
DigitRow AddDigitRow(QGridLayout* grid, int row, int column, const QString& nameName,
                     const QString& nameText, const QString& digitName, int places,
                     const QString& unitName = {}, const QString& unitText = {},
                     RowTexts texts = RowTexts::FromUnit);

// `count` lamps in a row of `grid` at `row`, numbered from right to left
// starting at column `column` + `count` - 1 for lamp 0, each with a fixed
// caption `prefix` + number under it (the caption is the lamp's buddy).
struct LampRow {
  std::vector<IndicatorLamp*> lamps;
  std::vector<QLabel*> captions;
};
LampRow AddLampRow(QGridLayout* grid, int row, int column, int count, const QString& lampName,
                   const QString& captionName, const QString& prefix);

// Lamp i lit when bit i of `bits` is set; lamps beyond 32 left alone.
void ShowBits(std::span<IndicatorLamp* const> lamps, qint64 bits);

// The on and off texts that assistive technology reads for the lamps.
void TranslateLampTexts(std::span<IndicatorLamp* const> lamps);

// "RTC: " and the unit's clock in the general date-and-time form.
QString RtcText(const AppContext& ctx);

// A refresh copies values only while the link is open and a real-time page
// is the page on show.
bool LiveRefreshDue(const AppContext& ctx);

}  // namespace talvo
