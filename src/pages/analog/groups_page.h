#pragma once
// The analog channel group page: the four groups at once.
#include "shell/page.h"

namespace talvo {

class GroupsPage : public ShellConfigPage {
 public:
  explicit GroupsPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::Grupos, IndexKind::Reload,
                        "Configuracion de grupos de canales analogicos", parent) {}
};

}  // namespace talvo
