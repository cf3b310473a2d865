#include "pages/analog/analog_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

#include "platform/controls.h"
#include "shell/lang.h"

namespace talvo {
namespace {

using Option = ScaledInputPage::InterfaceOption;
constexpr Option kOptions[] = {
    {"Int_NoHabil", "No habil.", AnalogPage::kNotEnabled, true},
    {"Int_4_20", "4/20mA", AnalogPage::kLoop4to20, false},
    {"Int_0_5", "0-5V", AnalogPage::k0to5V, false},
    {"Int_0_10", "0-10V", AnalogPage::k0to10V, false},
};

// The jumper setting of the 0-5 V interface: a three-pin header with the
// bridge over the two pins on the right.
QPixmap jumperPicture() {
  QPixmap pixmap(48, 20);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  for (int pin = 0; pin < 3; ++pin) p.drawEllipse(6 + pin * 14, 6, 8, 8);
  p.drawRect(18, 3, 26, 14);
  return pixmap;
}

}  // namespace

AnalogPage::AnalogPage(AppContext& ctx, QWidget* parent)
    : ScaledInputPage(ctx, PageId::E_Analog, kOptions, parent) {
  setObjectName(QStringLiteral("E_Analog"));
  Int_4_20 = option(1);
  Int_0_5 = option(2);
  Int_0_10 = option(3);

  Label11 = PlainLabel(FrameInterface, QStringLiteral("Label11"));
  Label11->setText(QStringLiteral("Jumpers:"));
  Label11->hide();
  Jumper = Named(new QLabel(FrameInterface), "Jumper");
  Jumper->hide();

  Grupo = Named(new QComboBox, "Grupo");
  Grupo->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                   QStringLiteral("3")});
  Grupo->setCurrentIndex(-1);  // nothing selected at design
  FrameGrupo = frameWith("FrameGrupo", "Grupo", this, {Grupo});
  namesRow->addWidget(FrameGrupo);
  compact({FrameGrupo});
}

void AnalogPage::loadOwnText() {
  setNumberedTitle("Configuracion entrada analogica ");
  setWindowTitle(T("Configuracion entrada analogica"));
  loadScaledText();
  FrameGrupo->setTitle(T("Grupo"));
  Label11->setText(T("Jumpers:"));
}

void AnalogPage::loadOwn() {
  ScaledInputPage::loadOwn();
  const int16_t group = inputs()[ChannelIndex()].Group;
  // A group no item stands for shows none and is kept.
  Grupo->setCurrentIndex(group >= 0 && group < Grupo->count() ? group : -1);
}

void AnalogPage::storeOwn() {
  ScaledInputPage::storeOwn();
  // With no item selected the group stays as it is.
  if (Grupo->currentIndex() >= 0) inputs()[ChannelIndex()].Group = int16_t(Grupo->currentIndex());
}

void AnalogPage::interfaceChosen(int16_t code) {
  if (code == k0to5V) Jumper->setPixmap(jumperPicture());
}

}  // namespace talvo
