/*
 * Builds the flag alarm page on ChannelPage; frameSpec is static because the base constructor
 * needs its result first.
 */
#include "pages/logic/flags_page.h"

namespace talvo {

AlarmFrameSpec FlagsPage::frameSpec() {
  AlarmFrameSpec desc;
  desc.layout = &kFlagAlarms;
  desc.form = ValueForm::DotDecimal;  // no value boxes
  return desc;
}

FlagsPage::FlagsPage(AppContext& ctx, QWidget* parent)
    : ChannelPage(ctx, PageId::Flags, frameSpec(), parent) {
  setObjectName(QStringLiteral("Flags"));
}

}  // namespace talvo
