/*
 * Totaliser reads and sets pass through the link's guard, so the callback may run before the call
 * returns or later; counts arrive in the model, where total() finds them.
 */
#include "link/comms_totalisers.h"

#include "link/comms.h"
#include "shell/app_context.h"

namespace talvo {

bool CommsTotaliserLink::linkOpen() const { return comms_.LinkOpen(); }

int32_t CommsTotaliserLink::total(int index) const {
  const FlowTotals& totals = comms_.context().model.Totals;
  return index >= 0 && index < kCounterEntries ? totals[size_t(index)] : 0;
}

void CommsTotaliserLink::readTotals(Done done, Wanted wanted) {
  Comms& c = comms_;
  // A link closed by the time the exchange's turn comes sends nothing.
  c.runWhenFree([&c, done, wanted] {
    // An unwanted read ends here without an exchange and without calling done.
    if (wanted && !wanted()) return;
    done(c.LinkOpen() && c.ReadTotalCount());
  });
}

void CommsTotaliserLink::setTotal(int16_t index, int32_t value, Done done, Wanted wanted) {
  Comms& c = comms_;
  c.runWhenFree([&c, index, value, done, wanted] {
    if (wanted && !wanted()) return;
    done(c.LinkOpen() && c.SetTotalCNT(index, value));
  });
}

}  // namespace talvo
