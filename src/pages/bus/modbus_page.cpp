/*
 * Edits one MODBUS channel together with the baud rate that the channels share. Loading and
 * storing run in two halves: loadOwn and storeOwn handle name, unit, addresses and multiplier, and
 * the two After methods handle the rate, mode, offset, mask and flags. applyMode decides which
 * conversion boxes can be used and how the thresholds are captioned. shown_, baudShown_ and
 * baudPicked_ remember what loading put on screen, so that storing can tell an untouched entry
 * from an edited one; a store therefore relies on an earlier load of the same channel.
 */
#include "pages/bus/modbus_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "pages/digital/modeless.h"
#include "pages/digital/own_controls.h"
#include "platform/typing_limit.h"
#include "platform/values.h"
#include "shell/config_file.h"
#include "shell/lang.h"

namespace talvo {
namespace {

using F = AlarmField;

// Positions of the factor and offset boxes in shown_.
constexpr int kFactorBox = 0;
constexpr int kOffsetBox = 1;

// The limit concerns typing only; whether the text is a number matters later, in tickOwn and in
// the conversions on storing.
QLineEdit* numberBox(const char* name, int limit) {
  auto* box = Named(new QLineEdit, QString::fromLatin1(name));
  new TypingLimit(box, limit);
  return box;
}

bool listed(int32_t baud) {
  return std::find(kModbusBauds.begin(), kModbusBauds.end(), baud) != kModbusBauds.end();
}

}  // namespace

// The captions are passed with false where translatedThresholdsSpec passes true, because they
// depend on the mode and applyMode translates them itself.
AlarmFrameSpec ModbusPage::frameSpec() {
  AlarmFrameSpec desc;
  desc.layout = &kModbusAlarms;
  desc.boxes = {{F::Maximum, "Maximo", "Maximo:", false, "float", "LabelMax"},
                {F::Minimum, "Minimo", "Minimo:", false, "float", "LabelMin"},
                {F::Hysteresis, "Histeresis", "Histeresis:", false, "float", "LabelHist"},
                {F::Persistence, "Persist", "Persisten:", false, "int", "LabelPersist"}};
  desc.form = ValueForm::DotDecimal;
  desc.checkOnStore = true;
  return desc;
}

ModbusPage::ModbusPage(AppContext& ctx, QWidget* parent)
    : ChannelPage(ctx, PageId::E_MODBUS, frameSpec(), parent) {
  setObjectName(QStringLiteral("E_MODBUS"));

  LabelBaudios = plain("Baudios", "LabelBaudios");
  ComboVelocidad = Named(new QComboBox, "ComboVelocidad");
  // The rate travels as item data as well as caption: loadOwnAfter finds the entry by it and
  // storeOwnAfter reads it back, so neither depends on the position in the list.
  for (int32_t baud : kModbusBauds) ComboVelocidad->addItem(QString::number(baud), baud);
  FrameVelocidad = frameWith("FrameVelocidad", "Velocidad", this, {ComboVelocidad, LabelBaudios});
  // Any entry the user picks is taken, the one already shown too.
  connect(ComboVelocidad, &QComboBox::activated, this, [this] { baudPicked_ = true; });

  Nombre = nameBox(kNameLimit);
  FrameNombre = frameWith("FrameNombre", "Nombre", this, {Nombre});
  Unidad = unitBox(kUnitLimit);
  FrameUnidad = frameWith("FrameUnidad", "Unidad", this, {Unidad});

  FrameInterface = Named(new QGroupBox(QStringLiteral("Interfaz"), this), "FrameInterface");
  Label8 = plain("Slave Addres:", "Label8");
  SlaveAddres = numberBox("SlaveAddres", kSlaveLimit);
  Label9 = plain("Reg. Addres:", "Label9");
  RegAddres = numberBox("RegAddres", kRegisterLimit);
  Size16Opt = Named(new QRadioButton(QStringLiteral("16Bit")), "Size16Opt");
  Size32Opt = Named(new QRadioButton(QStringLiteral("32Bit")), "Size32Opt");
  // Qt makes radio buttons exclusive among siblings. With the width options in this frame and the
  // mode options in FrameConversion, choosing one pair leaves the other alone.
  auto* bus = new QGridLayout(FrameInterface);
  bus->addWidget(Label8, 0, 0);
  bus->addWidget(SlaveAddres, 0, 1);
  bus->addWidget(Size16Opt, 0, 2);
  bus->addWidget(Label9, 1, 0);
  bus->addWidget(RegAddres, 1, 1);
  bus->addWidget(Size32Opt, 1, 2);
  Size16Opt->setChecked(true);

  FrameConversion = Named(
      new QGroupBox(QStringLiteral("Parametros conversion a unidad de ingenieria"), this),
      "FrameConversion");
  OptAnalog = Named(new QRadioButton(QStringLiteral("Analogica")), "OptAnalog");
  LabelMult = plain("Multiplicador:", "LabelMult");
  Multiplicador = numberBox("Multiplicador", kNumberLimit);
  LabelPlus = plain("+", "LabelPlus");
  Constante = numberBox("Constante", kNumberLimit);
  OptDigital = Named(new QRadioButton(QStringLiteral("Digital")), "OptDigital");
  LabelMask = plain("Mascara:", "LabelMask");
  Mascara = numberBox("Mascara", kNumberLimit);
  HelpBut = Named(new QPushButton(QStringLiteral("Ayuda")), "HelpBut");
  CheckNegar = Named(new QCheckBox(QStringLiteral("Negar")), "CheckNegar");
  auto* conversion = new QGridLayout(FrameConversion);
  conversion->addWidget(OptAnalog, 0, 0);
  conversion->addWidget(LabelMult, 0, 1);
  conversion->addWidget(Multiplicador, 0, 2);
  conversion->addWidget(LabelPlus, 0, 3);
  conversion->addWidget(Constante, 0, 4);
  conversion->addWidget(OptDigital, 1, 0);
  conversion->addWidget(LabelMask, 1, 1);
  conversion->addWidget(Mascara, 1, 2);
  conversion->addWidget(HelpBut, 1, 3);
  conversion->addWidget(CheckNegar, 1, 4);
  // The mode rules follow the options' state, whether a click or code set it.
  connect(OptAnalog, &QRadioButton::toggled, this, [this](bool on) {
    // The option being switched off emits toggled too; reacting only to the one going on runs
    // applyMode once per change, with the right mode.
    if (on) applyMode(true);
  });
  connect(OptDigital, &QRadioButton::toggled, this, [this](bool on) {
    if (on) applyMode(false);
  });
  connect(HelpBut, &QPushButton::clicked, this, &ModbusPage::Help);

  // Under the title: baud rate, name and unit; then the bus address beside
  // the conversion.
  auto* rows = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(FrameVelocidad);
  top->addWidget(FrameNombre, 3);
  top->addWidget(FrameUnidad, 1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(FrameInterface);
  middle->addWidget(FrameConversion, 1);
  rows->addLayout(top);
  rows->addLayout(middle);
  ownRow->addLayout(rows);
}

// The QPointer is null once the dialog has been destroyed, and deleting null does nothing, so this
// holds whether or not a calculator exists.
ModbusPage::~ModbusPage() {
  delete calculator_.data();  // it has no owner to end it
}

void ModbusPage::fillOwnLists() {
  OptAnalog->setChecked(true);
  applyMode(true);  // also when it was selected already
  ComboVelocidad->setCurrentIndex(0);
}

void ModbusPage::loadOwnText() {
  setNumberedTitle("Configuracion canal MODBUS ");
  FrameVelocidad->setTitle(T("Velocidad"));
  LabelBaudios->setText(T("Baudios"));
  FrameNombre->setTitle(T("Nombre"));
  FrameUnidad->setTitle(T("Unidad"));
  FrameInterface->setTitle(T("Interfaz"));
  Label8->setText(T("Slave Addres:"));
  Label9->setText(T("Reg. Addres:"));
  FrameConversion->setTitle(T("Parametros conversion a unidad de ingenieria"));
  LabelMult->setText(T("Multiplicador:"));
  // "Analogica", "Digital", "Mascara:", "+", "Ayuda", "Negar", "16Bit" and
  // "32Bit" keep their text; the mode sets the threshold labels.
}

// Only captions and enabled states change, not the fields behind the threshold boxes: in digital
// mode the box captioned "Persisten:" is still F::Maximum, and "Rearme:" is F::Minimum. The other
// two captions become empty.
void ModbusPage::applyMode(bool analog) {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelMult, Multiplicador, LabelPlus, Constante})
    w->setEnabled(analog);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelMask, Mascara, HelpBut, CheckNegar})
    w->setEnabled(!analog);
  AlarmFrame& f = frame();
  f.setValueLabel(F::Maximum, T(analog ? "Maximo:" : "Persisten:"));
  f.setValueLabel(F::Minimum, T(analog ? "Minimo:" : "Rearme:"));
  f.setValueLabel(F::Hysteresis, analog ? T("Histeresis:") : QString());
  f.setValueLabel(F::Persistence, analog ? T("Persisten:") : QString());
}

