#pragma once
// The schedule controls that the alarm frame and the timer frames share: the
// row of seven day boxes of a week mask, the time-of-day picker and the
// enabling-flag list.
#include <QString>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QTimeEdit;
class QWidget;

namespace talvo {

// "Lun" (bit 0, Monday) to "Dom" (bit 6, Sunday), named "CheckLun" to
// "CheckDom".
struct WeekDayRow {
  std::array<QCheckBox*, 7> Days{};

  // The seven boxes in `parent`, all ticked, laid in `grid` from `row` and
  // `column` on, one column each, `perRow` boxes to a row.
  WeekDayRow(QWidget* parent, QGridLayout* grid, int row, int column = 0, int perRow = 7);
  void loadText();  // the captions through the translation table
  void setEnabled(bool on);
  // Bit d set for each box that is ticked; bit 7 always clear.
  uint8_t checksToWeek() const;
  // Ticks the boxes of bits 0 to 6 and unticks the others; bit 7 ignored.
  void weekToChecks(uint8_t mask);
};

// Time of day in a picker, as the pages show it ("H:mm:ss"), at midnight.
QTimeEdit* makeTimePicker(QWidget* parent);

// The enabling-flag list: "TRUE" (item data 0), then "F0" to "F15" (item
// data 1 to 16), so that entry k stands for flag value k.
void fillFlagList(QComboBox* list);
// Selects the entry of `flag`; a value outside the list selects no entry,
// and the display goes on.
void showEnableFlag(QComboBox* list, int16_t flag);
// The selected entry's item data into `flag`; with no entry selected the
// value stays as it is (so a value outside the list is kept).
void storeEnableFlag(const QComboBox* list, int16_t& flag);

}  // namespace talvo
