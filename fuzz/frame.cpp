// The frame receiver: any bytes from the line, pushed one at a time.
#include "fuzz/fuzz_support.h"
#include "link/frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  frame::Receiver receiver;
  for (size_t i = 0; i < size; ++i) {
    receiver.push(char(data[i]));
    if (receiver.outcome() == frame::Receiver::Outcome::None) continue;
    const QByteArray& got = receiver.frame();
    fuzz::require(got.startsWith(frame::kStart) && !got.contains(frame::kEnd));
    const bool good = receiver.outcome() == frame::Receiver::Outcome::Good;
    fuzz::require(good == frame::checksumOk(got));
    if (good) fuzz::require(frame::checksumOk(frame::encode(frame::bodyOf(got))));
  }
  // Whatever came before, a whole frame with a body is received as sent.
  const QByteArray body = fuzz::bytesOf(data, size).replace('\r', ' ').replace('#', ' ');
  if (body.isEmpty()) return 0;
  receiver.reset();
  const QByteArray sent = frame::encode(body) + frame::kEnd;
  for (char c : sent) receiver.push(c);
  fuzz::require(receiver.outcome() == frame::Receiver::Outcome::Good);
  fuzz::require(frame::bodyOf(receiver.frame()) == body);
  return 0;
}
