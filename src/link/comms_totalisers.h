#pragma once
// The link's totaliser exchanges as the set-totaliser dialog uses them: each
// queued behind the link's guard and run when no other exchange holds it.
#include "pages/digital/totaliser_link.h"

namespace talvo {

class Comms;

class CommsTotaliserLink : public TotaliserLink {
 public:
  explicit CommsTotaliserLink(Comms& comms) : comms_(comms) {}

  bool linkOpen() const override;
  int32_t total(int index) const override;
  void readTotals(Done done, Wanted wanted = {}) override;
  void setTotal(int16_t index, int32_t value, Done done, Wanted wanted = {}) override;

 private:
  Comms& comms_;
};

}  // namespace talvo
