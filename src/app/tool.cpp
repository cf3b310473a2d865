/*
 * Constructs the run's objects in member order, the context first and the window last, joining
 * them through the context.
 */
#include "app/tool.h"

#include "app/page_table.h"

namespace talvo {

namespace {
// Runs as the window's argument, so the pointers are set before its constructor starts.
AppContext& wired(AppContext& ctx, Comms& comms, TotaliserLink& totalisers, ProbeIdLink& probeId,
                  ConfigTransfer& transfer) {
  ctx.comms = &comms;
  ctx.totaliser = &totalisers;
  ctx.probeId = &probeId;
  ctx.transfer = &transfer;
  return ctx;
}

MainOptions toolOptions() {
  MainOptions options;
  options.pages = StandardPages();
  return options;
}
}  // namespace

Tool::Tool()
    : context_(std::make_unique<AppContext>()),
      comms_(*context_),
      totalisers_(comms_),
      probeId_(comms_),
      transfer_(*context_),
      window_(wired(*context_, comms_, totalisers_, probeId_, transfer_), toolOptions()) {
  // Waits for the body because the link is built before the window.
  comms_.setPromptParent(&window_);
}

}  // namespace talvo
