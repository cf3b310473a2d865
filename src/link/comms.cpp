#include "link/comms.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include "link/frame.h"
#include "platform/codec.h"
#include "platform/pumped_wait.h"
#include "shell/app_context.h"

namespace talvo {
namespace {

// Field `field` of `text`: after field - 1 `open` characters, up to the next
// `close` character or the end; "" when there are fewer.
QString fieldOf(const QString& text, int field, QChar open, QChar close) {
  const int skip = field <= 1 ? 0 : field - 1;
  int passed = 0;
  qsizetype i = 0;
  while (passed < skip && i < text.size()) {
    if (text[i] == open) ++passed;
    ++i;
  }
  if (passed < skip) return {};
  qsizetype end = text.indexOf(close, i);
  if (end < 0) end = text.size();
  return text.mid(i, end - i);
}

}  // namespace

// ---- Hold

Comms::Hold& Comms::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    release();
    comms_ = std::exchange(other.comms_, nullptr);
  }
  return *this;
}

void Comms::Hold::release() {
  if (Comms* c = std::exchange(comms_, nullptr)) {
    --c->holds_;
    c->leaveBusy();
  }
}

Comms::WaitScope::WaitScope(Comms& c) : c_(c) { c_.enterBusy(c_.waits_); }

Comms::WaitScope::~WaitScope() {
  --c_.waits_;
  c_.leaveBusy();
}

// ---- Comms

Comms::Comms(AppContext& ctx, std::unique_ptr<SerialPort> port, QObject* parent)
    : Comms(nullptr, &ctx, std::move(port), parent) {}

Comms::Comms(std::unique_ptr<SerialPort> port, QObject* parent)
    : Comms(std::make_unique<AppContext>(), nullptr, std::move(port), parent) {}

Comms::Comms(std::unique_ptr<AppContext> own, AppContext* ctx, std::unique_ptr<SerialPort> port,
             QObject* parent)
    : QObject(parent),
      ownContext_(std::move(own)),
      ctx_(ctx ? *ctx : *ownContext_),
      port_(port ? std::move(port) : std::make_unique<QtSerialPort>()) {
  connect(port_.get(), &SerialPort::carrierChanged, this, &Comms::carrierChanged);
  connect(port_.get(), &SerialPort::carrierChanged, this, &Comms::onCarrierChanged);
}

Comms::~Comms() {
  queue_.clear();
  port_->close(timing_.closeDrainMs);
}

bool Comms::openPort(int number) {
  closePort();
  forgetPartialFrame();
  lastRawByte_.invalidate();
  return port_->open(number, line_);
}

void Comms::closePort() {
  port_->close(timing_.closeDrainMs);
  forgetPartialFrame();
}

QStringList Comms::ScanPorts() {
  if (PortOpen()) return {};
  return scanPorts(*port_, line_);
}

void Comms::Output(const QString& text) { port_->write(toAnsi(text)); }

bool Comms::PutByte(char byte) {
  if (!PortOpen()) return false;
  if (lastRawByte_.isValid() && timing_.rawBytePaceUs > 0) {
    const qint64 leftUs = timing_.rawBytePaceUs - lastRawByte_.nsecsElapsed() / 1000;
    if (leftUs > 0) QThread::usleep(static_cast<unsigned long>(leftUs));
  }
  port_->write(QByteArray(1, byte));
  const bool out = port_->drainOutput(timing_.rawWriteMs);
  lastRawByte_.start();
  return out;
}

QString Comms::Input() {
  if (!PortOpen() || port_->bytesWaiting() <= 0) return {};
  forgetPartialFrame();
  const QByteArray b = port_->read(1);
  return b.isEmpty() ? QString() : QString(ansiChar(static_cast<unsigned char>(b[0])));
}

void Comms::Delay(int32_t timeOut) {
  WaitScope scope(*this);
  pumpFor(timeOut);
}

void Comms::writeFrame(const QByteArray& frame) { port_->write(frame + frame::kEnd); }

bool Comms::TxSer(const QString& text, int32_t timeOut) {
  QString copy = text;
  return TxSer(copy, timeOut);
}

