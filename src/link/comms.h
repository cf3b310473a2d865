#pragma once
// The link to the unit: one object for the run that owns the serial port and
// everything that touches it: the line settings, the port scan, the waits,
// the device frames and their exchanges, the link set-up and close (direct
// or through a modem), the device information, clock, counters, live values
// and outputs, and the guard that lets one exchange use the link at a time.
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
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "link/frame.h"
#include "platform/serial_port.h"

class QWidget;

namespace talvo {

struct AppContext;
class DeviceInfoView;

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
  int rawBytePaceUs = 1042;   // line time of one byte (10 bits at 9600 baud), in us; also
                              // paces the waits of written configuration lines
  int probeIdReplyMs = 500;   // reply time of each send of the 1-Wire id read
  int frameGapMs = 1000;      // a frame half received is dropped after this long without a byte
  int lineAckMs = 200;        // answer time of a written configuration line
  int fastLineAckMs = 10;     // the same for a unit with fast line acknowledgement
  // The firmware download's waits.
  int firmEraseReplyMs = 10000;   // reply to the erase command
  int firmEraseDoneMs = 50000;    // the unit's report that the flash is erased
  int firmSettleMs = 10000;       // the frame that follows the image
  int firmLoaderReplyMs = 20000;  // reply to the loader command
};

class Comms : public QObject {
  Q_OBJECT
 public:
  // Sends of one command or modem line before it counts as unanswered.
  static constexpr int kSends = 4;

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

  // The link of a run: it fills the records of what the unit reports in
  // `ctx.model` (Info, Clock, Totals, Live), reads the edition from
  // `ctx.profile` and keeps `ctx.state.CommsOpen` in step with the link.
  // With no port given, the real serial port is used.
  explicit Comms(AppContext& ctx, std::unique_ptr<SerialPort> port = nullptr,
                 QObject* parent = nullptr);
  // A link with a context of its own (tests of the port and the frames).
  explicit Comms(std::unique_ptr<SerialPort> port = nullptr, QObject* parent = nullptr);
  ~Comms() override;

  AppContext& context() { return ctx_; }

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
  // Nothing happens while the port is closed, and nothing goes out when the
  // body holds a CR (it would end the frame early and make the rest a frame
  // of its own). True when a frame arrived, or with 0 or less when the
  // frame went out.
  bool TxSer(QString& text, int32_t timeOut);
  bool TxSer(const QString& text, int32_t timeOut);
  // Waits up to `timeOut` ms for one valid frame into RxBuf. False with
  // RxBuf "" at the deadline or at a frame with a bad checksum; false with
  // RxBuf untouched while the port is closed. A frame whose bytes are still
  // arriving at the deadline is kept and completed by the next wait (unless
  // frameGapMs pass without a byte of it, or the line is read otherwise).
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
  // Bytes received outside frames, CR and LF aside, since the last
  // clearStrayBytes(): a stream that must hold nothing but frames was
  // damaged (a frame lost its "#", say).
  int strayBytes() const { return rx_.stray(); }
  void clearStrayBytes() { rx_.clearStray(); }
  // Characters received inside frames ("#" excluded, CR included).
  int32_t RxCharCount() const { return rxCharCount_; }
  void resetRxCharCount();

  // ---- The link (link_setup.cpp)
  // The device password the prompt handed over: "" before each prompt and
  // after a cancelled one; never filed or logged.
  QString PassWord;
  // Opens port `port` and sets the link up: `addres` "" is a direct cable,
  // any other text the number the modem dials (dialling characters only;
  // blanks and "-" are dropped). True when the unit answered the link check;
  // every false leaves the port closed. A port that cannot be opened and a
  // number that cannot be dialled are reported in a warning box titled with
  // the model name; a modem that does not connect and a unit that does not
  // answer are not.
  bool StartComs(int port, const QString& addres);
  // The same with the modem box and the number to call apart: an empty
  // number is a direct cable, as it is for the scheduler.
  bool StartComs(int port, bool modem, const QString& number) {
    return StartComs(port, modem ? number : QString());
  }
  // Hangs the modem up ("+++" with its guard times, then "ATH") when the
  // link was opened through the modem, then closes the port.
  void CloseComs();
  // The link is open: a set-up succeeded and no close came since.
  bool LinkOpen() const { return linkOpen_; }
  // The open link was set up through the modem.
  bool ModemLink() const { return linkOpen_ && modemLink_; }
  // The carrier of a modem link was lost: the link should be closed at the
  // next turn (a close if open, never the start/stop toggle). Until then
  // frame exchanges fail at once instead of waiting out the modem's reply
  // time. Cleared by the next set-up or close.
  bool CloseRequested() const { return closeRequested_; }
  // Closes the link when a close was requested and it is still open; true
  // when it closed it.
  bool CloseIfRequested();
  // The number as the modem dials it: blanks and "-" dropped; empty when
  // nothing is left or another character than the digits, "+", "*", "#",
  // "," and W, P, T (either case) is in it.
  static QString DialString(const QString& number);
  // One modem command line and its answer line in RxBuf: drains lines the
  // modem sent on its own, then sends `text` and CR up to four times until
  // a line other than "+CME ERROR: 515" comes within `timeOut` ms (with 0
  // the line goes once and nothing is awaited). Nothing while the port is
  // closed.
  void TxGsm(const QString& text, int32_t timeOut);
  // One line from the modem into RxBuf within `timeOut` ms: blanks and
  // control characters before it are skipped, the CR that ends it is not
  // kept. False with RxBuf "" at the deadline; false with RxBuf untouched
  // while the port is closed.
  bool RxGsm(int32_t timeOut);
  // The window the password prompt is centred on.
  void setPromptParent(QWidget* parent);

