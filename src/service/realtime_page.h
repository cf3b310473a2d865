#pragma once
// The real-time view. While it is on show the scheduler reads live values.
#include "shell/page.h"

namespace talvo {

class RealTimePage : public ShellPage {
 public:
  explicit RealTimePage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellPage(ctx, PageId::T_Real_Talvo, "Tiempo real", parent) {}

  void activated() override {
    state().LiveViewActive = true;
    LoadText();
  }
  void deactivated() override { state().LiveViewActive = false; }
};

}  // namespace talvo
