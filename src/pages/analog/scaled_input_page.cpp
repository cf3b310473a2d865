/*
 * Provides what the analog and auxiliary input pages have in common: the interface options, name,
 * unit and two-point conversion, placed above the shared alarm frame. A derived page passes in its
 * option table and supplies the record through scaled(); loadOwn and storeOwn then move the values
 * of the current channel between that record and the boxes. The conversion numbers go through
 * scaleValues_, which is addressed by fixed positions that loading and storing have to share.
 * Derived pages may add frames to namesRow and call compact for them.
 */
#include "pages/analog/scaled_input_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/typing_limit.h"
#include "platform/values.h"
#include "shell/lang.h"

namespace talvo {
namespace {

QLabel* caption(QWidget* parent, const char* name, const char* text) {
  QLabel* l = PlainLabel(parent, QString::fromLatin1(name));
  l->setText(QString::fromLatin1(text));
  return l;
}

QLineEdit* textBox(const char* name, const char* tip, int limit) {
  auto* box = Named(new QLineEdit, QString::fromLatin1(name));
  // Decoded as UTF-8 because the tips contain an ñ, which Latin-1 decoding would turn into two
  // wrong characters. The captions above are plain ASCII, so Latin-1 is enough there.
  box->setToolTip(QString::fromUtf8(tip));
  new TypingLimit(box, limit);
  return box;
}

}  // namespace

// Static because the constructor passes the result to the base class, before any member of this
// object exists.
AlarmFrameSpec ScaledInputPage::frameSpec() {
  using F = AlarmField;
  AlarmFrameSpec desc;
  desc.layout = &kAnalogAlarms;
  desc.boxes = {{F::Maximum, "Maximo", "Maximo:", true, "float"},
                {F::Minimum, "Minimo", "Minimo:", true, "float"},
                {F::Hysteresis, "Histeresis", "Histeresis:", true, "float"},
                {F::Persistence, "Persist", "Persisten:", true, "float", "Label5"}};
  desc.form = ValueForm::DotDecimal;
  return desc;
}

// The option table is copied since loadScaledText needs the captions again later. The copy still
// points at the table's own strings, so those have to outlive the page.
ScaledInputPage::ScaledInputPage(AppContext& ctx, PageId id,
                                 std::span<const InterfaceOption> options, QWidget* parent)
    : ChannelPage(ctx, id, frameSpec(), parent), optionSpecs_(options.begin(), options.end()) {
  FrameInterface = Named(new QGroupBox(QStringLiteral("Interfaz"), this), "FrameInterface");
  // Two options a row, so that the frame stays no taller than the frames
  // beside it.
  auto* grid = new QGridLayout(FrameInterface);
  for (const InterfaceOption& o : optionSpecs_) {
    auto* r = Named(new QRadioButton(QString::fromLatin1(o.caption), FrameInterface),
                    QString::fromLatin1(o.name));
    r->setToolTip(QStringLiteral("Seleccione la interfaz electrica"));
    r->setEnabled(o.enabled);
    // The size before push_back is the index of this option: the third one sees 2 and lands in row
    // 1, column 0. Moving push_back above this line would shift every button by one cell.
    grid->addWidget(r, int(options_.size()) / 2, int(options_.size()) % 2);
    options_.push_back(r);
    followInterfaceOption(o.code, r);
  }
  // Gives the spare height to the first row below the buttons: row 2 for four options, row 1 for
  // two.
  grid->setRowStretch(int(options_.size() + 1) / 2, 1);
  // The first table entry is taken as the "not enabled" option whatever its name, so the table
  // must not be empty and its order matters.
  Int_NoHabil = options_.front();
  Int_NoHabil->setChecked(true);  // as designed

  Nombre = textBox("Nombre", "Nombre de la señal", kNameLimit);
  FrameNombre = frameWith("FrameNombre", "Nombre", this, {Nombre});
  Unidad = textBox("Unidad", "Unidad de medida de la señal", kUnitLimit);
  FrameUnidad = frameWith("FrameUnidad", "Unidad", this, {Unidad});

  FrameConversion = Named(
      new QGroupBox(QStringLiteral("Parametros conversion a unidad de ingenieria"), this),
      "FrameConversion");
  auto* scale = new QGridLayout(FrameConversion);
  Label1 = caption(FrameConversion, "Label1", "Inicio escala:");
  // Label numbers do not follow the layout: Label1 and Label3 share the first row, Label2 and
  // Label4 the second.
  Label3 = caption(FrameConversion, "Label3", "--> Equivalencia en unidad ingenieria:");
  Label2 = caption(FrameConversion, "Label2", "Fondo escala:");
  Label4 = caption(FrameConversion, "Label4", "--> Equivalencia en unidad ingenieria:");
  IE = Named(new QLineEdit(FrameConversion), "IE");
  EqIE = Named(new QLineEdit(FrameConversion), "EqIE");
  FE = Named(new QLineEdit(FrameConversion), "FE");
  EqFE = Named(new QLineEdit(FrameConversion), "EqFE");
  scale->addWidget(Label1, 0, 0);
  scale->addWidget(IE, 0, 1);
  scale->addWidget(Label3, 0, 2);
  scale->addWidget(EqIE, 0, 3);
  scale->addWidget(Label2, 1, 0);
  scale->addWidget(FE, 1, 1);
  scale->addWidget(Label4, 1, 2);
  scale->addWidget(EqFE, 1, 3);

  // The interface frame on the left; right of it the name and unit (and
  // what the page adds), the conversion under them.
  auto* right = new QVBoxLayout;
  // Kept as a member so that a derived page can add a frame beside name and unit, as the analog
  // page does with its group.
  namesRow = new QHBoxLayout;
  namesRow->addWidget(FrameNombre, 3);
  namesRow->addWidget(FrameUnidad, 1);
  right->addLayout(namesRow);
  right->addWidget(FrameConversion);
  right->addStretch();
  ownRow->addWidget(FrameInterface);
  ownRow->addLayout(right, 1);
  // Has to wait until both rows and the layout inside each listed frame exist, because compact
  // uses them without a null check.
  compact({FrameInterface, FrameNombre, FrameUnidad, FrameConversion});
}

void ScaledInputPage::compact(std::initializer_list<QGroupBox*> frames) {
  // The alarm frame takes most of the page's height: the page's own frames
  // and the gaps between them are kept tight.
  layout()->setContentsMargins(6, 2, 6, 2);
  layout()->setSpacing(2);
  ownRow->setSpacing(4);
  namesRow->setSpacing(4);
  for (QGroupBox* f : frames) {
    f->layout()->setContentsMargins(6, 0, 6, 2);
    f->layout()->setSpacing(2);
  }
}

void ScaledInputPage::loadScaledText() {
  FrameInterface->setTitle(T("Interfaz"));
  // Buttons and table entries pair up by index. Translating from the table's caption, not from the
  // button's present text, lets the language change any number of times.
  for (size_t i = 0; i < options_.size(); ++i)
    options_[i]->setText(T(QString::fromLatin1(optionSpecs_[i].caption)));
  FrameNombre->setTitle(T("Nombre"));
  FrameUnidad->setTitle(T("Unidad"));
  FrameConversion->setTitle(T("Parametros conversion a unidad de ingenieria"));
  Label1->setText(T("Inicio escala:"));
  Label2->setText(T("Fondo escala:"));
  Label3->setText(T("--> Equivalencia en unidad ingenieria:"));
  Label4->setText(T("--> Equivalencia en unidad ingenieria:"));
  // The tool tips keep their text.
}

void ScaledInputPage::loadOwn() {
  const ScaledInput& in = scaled(ChannelIndex());
  Nombre->setText(in.Name);
  Unidad->setText(in.Unit);
  interfaceToOptions(in.Interface);
  // Positions are 0 for IE, 1 for FE, 2 for EqIE and 3 for EqFE, which is not the order on screen.
  // storeOwn has to use the same ones, or a box would be paired with another field's entry.
  IE->setText(scaleValues_.show(0, in.RawStart));
  FE->setText(scaleValues_.show(1, in.RawFull));
  EqIE->setText(scaleValues_.show(2, in.EngStart));
  EqFE->setText(scaleValues_.show(3, in.EngFull));
}

void ScaledInputPage::storeOwn() {
  ScaledInput& in = scaled(ChannelIndex());
  in.Name = Nombre->text();
  in.Unit = Unidad->text();
  // Taken from InterfaceCode and not worked out from which button is checked.
  in.Interface = InterfaceCode;
  in.RawStart = scaleValues_.take(0, in.RawStart, IE->text());
  in.RawFull = scaleValues_.take(1, in.RawFull, FE->text());
  in.EngStart = scaleValues_.take(2, in.EngStart, EqIE->text());
  in.EngFull = scaleValues_.take(3, in.EngFull, EqFE->text());
}

// Name and unit are left out, as any text is stored for them unchanged.
void ScaledInputPage::tickOwn() {
  // Hidden boxes too: the check does not care whether they are seen.
  for (QLineEdit* box : {IE, FE, EqIE, EqFE}) CheckNumberBox(box, QStringLiteral("float"));
}

}  // namespace talvo
