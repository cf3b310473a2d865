#include "transfer/unit_transfer.h"

namespace talvo {

// Not yet built: reports failure and touches nothing.
bool WriteConfiguration(AppContext& ctx, QProgressBar* bar) {
  (void)ctx;
  (void)bar;
  return false;
}

}  // namespace talvo
