/*
 * Builds the controls of a computed channel and moves their values between the screen and the
 * record that ChannelIndex() selects. loadOwn fills the boxes from the record and storeOwn copies
 * them back into the model. The enable state takes a detour: the options are tied to codes once,
 * in the constructor, and storing reads InterfaceCode instead of asking the buttons.
 */
#include "pages/bus/math_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pages/bus/bus_frames.h"
#include "pages/digital/own_controls.h"
#include "platform/typing_limit.h"
#include "shell/lang.h"

namespace talvo {

// The boxes are those of the 1-Wire page; only the alarm layout differs.
AlarmFrameSpec MathPage::frameSpec() { return translatedThresholdsSpec(kMathAlarms); }

MathPage::MathPage(AppContext& ctx, QWidget* parent)
    : ChannelPage(ctx, PageId::E_Math, frameSpec(), parent) {
  setObjectName(QStringLiteral("E_Math"));

  Int_NoHabil = Named(new QRadioButton(QStringLiteral("No habil.")), "Int_NoHabil");
  Int_Habil = Named(new QRadioButton(QStringLiteral("Habil.")), "Int_Habil");
  FrameInterface = frameWith("FrameInterface", "Interfaz", this, {Int_NoHabil, Int_Habil}, true);
  Int_NoHabil->setChecked(true);
  // Pairs each option with its record code, 0 for Int_NoHabil and 6 for Int_Habil. An option left
  // out here would have no code for storeOwn to save.
  followInterfaceOptions({{kNotEnabled, Int_NoHabil}, {kEnabled, Int_Habil}});

  Nombre = nameBox(kNameLimit);
  FrameNombre = frameWith("FrameNombre", "Nombre", this, {Nombre});
  Unidad = unitBox(kUnitLimit);
  FrameUnidad = frameWith("FrameUnidad", "Unidad", this, {Unidad});
  Ecuacion = Named(new QLineEdit, "Ecuacion");
  new TypingLimit(Ecuacion, kEquationLimit);
  FrameConversion = frameWith("FrameConversion", "Ecuacion de conversion", this, {Ecuacion});

  // "Interfaz", "Nombre" and "Unidad" in a row; the equation under the name.
  auto* grid = new QGridLayout;
  // Spans both rows, so the name and the equation stack up beside it.
  grid->addWidget(FrameInterface, 0, 0, 2, 1);
  grid->addWidget(FrameNombre, 0, 1);
  grid->addWidget(FrameUnidad, 0, 2);
  grid->addWidget(FrameConversion, 1, 1);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 1);
  ownRow->addLayout(grid);
}

// Replaces the constructor's fixed captions with what T returns for the same texts.
void MathPage::loadOwnText() {
  setNumberedTitle("Configuracion canal matematico ");
  setWindowTitle(T("Configuracion canal matematico"));
  FrameConversion->setTitle(T("Ecuacion de conversion"));
  FrameInterface->setTitle(T("Interfaz"));
  FrameNombre->setTitle(T("Nombre"));
  FrameUnidad->setTitle(T("Unidad"));
  Int_Habil->setText(T("Habil."));
  Int_NoHabil->setText(T("No habil."));
}

void MathPage::loadOwn() {
  const MathChannel& m = channels()[ChannelIndex()];
  Nombre->setText(m.Name);
  Unidad->setText(m.Unit);
  interfaceToOptions(m.Interface);
  Ecuacion->setText(m.Equation);
}

// Texts go into the model as they stand, empty ones included; nothing is written to the file here.
void MathPage::storeOwn() {
  MathChannel& m = channels()[ChannelIndex()];
  m.Name = Nombre->text();
  m.Unit = Unidad->text();
  m.Interface = InterfaceCode;
  m.Equation = Ecuacion->text();
}

}  // namespace talvo
