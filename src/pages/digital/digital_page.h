#pragma once
// The digital input page: one input at a time.
#include "shell/page.h"

namespace talvo {

class DigitalPage : public ShellConfigPage {
 public:
  explicit DigitalPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::E_Digital, IndexKind::Channel, "Configuracion entrada digital",
                        parent) {}
};

}  // namespace talvo
