#pragma once
// The production test page of the sibling unit, shown for the key "TEST".
#include "shell/page.h"

namespace talvo {

class TestVX2Page : public ShellPage {
 public:
  explicit TestVX2Page(AppContext& ctx, QWidget* parent = nullptr)
      : ShellPage(ctx, PageId::TestVX2, "Test de produccion VX2", parent, CaptionForm::AsWritten) {}
};

}  // namespace talvo