bool Comms::TxSer(QString& text, int32_t timeOut) {
  if (!PortOpen()) return false;
  const QByteArray body = toAnsi(text.mid(1));
  if (body.isEmpty()) {
    // Nothing to frame: nothing is sent, and an awaited reply is none (an
    // earlier reply left in RxBuf must not pass for this one's).
    if (timeOut > 0) RxBuf.clear();
    return false;
  }
  if (body.contains(frame::kEnd)) {
    // A CR would end the frame early and start the rest of the body as a
    // frame of its own: nothing goes out, and no reply is one to it.
    if (timeOut > 0) RxBuf.clear();
    return false;
  }
  const QByteArray sent = frame::encode(body);
  text = fromAnsi(sent);
  if (closeRequested_) {
    // A lost call waits for its close: nothing goes out, nothing is awaited.
    if (timeOut > 0) RxBuf.clear();
    return false;
  }
  if (timeOut <= 0) {
    writeFrame(sent);
    return true;
  }
  WaitScope scope(*this);
  drainFrames(timing_.frameDrainMs);
  // What is left half received after the drain came before this request.
  forgetPartialFrame();
  for (int n = 0; n < kSends; ++n) {
    writeFrame(sent);
    if (RxSer(timeOut)) return true;
  }
  return false;
}

bool Comms::RxSer(int32_t timeOut) {
  if (!PortOpen()) return false;
  WaitScope scope(*this);
  // A frame that began in an earlier wait goes on here, unless the line has
  // been quiet too long for it to be one frame.
  if (rx_.receiving() && rxLastByte_.isValid() && rxLastByte_.elapsed() > timing_.frameGapMs)
    rx_.reset();
  frame::Receiver::Outcome outcome = frame::Receiver::Outcome::None;
  pumpUntil(timeOut, [&] {
    // A lost call ends the wait at once.
    if (closeRequested_) return true;
    while (port_->bytesWaiting() > 0) {
      const QByteArray b = port_->read(1);
      if (b.isEmpty()) return false;
      rxLastByte_.start();
      if (rx_.push(b[0]) == frame::Receiver::Step::Inside) {
        ++rxCharCount_;
        emit rxCharCountChanged(rxCharCount_);
      }
      outcome = rx_.outcome();
      if (outcome != frame::Receiver::Outcome::None) return true;
    }
    return false;
  });
  const bool good = outcome == frame::Receiver::Outcome::Good;
  RxBuf = good ? QChar(u'#') + fromAnsi(frame::bodyOf(rx_.frame())) : QString();
  return good;
}

int Comms::drainFrames(int32_t quietMs) {
  return drainWith(quietMs, [this](int32_t ms) { return RxSer(ms); });
}

int Comms::drainWith(int32_t quietMs, const std::function<bool(int32_t)>& receive) {
  if (!PortOpen()) return 0;
  WaitScope scope(*this);
  // Bounded: a unit or modem that keeps talking must not hold the link
  // forever; at the bound the exchange goes on and is judged by its reply.
  const QDeadlineTimer limit(qMax(timing_.drainLimitMs, 0), Qt::PreciseTimer);
  int drained = 0;
  for (;;) {
    const qint64 left = limit.remainingTime();
    if (left <= 0 || !receive(int32_t(qMin<qint64>(quietMs, left)))) break;
    ++drained;
  }
  return drained;
}

QString Comms::GetChar(int32_t timeOut) {
  if (!PortOpen()) return {};
  WaitScope scope(*this);
  QString c;
  pumpUntil(timeOut, [&] {
    c = Input();
    return !c.isEmpty();
  });
  return c;
}

QString Comms::GetField(int16_t field) const { return fieldOf(RxBuf, field, u',', u','); }

QString Comms::GetField1(int16_t field) const { return fieldOf(RxBuf, field, u'{', u'}'); }

void Comms::resetRxCharCount() {
  rxCharCount_ = 0;
  emit rxCharCountChanged(0);
}

// ---- The guard

Comms::Hold Comms::take() {
  enterBusy(holds_);
  return Hold(this);
}

Comms::Hold Comms::tryAcquire() {
  if (busy() || !queue_.empty()) return {};
  return take();
}

bool Comms::runWhenFree(std::function<void()> work) {
  if (!busy() && queue_.empty()) {
    Hold hold = take();
    work();
    return true;
  }
  queue_.push_back(std::move(work));
  if (!busy()) postRunner();
  return false;
}

void Comms::enterBusy(int& counter) {
  const bool was = busy();
  ++counter;
  if (!was) emit busyChanged(true);
}

void Comms::leaveBusy() {
  if (busy()) return;
  emit busyChanged(false);
  emit released();
  postRunner();
}

void Comms::postRunner() {
  if (queue_.empty() || runnerPosted_) return;
  runnerPosted_ = true;
  QTimer::singleShot(0, this, &Comms::runQueued);
}

void Comms::runQueued() {
  runnerPosted_ = false;
  // Posted from a release; a wait that began since keeps the work queued
  // until its own release posts it again.
  if (busy() || queue_.empty()) return;
  std::function<void()> work = std::move(queue_.front());
  queue_.pop_front();
  Hold hold = take();
  work();
}

}  // namespace talvo
