#include "platform/serial_port.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSerialPort>
#include <QThread>
#include <QTimer>
#include <sys/ioctl.h>

#include "platform/settings.h"
#include "platform/values.h"

namespace talvo {
namespace {

constexpr int kCarrierPollMs = 250;

bool validNumber(int n) { return n >= kFirstPortNumber && n <= kLastPortNumber; }

// "5=/dev/pts/3;COM7=/dev/rfcomm0" (";" or "," between entries).
QString pathFromMap(const QString& map, int number) {
  static const QRegularExpression entry(QStringLiteral(R"(^\s*(?:COM\s*)?(\d+)\s*=\s*(.*?)\s*$)"),
                                        QRegularExpression::CaseInsensitiveOption);
  for (const QString& part : map.split(QRegularExpression(QStringLiteral("[;,]")))) {
    const auto m = entry.match(part);
    if (m.hasMatch() && m.captured(1).toInt() == number && !m.captured(2).isEmpty())
      return m.captured(2);
  }
  return {};
}

QString settingKey(int number) { return QStringLiteral("COM%1").arg(number); }

}  // namespace

QString portItemText(int number) { return QStringLiteral("COM") + numText(number); }

int portItemNumber(const QString& item) {
  static const QRegularExpression form(QStringLiteral(R"(^\s*COM\s*(\d{1,3})\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const auto m = form.match(item);
  if (!m.hasMatch()) return 0;
  const int n = m.captured(1).toInt();
  return validNumber(n) ? n : 0;
}

QString portDevicePath(int number) {
  if (!validNumber(number)) return {};
  const QString fromEnv = pathFromMap(qEnvironmentVariable(kPortMapVariable), number);
  if (!fromEnv.isEmpty()) return fromEnv;
  const QString fromUser = SettingsStore::get(QStringLiteral("Ports"), settingKey(number)).trimmed();
  if (!fromUser.isEmpty()) return fromUser;
  if (number <= 32) return QStringLiteral("/dev/ttyS%1").arg(number - 1);
  if (number <= 64) return QStringLiteral("/dev/ttyUSB%1").arg(number - 33);
  if (number <= 96) return QStringLiteral("/dev/ttyACM%1").arg(number - 65);
  return {};
}

void setUserPortPath(int number, const QString& path) {
  if (validNumber(number)) SettingsStore::set(QStringLiteral("Ports"), settingKey(number), path);
}

QStringList scanPorts(SerialPort& probe, const LineSettings& settings) {
  QStringList items;
  for (int n = kFirstPortNumber; n <= kLastPortNumber; ++n) {
    if (probe.open(n, settings)) {
      probe.close(0);
      items << portItemText(n);
    }
  }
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
  // bytes still on their way, e.g. inside a pseudo-terminal).
  if (!drainOutput(drainMs)) port_->clear(QSerialPort::Output);
  port_->close();
  port_->clearError();
}

bool QtSerialPort::isOpen() const { return port_->isOpen(); }

qint64 QtSerialPort::bytesWaiting() {
  if (!port_->isOpen()) return 0;
  // What the driver holds counts too, also between turns of the event loop.
  if (port_->bytesAvailable() == 0) port_->waitForReadyRead(0);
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
  const auto lines = port_->pinoutSignals();
  if (port_->error() != QSerialPort::NoError) {
    // Not available on this device: taken as present from now on.
    port_->clearError();
    carrierReadable_ = false;
    return true;
  }
  return lines.testFlag(QSerialPort::DataCarrierDetectSignal);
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
