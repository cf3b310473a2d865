/*
 * Converts between the schedule controls and the values a record holds. The day boxes map to a
 * week mask by their position, and the flag list keeps each entry's position equal to its item
 * data, so a flag value can serve directly as an index.
 */
#include "pages/digital/schedule_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QTimeEdit>

#include "platform/controls.h"
#include "shell/lang.h"

namespace talvo {
namespace {

const char* const kDayNames[7] = {"CheckLun", "CheckMar", "CheckMie", "CheckJue",
                                  "CheckVie", "CheckSab", "CheckDom"};
const char* const kDayCaptions[7] = {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"};

}  // namespace

WeekDayRow::WeekDayRow(QWidget* parent, QGridLayout* grid, int row, int column, int perRow) {
  for (int d = 0; d < 7; ++d) {
    Days[d] = Named(new QCheckBox(QString::fromLatin1(kDayCaptions[d]), parent), kDayNames[d]);
    Days[d]->setChecked(true);
    // With perRow 4, day 5 (Sab) lands one row down and one column right of the start.
    grid->addWidget(Days[d], row + d / perRow, column + d % perRow);
  }
}

void WeekDayRow::loadText() {
  for (int d = 0; d < 7; ++d) Days[d]->setText(T(QString::fromLatin1(kDayCaptions[d])));
}

void WeekDayRow::setEnabled(bool on) {
  for (QCheckBox* d : Days) d->setEnabled(on);
}

uint8_t WeekDayRow::checksToWeek() const {
  uint8_t mask = 0;
  // Lun, Mie and Dom ticked give 1 + 4 + 64 = 69.
  for (int d = 0; d < 7; ++d)
    if (Days[d]->checkState() == Qt::Checked) mask |= uint8_t(1u << d);
  return mask;
}

void WeekDayRow::weekToChecks(uint8_t mask) {
  for (int d = 0; d < 7; ++d) Days[d]->setChecked((mask >> d) & 1);
}

QTimeEdit* makeTimePicker(QWidget* parent) {
  auto* t = new QTimeEdit(parent);
  t->setDisplayFormat(QStringLiteral("H:mm:ss"));
  t->setTime(QTime(0, 0));
  return t;
}

void fillFlagList(QComboBox* list) {
  list->clear();
  list->addItem(QStringLiteral("TRUE"), 0);
  // Captions run one behind the data: k = 1 is "F0" and k = 16 is "F15".
  for (int k = 1; k <= 16; ++k) list->addItem(QStringLiteral("F%1").arg(k - 1), k);
}

void showEnableFlag(QComboBox* list, int16_t flag) {
  // A flag of 17 or -1 gives index -1, which storeEnableFlag takes as "keep the value".
  list->setCurrentIndex(flag >= 0 && flag < list->count() ? flag : -1);
}

void storeEnableFlag(const QComboBox* list, int16_t& flag) {
  if (list->currentIndex() >= 0) flag = int16_t(list->currentData().toInt());
}

}  // namespace talvo
