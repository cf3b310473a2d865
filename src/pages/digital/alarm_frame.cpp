/*
 * Builds the alarm group box and moves one alarm configuration between its controls and a record
 * that the page owns. The constructor settles the value converter and then creates and wires the
 * controls; after that, load() fills them and store() reads them back. The two calls are tied
 * together by the converter, which may remember the texts it gave out, so a store belongs to the
 * configuration loaded last. Enabled states follow two rules, one for the whole alarm and one for
 * its time window, and the first hands over to the second.
 */
#include "pages/digital/alarm_frame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/typing_limit.h"
#include "platform/values.h"
#include "shell/lang.h"

namespace talvo {
namespace {

using F = AlarmField;

QLabel* plainLabel(const QString& text, const char* name, QWidget* parent) {
  QLabel* l = PlainLabel(parent, name);
  l->setText(text);
  return l;
}

}  // namespace

// The list of shown texts grows on demand, so boxes can be shown in any order. The text is kept
// exactly as returned, because take() compares it character by character.
QString PlainAlarmValues::show(int box, float held) {
  if (int(shown_.size()) <= box) shown_.resize(box + 1);
  shown_[box] = form_ == ValueForm::NumberText ? numTextSingle(held) : DotDecimal(held);
  return *shown_[box];
}

float PlainAlarmValues::take(int box, float held, const QString& text) {
  // A slot that exists but was never shown is an empty optional, which equals no text, so such a
  // box is parsed. With 2.5 held and shown as "2.5", an untouched box gives back the held 2.5
  // without parsing, while a typed "3" goes through Val and becomes 3.
  if (box < int(shown_.size()) && text == shown_[box]) return held;
  return toSingle(Val(text)).value_or(held);
}

AlarmFrame::AlarmFrame(AlarmFrameSpec desc, QWidget* parent)
    : QGroupBox(QStringLiteral("Alarmas"), parent), spec_(std::move(desc)) {
  setObjectName(QStringLiteral("FrameAlarma"));
  // load() and store() call the converter without a null test, so a spec that brings none gets the
  // plain one before anything else happens.
  if (!spec_.values) spec_.values = std::make_shared<PlainAlarmValues>(spec_.form);
  build();
  // Tight spacing, so that the frame leaves its page room at the default
  // fonts.
  for (QLayout* l : findChildren<QLayout*>()) {
    // A nested layout also reports the widget it ends up on as its parentWidget(), so only the
    // comparison with that widget's own layout tells an installed layout from a nested one.
    // Installed layouts get the small margins; the spacing is set on both kinds.
    const bool top = l->parentWidget() && l->parentWidget()->layout() == l;
    if (top) l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(3);
  }
}

AlarmFrame::~AlarmFrame() = default;

void AlarmFrame::build() {
  auto* outer = new QVBoxLayout(this);

  // The configuration options along the top.
  auto* configRow = new QHBoxLayout;
  configGroup_ = new QButtonGroup(this);
  for (int k = 0; k < 4; ++k) {
    const QString n = QString::number(k);
    Config[k] = new QRadioButton(QStringLiteral("Configuracion ") + n, this);
    Config[k]->setObjectName(QStringLiteral("Config") + n);
    // With one configuration in use only option 0 can be clicked. A disabled option can still be
    // checked from code, so selectConfig() is not held back by this.
    Config[k]->setEnabled(k < spec_.layout->used);
    configGroup_->addButton(Config[k], k);
    configRow->addWidget(Config[k]);
    // A change of option toggles two buttons, the old one off and the new one on. Only the one
    // going on is reported, so the page gets one signal per change.
    connect(Config[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) emit configChosen(k);
    });
  }
  // This emits configChosen(0) while the constructor still runs, when no page can be connected.
  // The page therefore has to load its first configuration itself; selectConfig(0) would not
  // signal either, since option 0 is already checked.
  Config[0]->setChecked(true);
  configRow->addStretch();
  outer->addLayout(configRow);

