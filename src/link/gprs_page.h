#pragma once
// The GPRS settings page: one record.
#include "shell/page.h"

namespace talvo {

class GprsPage : public ShellConfigPage {
 public:
  explicit GprsPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::GPRS, IndexKind::SingleRecord, "Configuracion parametros GPRS",
                        parent) {}

  // Clear touches only the record, so the registry runs it without creating
  // the page.
  static void ClearRecords(AppContext& ctx) { ctx.model.Gprs = GprsSettings{}; }
  void Clear() override { ClearRecords(ctx()); }
};

}  // namespace talvo
