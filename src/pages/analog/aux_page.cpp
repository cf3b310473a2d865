/*
 * Sets up the shared scaled-input page for the auxiliary inputs, with two interface options and a
 * title that ends in the input's fixed range.
 */
#include "pages/analog/aux_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "shell/lang.h"

namespace talvo {
namespace {

using Option = ScaledInputPage::InterfaceOption;
constexpr Option kOptions[] = {
    {"Int_NoHabil", "No habil.", AuxPage::kNotEnabled, true},
    {"Int_Habil", "Habil.", AuxPage::kEnabled, true},
};

}  // namespace

AuxPage::AuxPage(AppContext& ctx, QWidget* parent)
    : ScaledInputPage(ctx, PageId::E_Aux, kOptions, parent) {
  setObjectName(QStringLiteral("E_Aux"));
  // Goes by position in kOptions, so reordering that table would change which button this is.
  Int_Habil = option(1);
  FrameConversion->hide();  // as designed; nothing shows it
}

QString AuxPage::rangeSuffix(int input) {
  static const char* const kSuffixes[] = {" (15VCC)", " (150mVCC)", " (100VCA)", " (100VCC)"};
  return input >= 0 && input < 4 ? QString::fromLatin1(kSuffixes[input]) : QString();
}

void AuxPage::loadOwnText() {
  setNumberedTitle("Configuracion entrada auxiliar ");
  // Appends to the title just set, so it has to follow setNumberedTitle.
  title()->setText(title()->text() + rangeSuffix(ChannelIndex()));  // never translated
  setWindowTitle(T("Configuracion entrada auxiliar"));
  loadScaledText();
}

}  // namespace talvo
