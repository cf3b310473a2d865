#pragma once
// The auxiliary input page: one input at a time.
#include "shell/page.h"

namespace talvo {

class AuxPage : public ShellConfigPage {
 public:
  explicit AuxPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::E_Aux, IndexKind::Channel, "Configuracion entrada auxiliar",
                        parent) {}
};

}  // namespace talvo
