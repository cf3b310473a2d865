/*
 * Builds and checks the device's frames and picks them out of a byte stream. encode() makes a
 * frame for sending, without the closing CR. On receipt, Receiver::push() gathers bytes up to the
 * CR and lets checksumOk() settle the outcome, after which bodyOf() can take the body out of
 * frame().
 */
#include "link/frame.h"

#include <climits>

namespace talvo::frame {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

uint8_t checksum(QByteArrayView body) {
  unsigned sum = 0;
  for (char c : body) sum += static_cast<unsigned char>(c);
  return static_cast<uint8_t>(sum & 0xFF);
}

QByteArray encode(QByteArrayView body) {
  static const char kHex[] = "0123456789ABCDEF";
  const uint8_t sum = checksum(body);
  QByteArray out;
  out.reserve(body.size() + 4);
  out += kStart;
  // A body of "AB" sums to 0x41 + 0x42 = 0x83, which gives "#83;AB".
  out += kHex[sum >> 4];
  out += kHex[sum & 0x0F];
  out += ';';
  out += body;
  return out;
}

bool checksumOk(QByteArrayView frame) {
  if (frame.size() < 5) return false;
  int stated = 0;
  for (qsizetype i = 1; i <= 2; ++i) {
    const int d = hexDigit(frame[i]);
    if (d < 0) break;
    stated = stated * 16 + d;
  }
  return stated == checksum(frame.sliced(4));
}

QByteArray bodyOf(QByteArrayView frame) {
  return frame.size() > 4 ? frame.sliced(4).toByteArray() : QByteArray();
}

Receiver::Step Receiver::push(char byte) {
  outcome_ = Outcome::None;
  if (!inside_) {
    if (byte != kStart) {
      // The count stops at INT_MAX, since signed overflow is undefined.
      if (byte != kEnd && byte != '\n' && stray_ < INT_MAX) ++stray_;
      return Step::Dropped;
    }
    inside_ = true;
    frame_ = QByteArray(1, kStart);
    return Step::Start;
  }
  if (byte == kEnd) {
    // frame_ is kept, so frame() stays readable until the next "#" or reset().
    inside_ = false;
    outcome_ = checksumOk(frame_) ? Outcome::Good : Outcome::Bad;
  } else {
    frame_ += byte;
  }
  return Step::Inside;
}

void Receiver::reset() {
  inside_ = false;
  frame_.clear();
  outcome_ = Outcome::None;
}

}  // namespace talvo::frame
