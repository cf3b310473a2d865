#include "app/tool.h"

namespace talvo {

namespace {
AppContext& wired(AppContext& ctx, Comms& comms, TotaliserLink& totalisers, ProbeIdLink& probeId,
                  ConfigTransfer& transfer) {
  ctx.comms = &comms;
  ctx.totaliser = &totalisers;
  ctx.probeId = &probeId;
  ctx.transfer = &transfer;
  return ctx;
}
}  // namespace

Tool::Tool()
    : context_(std::make_unique<AppContext>()),
      comms_(*context_),
      totalisers_(comms_),
      probeId_(comms_),
      transfer_(*context_),
      window_(wired(*context_, comms_, totalisers_, probeId_, transfer_)) {
  comms_.setPromptParent(&window_);
}

}  // namespace talvo
