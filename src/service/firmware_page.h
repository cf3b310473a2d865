#pragma once
// The firmware update page; navigation only shows it.
#include "shell/page.h"

namespace talvo {

class FirmwarePage : public ShellPage {
 public:
  explicit FirmwarePage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellPage(ctx, PageId::Firm, "Actualizacion de firmware", parent) {}
};

}  // namespace talvo