void ModbusPage::loadOwn() {
  const ModbusChannel& c = channels()[ChannelIndex()];
  Nombre->setText(c.Name);
  Unidad->setText(c.Unit);
  SlaveAddres->setText(numText(c.SlaveAddress));
  RegAddres->setText(numText(c.RegisterAddress));
  Multiplicador->setText(shown_.show(kFactorBox, c.Multiplier));
}

void ModbusPage::loadOwnAfter() {
  const ModbusChannel& c = channels()[ChannelIndex()];
  // A rate that is not in the list leaves the list as it is.
  const int at = ComboVelocidad->findData(model().ModbusBaud);
  // findData returns -1 for a rate without an entry.
  if (at >= 0) ComboVelocidad->setCurrentIndex(at);
  // Taken after the selection above, so it records the entry really on show, even when that is not
  // the model's rate.
  baudShown_ = ComboVelocidad->currentIndex();
  baudPicked_ = false;
  // The record's flags are -1 for set and 0 for not set; storeOwnAfter writes the same two values.
  const bool analog = c.AnalogMode == -1;
  (analog ? OptAnalog : OptDigital)->setChecked(true);
  // Checking an option that is already on emits no toggled signal, for instance when going from
  // one digital channel to another.
  applyMode(analog);
  // The offset has its own slot in shown_, apart from the factor that loadOwn put in kFactorBox.
  Constante->setText(shown_.show(kOffsetBox, c.Constant));
  Mascara->setText(DotDecimal(double(c.Mask)));
  CheckNegar->setChecked(c.Negate == -1);
  (c.Size32 == -1 ? Size32Opt : Size16Opt)->setChecked(true);
}

