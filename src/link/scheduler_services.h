#pragma once
// What the one-second scheduler on the general page drives beyond the link
// itself: the configuration transfer, the real-time page's output requests,
// the firmware download and the voice-call page's upload state. Each is a
// small interface that its owner implements; the scheduler never knows the
// pages' insides.
//
// The transfer is reached through AppContext::transfer; the pages through
// the page registry (the page's window cast to the interface).
//
// Everything here is called from the scheduler's tick, which holds the link
// (Comms::tryAcquire) for its whole length: exchange with the unit directly;
// work handed to Comms::runWhenFree would only run after the tick.
#include <cstdint>

class QLabel;
class QProgressBar;
class QWidget;

namespace talvo {

struct AppContext;

// The configuration transfer over the open link. Each operation waits for the
// unit with the window running, drives `bar` (nullptr: none to drive) and
// reports its outcome; the status texts are the scheduler's, and an operation
// shows a message of its own only for what the user must act on (a value the
// write refuses to send). The defaults report failure and touch nothing: a
// build without a transfer reads and writes nothing.
class ConfigTransfer {
 public:
  virtual ~ConfigTransfer() = default;
  // The unit's whole configuration into the model: true when all of it came.
  virtual bool ReadConf(QProgressBar* bar) {
    (void)bar;
    return false;
  }
  // The model's configuration to the unit: true when the unit acknowledged
  // the end of the write.
  virtual bool WriteConf(QProgressBar* bar) {
    (void)bar;
    return false;
  }
  // The voice-call list to the unit, driving `bar` (nullptr: none to drive);
  // true when the unit's check value matched the list's.
  virtual bool WriteAutVoz(QProgressBar* bar) {
    (void)bar;
    return false;
  }
};

// The transfer of the run, or the one that reports failure when none is set.
ConfigTransfer& TransferOf(AppContext& ctx);

// The real-time page as the scheduler sees it while it is the page on show:
// one request box per output, which the page never clears itself.
class LiveView {
 public:
  virtual ~LiveView() = default;
  // Output `i` was asked to be switched (its "Cambiar estado" box ticked).
  virtual bool outputRequested(int i) const = 0;
  // The request of output `i` served (the box unticked).
  virtual void clearOutputRequest(int i) = 0;
  // Switches output `i` to the opposite of its state in the last live read.
  virtual void OutputChange(int16_t i) = 0;
};

// The firmware page's download, run by the scheduler with the navigation
// tree disabled. It reports its own outcome on its page and in message
// boxes, may write the port (Comms::LocalCom) directly, and ends with the
// general page's IniCom_Click so that the next tick closes the link.
class FirmwareSender {
 public:
  virtual ~FirmwareSender() = default;
  virtual void SendFirmware() = 0;
  // The link closed with the request still pending: it is dropped (the
  // scheduler clears it), so that no later link serves it.
  virtual void FirmwareRequestDropped() {}
};

// The voice-call page's upload controls: the label the scheduler writes the
// upload's state to and the progress bar the upload drives.
class VoiceUploadView {
 public:
  virtual ~VoiceUploadView() = default;
  virtual QLabel* uploadStateLabel() = 0;
  virtual QProgressBar* uploadProgressBar() = 0;
};

// The voice-call page's upload controls: through VoiceUploadView when the
// page implements it, else its children named "StateLabel" and "PBar".
// Either may be nullptr.
struct VoiceUploadControls {
  QLabel* stateLabel = nullptr;
  QProgressBar* progressBar = nullptr;
};
VoiceUploadControls VoiceUploadControlsOf(QWidget* voicePage);

}  // namespace talvo
