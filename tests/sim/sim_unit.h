#pragma once
// The simulated unit: a test peer on a pseudo-terminal pair that speaks the
// unit's side of the link. The tool opens the slave end as its serial port;
// the unit keeps its own slave descriptor open, so the tool may close and
// reopen the port. It runs on the event loop of the thread that made it (a
// notifier on the master end), so the tool's waits drive it in-process.
//
// Frames are parsed and checked with the link's frame codec; a command's
// reply code is 0xFF minus its code. Commands live in a table that tests and
// later features extend; each has fault knobs. A journal keeps every frame
// received. A GSM modem may sit in front (see sim_modem.h). The default
// commands answer as a unit does (see sim_device.h).
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "link/frame.h"
#include "sim/sim_config_write.h"
#include "sim/sim_dump.h"
#include "sim/sim_device.h"
#include "sim/sim_firmware.h"
#include "sim/sim_line_faults.h"
#include "sim/sim_modem.h"

class QSocketNotifier;
class QTimer;

namespace talvo::sim {

// One reply frame: its body ("BF", "DF,1,2", "PassWord=1"), sent `delayMs`
// after the one before it (or after the request, for the first).
struct Reply {
  QByteArray body;
  int delayMs = 0;
};

// Faults of one command. Counts go down as they are used; the rest apply to
// the first frame of every reply.
struct Faults {
  int dropFirst = 0;       // requests left unanswered
  int badChecksum = 0;     // replies sent with a wrong checksum
  QByteArray wrongCode;    // reply code sent in place of the right one
  QByteArray noise;        // bytes sent before the "#"
  int splitAt = 0;         // the frame leaves as its first splitAt bytes...
  int splitPauseMs = 0;    // ...and, after this pause, the rest
  int delayMs = 0;         // time before the reply
};

struct Received {
  QByteArray frame;   // "#" up to, not including, the CR
  QByteArray body;    // from the fifth byte on
  bool checksumOk = false;
  QByteArray code() const { return body.left(2); }
};

class SimUnit : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<std::vector<Reply>(const QByteArray& args)>;

  explicit SimUnit(QObject* parent = nullptr);
  ~SimUnit() override;

  // Opens the pseudo-terminal pair. False with error() when it cannot.
  bool start();
  // The device the tool opens.
  QString path() const { return path_; }
  QString error() const { return error_; }

  // ---- The command table. The reply code of "40" is "BF".
  static QByteArray replyCode(const QByteArray& code);
  void setHandler(const QByteArray& code, Handler handler);
  // A fixed answer: the reply code followed by `data` ("," and fields).
  void setReply(const QByteArray& code, const QByteArray& data = {});
  void removeCommand(const QByteArray& code);
  Faults& faults(const QByteArray& code) { return faults_[code]; }
  // Requests received with a good checksum, per command code.
  int requests(const QByteArray& code) const;
  // The password "#11" accepts.
  void setPassword(const QByteArray& password) { password_ = password; }
  // The unit's state that the default commands read and change.
  SimDevice& device() { return device_; }
  // The configuration it holds and how it takes the lines of a write.
  SimConfigWrite& configWrite() { return configWrite_; }
  SimConfigState& config() { return configWrite_.state; }
  // What "#42" dumps (the configuration it holds unless a test sets lines)
  // and the faults inside the stream.
  SimDump& dump() { return dump_; }
  // The firmware download: its answers and what it received.
  SimFirmware& firmware() { return firmware_; }

  // ---- Unsolicited output
  void sendRaw(const QByteArray& bytes, int delayMs = 0);
  void sendFrame(const QByteArray& body, int delayMs = 0);
  // Sends a frame with `body` every `intervalMs` until stopped.
  void startStream(const QByteArray& body, int intervalMs);
  void stopStream();
  // Bytes scheduled but not yet on the line.
  qint64 outputPending() const;

  // ---- The modem in front
  void setModem(const ModemSettings& settings) { modem_->configure(settings); }
  SimModem& modem() { return *modem_; }

  // A bad line between the tool and the unit (off until configured).
  LineFaults& lineFaults() { return lineFaults_; }

  // Paces the output to 9600 baud (about 1.04 ms a byte), for benchmarks.
  void setPacing(bool on) { pacing_ = on; }
  // Handles a frame only once its bytes would have arrived at 9600 baud:
  // each received byte takes a byte's line time after the one before it.
  void setIntakePacing(bool on) { intakePacing_ = on; }
  // Bytes of the data phase go here first; a hook that returns true keeps
  // the byte from the frame parser (raw transfers). The firmware download
  // installs one; a hook set here replaces it.
  void setByteHook(std::function<bool(char)> hook) { byteHook_ = std::move(hook); }

  // ---- The journal
  const std::vector<Received>& journal() const { return journal_; }
  // Every byte received, modem phase included.
  const QByteArray& received() const { return received_; }
  void clearJournal();

 signals:
  void frameReceived(const talvo::sim::Received& frame);

 private:
  struct Chunk {
    QByteArray bytes;
    qint64 dueNs;
  };
  struct Arrival {
    QByteArray frame;
    bool good;
    qint64 dueNs;
  };
  void takeFrame(const QByteArray& frame, bool good);
  void handleArrived();
  void installDefaults();
  void onReadable();
  void onFrame(const QByteArray& frame, bool good);
  void schedule(const QByteArray& bytes, int delayMs);
  void pump();
  void flushWire();

  int master_ = -1;
  int slave_ = -1;
  QString path_;
  QString error_;
  QSocketNotifier* readable_ = nullptr;
  QSocketNotifier* writable_ = nullptr;
  QTimer* outTimer_;
  QTimer* stream_;
  QByteArray streamBody_;
  QElapsedTimer clock_;
  std::deque<Chunk> out_;
  qint64 lastDueNs_ = 0;
  qint64 lineFreeNs_ = 0;
  QByteArray wire_;   // released to the line, not yet taken by the device
  bool pacing_ = false;
  bool intakePacing_ = false;
  qint64 intakeLineNs_ = 0;  // when the last received byte is all in, at line speed
  std::deque<Arrival> arrivals_;
  QTimer* intakeTimer_;

  SimModem* modem_;
  frame::Receiver rx_;
  std::function<bool(char)> byteHook_;
  std::map<QByteArray, Handler> handlers_;
  std::map<QByteArray, Faults> faults_;
  std::map<QByteArray, int> requests_;
  QByteArray password_ = "1234";
  SimDevice device_;
  SimConfigWrite configWrite_;
  SimDump dump_;
  SimFirmware firmware_;
  std::vector<Received> journal_;
  QByteArray received_;
  LineFaults lineFaults_;
};

}  // namespace talvo::sim
