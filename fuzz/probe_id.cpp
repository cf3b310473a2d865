// The "#05" identity reply of the 1-Wire probe read, on any reply text: eight
// octets or nothing, and the octets written back read the same.
#include "fuzz/fuzz_support.h"
#include "pages/bus/probe_id_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  const QString reply = fuzz::textOf(data, size);
  const auto id = ParseProbeIdReply(reply);
  if (!id) return 0;
  fuzz::require(reply.startsWith(QStringLiteral("#05")));
  QStringList octets;
  for (uint8_t octet : *id) {
    fuzz::require(ProbeOctetText(octet).size() == 3);
    octets << QString::number(octet);
  }
  fuzz::require(ParseProbeIdReply(QStringLiteral("#05") + octets.join(u',')) == id);
  return 0;
}
