#include "platform/serial_port.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSerialPort>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>
#include <sys/ioctl.h>

#include "platform/pumped_wait.h"
#include "platform/settings.h"
#include "platform/values.h"

namespace talvo {
namespace {

constexpr int kCarrierPollMs = 250;

bool validNumber(int n) { return n >= kFirstPortNumber && n <= kLastPortNumber; }

// "5=/dev/pts/3;COM7=/dev/rfcomm0" (";" or "," between entries) by number;
// of two entries for one number the first counts.
QHash<int, QString> portMap(const QString& map) {
  static const QRegularExpression entry(QStringLiteral(R"(^\s*(?:COM\s*)?(\d+)\s*=\s*(.*?)\s*$)"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression separator(QStringLiteral("[;,]"));
  QHash<int, QString> paths;
  if (map.isEmpty()) return paths;
  for (const QString& part : map.split(separator)) {
    const auto m = entry.match(part);
    const int number = m.captured(1).toInt();
    if (m.hasMatch() && !m.captured(2).isEmpty() && !paths.contains(number))
      paths.insert(number, m.captured(2));
  }
  return paths;
}

QString settingKey(int number) { return QStringLiteral("COM%1").arg(number); }

// The terminal's modem lines by its own call. A device that has none (a
// pseudo-terminal, a plain file, an adapter without them) refuses the call
// as not being a modem terminal; any other refusal passes.
ModemLines readTerminalLines(int handle) {
  int bits = 0;
  if (::ioctl(handle, TIOCMGET, &bits) == 0) return {ModemLines::Read, bits};
  if (errno == ENOTTY || errno == EINVAL || errno == ENOTSUP) return {ModemLines::None, 0};
  return {ModemLines::Failed, 0};
}

}  // namespace

std::function<ModemLines(int handle)> modemLineReader = readTerminalLines;

QString portItemText(int number) { return QStringLiteral("COM") + numText(number); }

int portItemNumber(const QString& item) {
  static const QRegularExpression form(QStringLiteral(R"(^\s*COM\s*(\d{1,3})\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const auto m = form.match(item);
  if (!m.hasMatch()) return 0;
  const int n = m.captured(1).toInt();
  return validNumber(n) ? n : 0;
}

namespace {

// The fixed table, for a number no entry of the user's maps.
QString tablePath(int number) {
  if (number <= 32) return QStringLiteral("/dev/ttyS%1").arg(number - 1);
  if (number <= 64) return QStringLiteral("/dev/ttyUSB%1").arg(number - 33);
  if (number <= 96) return QStringLiteral("/dev/ttyACM%1").arg(number - 65);
  return {};
}

}  // namespace

QString portDevicePath(int number) {
  if (!validNumber(number)) return {};
  const QString fromEnv = portMap(qEnvironmentVariable(kPortMapVariable)).value(number);
  if (!fromEnv.isEmpty()) return fromEnv;
  const QString fromUser = SettingsStore::get(QStringLiteral("Ports"), settingKey(number)).trimmed();
  if (!fromUser.isEmpty()) return fromUser;
  return tablePath(number);
}

QVector<QString> portDevicePaths() {
  QVector<QString> paths(kLastPortNumber + 1);
  const QHash<int, QString> env = portMap(qEnvironmentVariable(kPortMapVariable));
  const QHash<QString, QString> user = SettingsStore::entries(QStringLiteral("Ports"));
  for (int n = kFirstPortNumber; n <= kLastPortNumber; ++n) {
    QString path = env.value(n);
    if (path.isEmpty()) path = user.value(settingKey(n)).trimmed();
    if (path.isEmpty()) path = tablePath(n);
    paths[n] = path;
  }
  return paths;
}

void setUserPortPath(int number, const QString& path) {
  if (validNumber(number)) SettingsStore::set(QStringLiteral("Ports"), settingKey(number), path);
}

QStringList scanPorts(SerialPort& probe, const LineSettings& settings) {
  QStringList items;
  for (int n : probe.presentNumbers())
    if (probe.opens(n, settings)) items << portItemText(n);
  return items;
}

// ---- QtSerialPort

QtSerialPort::QtSerialPort(QObject* parent)
    : SerialPort(parent), port_(std::make_unique<QSerialPort>()), carrierPoll_(new QTimer(this)) {
  connect(port_.get(), &QSerialPort::readyRead, this, &SerialPort::readyRead);
  carrierPoll_->setInterval(kCarrierPollMs);
  connect(carrierPoll_, &QTimer::timeout, this, &QtSerialPort::pollCarrier);
}

QtSerialPort::~QtSerialPort() { close(0); }

bool QtSerialPort::open(int number, const LineSettings& settings) {
  if (isOpen()) close(0);
  number_ = number;
  error_.clear();
  const QString path = portDevicePath(number);
  if (path.isEmpty()) {
    // No number at all: no port was found or none is selected in the list.
    error_ = number < 1 ? QStringLiteral("No serial port is selected")
                        : QStringLiteral("No device is mapped to %1").arg(portItemText(number));
    return false;
  }
  port_->setPortName(path);
  port_->setBaudRate(settings.baud);
  port_->setDataBits(QSerialPort::Data8);
  port_->setParity(QSerialPort::NoParity);
  port_->setStopBits(QSerialPort::OneStop);
  port_->setFlowControl(settings.hardwareHandshake ? QSerialPort::HardwareControl
                                                   : QSerialPort::NoFlowControl);
  port_->setReadBufferSize(settings.inBufferSize);
  if (!port_->open(QIODevice::ReadWrite)) {
    error_ = port_->errorString() + QStringLiteral(" (") + path + u')';
    port_->clearError();
    return false;
  }
  // A pseudo-terminal has no modem lines: DTR fails there, which is harmless.
  // RTS belongs to the hardware handshake and is not set by hand.
  port_->setDataTerminalReady(settings.dtr);
  port_->clearError();
  carrierReadable_ = true;
  carrier_ = readCarrier();
  carrierPoll_->start();
  return true;
}

void QtSerialPort::close(int drainMs) {
  carrierPoll_->stop();
  if (!port_->isOpen()) return;
  // Bounded: a line held by the handshake must not hold the close, and the
  // tail of what was sent must not be dropped while it can still leave. Only
  // what is stuck after the drain is cleared (clearing at once could drop
  // bytes still on their way, e.g. inside a pseudo-terminal). The window
  // stays alive meanwhile, as in every other wait.
  if (!pumpUntil(qMax(drainMs, 0), [this] { return outputQueued() == 0; }))
    port_->clear(QSerialPort::Output);
  port_->close();
  port_->clearError();
}

qint64 QtSerialPort::outputQueued() const {
  if (!port_->isOpen()) return 0;
  int queued = 0;
  if (::ioctl(port_->handle(), TIOCOUTQ, &queued) != 0 || queued < 0) queued = 0;
  return port_->bytesToWrite() + queued;
}

bool QtSerialPort::isOpen() const { return port_->isOpen(); }

QList<int> QtSerialPort::presentNumbers() {
  QList<int> numbers;
  const QVector<QString> paths = portDevicePaths();
  for (int n = kFirstPortNumber; n <= kLastPortNumber; ++n)
    if (!paths[n].isEmpty() && QFileInfo::exists(paths[n])) numbers << n;
  return numbers;
}

bool QtSerialPort::opens(int number, const LineSettings&) {
  const QString path = portDevicePath(number);
  if (path.isEmpty()) return false;
  const QByteArray device = QFile::encodeName(path);
  const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;  // missing, no access, or held in exclusive mode
  termios line{};
  const bool terminal = ::tcgetattr(fd, &line) == 0;
  ::close(fd);
  if (!terminal) return false;
  // The lock file an open takes, held by another program: "LCK.." and the
  // path below /dev (any other path whole), its "/" written "_".
  QString name = path.startsWith(u"/dev/") ? path.mid(5) : path;
  name.replace(u'/', u'_');
  const QByteArray lock = "/var/lock/LCK.." + QFile::encodeName(name);
  const int lockFd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC);
  if (lockFd < 0) return true;
  const bool held = ::flock(lockFd, LOCK_EX | LOCK_NB) != 0;
  if (!held) ::flock(lockFd, LOCK_UN);
  ::close(lockFd);
  return !held;
}

qint64 QtSerialPort::bytesWaiting() {
  if (!port_->isOpen()) return 0;
  // What the driver holds counts too, also between turns of the event loop.
  // Finding nothing leaves a time-out error on the port, which is no fault
  // of the line: it is cleared so that it never stands for one later.
  if (port_->bytesAvailable() == 0 && !port_->waitForReadyRead(0) &&
      port_->error() == QSerialPort::TimeoutError)
    port_->clearError();
  return port_->bytesAvailable();
}

QByteArray QtSerialPort::read(qint64 max) {
  if (!port_->isOpen()) return {};
  return port_->read(max);
}

void QtSerialPort::write(const QByteArray& bytes) {
  if (!port_->isOpen() || bytes.isEmpty()) return;
  port_->write(bytes);
  port_->flush();
}

bool QtSerialPort::drainOutput(int ms) {
  if (!port_->isOpen()) return true;
  const QDeadlineTimer deadline(qMax(ms, 0), Qt::PreciseTimer);
  while (port_->bytesToWrite() > 0) {
    if (deadline.hasExpired()) return false;
    port_->waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())));
  }
  // Then the driver's queue (a pseudo-terminal reports none).
  for (;;) {
    int queued = 0;
    if (::ioctl(port_->handle(), TIOCOUTQ, &queued) != 0 || queued <= 0) return true;
    if (deadline.hasExpired()) return false;
    QThread::usleep(200);
  }
}

bool QtSerialPort::readCarrier() {
  if (!carrierReadable_) return true;
  const ModemLines lines = modemLineReader(int(port_->handle()));
  switch (lines.kind) {
    case ModemLines::Read:
      return (lines.bits & TIOCM_CAR) != 0;
    case ModemLines::None:
      // The device has no modem lines: taken as present from now on.
      carrierReadable_ = false;
      return true;
    case ModemLines::Failed:
      break;
  }
  return carrier_;  // a passing refusal: the line is read again at the next poll
}

void QtSerialPort::pollCarrier() {
  if (!port_->isOpen()) return;
  const bool now = readCarrier();
  if (now == carrier_) return;
  carrier_ = now;
  emit carrierChanged(now);
}

// ---- FakeSerialPort

bool FakeSerialPort::open(int number, const LineSettings& lineSettings) {
  if (open_) close(0);
  number_ = number;
  error_.clear();
  if (!available.count(number)) {
    error_ = QStringLiteral("No such file or directory (%1)").arg(portItemText(number));
    return false;
  }
  settings = lineSettings;
  open_ = true;
  ++opens;
  return true;
}

QList<int> FakeSerialPort::presentNumbers() {
  QList<int> numbers;
  for (int n : available)
    if (n >= kFirstPortNumber && n <= kLastPortNumber) numbers << n;
  return numbers;
}

void FakeSerialPort::close(int drainMs) {
  if (!open_) return;
  open_ = false;
  lastCloseDrainMs = drainMs;
  incoming_.clear();
  ++closes;
}

QByteArray FakeSerialPort::read(qint64 max) {
  const QByteArray out = incoming_.left(max);
  incoming_.remove(0, out.size());
  return out;
}

void FakeSerialPort::write(const QByteArray& bytes) {
  if (!open_) return;
  written += bytes;
  if (onWrite) onWrite(bytes);
}

void FakeSerialPort::feed(const QByteArray& bytes) {
  if (!open_) return;
  incoming_ += bytes;
  emit readyRead();
}

void FakeSerialPort::setCarrier(bool present) {
  if (present == carrier_) return;
  carrier_ = present;
  if (open_) emit carrierChanged(present);
}

QByteArray FakeSerialPort::takeWritten() {
  QByteArray out = written;
  written.clear();
  return out;
}

}  // namespace talvo
