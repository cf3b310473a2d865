#pragma once
// The serial port of the link: our stand-in for the MSComm-style control. A
// port is opened by its COM number, always with the link's line settings;
// bytes go out unchanged and are read one at a time. Two backends: the real
// one on QSerialPort, and an in-memory one that tests drive.
//
// COM numbers map to device paths by a stable table, not by the position of a
// port in the system's list (which changes when a USB adapter is plugged):
//   COM 1-32   /dev/ttyS0-31
//   COM 33-64  /dev/ttyUSB0-31
//   COM 65-96  /dev/ttyACM0-31
// plus entries of the user's own, which map any number to any path: the
// per-user setting "Ports/COM<n>", and the environment variable TALVO_PORTS
// ("5=/dev/pts/3;7=/dev/rfcomm0", which wins over the setting).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <set>

class QSerialPort;
class QTimer;

namespace talvo {

constexpr int kFirstPortNumber = 1;
constexpr int kLastPortNumber = 256;

// The item of the port list for a number: "COM 1", "COM 12".
QString portItemText(int number);
// The number of a port list item ("COM 12" -> 12); 0 when the text is not one.
int portItemNumber(const QString& item);
// The device path of a COM number; "" when nothing is mapped to it.
QString portDevicePath(int number);
// The device paths of numbers 1 to 256 at once (index: the number).
QVector<QString> portDevicePaths();
// The per-user entry of a number; an empty path removes it.
void setUserPortPath(int number, const QString& path);
// The environment variable that maps ports for tests and the simulator.
constexpr const char* kPortMapVariable = "TALVO_PORTS";

// How the link sets up the line: "9600,N,8,1", hardware (RTS/CTS)
// handshaking, DTR raised, RTS left to the handshake, an 8192-byte receive
// buffer. Every read takes at most one character.
struct LineSettings {
  int baud = 9600;
  bool hardwareHandshake = true;
  bool dtr = true;
  int inBufferSize = 8192;
};

class SerialPort : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~SerialPort() override = default;

  // Opens port `number` with `settings`. False, with errorString(), when the
  // number maps to no device, the device does not exist, is in use or cannot
  // be set up; the port is then closed. Opening an open port closes it first.
  virtual bool open(int number, const LineSettings& settings) = 0;
  // Gives what is still going out up to `drainMs` to leave, then drops the
  // rest and closes. Closing a closed port is harmless.
  virtual void close(int drainMs) = 0;
  virtual bool isOpen() const = 0;
  // The number the port was last opened with (0 before).
  virtual int number() const = 0;
  virtual QString errorString() const = 0;

  // Received bytes waiting to be read.
  virtual qint64 bytesWaiting() = 0;
  // Takes up to `max` received bytes (none when nothing waits).
  virtual QByteArray read(qint64 max) = 0;
  // Sends the bytes unchanged; every write is flushed to the device at once
  // as far as it takes them.
  virtual void write(const QByteArray& bytes) = 0;
  // Waits, without running the event loop, until everything written has
  // left the machine or `ms` passed. True when nothing is left.
  virtual bool drainOutput(int ms) = 0;
  // The carrier-detect line. Present where the line cannot be read (a
  // pseudo-terminal, an adapter without the line).
  virtual bool carrier() const = 0;
  // The numbers, ascending, whose device is there to be tried (it may still
  // refuse to open); cheap, so a scan opens only these.
  virtual QList<int> presentNumbers() = 0;
  // Whether port `number` would open now; it is left closed. By default an
  // open and a close.
  virtual bool opens(int number, const LineSettings& settings) {
    if (!open(number, settings)) return false;
    close(0);
    return true;
  }

 signals:
  // Bytes arrived.
  void readyRead();
  // The carrier-detect line changed while the port is open.
  void carrierChanged(bool present);
};

// The modem lines of a terminal as one read gives them: their TIOCM_* bits,
// none at all on this device, or a read that failed this time.
struct ModemLines {
  enum Kind { Read, None, Failed } kind = None;
  int bits = 0;
};
// How QtSerialPort reads the modem lines of its open device (by default the
// terminal's own call); tests put a device with changing lines in its place.
extern std::function<ModemLines(int handle)> modemLineReader;

// The real port on QSerialPort. The carrier line is polled while open.
class QtSerialPort : public SerialPort {
  Q_OBJECT
 public:
  explicit QtSerialPort(QObject* parent = nullptr);
  ~QtSerialPort() override;

  bool open(int number, const LineSettings& settings) override;
  void close(int drainMs) override;
  bool isOpen() const override;
  int number() const override { return number_; }
  QString errorString() const override { return error_; }
  qint64 bytesWaiting() override;
  QByteArray read(qint64 max) override;
  void write(const QByteArray& bytes) override;
  bool drainOutput(int ms) override;
  bool carrier() const override { return carrier_; }
  QList<int> presentNumbers() override;
  // Without setting the line up: the device opens for reading and writing,
  // is a terminal, and no other program holds it (its lock file or its
  // exclusive mode), which is what makes an open fail.
  bool opens(int number, const LineSettings& settings) override;

 private:
  bool readCarrier();
  void pollCarrier();
  // Bytes written that have not left the machine yet.
  qint64 outputQueued() const;

  std::unique_ptr<QSerialPort> port_;
  QTimer* carrierPoll_;
  QString error_;
  int number_ = 0;
  bool carrier_ = true;
  bool carrierReadable_ = true;
};

// The in-memory port for tests: the test feeds what arrives and reads what
// was written; a peer may answer every write.
class FakeSerialPort : public SerialPort {
  Q_OBJECT
 public:
  using SerialPort::SerialPort;

  bool open(int number, const LineSettings& settings) override;
  void close(int drainMs) override;
  bool isOpen() const override { return open_; }
  int number() const override { return number_; }
  QString errorString() const override { return error_; }
  qint64 bytesWaiting() override { return incoming_.size(); }
  QByteArray read(qint64 max) override;
  void write(const QByteArray& bytes) override;
  bool drainOutput(int) override { return true; }
  bool carrier() const override { return carrier_; }
  QList<int> presentNumbers() override;

  // Bytes arrive (readyRead is emitted).
  void feed(const QByteArray& bytes);
  // The carrier line changes (carrierChanged is emitted while open).
  void setCarrier(bool present);

  // The numbers that open; any other fails as a missing device does.
  std::set<int> available{1};
  // Called with every write, after it is recorded.
  std::function<void(const QByteArray&)> onWrite;
  // Everything written since the last take.
  QByteArray takeWritten();
  QByteArray written;
  LineSettings settings;
  int opens = 0;
  int closes = 0;
  // The drain time the last close was given.
  int lastCloseDrainMs = -1;

 private:
  QByteArray incoming_;
  QString error_;
  int number_ = 0;
  bool open_ = false;
  bool carrier_ = true;
};

// Every port number from 1 to 256 whose device is there and opens and closes
// again, as port list items in ascending order. Leaves `probe` closed.
QStringList scanPorts(SerialPort& probe, const LineSettings& settings);

}  // namespace talvo
