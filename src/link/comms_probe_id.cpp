#include "link/comms_probe_id.h"

#include "link/comms.h"

namespace talvo {

bool CommsProbeIdLink::linkOpen() const { return comms_.LinkOpen(); }

void CommsProbeIdLink::readProbeId(Done done) {
  Comms& c = comms_;
  c.runWhenFree([&c, done] {
    // A link closed by the time the read's turn comes sends nothing.
    if (!c.LinkOpen()) return done(std::nullopt);
    c.TxSer(QStringLiteral("#FA"), c.timing().probeIdReplyMs);
    done(ParseProbeIdReply(c.RxBuf));
  });
}

}  // namespace talvo
