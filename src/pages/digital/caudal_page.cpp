/*
 * Builds the controls of one pulse input and moves its fields between the FlowMeter record, the
 * boxes and the configuration file. The channel base calls the hooks here and decides which record
 * is meant and in what order they run. The ratio ties the two halves of the page together: the
 * alarm frame asks for it whenever it turns engineering values into pulses or back, so it has to
 * be in the record before the frame stores. The totaliser count is no part of the record; it comes
 * from a link in the context, and the set-totaliser dialog works on that same link.
 */
#include "pages/digital/caudal_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pages/digital/fixed_dialog.h"
#include "platform/dialogs.h"
#include "pages/digital/flow_alarm_values.h"
#include "pages/digital/flow_ratio.h"
#include "pages/digital/modeless.h"
#include "pages/digital/own_controls.h"
#include "pages/digital/set_total.h"
#include "pages/digital/totaliser_link.h"
#include "platform/controls.h"
#include "platform/typing_limit.h"
#include "platform/values.h"
#include "shell/lang.h"

namespace talvo {
namespace {

// The link while none is set: closed, nothing ever read.
class ClosedTotaliserLink : public TotaliserLink {
 public:
  // Both exchanges fail through `done` before the call returns, so a caller must be ready for its
  // callback to run at once.
  bool linkOpen() const override { return false; }
  int32_t total(int) const override { return 0; }
  void readTotals(Done done, Wanted) override { done(false); }
  void setTotal(int16_t, int32_t, Done done, Wanted) override { done(false); }
};

}  // namespace

// The ratio is handed over as a function because the record on show, and its ratio, change during
// the frame's life.
AlarmFrameSpec CaudalPage::frameSpec(std::function<float()> ratio) {
  using F = AlarmField;
  AlarmFrameSpec desc;
  desc.layout = &kFlowAlarms;
  desc.boxes = {{F::Maximum, "Maximo", "Maximo:", true, "float", "Label7"},
                {F::Minimum, "Minimo", "Minimo:", true, "float", "Label101"},
                {F::Hysteresis, "Histeresis", "Histeresis:", true, "float", "Label100"}};
  desc.form = ValueForm::DotDecimal;
  desc.values = std::make_shared<FlowAlarmValues>(std::move(ratio));
  return desc;
}

// The lambda captures `this` before the base is built, so it must not be called until the base
// constructor has finished: it reads the channel index and the model through the base.
CaudalPage::CaudalPage(AppContext& ctx, QWidget* parent)
    : ChannelPage(ctx, PageId::Caudal, frameSpec([this] { return ratioOnShow(); }), parent) {
  setObjectName(QStringLiteral("Caudal"));

  Int_NoHabil = Named(new QRadioButton(QStringLiteral("No habil.")), "Int_NoHabil");
  Int_Habil = Named(new QRadioButton(QStringLiteral("Habil.")), "Int_Habil");
  FrameInterface = frameWith("FrameInterface", "Interfaz", this, {Int_NoHabil, Int_Habil});
  for (QRadioButton* r : {Int_NoHabil, Int_Habil})
    r->setToolTip(QStringLiteral("Seleccione la interfaz electrica"));
  // Checked before the options are followed, so no toggle is heard here. The rule it would run
  // enables frames that do not exist yet; the last line of the constructor runs it instead.
  Int_NoHabil->setChecked(true);
  followInterfaceOptions({{kNotEnabled, Int_NoHabil}, {kEnabled, Int_Habil}});

  Nombre = nameBox(kNameLimit);
  FrameNombre = frameWith("FrameNombre", "Nombre", this, {Nombre});

  Unidad = unitBox(kUnitLimit);
  FrameUnidad = frameWith("FrameUnidad", "Unidad", this, {Unidad});

  TimeBase = Named(new QLineEdit, "TimeBase");
  // Six characters leave room for "-32768", the longest 16-bit value, but also for "999999", which
  // is why storeOwn still checks the range.
  new TypingLimit(TimeBase, kTimeBaseLimit);
  Label8 = plain("Seg.", "Label8");
  FrameTimeBase = frameWith("FrameTimeBase", "Base de tiempo", this, {TimeBase, Label8});

  TotalText = plain("0", "TotalText");
  TotalText->setAlignment(Qt::AlignCenter);
  BotonModificar = Named(new QPushButton(QStringLiteral("Modificar")), "BotonModificar");
  FrameTotal = Named(new QGroupBox(QStringLiteral("Totalizador"), this), "FrameTotal");
  auto* total = new QVBoxLayout(FrameTotal);
  total->addWidget(TotalText);
  total->addWidget(BotonModificar);
  connect(BotonModificar, &QPushButton::clicked, this, &CaudalPage::Modificar);

  Label1 = plain("Un pulso equivale a:", "Label1");
  Ratio = Named(new QLineEdit, "Ratio");
  RatioUnit = plain("", "RatioUnit");
  HelpBut = Named(new QPushButton(QStringLiteral("Ayuda")), "HelpBut");
  FrameConversion = frameWith("FrameConversion", "Equivalencia pulsos - unidad de ingenieria", this,
                              {Label1, Ratio, RatioUnit, HelpBut});
  connect(HelpBut, &QPushButton::clicked, this, &CaudalPage::Help);

  // Two rows under the title: the channel's own frames, then the totaliser
  // beside the conversion.
  auto* rows = new QVBoxLayout;
  // The interface frame has no stretch; name, unit and time base share the remaining width 3 to 1
  // to 1.
  auto* top = new QHBoxLayout;
  top->addWidget(FrameInterface);
  top->addWidget(FrameNombre, 3);
  top->addWidget(FrameUnidad, 1);
  top->addWidget(FrameTimeBase, 1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(FrameTotal);
  middle->addWidget(FrameConversion, 1);
  rows->addLayout(top);
  rows->addLayout(middle);
  ownRow->addLayout(rows);

  interfaceChosen(kNotEnabled);  // as designed: not enabled, "Ayuda" disabled
}

CaudalPage::~CaudalPage() = default;

// numText puts a blank before the number, so record 3 gives "CAUDAL 3". Reading and writing both
// take the name from here.
QString CaudalPage::sectionName(int record) const {
  return QStringLiteral("CAUDAL") + numText(record);
}

// The title contains the channel number, so this has to run again after a change of channel, as
// the load step does.
void CaudalPage::loadOwnText() {
  setNumberedTitle("Configuracion caudalimetro");
  setWindowTitle(T("Configuracion entrada caudal"));
  FrameInterface->setTitle(T("Interfaz"));
  Int_Habil->setText(T("Habil."));
  Int_NoHabil->setText(T("No Habil."));
  FrameNombre->setTitle(T("Nombre"));
  FrameUnidad->setTitle(T("Unidad"));
  FrameTimeBase->setTitle(T("Base de tiempo"));
  Label8->setText(T("Seg."));
  FrameConversion->setTitle(T("Equivalencia pulsos - unidad de ingenieria"));
  Label1->setText(T("Un pulso equivale a:"));
  HelpBut->setText(T("Ayuda"));
  FrameTotal->setTitle(T("Totalizador"));
  BotonModificar->setText(T("Modificar"));
  // TotalText, RatioUnit and the tool tips keep their text.
}

// The ratio starts at 1, not 0, because thresholds are divided by it; at 1 a threshold has the
// same figure in pulses and in the unit.
void CaudalPage::clearOwn(int record) {
  FlowMeter& m = meters()[record];
  m.Name.clear();
  m.Unit.clear();
  m.Interface = kNotEnabled;
  m.Ratio = 1.0f;
  m.TimeBase = 0;
}

void CaudalPage::loadOwn() {
  const FlowMeter& m = meters()[ChannelIndex()];
  Nombre->setText(m.Name);
  Unidad->setText(m.Unit);
  interfaceToOptions(m.Interface);
  TimeBase->setText(numText(m.TimeBase));
  // Kept beside the box so that storeOwn can give flow::storeRatio the text as it was shown and
  // the text as it is now. Filling the box elsewhere without setting this would break that pair.
  shownRatio_ = flow::ratioText(m.Ratio);
  Ratio->setText(shownRatio_);
  showTotal();
}

void CaudalPage::storeOwn() {
  FlowMeter& m = meters()[ChannelIndex()];
  m.Name = Nombre->text();
  m.Unit = Unidad->text();
  m.Interface = InterfaceCode;
  // A time base beyond 16 bits (the box takes six characters) keeps the old.
  m.TimeBase = toInt16(Val(TimeBase->text())).value_or(m.TimeBase);
  // The thresholds that the frame stores next are divided by this ratio.
  m.Ratio = flow::storeRatio(m.Ratio, shownRatio_, Ratio->text());
}

// The key names must match those in readOwnKeys, or a saved value is not found again. The ratio
// uses another formatter than the box does, so file and box may show different digits.
void CaudalPage::writeOwnKeys(KeyWriter& out, int record) {
  const FlowMeter& m = meters()[record];
  out.write(QStringLiteral("NOMBRE"), m.Name);
  out.write(QStringLiteral("UNIDAD"), m.Unit);
  out.write(QStringLiteral("INTERFAZ"), numText(m.Interface));
  out.write(QStringLiteral("TIMEBASE"), numText(m.TimeBase));
  out.write(QStringLiteral("RATIO"), numTextSingleExact(m.Ratio));
}

void CaudalPage::readOwnKeys(KeyReader& in, int record) {
  FlowMeter& m = meters()[record];
  m.Name = in.read(QStringLiteral("NOMBRE"));
  m.Unit = in.read(QStringLiteral("UNIDAD"));
  // Each number by itself: one that does not fit keeps the field.
  m.Interface = toInt16(Val(in.read(QStringLiteral("INTERFAZ")))).value_or(m.Interface);
  // RestoreConf clears the record first, so the field kept is the default: a filed 70000 does not
  // fit 16 bits and leaves 0.
  m.TimeBase = toInt16(Val(in.read(QStringLiteral("TIMEBASE")))).value_or(m.TimeBase);
  m.Ratio = toSingle(Val(in.read(QStringLiteral("RATIO")))).value_or(m.Ratio);
}

// The unit beside the ratio follows the unit box as it is typed, up to a second late and before
// any store. The checks do not hold back a store; storeOwn reads the boxes without asking for
// their outcome.
void CaudalPage::tickOwn() {
  RatioUnit->setText(Unidad->text());
  CheckNumberBox(TimeBase, QStringLiteral("int"));
  CheckNumberBox(Ratio, QStringLiteral("float"));
}

void CaudalPage::interfaceChosen(int16_t code) {
  // Any code but 0 counts as enabled, so a filed 3, which neither option stands for, leaves the
  // frames usable. The totaliser frame is left out on purpose of the list below: its button works
  // for an input that is not enabled too.
  const bool on = code != kNotEnabled;
  for (QWidget* w : {static_cast<QWidget*>(FrameNombre), static_cast<QWidget*>(FrameUnidad),
                     static_cast<QWidget*>(FrameTimeBase), static_cast<QWidget*>(FrameConversion),
                     static_cast<QWidget*>(HelpBut)})
    w->setEnabled(on);
}

// Reads the record, not the ratio box, so a ratio just typed counts once storeOwn has run. With
// 0.5 in the record, a threshold typed as 10 is held as 20 pulses.
float CaudalPage::ratioOnShow() const {
  return validChannel() ? meters()[ChannelIndex()].Ratio : 0.f;
}

// Looked up at each call, so a link set later is used from the next call on. The closed link holds
// no state and can be shared by several pages.
TotaliserLink& CaudalPage::totaliser() const {
  static ClosedTotaliserLink closed;
  return ctx().totaliser ? *ctx().totaliser : closed;
}

// With the closed link this shows 0.
void CaudalPage::showTotal() {
  if (validChannel()) TotalText->setText(numText(totaliser().total(ChannelIndex())));
}

void CaudalPage::Modificar() {
  if (!validChannel()) return;
  if (totalDialog_) {  // one dialog at most
    totalDialog_->raise();
    totalDialog_->activateWindow();
    return;
  }
  // Shown without waiting for it: the click may come during a wait on the
  // unit, and the dialog's own exchanges are queued behind that wait.
  totalDialog_ = SetTotal::create(totaliser(), ChannelIndex(), profile().ModelName,
                                  profile().IconPath, this);
  // Connected before the dialog is shown, so that no closing is missed. The QPointer turns null by
  // itself at deletion, which may come later than closing; clearing it here lets the next click
  // open a new dialog. showTotal uses the channel on show at that moment, which need not be the
  // one the dialog was opened for.
  connect(totalDialog_, &QDialog::finished, this, [this] {
    totalDialog_.clear();  // closed, though perhaps not yet deleted
    showTotal();
  });
  dialogs().showModal(*totalDialog_);
}

// calculator_ is a QPointer, so it becomes null once the dialog is deleted and no closing handler
// is needed here.
void CaudalPage::Help() {
  showModeless(calculator_,
               [this] { return new Ayuda(profile().ModelName, profile().IconPath, this); });
}

}  // namespace talvo
