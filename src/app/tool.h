#pragma once
// The tool of a run: the context, the one link with the exchanges built on it,
// the transfer and the main window, wired as the program runs them. main()
// shows it; the start-up benchmark starts the same thing.
#include <memory>

#include "link/comms.h"
#include "link/comms_probe_id.h"
#include "link/comms_totalisers.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "transfer/unit_transfer.h"

namespace talvo {

class Tool {
 public:
  Tool();
  Main& window() { return window_; }

 private:
  std::unique_ptr<AppContext> context_;
  // The one link of the run, there before the pages that use it.
  Comms comms_;
  CommsTotaliserLink totalisers_;
  CommsProbeIdLink probeId_;
  UnitTransfer transfer_;
  Main window_;
};

}  // namespace talvo