  auto* body = new QHBoxLayout;
  outer->addLayout(body);

  // Left: enabling, restore, resend and the notification choice.
  auto* left = new QVBoxLayout;
  AlarmaHabil = Named(new QCheckBox(QStringLiteral("Habilitar alarma"), this), "AlarmaHabil");
  RestHabil = Named(new QCheckBox(QStringLiteral("Mensaje restauracion"), this), "RestHabil");
  ReenvHabil = Named(new QCheckBox(QStringLiteral("Reenviar"), this), "ReenvHabil");
  left->addWidget(AlarmaHabil);
  left->addWidget(RestHabil);
  left->addWidget(ReenvHabil);
  FrameNotificacion =
      Named(new QGroupBox(QStringLiteral("Notificacion por"), this), "FrameNotificacion");
  auto* notify = new QVBoxLayout(FrameNotificacion);
  NotSMS = Named(new QRadioButton(QStringLiteral("SMS"), FrameNotificacion), "NotSMS");
  NotVoz = Named(new QRadioButton(QStringLiteral("SMS y voz"), FrameNotificacion), "NotVoz");
  NotGPRS = Named(new QRadioButton(QStringLiteral("GPRS"), FrameNotificacion), "NotGPRS");
  NotNone =
      Named(new QRadioButton(QStringLiteral("No enviar aviso"), FrameNotificacion), "NotNone");
  notifyGroup_ = new QButtonGroup(this);
  for (QRadioButton* r : {NotSMS, NotVoz, NotGPRS, NotNone}) {
    notifyGroup_->addButton(r);
    notify->addWidget(r);
  }
  NotSMS->setChecked(true);
  NotGPRS->setEnabled(false);  // the enabling rule governs it from the first load
  left->addWidget(FrameNotificacion);
  body->addLayout(left);

  // Middle: the time window, the text, the values beside the actions; the
  // enabling flag on the right, beside the time window and the text (the
  // values and actions take the width under it too, so that the frame fits
  // its page).
  auto* middle = new QGridLayout;
  FrameHorario =
      Named(new QGroupBox(QStringLiteral("Rango horario de habilitacion"), this), "FrameHorario");
  auto* window = new QGridLayout(FrameHorario);
  HorarioHabil = Named(new QCheckBox(QStringLiteral("Siempre"), FrameHorario), "HorarioHabil");
  HorarioHabil->setChecked(true);
  LabelInicio = plainLabel(QStringLiteral("Inicio:"), "LabelInicio", FrameHorario);
  LabelFinal = plainLabel(QStringLiteral("Final:"), "LabelFinal", FrameHorario);
  HoraInicio = Named(makeTimePicker(FrameHorario), "HoraInicio");
  HoraFinal = Named(makeTimePicker(FrameHorario), "HoraFinal");
  window->addWidget(HorarioHabil, 0, 0, 1, 7);
  window->addWidget(LabelInicio, 1, 0);
  window->addWidget(HoraInicio, 1, 1, 1, 2);
  window->addWidget(LabelFinal, 1, 3);
  window->addWidget(HoraFinal, 1, 4, 1, 2);
  week_ = std::make_unique<WeekDayRow>(FrameHorario, window, 2);
  // Days repeats the row's check box pointers for the pages, so it can be filled only once the row
  // exists.
  Days = week_->Days;
  middle->addWidget(FrameHorario, 0, 0);

  FrameTexto = Named(new QGroupBox(QStringLiteral("Texto de alarma"), this), "FrameTexto");
  auto* text = new QVBoxLayout(FrameTexto);
  TextoAlarma = Named(new QLineEdit(FrameTexto), "TextoAlarma");
  new TypingLimit(TextoAlarma, kTextLimit);
  text->addWidget(TextoAlarma);
  middle->addWidget(FrameTexto, 1, 0);

