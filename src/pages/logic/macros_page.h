#pragma once
// The macro page: the macro and flag-equation lines. It has no ChangeIndex.
#include "shell/page.h"

namespace talvo {

class MacrosPage : public ShellConfigPage {
 public:
  explicit MacrosPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::Macros, IndexKind::None, "Configuracion Macros / Ecuaciones",
                        parent) {}
};

}  // namespace talvo
