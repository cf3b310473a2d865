#pragma once
// The firmware download over the open link, once both files are read and
// checked: the unit erases its flash ("#F0": "#DWLD_ERASING", then
// "#DWLD_READY"), takes the image raw, byte by byte, answering with "..."
// as it goes, then takes the RAM loader ("#F1": "#DWLD_RAM_READY"), which
// writes the image into the flash.
//
// The image is checked as it goes: after every 8193 bytes the characters
// read back since the last check must hold "..."; a shorter last stretch is
// not checked. The window runs every 256 bytes and at each check. The loader
// goes without a pause and what comes back is not looked at. The waits are
// the link's (LinkTiming::firm*).
#include <QByteArray>
#include <functional>

namespace talvo {

class Comms;

class FirmwareDownload {
 public:
  enum class Outcome {
    Sent,           // both files went out whole
    EraseRefused,   // "#F0" got another reply or none
    EraseNotDone,   // no "#DWLD_READY" in time
    NoProgress,     // a stretch of the image without "..." read back
    Stalled,        // a byte could not leave the machine in time
    LoaderRefused,  // "#F1" got another reply or none
  };
  // Bytes between two checks of the image.
  static constexpr int kCheckStretch = 8193;
  // Bytes between two turns of the window.
  static constexpr int kPumpEvery = 256;

  explicit FirmwareDownload(Comms& comms) : comms_(comms) {}

  // A status text (untranslated) as each stage begins.
  std::function<void(const char* status)> onStatus;
  // The image's bytes sent so far, of `total`.
  std::function<void(qint64 sent, qint64 total)> onProgress;

  Outcome run(const QByteArray& image, const QByteArray& loader);

  // Bytes of the image and of the loader that went out in the last run.
  qint64 imageSent() const { return imageSent_; }
  qint64 loaderSent() const { return loaderSent_; }

 private:
  Outcome sendImage(const QByteArray& image);
  bool sendLoader(const QByteArray& loader);
  void status(const char* text) {
    if (onStatus) onStatus(text);
  }

  Comms& comms_;
  qint64 imageSent_ = 0;
  qint64 loaderSent_ = 0;
};

}  // namespace talvo
