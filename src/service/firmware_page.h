#pragma once
// The firmware update page; navigation only shows it. Its start button
// raises the scheduler's firmware request (AppState::SendFirmFlag); the
// scheduler then runs SendFirmware with the navigation tree disabled.
#include "link/scheduler_services.h"
#include "shell/page.h"

namespace talvo {

class FirmwarePage : public ShellPage, public FirmwareSender {
  Q_OBJECT

 public:
  explicit FirmwarePage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellPage(ctx, PageId::Firm, "Actualizacion de firmware", parent) {}

  // The download comes with the page's insides; until then nothing is sent.
  void SendFirmware() override {}
};

}  // namespace talvo
