#pragma once
// The computed channel page: one channel at a time.
#include "shell/page.h"

namespace talvo {

class MathPage : public ShellConfigPage {
 public:
  explicit MathPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::E_Math, IndexKind::Channel, "Configuracion canal matematico",
                        parent) {}
};

}  // namespace talvo