  auto* lower = new QHBoxLayout;
  FrameConsigna =
      Named(new QGroupBox(QStringLiteral("Parametros de consigna"), this), "FrameConsigna");
  auto* values = new QGridLayout(FrameConsigna);
  for (const AlarmValueBox& b : spec_.boxes) {
    auto* label = PlainLabel(FrameConsigna,
                             b.labelName.isEmpty() ? QStringLiteral("Label") + b.name : b.labelName);
    label->setText(b.caption);
    auto* edit = new QLineEdit(FrameConsigna);
    edit->setObjectName(b.name);
    // The row number is also the box's index in boxes_ and in spec_.boxes. load() and store() pass
    // this index to the value converter, so the three orders have to stay the same.
    const int row = int(boxes_.size());
    values->addWidget(label, row, 0);
    values->addWidget(edit, row, 1);
    boxes_.push_back(Box{b, label, edit});
  }
  FrameConsigna->setVisible(!boxes_.empty());
  lower->addWidget(FrameConsigna);

  FrameAcciones = Named(new QGroupBox(QStringLiteral("Acciones a ejecutar por alarma"), this),
                        "FrameAcciones");
  auto* actions = new QVBoxLayout(FrameAcciones);
  BotonAlto = Named(new QPushButton(QStringLiteral("Valor alto"), FrameAcciones), "BotonAlto");
  BotonNormal =
      Named(new QPushButton(QStringLiteral("Valor nominal"), FrameAcciones), "BotonNormal");
  BotonBajo = Named(new QPushButton(QStringLiteral("Valor bajo"), FrameAcciones), "BotonBajo");
  actions->addWidget(BotonAlto);
  actions->addWidget(BotonNormal);
  actions->addWidget(BotonBajo);
  // On a kind without nominal actions the button is hidden but still exists, so the enabling rule
  // and the connections below need no null test. The flag group is treated the same way.
  BotonNormal->setVisible(holds(F::ActionsNominal));
  connect(BotonAlto, &QPushButton::clicked, this, [this] { emit actionsClicked(F::ActionsHigh); });
  connect(BotonNormal, &QPushButton::clicked, this,
          [this] { emit actionsClicked(F::ActionsNominal); });
  connect(BotonBajo, &QPushButton::clicked, this, [this] { emit actionsClicked(F::ActionsLow); });
  lower->addWidget(FrameAcciones);
  middle->addLayout(lower, 2, 0, 1, 2);
  middle->setColumnStretch(0, 1);
  body->addLayout(middle, 1);

  FrameFlag = Named(new QGroupBox(QStringLiteral("Flag"), this), "FrameFlag");
  auto* flag = new QVBoxLayout(FrameFlag);
  LabelFlag = plainLabel(QStringLiteral("Habilitar sí"), "LabelFlag", FrameFlag);
  FlagCombo = Named(new QComboBox(FrameFlag), "FlagCombo");
  LabelTrue = plainLabel(QStringLiteral("= TRUE"), "LabelTrue", FrameFlag);
  flag->addWidget(LabelFlag);
  flag->addWidget(FlagCombo);
  flag->addWidget(LabelTrue);
  flag->addStretch();
  FrameFlag->setVisible(holds(F::EnableFlag));
  middle->addWidget(FrameFlag, 0, 1, 2, 1);
  left->addStretch();

  // The two rules follow the boxes' state, whether a click or code set it.
  connect(AlarmaHabil, &QCheckBox::toggled, this, [this] { applyEnablingRule(); });
  // Both connections come after the last control is created, because the rules touch nearly all of
  // them. The setChecked calls above therefore run no rule, and the controls keep their starting
  // states until a box toggles or applyEnablingRule() is called.
  connect(HorarioHabil, &QCheckBox::toggled, this, [this] { applyWindowRule(); });
}

void AlarmFrame::fillFlagList() {
  // The talvo:: prefix reaches the free function; the bare name would find this member, which
  // takes no argument.
  if (holds(F::EnableFlag)) talvo::fillFlagList(FlagCombo);
}

