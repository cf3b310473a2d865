#pragma once
// The simulated unit's firmware download. "#F0" is answered "DWLD_ERASING"
// and, once the erase is done, "DWLD_READY"; from then on the bytes that
// come are the image, taken raw (the frame parser never sees them) until a
// "#" starts a frame again. Every `dotsEvery` image bytes the unit sends
// "..." back, but not within the quiet stretch; once the image's end record
// has come it sends a frame. "#F1" is answered "DWLD_RAM_READY" and the bytes
// that follow are the loader, taken the same way.
#include <QByteArray>

namespace talvo::sim {

class SimUnit;

class SimFirmware {
 public:
  // ---- How the unit answers ("" for no answer at all)
  QByteArray eraseReply = "DWLD_ERASING";
  QByteArray eraseDone = "DWLD_READY";
  int eraseMs = 20;  // from the erase reply to eraseDone
  int dotsEvery = 512;
  QByteArray dots = "...";  // what it sends back each time
  // No "..." for the image bytes quietFrom to quietTo (counted from 1).
  qint64 quietFrom = 0;
  qint64 quietTo = -1;
  QByteArray imageDone = "DWLD_OK";  // after the image's end record
  int imageDoneMs = 20;
  QByteArray loaderReply = "DWLD_RAM_READY";

  // ---- What came
  QByteArray image;
  QByteArray loader;
  int erases = 0;       // "#F0" received
  int loaderCalls = 0;  // "#F1" received
  int dotsSent = 0;     // "..." sent back

  // Installs "F0", "F1" and the byte hook on `unit`.
  void install(SimUnit& unit);
  // Leaves out the dots from image byte `from` on (to the end).
  void quietFromByte(qint64 from) {
    quietFrom = from;
    quietTo = (qint64(1) << 62);
  }

 private:
  enum class Mode { Frames, Image, Loader };
  bool take(char c);
  bool imageEnded() const;

  SimUnit* unit_ = nullptr;
  Mode mode_ = Mode::Frames;
  bool imageDoneSent_ = false;
};

}  // namespace talvo::sim
