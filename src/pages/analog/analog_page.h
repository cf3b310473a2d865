#pragma once
// The analog input page: one input at a time.
#include "shell/page.h"

namespace talvo {

class AnalogPage : public ShellConfigPage {
 public:
  explicit AnalogPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::E_Analog, IndexKind::Channel,
                        "Configuracion entrada analogica", parent) {}
};

}  // namespace talvo
