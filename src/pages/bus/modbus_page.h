#pragma once
// The MODBUS channel page: one channel at a time.
#include "shell/page.h"

namespace talvo {

class ModbusPage : public ShellConfigPage {
 public:
  explicit ModbusPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::E_MODBUS, IndexKind::Channel, "Configuracion canal MODBUS",
                        parent) {}
};

}  // namespace talvo
