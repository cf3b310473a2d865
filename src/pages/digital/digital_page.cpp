/*
 * Adds a name and a contact type to the channel page for digital inputs. The two contact buttons
 * keep InterfaceCode at 0 or -1, the same values the record's NormallyClosed field uses, and a
 * store copies it across. The page connects the buttons itself instead of registering them with
 * the base, so a record value that matches neither is not preserved. Loading, storing and filing
 * are driven by the base through the hooks below.
 */
#include "pages/digital/digital_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/typing_limit.h"
#include "platform/values.h"
#include "shell/config_file.h"
#include "shell/lang.h"

namespace talvo {

// Static because its result is an argument of the base constructor, before the page exists. No
// value converter is set, unlike on the flow-meter page.
AlarmFrameSpec DigitalPage::frameSpec() {
  AlarmFrameSpec desc;
  desc.layout = &kDigitalAlarms;
  // The labels show their designed text in every language.
  desc.boxes = {{AlarmField::Persistence, "Persist", "Persist:", false, "float", "Label7"},
                {AlarmField::Rearm, "Rearm", "Rearme:", false, "float", "Label100"}};
  desc.form = ValueForm::NumberText;
  return desc;
}

DigitalPage::DigitalPage(AppContext& ctx, QWidget* parent)
    : ChannelPage(ctx, PageId::E_Digital, frameSpec(), parent) {
  setObjectName(QStringLiteral("E_Digital"));

  FrameInterface = new QGroupBox(QStringLiteral("Interfaz"), this);
  FrameInterface->setObjectName(QStringLiteral("FrameInterface"));
  auto* contacts = new QVBoxLayout(FrameInterface);
  Int_NA = new QRadioButton(QStringLiteral("N.A."), FrameInterface);
  Int_NA->setObjectName(QStringLiteral("Int_NA"));
  Int_NC = new QRadioButton(QStringLiteral("N.C."), FrameInterface);
  Int_NC->setObjectName(QStringLiteral("Int_NC"));
  for (QRadioButton* r : {Int_NA, Int_NC}) {
    r->setToolTip(QStringLiteral("Seleccione la interfaz electrica"));
    contacts->addWidget(r);
  }
  // Comes before the connections, so InterfaceCode is not set by it. The two agree because
  // InterfaceCode starts at 0; another starting option would need its code set as well.
  Int_NA->setChecked(true);
  // The option's rule follows its state, whether a click or LoadData set it.
  connect(Int_NA, &QRadioButton::toggled, this, [this](bool on) {
    if (on) InterfaceCode = 0;
  });
  connect(Int_NC, &QRadioButton::toggled, this, [this](bool on) {
    // -1 is the one value that loadOwn shows as N.C., so the two must change together.
    if (on) InterfaceCode = -1;
  });

  FrameNombre = new QGroupBox(QStringLiteral("Nombre"), this);
  FrameNombre->setObjectName(QStringLiteral("FrameNombre"));
  auto* name = new QVBoxLayout(FrameNombre);
  Nombre = new QLineEdit(FrameNombre);
  Nombre->setObjectName(QStringLiteral("Nombre"));
  Nombre->setToolTip(QStringLiteral("Nombre de la señal"));
  new TypingLimit(Nombre, kNameLimit);
  name->addWidget(Nombre);

  ownRow->addWidget(FrameInterface);
  ownRow->addWidget(FrameNombre, 1);
}

// With the blank that numText puts first, record 8 gives "DIGITAL 8".
QString DigitalPage::sectionName(int record) const {
  return QStringLiteral("DIGITAL") + numText(record);
}

void DigitalPage::loadOwnText() {
  // The trailing blank belongs to the text looked up for translation, so removing it here changes
  // the lookup.
  setNumberedTitle("Configuracion entrada digital ");
  FrameNombre->setTitle(T("Nombre"));
  // "Interfaz", "N.A.", "N.C." and the tool tips keep their designed text.
}

void DigitalPage::clearOwn(int record) {
  inputs()[record].Name.clear();
  inputs()[record].NormallyClosed = 0;
}

// If the chosen button is already on, no signal comes, but InterfaceCode still has that button's
// code from when it was selected.
void DigitalPage::loadOwn() {
  const DigitalInput& in = inputs()[ChannelIndex()];
  Nombre->setText(in.Name);
  (in.NormallyClosed == -1 ? Int_NC : Int_NA)->setChecked(true);
}

void DigitalPage::storeOwn() {
  DigitalInput& in = inputs()[ChannelIndex()];
  in.Name = Nombre->text();
  // A record holding 1 is shown as N.A. and stored back as 0.
  in.NormallyClosed = InterfaceCode;
}

void DigitalPage::writeOwnKeys(KeyWriter& out, int record) {
  out.write(QStringLiteral("NOMBRE"), inputs()[record].Name);
  out.write(QStringLiteral("NC"), BoolToText(inputs()[record].NormallyClosed));
}

// What is read replaces the cleared defaults directly, with no fallback to the old value as for
// the flow meter's numbers. TextToBool has to give -1 for a closed contact, or loadOwn selects
// N.A.
void DigitalPage::readOwnKeys(KeyReader& in, int record) {
  inputs()[record].Name = in.read(QStringLiteral("NOMBRE"));
  inputs()[record].NormallyClosed = TextToBool(in.read(QStringLiteral("NC")));
}

}  // namespace talvo