// Each lookup starts from the Spanish source text and not from what a control shows at the moment,
// so a repeated call does not try to translate a translation.
void AlarmFrame::loadText() {
  setTitle(T("Alarmas"));
  for (int k = 0; k < 4; ++k) Config[k]->setText(T(QStringLiteral("Configuracion %1").arg(k)));
  AlarmaHabil->setText(T("Habilitar alarma"));
  RestHabil->setText(T("Mensaje restauracion"));
  ReenvHabil->setText(T("Reenviar"));
  FrameNotificacion->setTitle(T("Notificacion por"));
  NotSMS->setText(T("SMS"));
  NotVoz->setText(T("SMS y voz"));
  NotGPRS->setText(T("GPRS"));
  NotNone->setText(T("No enviar aviso"));
  FrameTexto->setTitle(T("Texto de alarma"));
  FrameHorario->setTitle(T("Rango horario de habilitacion"));
  HorarioHabil->setText(T("Siempre"));
  LabelInicio->setText(T("Inicio:"));
  LabelFinal->setText(T("Final:"));
  week_->loadText();
  FrameAcciones->setTitle(T("Acciones a ejecutar por alarma"));
  BotonAlto->setText(T("Valor alto"));
  BotonBajo->setText(T("Valor bajo"));
  if (holds(F::ActionsNominal)) BotonNormal->setText(T("Valor nominal"));
  if (!boxes_.empty()) FrameConsigna->setTitle(T("Parametros de consigna"));
  // A label marked as translated goes back to its spec caption here, so a text given to it through
  // setValueLabel() has to be set again after this call.
  for (Box& b : boxes_)
    if (b.desc.translated) b.label->setText(T(b.desc.caption));
  if (holds(F::EnableFlag)) {
    FrameFlag->setTitle(T("Flag"));
    LabelFlag->setText(T("Habilitar sí"));
  }
}

void AlarmFrame::load(const AlarmConfig& a) {
  if (holds(F::EnableFlag)) showEnableFlag(FlagCombo, a.EnableFlag);
  // In these fields only -1 means on: a 1 loads as an unchecked box and store() would write it
  // back as 0. setChecked runs the enabling rule only when the state changes, so loading a
  // disabled alarm over a clear box leaves the enabled states as they are; applyEnablingRule()
  // settles them in that case.
  AlarmaHabil->setChecked(a.Enabled == -1);
  RestHabil->setChecked(a.SendRestore == -1);
  ReenvHabil->setChecked(a.Resend == -1);
  // "No enviar aviso" is the fallback when no flag is -1. The options exclude each other, so with
  // several flags set the last test wins: NotifySms and NotifyVoice both at -1 end on NotVoz, and
  // the next store writes NotifySms 0 and NotifyVoice -1.
  NotNone->setChecked(true);
  if (a.NotifySms == -1) NotSMS->setChecked(true);
  if (a.NotifyVoice == -1) NotVoz->setChecked(true);
  if (a.NotifyGprs == -1) NotGPRS->setChecked(true);
  TextoAlarma->setText(a.Text);
  // The result of valueField is dereferenced unchecked, so each box of the spec must name one of
  // the numeric value fields.
  for (int i = 0; i < int(boxes_.size()); ++i)
    boxes_[i].edit->setText(spec_.values->show(i, *valueField(a, boxes_[i].desc.field)));
  HorarioHabil->setChecked(a.Always == -1);
  HoraInicio->setTime(a.WindowStart);
  HoraFinal->setTime(a.WindowEnd);
  weekToChecks(a.WeekMask);
}

