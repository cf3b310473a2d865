#pragma once
// The flag alarm page: one flag at a time.
#include "shell/page.h"

namespace talvo {

class FlagsPage : public ShellConfigPage {
 public:
  explicit FlagsPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::Flags, IndexKind::Channel, "Configuracion alarma de flag",
                        parent) {}
};

}  // namespace talvo