  // ---- Device information (device_info.cpp)
  // Reads the unit's information stream ("#44"), at most three requests,
  // into ctx.model.Info line by line, showing each stored key on the view.
  // Always false: callers rely on the stored values.
  bool ReadInfo();
  // The information frame that shows what ReadInfo stores (not owned;
  // nullptr for none).
  void setInfoView(DeviceInfoView* view) { infoView_ = view; }

  // ---- Clock, counters, live values and outputs (device_state.cpp)
  // The totaliser counts into ctx.model.Totals 0 to 8; true when a "#DF"
  // came within three requests (else the counts are unchanged).
  bool ReadTotalCount();
  // The unit's clock into ctx.model.Clock; true when an "#A2" came within
  // three requests (else the clock keeps its value).
  bool ReadDeviceRTC();
  // Sets the unit's clock to "now" (platform/clock.h); true exactly when
  // the unit answered "#A3".
  bool WriteDeviceRTC();
  // Channel names and units into ctx.model.Live (computed channels only
  // with FeatureMathChannels). Always true.
  bool ReadIOParameter();
  // Live values into ctx.model.Live; true exactly when the "#DC" group (the
  // masks and probe values) was read.
  bool ReadRealTime();
  // Switches every output 0 to OutputCount - 1 to its bit of `output`.
  // Replies are not examined; always true.
  bool SetOutput(int16_t output);
  // Switches output `output` on (true) or off. Always true.
  bool SetSingleOutput(int16_t output, bool value);
  // Sets totaliser `index` to `newVal`; true exactly when the unit answered
  // "#BE1". The counts are not changed: read them again.
  bool SetTotalCNT(int16_t index, int32_t newVal);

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
  // The link opened or closed (CommsOpen follows it).
  void linkOpenChanged(bool open);
  // The carrier of a modem link was lost: close it at the next turn.
  void closeRequestRaised();

 private:
  Comms(std::unique_ptr<AppContext> own, AppContext* ctx, std::unique_ptr<SerialPort> port,
        QObject* parent);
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
  // Calls `receive` with `quietMs` until it fails, never longer than
  // drainLimitMs; the number of times it succeeded.
  int drainWith(int32_t quietMs, const std::function<bool(int32_t)>& receive);
  // Link set-up and close.
  bool setUpLink(int port, const QString& addres);
  bool failSetUp(const QString& error);
  void hangUp();
  void setLinkOpen(bool open, bool modem);
  void onCarrierChanged(bool present);
  // Device information.
  bool ParseInfoLine();
  // Sends `command` up to `requests` times until RxBuf begins with `reply`.
  bool requestUntil(const QString& command, const QString& reply, int requests);
  // The line is read otherwise than by frames: a frame half received is void.
  void forgetPartialFrame() { rx_.reset(); }

  std::unique_ptr<AppContext> ownContext_;
  AppContext& ctx_;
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
  // The frame being received, kept from one wait to the next.
  frame::Receiver rx_;
  QElapsedTimer rxLastByte_;
  // The link's state.
  bool linkOpen_ = false;
  bool modemLink_ = false;
  bool closing_ = false;
  bool closeRequested_ = false;
  QPointer<QWidget> promptParent_;
  DeviceInfoView* infoView_ = nullptr;
};

}  // namespace talvo
