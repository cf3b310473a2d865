#pragma once
// The unit's totaliser exchanges as the set-totaliser dialog uses them; the
// device link implements this interface.
//
// Every exchange goes through the link's one-exchange guard: a call queues
// the exchange and returns at once (it never waits for the guard itself), the
// link runs it when no other exchange (a scheduler poll, a transfer) holds the
// line, and then calls `done` on the user-interface thread with the outcome.
// `done` may also run before the call returns, when the link is free and
// answers at once. A link that is closed when the exchange's turn comes calls
// `done(false)` without sending. An exchange whose `wanted` answers false when
// its turn comes is dropped: nothing is sent and `done` is not called.
#include <cstdint>
#include <functional>

namespace talvo {

class TotaliserLink {
 public:
  using Done = std::function<void(bool ok)>;
  using Wanted = std::function<bool()>;

  virtual ~TotaliserLink() = default;

  // The link to the unit is open (CommsOpen).
  virtual bool linkOpen() const = 0;
  // The count last read for pulse input `index` (the FlowTotals entry); 0 for
  // an index outside 0 to 9 and for an entry never read.
  virtual int32_t total(int index) const = 0;
  // Reads the unit's totaliser counts ("#20", up to three requests) into the
  // entries 0 to 8; true on a "#DF" reply, false with the counts as they were.
  virtual void readTotals(Done done, Wanted wanted = {}) = 0;
  // Sets the count of pulse input `index` ("#41CNT<index>=<value>", plain
  // decimal); true exactly when the unit answers "#BE1". The counts held are
  // not changed: the caller reads them again.
  virtual void setTotal(int16_t index, int32_t value, Done done, Wanted wanted = {}) = 0;
};

}  // namespace talvo