void AlarmFrame::store(AlarmConfig& a) {
  if (holds(F::EnableFlag)) storeEnableFlag(FlagCombo, a.EnableFlag);
  a.Enabled = AlarmaHabil->isChecked() ? -1 : 0;
  a.SendRestore = RestHabil->isChecked() ? -1 : 0;
  a.Resend = ReenvHabil->isChecked() ? -1 : 0;
  a.NotifySms = NotSMS->isChecked() ? -1 : 0;
  a.NotifyVoice = NotVoz->isChecked() ? -1 : 0;
  a.NotifyGprs = NotGPRS->isChecked() ? -1 : 0;
  a.Text = TextoAlarma->text();
  for (int i = 0; i < int(boxes_.size()); ++i) {
    float& field = *valueField(a, boxes_[i].desc.field);
    // The old field value goes in as the held one, and an untouched box returns it. Storing into a
    // record other than the one loaded last would therefore keep that record's own number instead
    // of the number on show.
    field = spec_.values->take(i, field, boxes_[i].edit->text());
  }
  a.Always = HorarioHabil->isChecked() ? -1 : 0;
  a.WindowStart = HoraInicio->time();
  a.WindowEnd = HoraFinal->time();
  a.WeekMask = checksToWeek();
  // The check runs after the fields are written and its result is not used, so it marks a bad
  // entry without stopping the store.
  if (spec_.checkOnStore) checkBoxes();
}

void AlarmFrame::applyEnablingRule() {
  const bool on = AlarmaHabil->isChecked();
  // The configuration options and "Habilitar alarma" itself are left out of the list, so a
  // disabled alarm can still be switched on again or left for another configuration.
  QWidget* const governed[] = {RestHabil,   ReenvHabil,  NotSMS,      NotVoz,    NotGPRS,
                               NotNone,     HorarioHabil, HoraInicio, HoraFinal, TextoAlarma,
                               BotonAlto,   BotonNormal, BotonBajo,   LabelInicio, LabelFinal,
                               LabelFlag,   LabelTrue,   FlagCombo};
  for (QWidget* w : governed) w->setEnabled(on);
  week_->setEnabled(on);
  for (Box& b : boxes_) b.edit->setEnabled(on);
  // The loop above has just enabled the time pickers whatever "Siempre" says, so the window rule
  // must come after it: with "Siempre" checked it greys the pickers and the week days again. A
  // disabled alarm needs no second pass, as all of them are already off.
  if (on) applyWindowRule();
}

void AlarmFrame::applyWindowRule() {
  // The window is editable only for an enabled alarm that does not work
  // always; a disabled alarm keeps its window greyed whatever "Siempre"
  // shows.
  const bool free = !HorarioHabil->isChecked() && AlarmaHabil->isChecked();
  HoraInicio->setEnabled(free);
  HoraFinal->setEnabled(free);
  week_->setEnabled(free);
}

void AlarmFrame::checkBoxes() {
  // The loop does not stop at an invalid box, so each box is checked on its own.
  for (Box& b : boxes_) CheckNumberBox(b.edit, b.desc.kind);
}

// Checking one option clears the previous one through the button group. The index is not tested,
// so k has to be 0 to 3.
void AlarmFrame::selectConfig(int k) { Config[k]->setChecked(true); }

void AlarmFrame::setValueLabel(AlarmField field, const QString& text) {
  // A field without a box on this page is ignored.
  if (QLabel* l = valueLabel(field)) l->setText(text);
}

// Gives the first box made for the field, or null when the page's spec has none, so callers have
// to test the result.
QLineEdit* AlarmFrame::valueBox(AlarmField field) const {
  for (const Box& b : boxes_)
    if (b.desc.field == field) return b.edit;
  return nullptr;
}

QLabel* AlarmFrame::valueLabel(AlarmField field) const {
  for (const Box& b : boxes_)
    if (b.desc.field == field) return b.label;
  return nullptr;
}

// "Lun" is bit 0 and "Dom" is bit 6, so those two days alone give 1 + 64 = 65.
uint8_t AlarmFrame::checksToWeek() const { return week_->checksToWeek(); }

void AlarmFrame::weekToChecks(uint8_t mask) { week_->weekToChecks(mask); }

}  // namespace talvo
