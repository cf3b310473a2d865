/*
 * Runs the four-frame view behind the timer pages: it builds the common controls, moves the enable
 * state between boxes and records, and calls the page's hooks for the rest. PageBase ties the two
 * sides together, as frame i works on record PageBase + i. LoadData and StoreData touch just the
 * timers on show, whereas saving, restoring and clearing work on the record array beyond them. The
 * records are therefore the full copy, and the controls must be stored before the page turns to
 * other timers or saves.
 */
#include "pages/logic/timer_view.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/values.h"
#include "shell/act_edit.h"
#include "shell/config_file.h"
#include "shell/lang.h"

namespace talvo {
namespace {

// Tight margins: four frames share the page.
void compact(QLayout* l) {
  l->setContentsMargins(3, 2, 3, 2);
  l->setSpacing(3);
}

}  // namespace

void setControlsEnabled(std::initializer_list<QWidget*> controls, bool on) {
  // The pointers are used without a test, so a page must have created its controls before it calls
  // this.
  for (QWidget* w : controls) w->setEnabled(on);
}

TimerPage::TimerPage(AppContext& ctx, PageId id, const char* titleText, const char* horarioText,
                     QWidget* parent)
    : ConfigPageBase(ctx, id, IndexKind::Channel, parent),
      caption_(this, titleText),
      titleText_(QString::fromUtf8(titleText)),
      horarioText_(QString::fromUtf8(horarioText)) {
  setFixedSize(kPageArea);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(2, 2, 2, 2);
  page->setSpacing(4);
  page->addWidget(caption_.label(), 0, Qt::AlignHCenter);
  auto* grid = new QGridLayout;
  grid->setSpacing(4);
  page->addLayout(grid);
  page->addStretch();
  // The connections made here lead to applyEnablingRule, which is pure virtual until the derived
  // page is constructed. Nothing in this constructor may toggle an enable box once it is
  // connected.
  for (int i = 0; i < kFrames; ++i) {
    TimerFrame& f = frames_[i];
    f.FrameTimer = Named(new QGroupBox(this), QStringLiteral("FrameTimer%1").arg(i));
    f.body = new QVBoxLayout(f.FrameTimer);
    QVBoxLayout* body = f.body;
    compact(body);
    f.top = new QHBoxLayout;
    f.top->setSpacing(4);
    f.TimerHabil = Named(new QCheckBox(QStringLiteral("Habilitar temporiz."), f.FrameTimer),
                         "TimerHabil");
    f.top->addWidget(f.TimerHabil);
    f.top->addStretch();
    body->addLayout(f.top);
    f.FrameHorario = Named(new QGroupBox(horarioText_, f.FrameTimer), "FrameHorario");
    f.horario = new QGridLayout(f.FrameHorario);
    compact(f.horario);
    f.horario->setHorizontalSpacing(0);  // the monthly page's 7 columns of days need it
    body->addWidget(f.FrameHorario);
    f.lower = new QHBoxLayout;
    f.lower->setSpacing(4);
    f.FrameAcciones =
        Named(new QGroupBox(QStringLiteral("Acciones a ejecutar"), f.FrameTimer), "FrameAcciones");
    auto* actions = new QVBoxLayout(f.FrameAcciones);
    compact(actions);
    f.BotonEditar =
        Named(new QPushButton(QStringLiteral("Editar"), f.FrameAcciones), "BotonEditar");
    actions->addWidget(f.BotonEditar);
    f.lower->addWidget(f.FrameAcciones, 1);
    body->addLayout(f.lower);
    body->addStretch();
    // Frames 0 and 1 form the upper row; frame 3 goes to row 1, column 1.
    grid->addWidget(f.FrameTimer, i / 2, i % 2);
    // The rule follows the box's state, whether a click or LoadData set it.
    connect(f.TimerHabil, &QCheckBox::toggled, this, [this, i] { applyEnablingRule(i); });
    connect(f.BotonEditar, &QPushButton::clicked, this, [this, i] { editActions(i); });
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
}

void TimerPage::startChecking() {
  // Meant to be called once per page: a second call would leave the first timer running beside the
  // new one. The page owns the timer, so the ticks end when the page is deleted.
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TimerPage::tick);
  timer_->start();
}

QLabel* TimerPage::title() const { return caption_.label(); }

void TimerPage::loadStep() {
  fillOwnLists();
  LoadText();
  LoadData();
  // toggled is sent only when a box changes. A box that was unticked and stays unticked after
  // LoadData sends nothing, so the rule is run here for each frame.
  for (int i = 0; i < kFrames; ++i) applyEnablingRule(i);
}

void TimerPage::LoadText() {
  // "Configuracion temporizadores ciclicos  4 a 7": the " a" stays as it is.
  title()->setText(T(titleText_) + numText(PageBase()) + QStringLiteral(" a") +
                   numText(PageBase() + 3));
  for (int i = 0; i < kFrames; ++i) {
    TimerFrame& f = frames_[i];
    f.FrameTimer->setTitle(T(QStringLiteral("Temporizador ")) + numText(PageBase() + i));
    f.FrameHorario->setTitle(T(horarioText_));
    f.FrameAcciones->setTitle(T(QStringLiteral("Acciones a ejecutar")));
    f.TimerHabil->setText(T(QStringLiteral("Habilitar temporiz.")));
    f.BotonEditar->setText(T(QStringLiteral("Editar")));
    loadOwnText(i);
  }
}

void TimerPage::Clear() {
  // Resets the record array as a whole, including timers not on show; LoadData then brings the
  // visible frames into line.
  clearTimers();
  LoadData();
}

void TimerPage::LoadData() {
  for (int i = 0; i < kFrames; ++i) {
    if (!shows(i)) continue;
    const int t = PageBase() + i;
    // The enable box comes before the page's own controls, because their rules read it while
    // loadFrame sets them. Just -1 in the record ticks it.
    frames_[i].TimerHabil->setChecked(enabledOf(t) == -1);
    loadFrame(i, t);
  }
}

void TimerPage::StoreData() {
  for (int i = 0; i < kFrames; ++i) {
    // A frame without a timer is skipped, so its controls never reach a record. With PageBase 12,
    // frame 3 stores timer 15, the last one.
    if (!shows(i)) continue;
    const int t = PageBase() + i;
    enabledOf(t) = frames_[i].TimerHabil->checkState() != Qt::Unchecked ? -1 : 0;
    storeFrame(i, t);
  }
  if (checkOnStore) checkOwn();
}

void TimerPage::tick() { checkOwn(); }

void TimerPage::SaveConf() {
  // The visible frames may hold changes the records lack, so they are stored before the loop
  // writes the timers.
  StoreData();
  IniBatch batch(ConfigFilePath());  // joins the whole-file save's batch
  for (int n = 0; n < kTimersUsed; ++n) saveTimer(n);
}

void TimerPage::RestoreConf() {
  IniBatch batch(ConfigFilePath());
  // Each timer's restore starts with its reset.
  for (int n = 0; n < kTimersUsed; ++n) restoreTimer(n);
  // The controls are not stored first, so unsaved changes in the visible frames give way to the
  // restored values.
  LoadData();
}

void TimerPage::editActions(int i) {
  if (!shows(i)) return;
  // The list changes in the record at once, without a store.
  EditActionList(actionsOf(PageBase() + i), ctx(), this);
}

}  // namespace talvo
