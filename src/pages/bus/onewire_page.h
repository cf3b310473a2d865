#pragma once
// The 1-Wire probe page: one probe at a time.
#include "shell/page.h"

namespace talvo {

class OneWirePage : public ShellConfigPage {
 public:
  explicit OneWirePage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::E_OneWire, IndexKind::Channel, "Configuracion sonda", parent) {
  }
};

}  // namespace talvo
