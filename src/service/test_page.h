#pragma once
// The production test page; created by the first navigation click, never shown.
#include "shell/page.h"

namespace talvo {

class TestPage : public ShellPage {
 public:
  explicit TestPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellPage(ctx, PageId::Test, "Test de produccion", parent, CaptionForm::AsWritten) {}
};

}  // namespace talvo
