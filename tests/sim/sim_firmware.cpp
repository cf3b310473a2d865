/*
 * Answers the erase and loader commands and collects the raw bytes that follow them. A handler
 * that announces readiness switches a mode which the byte hook reads: outside frame mode the hook
 * keeps bytes for itself, and a "#" hands control back to the parser. The hook also sends the dots
 * and the end frame.
 */
#include "sim/sim_firmware.h"

#include "sim/sim_unit.h"

namespace talvo::sim {

void SimFirmware::install(SimUnit& unit) {
  unit_ = &unit;
  unit.setHandler("F0", [this](const QByteArray&) {
    ++erases;
    image.clear();
    imageDoneSent_ = false;
    std::vector<Reply> out;
    if (eraseReply.isEmpty()) return out;
    out.push_back({eraseReply});
    if (!eraseDone.isEmpty()) {
      out.push_back({eraseDone, eraseMs});
      // Set as the replies are queued, so bytes arriving within eraseMs already count as image.
      mode_ = Mode::Image;
    }
    return out;
  });
  unit.setHandler("F1", [this](const QByteArray&) {
    ++loaderCalls;
    std::vector<Reply> out;
    if (loaderReply.isEmpty()) return out;
    loader.clear();
    mode_ = Mode::Loader;
    out.push_back({loaderReply});
    return out;
  });
  unit.setByteHook([this](char c) { return take(c); });
}

bool SimFirmware::take(char c) {
  if (mode_ == Mode::Frames) return false;
  // The "#" itself is refused too, so the parser gets the start of its frame.
  if (c == '#') {
    mode_ = Mode::Frames;
    return false;
  }
  if (mode_ == Mode::Loader) {
    loader += c;
    return true;
  }
  image += c;
  const qint64 n = image.size();
  if (dotsEvery > 0 && n % dotsEvery == 0 && !(n >= quietFrom && n <= quietTo)) {
    unit_->sendRaw(dots);
    ++dotsSent;
  }
  if (!imageDoneSent_ && imageEnded()) {
    imageDoneSent_ = true;
    if (!imageDone.isEmpty()) unit_->sendFrame(imageDone, imageDoneMs);
  }
  return true;
}

bool SimFirmware::imageEnded() const {
  static const QByteArray kEnd = ":00000001FF";
  return image.size() >= kEnd.size() && image.right(kEnd.size()).toUpper() == kEnd;
}

}  // namespace talvo::sim
