#pragma once
// The flow-meter page: one pulse input at a time.
#include "shell/page.h"

namespace talvo {

class CaudalPage : public ShellConfigPage {
 public:
  explicit CaudalPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::Caudal, IndexKind::Channel, "Configuracion caudalimetro",
                        parent) {}
};

}  // namespace talvo
