/*
 * Builds the cyclic, weekly, monthly and long timer pages by adding their own controls to the four
 * frames that the shared view has already made. The view drives them through hooks: loadOwn copies
 * a timer record into the controls of frame i, storeOwn copies them back, and applyEnablingRule
 * greys them to match the enable box. The constructors fill the own array completely, since the
 * hooks use its pointers without testing them. The cyclic and long pages, which have a typed
 * period, also start the repeating check.
 */
#include "pages/logic/timer_pages.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "platform/controls.h"
#include "platform/typing_limit.h"
#include "platform/values.h"
#include "shell/lang.h"

namespace talvo {
namespace {

QLabel* label(QWidget* parent, const char* name, const char* text) {
  // The text is read as UTF-8 because captions such as "Habilitar sí" hold accented letters.
  QLabel* l = PlainLabel(parent, name);
  l->setText(QString::fromUtf8(text));
  return l;
}

// The time row of the weekly and monthly frames: "Ejecutar a las:" on the
// right of the first columns, the picker after it.
void addRunAt(QGroupBox* box, QGridLayout* grid, int columns, QLabel*& caption,
              QTimeEdit*& picker) {
  // The caption takes the first half of the columns, rounded down, and the picker the rest: 4
  // columns give 2 and 2, while 7 give 3 for the caption and 4 for the picker, which starts at
  // column 3.
  caption = label(box, "Label5", "Ejecutar a las:");
  caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  caption->setContentsMargins(0, 0, 4, 0);
  picker = Named(makeTimePicker(box), "HoraInicio");
  grid->addWidget(caption, 0, 0, 1, columns / 2);
  grid->addWidget(picker, 0, columns / 2, 1, columns - columns / 2);
}

// The seven day boxes do not fit one row of a frame at the desktop's fonts:
// "Lun" to "Jue" above "Vie" to "Dom".
constexpr int kDaysPerRow = 4;

}  // namespace

// ---- cyclic ----

CyclicTimerPage::CyclicTimerPage(AppContext& ctx, QWidget* parent)
    : TimerPageOf(ctx, PageId::CTimer, &ConfigModel::CyclicTimers,
                  "Configuracion temporizadores ciclicos ", "Rango horario de habilitacion",
                  parent) {
  for (int i = 0; i < kFrames; ++i) {
    TimerFrame& f = frame(i);
    Controls& c = own[i];
    QWidget* box = f.FrameTimer;
    c.LabelFlag = label(box, "LabelFlag", "Habilitar sí");
    c.FlagCombo = Named(new QComboBox(box), "FlagCombo");
    c.LabelTrue = label(box, "LabelTrue", "= TRUE");
    auto* flagRow = new QHBoxLayout;
    flagRow->setSpacing(4);
    flagRow->addWidget(c.LabelFlag);
    flagRow->addWidget(c.FlagCombo);
    flagRow->addWidget(c.LabelTrue);
    flagRow->addStretch();
    f.body->insertLayout(1, flagRow);  // under the enable box

    QGroupBox* h = f.FrameHorario;
    f.horario->setHorizontalSpacing(4);
    c.HorarioHabil = Named(new QCheckBox(QStringLiteral("Siempre"), h), "HorarioHabil");
    // Ticked before toggled is connected below, so the window rule does not run while the pickers
    // and the day row are still null.
    c.HorarioHabil->setChecked(true);
    c.Label5 = label(h, "Label5", "Inicio:");
    c.HoraInicio = Named(makeTimePicker(h), "HoraInicio");
    c.Label6 = label(h, "Label6", "Final:");
    c.HoraFinal = Named(makeTimePicker(h), "HoraFinal");
    f.horario->addWidget(c.HorarioHabil, 0, 0, 1, 4, Qt::AlignRight);
    f.horario->addWidget(c.Label5, 1, 0);
    f.horario->addWidget(c.HoraInicio, 1, 1);
    f.horario->addWidget(c.Label6, 1, 2, Qt::AlignRight);
    f.horario->addWidget(c.HoraFinal, 1, 3);
    c.week = std::make_unique<WeekDayRow>(h, f.horario, 2, 0, kDaysPerRow);

    c.FramePeriodo = Named(new QGroupBox(QStringLiteral("Periodo"), box), "FramePeriodo");
    auto* period = new QHBoxLayout(c.FramePeriodo);
    period->setContentsMargins(5, 3, 5, 3);
    c.Period = Named(new QLineEdit(c.FramePeriodo), "Period");
    LimitTyping(c.Period, kPeriodLimit);
    c.LabelSeg = label(c.FramePeriodo, "LabelSeg", "Seg.");
    period->addWidget(c.Period);
    period->addWidget(c.LabelSeg);
    // Index 0 puts the period to the left of the actions frame, which the view has already placed
    // in this row.
    f.lower->insertWidget(0, c.FramePeriodo, 1);

    connect(c.HorarioHabil, &QCheckBox::toggled, this, [this, i] { applyWindowRule(i); });
  }
  startChecking();
}

CyclicTimerPage::~CyclicTimerPage() = default;

// The load step calls this before LoadData, so the flag lists are filled by the time loadOwn
// selects the record's flag.
void CyclicTimerPage::fillOwnLists() {
  for (Controls& c : own) fillFlagList(c.FlagCombo);
}

void CyclicTimerPage::loadOwnText(int i) {
  Controls& c = own[i];
  c.FramePeriodo->setTitle(T(QStringLiteral("Periodo")));
  c.HorarioHabil->setText(T(QStringLiteral("Siempre")));
  c.Label5->setText(T(QStringLiteral("Inicio:")));
  c.Label6->setText(T(QStringLiteral("Final:")));
  c.LabelFlag->setText(T(QStringLiteral("Habilitar sí")));
  c.LabelSeg->setText(T(QStringLiteral("Seg.")));
  c.week->loadText();
}

void CyclicTimerPage::loadOwn(int i, const CyclicTimer& t) {
  Controls& c = own[i];
  showEnableFlag(c.FlagCombo, t.EnableFlag);
  // Just -1 counts as ticked. A change of state runs applyWindowRule at once; LoadData has set the
  // enable box before this, so the rule sees the new timer's state.
  c.HorarioHabil->setChecked(t.Always == -1);
  c.HoraInicio->setTime(t.WindowStart);
  c.HoraFinal->setTime(t.WindowEnd);
  c.week->weekToChecks(t.WeekMask);
  // Every digit the period holds, so that showing it never changes it.
  c.Period->setText(numTextSingleExact(t.Period));
}

void CyclicTimerPage::storeOwn(int i, CyclicTimer& t) {
  Controls& c = own[i];
  storeEnableFlag(c.FlagCombo, t.EnableFlag);
  t.Always = c.HorarioHabil->checkState() != Qt::Unchecked ? -1 : 0;
  t.WindowStart = c.HoraInicio->time();
  t.WindowEnd = c.HoraFinal->time();
  t.WeekMask = c.week->checksToWeek();
  // If the text gives no value that fits a single, the record keeps its former period and the box
  // is left as typed.
  if (const auto v = toSingle(Val(c.Period->text()))) t.Period = *v;
}

// Sets the whole frame first and then lets the window rule narrow it. With the timer on and
// "Siempre" ticked, the pickers and days are enabled here and greyed again by applyWindowRule,
// while the period and the flag stay usable. With the timer off there is nothing to narrow.
void CyclicTimerPage::applyEnablingRule(int i) {
  Controls& c = own[i];
  const bool on = frame(i).TimerHabil->isChecked();
  setControlsEnabled({c.HorarioHabil, c.HoraInicio, c.HoraFinal, c.Period, frame(i).BotonEditar,
                      c.LabelFlag, c.LabelTrue, c.FlagCombo},
                     on);
  c.week->setEnabled(on);
  if (on) applyWindowRule(i);
}

void CyclicTimerPage::applyWindowRule(int i) {
  Controls& c = own[i];
  // Both conditions are needed, because "Siempre" can change while a record of a disabled timer is
  // being loaded; the window must then stay greyed.
  const bool free = !c.HorarioHabil->isChecked() && frame(i).TimerHabil->isChecked();
  setControlsEnabled({c.HoraInicio, c.HoraFinal}, free);
  c.week->setEnabled(free);
}

void CyclicTimerPage::checkOwn() {
  // Checks the four boxes whether or not their timers are enabled.
  for (Controls& c : own) CheckNumberBox(c.Period, QStringLiteral("int"));
}

// ---- weekly ----

WeeklyTimerPage::WeeklyTimerPage(AppContext& ctx, QWidget* parent)
    : TimerPageOf(ctx, PageId::WTimer, &ConfigModel::WeeklyTimers,
                  "Configuracion temporizadores semanales ", "Hora de ejecucion",
                  parent) {
  for (int i = 0; i < kFrames; ++i) {
    TimerFrame& f = frame(i);
    Controls& c = own[i];
    f.horario->setHorizontalSpacing(4);
    // The time takes row 0, so the day boxes start at row 1. Caption and picker share the same
    // four columns as the days, two each.
    addRunAt(f.FrameHorario, f.horario, kDaysPerRow, c.Label5, c.HoraInicio);
    c.week = std::make_unique<WeekDayRow>(f.FrameHorario, f.horario, 1, 0, kDaysPerRow);
  }
}

WeeklyTimerPage::~WeeklyTimerPage() = default;

void WeeklyTimerPage::loadOwnText(int i) {
  own[i].Label5->setText(T(QStringLiteral("Ejecutar a las:")));
  own[i].week->loadText();
}

void WeeklyTimerPage::loadOwn(int i, const WeeklyTimer& t) {
  own[i].HoraInicio->setTime(t.RunAt);
  own[i].week->weekToChecks(t.WeekMask);
}

void WeeklyTimerPage::storeOwn(int i, WeeklyTimer& t) {
  // The time and the days are stored even when the timer is disabled, so its settings are still
  // there when it is enabled again.
  t.RunAt = own[i].HoraInicio->time();
  t.WeekMask = own[i].week->checksToWeek();
}

void WeeklyTimerPage::applyEnablingRule(int i) {
  const bool on = frame(i).TimerHabil->isChecked();
  setControlsEnabled({own[i].HoraInicio, frame(i).BotonEditar}, on);
  // The day boxes are switched through their row object, which holds them, rather than through the
  // list above.
  own[i].week->setEnabled(on);
}

// ---- monthly ----

MonthlyTimerPage::MonthlyTimerPage(AppContext& ctx, QWidget* parent)
    : TimerPageOf(ctx, PageId::MTimer, &ConfigModel::MonthlyTimers,
                  "Configuracion temporizadores mensuales ", "Dias / Hora de ejecucion",
                  parent) {
  for (int i = 0; i < kFrames; ++i) {
    TimerFrame& f = frame(i);
    Controls& c = own[i];
    addRunAt(f.FrameHorario, f.horario, 7, c.Label5, c.HoraInicio);
    // Box k lies at index k - 1 and stands for bit k - 1 of the mask; ChecksToMonth and
    // MonthToChecks rely on this order.
    for (int k = 1; k <= 32; ++k) {
      const QString caption = k == 32 ? QStringLiteral("Ultimo del mes") : QString::number(k);
      QCheckBox* box = new QCheckBox(caption, f.FrameHorario);
      c.Days[k - 1] = Named(box, QStringLiteral("Check%1").arg(k));
      // Five rows of seven; "Ultimo del mes" takes the rest of the last row.
      const int row = 1 + (k - 1) / 7, column = (k - 1) % 7;
      // Day 10 lands in row 2, column 2. Box 32 lands in row 5, column 3, and spans columns 3 to
      // 6.
      f.horario->addWidget(box, row, column, 1, k == 32 ? 4 : 1);
    }
  }
}

void MonthlyTimerPage::loadOwnText(int i) {
  own[i].Label5->setText(T(QStringLiteral("Ejecutar a las:")));
}

// Days 1 and 3 give 1 + 4 = 5. Box 32 adds 2147483648, which is more than a signed 32-bit integer
// holds, while a double keeps the sum of all 32 bits exact.
double MonthlyTimerPage::ChecksToMonth(int i) const {
  double mask = 0;
  for (int k = 1; k <= 32; ++k)
    if (own[i].Days[k - 1]->checkState() == Qt::Checked) mask += std::ldexp(1.0, k - 1);
  return mask;
}

void MonthlyTimerPage::MonthToChecks(double mask, int i) {
  const QString bits = Dec2Bin(mask);
  // Character k - 1 belongs to box k, so a mask of 5 ticks days 1 and 3 and unticks the others.
  // The string must have at least 32 characters, as the loop reads that many.
  for (int k = 1; k <= 32; ++k) own[i].Days[k - 1]->setChecked(bits[k - 1] == u'1');
}

void MonthlyTimerPage::loadOwn(int i, const MonthlyTimer& t) {
  own[i].HoraInicio->setTime(t.RunAt);
  MonthToChecks(t.DayMask, i);
}

void MonthlyTimerPage::storeOwn(int i, MonthlyTimer& t) {
  t.RunAt = own[i].HoraInicio->time();
  t.DayMask = ChecksToMonth(i);
}

void MonthlyTimerPage::applyEnablingRule(int i) {
  const bool on = frame(i).TimerHabil->isChecked();
  setControlsEnabled({own[i].HoraInicio, frame(i).BotonEditar}, on);
  for (QCheckBox* d : own[i].Days) d->setEnabled(on);
}

// ---- long ----

LongTimerPage::LongTimerPage(AppContext& ctx, QWidget* parent)
    : TimerPageOf(ctx, PageId::LTimer, &ConfigModel::LongTimers,
                  "Configuracion temporizadores largos ", "Periodo",
                  parent) {
  // Makes StoreData end with checkOwn. The records have already taken their values by then, so the
  // check comes after the store and does not hold it back.
  checkOnStore = true;
  for (int i = 0; i < kFrames; ++i) {
    TimerFrame& f = frame(i);
    Controls& c = own[i];
    f.horario->setHorizontalSpacing(4);
    c.LabelCada = label(f.FrameHorario, "LabelCada", "Ejecutar cada:");
    c.Period = Named(new QLineEdit(f.FrameHorario), "Period");
    LimitTyping(c.Period, kPeriodLimit);
    c.LabelDias = label(f.FrameHorario, "LabelDias", "Dias");
    f.horario->addWidget(c.LabelCada, 0, 0);
    f.horario->addWidget(c.Period, 0, 1);
    f.horario->addWidget(c.LabelDias, 0, 2);
    // The period box takes the spare width, and the two captions keep to their own size.
    f.horario->setColumnStretch(1, 1);
  }
  startChecking();
}

void LongTimerPage::loadOwnText(int i) {
  own[i].LabelCada->setText(T(QStringLiteral("Ejecutar cada:")));
  own[i].LabelDias->setText(T(QStringLiteral("Dias")));
}

void LongTimerPage::loadOwn(int i, const LongTimer& t) {
  own[i].Period->setText(numText(t.PeriodDays));
}

void LongTimerPage::storeOwn(int i, LongTimer& t) {
  // Text that gives no 16-bit value leaves the record's former number of days in place.
  if (const auto v = toInt16(Val(own[i].Period->text()))) t.PeriodDays = *v;
}

void LongTimerPage::applyEnablingRule(int i) {
  // The period is this page's one input of its own, so no second rule is needed as on the cyclic
  // page.
  setControlsEnabled({own[i].Period, frame(i).BotonEditar}, frame(i).TimerHabil->isChecked());
}

void LongTimerPage::checkOwn() {
  for (Controls& c : own) CheckNumberBox(c.Period, QStringLiteral("int"));
}

}  // namespace talvo
