#pragma once
// The link to the unit: one object for the run that owns the serial port and
// everything that touches it: the line settings, the port scan, the waits,
// the device frames and their exchanges, and the guard that lets one
// exchange use the link at a time.
//
// The guard. The link is busy while a hold is taken or one of the link's
// waits runs. Those who have a turn to lose (the scheduler's tick, the
// terminal's reader) call tryAcquire() and skip their turn when it fails;
// those who must be served (a dialog's button, a page's read) hand their
// work to runWhenFree(), which runs it at once when the link is free and
// otherwise queues it to run, in order, as soon as the link is released.
// Nobody ever waits for the guard inside a wait (the holder sits lower on the
// same stack), so nothing deadlocks and no two exchanges' bytes interleave.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "platform/serial_port.h"

namespace talvo {

// The link's time constants, in ms unless said otherwise. Tests shorten them.
struct LinkTiming {
  int directReplyMs = 5000;   // reply time of a command on a direct link
  int modemReplyMs = 60000;   // reply time of a command through a modem
  int frameDrainMs = 100;     // quiet time that ends the drain before a command
  int setupDrainMs = 1000;    // quiet time that ends the drain of a direct set-up
  int modemLineMs = 1000;     // answer time of a modem set-up line
  int modemDrainMs = 100;     // quiet time that ends the drain before a modem line
  int escapeGuardMs = 1000;   // silence before and after the modem's "+++"
  int escapeGapMs = 200;      // pause between the three "+"
  int hangupMs = 5000;        // answer time of "ATH"
  int drainLimitMs = 3000;    // longest any drain "until the line is quiet" may take
  int closeDrainMs = 2000;    // time what is still going out gets before a close
  int rawWriteMs = 200;       // longest a raw byte may take to leave the machine
  int rawBytePaceUs = 1042;   // line time of one byte (10 bits at 9600 baud), in us
};

class Comms : public QObject {
  Q_OBJECT
 public:
  // A hold on the link: taken by tryAcquire() and released when it goes.
  class Hold {
   public:
    Hold() = default;
    Hold(Hold&& other) noexcept : comms_(std::exchange(other.comms_, nullptr)) {}
    Hold& operator=(Hold&& other) noexcept;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { release(); }
    explicit operator bool() const { return comms_ != nullptr; }
    void release();

   private:
    friend class Comms;
    explicit Hold(Comms* comms) : comms_(comms) {}
    Comms* comms_ = nullptr;
  };

  // With no port given, the real serial port is used.
  explicit Comms(std::unique_ptr<SerialPort> port = nullptr, QObject* parent = nullptr);
  ~Comms() override;

  // ---- The port
  // The port itself (the serial control), for those who use it directly.
  SerialPort& LocalCom() { return *port_; }
  const LineSettings& lineSettings() const { return line_; }
  bool PortOpen() const { return port_->isOpen(); }
  // Opens port `number` with the link's line settings. False, with
  // portError(), when it cannot; the port is then closed.
  bool openPort(int number);
  // Drains what is still going out (at most closeDrainMs), then closes.
  void closePort();
  QString portError() const { return port_->errorString(); }
  // The port list items ("COM 1", "COM 12") of every number that opens and
  // closes again, ascending. Only while the link's port is closed (else the
  // list is empty).
  QStringList ScanPorts();
  // Writes the text's bytes (Windows-1252, one byte a character) unchanged,
  // with no line end.
  void Output(const QString& text);
  // One raw byte, paced to the line: returns when it has left the machine
  // (at most rawWriteMs) and no sooner than a byte's line time after the
  // previous raw byte. False when it could not leave in time.
  bool PutByte(char byte);
  // At most one received character, "" when none waits. No wait.
  QString Input();

  // ---- Time constants
  const LinkTiming& timing() const { return timing_; }
  void setTiming(const LinkTiming& timing) { timing_ = timing; }
  // The reply time of every device command: set by the link set-up, kept
  // after the link closes; 0 before the first set-up.
  int32_t ReplyTimeOut() const { return replyTimeOut_; }
  void setReplyTimeOut(int32_t ms) { replyTimeOut_ = ms; }

  // ---- Waits
  // Waits `timeOut` ms while the window keeps running.
  void Delay(int32_t timeOut);

  // ---- Frames and exchanges
  // The last frame received ("#", reply code and data) or the last modem
  // line; "" after a receive that got none.
  QString RxBuf;
  // The configuration line being written (filled by the transfer).
  QString TxBuf;
  // The line number expected next in a streamed reply, and the last one read
  // (or the next to send).
  int16_t ExpectedLine = 0;
  int16_t LineNumber = 0;

  // Frames `text` (its first character stands for the "#" and is not sent)
  // and sends it. `text` then holds the frame as sent, without the CR. With
  // `timeOut` above 0: drains frames still arriving, then sends up to four
  // times until a valid frame arrives into RxBuf ("" after the fourth
  // unanswered send). With 0 or less: sends once and leaves RxBuf alone.
  // Nothing happens while the port is closed. True when a frame arrived.
  bool TxSer(QString& text, int32_t timeOut);
  bool TxSer(const QString& text, int32_t timeOut);
  // Waits up to `timeOut` ms for one valid frame into RxBuf. False with
  // RxBuf "" at the deadline or at a frame with a bad checksum; false with
  // RxBuf untouched while the port is closed.
  bool RxSer(int32_t timeOut);
  // Receives frames with `quietMs` each until one fails, so that frames
  // already on their way are discarded; never longer than drainLimitMs.
  // Returns the number of frames discarded.
  int drainFrames(int32_t quietMs);
  // The next received character, "" when none comes within `timeOut` ms.
  QString GetChar(int32_t timeOut);
  // Field `field` of RxBuf, fields separated by ","; 1 or less is field 1.
  QString GetField(int16_t field) const;
  // Field `field` of RxBuf in the brace form: field 1 up to the first "}",
  // field n the text after the (n-1)th "{" up to the next "}".
  QString GetField1(int16_t field) const;
  // Characters received inside frames ("#" excluded, CR included).
  int32_t RxCharCount() const { return rxCharCount_; }
  void resetRxCharCount();

  // ---- The guard
  bool busy() const { return holds_ > 0 || waits_ > 0; }
  // A hold when the link is free and nothing is queued; an empty one (false)
  // otherwise: the caller skips its turn.
  [[nodiscard]] Hold tryAcquire();
  // Runs `work` holding the link: at once when it is free (true), else
  // queued to run as soon as it is released (false).
  bool runWhenFree(std::function<void()> work);
  int queued() const { return int(queue_.size()); }

 signals:
  // The link became free.
  void released();
  void busyChanged(bool busy);
  // RxCharCount changed (after every character inside a frame).
  void rxCharCountChanged(qint32 count);
  // The carrier-detect line changed while the port is open.
  void carrierChanged(bool present);

 private:
  // Marks the link busy for the span of a wait.
  class WaitScope {
   public:
    explicit WaitScope(Comms& c);
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

   private:
    Comms& c_;
  };

  Hold take();
  void enterBusy(int& counter);
  void leaveBusy();
  void postRunner();
  void runQueued();
  void writeFrame(const QByteArray& frame);

  std::unique_ptr<SerialPort> port_;
  LineSettings line_;
  LinkTiming timing_;
  int32_t replyTimeOut_ = 0;
  int32_t rxCharCount_ = 0;
  int holds_ = 0;
  int waits_ = 0;
  bool runnerPosted_ = false;
  std::deque<std::function<void()>> queue_;
  QElapsedTimer lastRawByte_;
};

}  // namespace talvo
