#pragma once
// The device frame, the same in both directions:
//   "#", checksum as two upper-case hex digits, a separator (";" when sent),
//   the body, CR.
// The checksum is the sum of the body's bytes modulo 256. The receiver drops
// everything before the "#", reads the two characters after it as a hex
// number (up to the first character that is not a hex digit, either case;
// no digit reads 0), does not look at the separator, and compares.
// Shared by the link and the simulated unit.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace talvo::frame {

constexpr char kStart = '#';
constexpr char kEnd = '\r';

// Sum of the bytes modulo 256.
uint8_t checksum(QByteArrayView body);
// "#", checksum, ";", body (no CR).
QByteArray encode(QByteArrayView body);
// The checksum test of a received frame ("#" up to, not including, the CR):
// false for a frame shorter than five bytes.
bool checksumOk(QByteArrayView frame);
// The body of a received frame: from its fifth byte on.
QByteArray bodyOf(QByteArrayView frame);

// Takes received bytes one at a time: hunts for "#", then collects up to the
// CR ("#" inside a frame is kept). The owner counts the bytes in frames.
class Receiver {
 public:
  enum class Step {
    Dropped,  // hunting: the byte came before a frame
    Start,    // the byte was the "#" that starts a frame
    Inside,   // the byte came after a frame's "#" (the CR included)
  };
  enum class Outcome { None, Good, Bad };

  // Takes one byte; after it, outcome() says whether a frame ended.
  Step push(char byte);
  Outcome outcome() const { return outcome_; }
  // A frame has begun and not yet ended.
  bool receiving() const { return inside_; }
  // The frame that just ended, "#" to before the CR.
  const QByteArray& frame() const { return frame_; }
  // Starts hunting again, dropping a frame half received.
  void reset();
  // Bytes dropped while hunting, other than CR and LF (the line ends a unit
  // may send between frames), since the last clearStray(): something came
  // that was no frame, such as a frame that lost its "#".
  int stray() const { return stray_; }
  void clearStray() { stray_ = 0; }

 private:
  QByteArray frame_;
  int stray_ = 0;
  bool inside_ = false;
  Outcome outcome_ = Outcome::None;
};

}  // namespace talvo::frame
