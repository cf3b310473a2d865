#pragma once
// The link's 1-Wire identity read as the probe page uses it: queued behind
// the link's guard and run when no other exchange holds it.
#include "pages/bus/probe_id_link.h"

namespace talvo {

class Comms;

class CommsProbeIdLink : public ProbeIdLink {
 public:
  explicit CommsProbeIdLink(Comms& comms) : comms_(comms) {}

  bool linkOpen() const override;
  void readProbeId(Done done) override;

 private:
  Comms& comms_;
};

}  // namespace talvo
