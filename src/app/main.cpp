// The tool: builds the application object, the link and the main window.
#include <QApplication>
#include <memory>

#include "link/comms.h"
#include "link/comms_probe_id.h"
#include "link/comms_totalisers.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "transfer/unit_transfer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto context = std::make_unique<talvo::AppContext>();
  // The one link of the run, there before the pages that use it.
  talvo::Comms comms(*context);
  context->comms = &comms;
  talvo::CommsTotaliserLink totalisers(comms);
  context->totaliser = &totalisers;
  talvo::CommsProbeIdLink probeId(comms);
  context->probeId = &probeId;
  talvo::UnitTransfer transfer(*context);
  context->transfer = &transfer;
  talvo::Main window(*context);
  comms.setPromptParent(&window);
  window.show();
  return app.exec();
}