void ModbusPage::storeOwn() {
  ModbusChannel& c = channels()[ChannelIndex()];
  c.Name = Nombre->text();
  c.Unit = Unidad->text();
  // When the conversion yields no value, value_or leaves the record's address as it was; the
  // register and the mask work the same way.
  c.SlaveAddress = toInt16(Val(SlaveAddres->text())).value_or(c.SlaveAddress);
  // Six characters can spell 999999, which needs more than 16 bits.
  c.RegisterAddress = toInt32(Val(RegAddres->text())).value_or(c.RegisterAddress);
  // An untouched box gives back the held multiplier, so loading and storing alone cannot round it
  // to the text shown.
  c.Multiplier = shown_.take(kFactorBox, c.Multiplier, Multiplicador->text());
}

void ModbusPage::storeOwnAfter() {
  ModbusChannel& c = channels()[ChannelIndex()];
  // A rate from a file or the unit that the list does not offer is kept
  // while the user leaves the list untouched since LoadData.
  int32_t& baud = model().ModbusBaud;
  // Suppose the held rate is not listed and the list stood at entry 2 on loading. While it stays
  // there unpicked, the held rate survives; picking entry 2 itself sets baudPicked_, and that
  // entry's rate is stored.
  const bool untouched = !baudPicked_ && ComboVelocidad->currentIndex() == baudShown_;
  // A rate of 0 counts as not set and gives way to the list's entry. A listed rate needs no
  // keeping, since loading selected its entry.
  const bool keep = baud != 0 && !listed(baud) && untouched;
  // Without a current entry the item data would convert to 0 and overwrite the rate.
  if (!keep && ComboVelocidad->currentIndex() >= 0)
    baud = ComboVelocidad->currentData().toInt();
  c.AnalogMode = OptAnalog->isChecked() ? -1 : 0;
  c.Constant = shown_.take(kOffsetBox, c.Constant, Constante->text());
  c.Mask = toInt32(Val(Mascara->text())).value_or(c.Mask);
  c.Negate = CheckNegar->checkState() != Qt::Unchecked ? -1 : 0;
  c.Size32 = Size32Opt->isChecked() ? -1 : 0;
  tickOwn();  // the frame's store has coloured its boxes
}

// The boxes of both modes are checked, whichever mode is on.
void ModbusPage::tickOwn() {
  CheckNumberBox(Multiplicador, QStringLiteral("float"));
  CheckNumberBox(Constante, QStringLiteral("float"));
  CheckNumberBox(Mascara, QStringLiteral("int"));
}

// StoreData comes first because it brings the rate chosen on screen into the model, from where
// SaveModbusBaud takes it. The batch stays in scope for both the rate and the channel sections.
void ModbusPage::SaveConf() {
  StoreData();
  IniBatch batch(ConfigFilePath());
  SaveModbusBaud(model().ModbusBaud);
  ChannelPage::SaveConf();
}

// The rate is read before the base class runs, so a page load made from there already finds the
// new rate in the model.
void ModbusPage::RestoreConf() {
  IniBatch batch(ConfigFilePath());
  RestoreModbusBaud(model().ModbusBaud);  // no reset touches the rate
  ChannelPage::RestoreConf();
}

// The dialog gets no parent, so calculator_ is the page's only hold on it and the destructor has
// to end it.
void ModbusPage::Help() {
  // A window of its own, without an owner.
  showModeless(calculator_, [this] { return new AyudaHex(profile().IconPath); });
}

}  // namespace talvo
