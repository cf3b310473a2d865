#pragma once
// The voice-call authorisation page: the numbers allowed to trigger the unit by a call.
#include "shell/page.h"

namespace talvo {

class VoicePage : public ShellConfigPage {
 public:
  explicit VoicePage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::Aut_Voz, IndexKind::SingleRecord,
                        "Autorizacion de llamada de voz", parent) {}
};

}  // namespace talvo
