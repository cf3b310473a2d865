#pragma once
// The terminal page: raw commands to the unit. While it is on show the
// scheduler skips its polling.
#include "shell/page.h"

namespace talvo {

class TerminalPage : public ShellPage {
 public:
  explicit TerminalPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellPage(ctx, PageId::Terminal, "Terminal", parent, CaptionForm::AsWritten) {}

  void activated() override { state().TerminalActive = true; }
  void deactivated() override { state().TerminalActive = false; }
};

}  // namespace talvo
