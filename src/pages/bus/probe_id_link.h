#pragma once
// The unit's 1-Wire identity read as the probe page uses it; the device link
// implements this interface.
//
// "#FA" asks the unit for the ROM id of the one probe connected to it; the
// unit answers "#05" directly followed by the eight octets, joined by ",".
// The read goes through the link's one-exchange guard: the call queues it
// and returns at once, and `done` runs on the user-interface thread when the
// exchange is over (possibly before the call returns, when the link is free).
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace talvo {

using ProbeId = std::array<uint8_t, 8>;

// The eight octets of a "#05" reply. Empty for any other reply, a bare
// "#05", fewer or more than eight fields, or a field that is not a decimal
// number 0..255 (blanks around it allowed).
std::optional<ProbeId> ParseProbeIdReply(const QString& reply);

// An octet as the id boxes show it: three digits ("007").
QString ProbeOctetText(uint8_t octet);

class ProbeIdLink {
 public:
  using Done = std::function<void(std::optional<ProbeId> id)>;

  virtual ~ProbeIdLink() = default;

  // The link to the unit is open.
  virtual bool linkOpen() const = 0;
  // Reads the id ("#FA", 500 ms a send, up to four sends). `done` gets the
  // octets, or nothing after silence, another reply, a malformed one or a
  // link that is closed when the read's turn comes (then nothing is sent).
  virtual void readProbeId(Done done) = 0;
};

}  // namespace talvo
