#pragma once
// The cathodic-protection settings page.
#include "shell/page.h"

namespace talvo {

class AnodixPage : public ShellConfigPage {
 public:
  explicit AnodixPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::Anodix, IndexKind::Reload, "Proteccion catodica", parent) {}
};

}  // namespace talvo
