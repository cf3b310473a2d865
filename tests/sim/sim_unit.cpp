/*
 * Plays the unit on one end of a pseudo-terminal and keeps the path of the other end for the tool.
 * Bytes read pass through the line faults, the modem and the byte hook before the frame parser,
 * and a finished frame goes, at once or after its paced arrival time, to the handler stored for
 * its code. Replies, raw bytes and stream frames meet in one queue, which is emptied onto the
 * terminal in order. Construction fills the command table, start opens the terminal, and the rest
 * runs from the event loop on one clock.
 */
#include "sim/sim_unit.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace talvo::sim {
namespace {

constexpr qint64 kByteNs = 1'041'667;  // 10 bits at 9600 baud
constexpr qint64 kMsNs = 1'000'000;

QByteArray hex2(unsigned v) { return QByteArray::number(v & 0xFF, 16).toUpper().rightJustified(2, '0'); }

}  // namespace

SimUnit::SimUnit(QObject* parent)
    : QObject(parent),
      outTimer_(new QTimer(this)),
      stream_(new QTimer(this)),
      intakeTimer_(new QTimer(this)),
      modem_(new SimModem([this](const QByteArray& b, int d) { schedule(b, d); }, this)) {
  clock_.start();
  outTimer_->setSingleShot(true);
  outTimer_->setTimerType(Qt::PreciseTimer);
  connect(outTimer_, &QTimer::timeout, this, &SimUnit::pump);
  stream_->setTimerType(Qt::PreciseTimer);
  connect(stream_, &QTimer::timeout, this, [this] { sendFrame(streamBody_); });
  intakeTimer_->setSingleShot(true);
  intakeTimer_->setTimerType(Qt::PreciseTimer);
  connect(intakeTimer_, &QTimer::timeout, this, &SimUnit::handleArrived);
  installDefaults();
}

SimUnit::~SimUnit() {
  delete readable_;
  delete writable_;
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

bool SimUnit::start() {
  if (master_ >= 0) return true;
  termios raw{};
  ::cfmakeraw(&raw);
  ::cfsetspeed(&raw, B9600);
  char name[256] = {};
  // The slave end stays open here as well, so the master does not report a hang-up when the tool
  // closes its own.
  if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
    error_ = QString::fromLocal8Bit(std::strerror(errno));
    master_ = slave_ = -1;
    return false;
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  path_ = QString::fromLocal8Bit(name);
  readable_ = new QSocketNotifier(master_, QSocketNotifier::Read);
  connect(readable_, &QSocketNotifier::activated, this, &SimUnit::onReadable);
  writable_ = new QSocketNotifier(master_, QSocketNotifier::Write);
  // A terminal with room keeps reporting itself writable, so this would fire without pause;
  // flushWire enables it only while bytes are left over.
  writable_->setEnabled(false);
  connect(writable_, &QSocketNotifier::activated, this, &SimUnit::flushWire);
  return true;
}

// ---- The command table

QByteArray SimUnit::replyCode(const QByteArray& code) {
  // The reply code is 0xFF minus the request code: "42" gives "BD" and "F4" gives "0B".
  bool ok = false;
  const unsigned v = code.toUInt(&ok, 16);
  return ok ? hex2(0xFF - v) : QByteArray("??");
}

void SimUnit::setHandler(const QByteArray& code, Handler handler) { handlers_[code] = std::move(handler); }

void SimUnit::setReply(const QByteArray& code, const QByteArray& data) {
  const QByteArray body = replyCode(code) + data;
  setHandler(code, [body](const QByteArray&) { return std::vector<Reply>{{body}}; });
}

void SimUnit::removeCommand(const QByteArray& code) { handlers_.erase(code); }

int SimUnit::requests(const QByteArray& code) const {
  const auto it = requests_.find(code);
  return it == requests_.end() ? 0 : it->second;
}

void SimUnit::installDefaults() {
  setReply("40");  // link check
  setHandler("11", [this](const QByteArray& args) {
    return std::vector<Reply>{{args == password_ ? "PassWord=1" : "PassWord=0"}};
  });
  installDeviceCommands(*this, device_);
  installConfigCommands(*this, configWrite_);
  installDumpCommand(*this, dump_);
  firmware_.install(*this);
}

// ---- Input

void SimUnit::onReadable() {
  char buf[512];
  for (;;) {
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) break;
    const qint64 now = clock_.nsecsElapsed();
    for (ssize_t i = 0; i < n; ++i) {
      char c = buf[i];
      if (!lineFaults_.inbound(c)) continue;  // lost on a bad line
      received_ += c;
      // Bytes read in one go are spread at line speed: three read at time t, on an idle line, put
      // the arrival of the last at t + 3.125 ms.
      intakeLineNs_ = qMax(intakeLineNs_, now) + kByteNs;
      if (!modem_->take(c)) continue;
      if (byteHook_ && byteHook_(c)) continue;
      rx_.push(c);
      if (rx_.outcome() != frame::Receiver::Outcome::None)
        takeFrame(rx_.frame(), rx_.outcome() == frame::Receiver::Outcome::Good);
    }
  }
}

void SimUnit::takeFrame(const QByteArray& frame, bool good) {
  // With frames still waiting, a new one queues even when pacing is off, so it cannot overtake
  // them.
  if (!intakePacing_ && arrivals_.empty()) {
    onFrame(frame, good);
    return;
  }
  arrivals_.push_back({frame, good, intakePacing_ ? intakeLineNs_ : 0});
  handleArrived();
}

void SimUnit::handleArrived() {
  while (!arrivals_.empty() && arrivals_.front().dueNs <= clock_.nsecsElapsed()) {
    const Arrival a = arrivals_.front();
    arrivals_.pop_front();
    onFrame(a.frame, a.good);
  }
  if (arrivals_.empty()) return;
  const qint64 waitNs = arrivals_.front().dueNs - clock_.nsecsElapsed();
  // Rounded up to whole milliseconds, so the timer does not aim before the due time: 2.1 ms waits
  // 3.
  intakeTimer_->start(int(qMax<qint64>(0, (waitNs + kMsNs - 1) / kMsNs)));
}

void SimUnit::onFrame(const QByteArray& frame, bool good) {
  Received entry{frame, frame::bodyOf(frame), good};
  journal_.push_back(entry);
  emit frameReceived(entry);
  if (!good) return;
  const QByteArray code = entry.code();
  ++requests_[code];
  const auto handler = handlers_.find(code);
  if (handler == handlers_.end()) return;
  Faults& f = faults_[code];
  // A dropped request is journalled and counted, but its handler does not run, so nothing the
  // handler would change is touched.
  if (f.dropFirst > 0) {
    --f.dropFirst;
    return;
  }
  const std::vector<Reply> replies = handler->second(entry.body.mid(2));
  for (size_t i = 0; i < replies.size(); ++i) {
    QByteArray body = replies[i].body;
    int delay = replies[i].delayMs;
    const bool first = i == 0;
    if (first && !f.wrongCode.isEmpty()) body.replace(0, 2, f.wrongCode);
    QByteArray wire = frame::encode(body) + frame::kEnd;
    if (first && f.badChecksum > 0) {
      --f.badChecksum;
      wire.replace(1, 2, hex2(frame::checksum(body) + 1u));
    }
    // splitAt counts from the start of the noise: with 2 noise bytes and splitAt 5, the first part
    // carries the noise and 3 bytes of the frame. A value that would leave either part empty sends
    // the reply whole.
    if (!first || f.splitAt <= 0 || f.splitAt >= wire.size() + f.noise.size()) {
      schedule((first ? f.noise : QByteArray()) + wire, delay + (first ? f.delayMs : 0));
      continue;
    }
    wire = f.noise + wire;
    schedule(wire.left(f.splitAt), delay + f.delayMs);
    schedule(wire.mid(f.splitAt), f.splitPauseMs);
  }
}

void SimUnit::clearJournal() {
  journal_.clear();
  received_.clear();
  requests_.clear();
}

// ---- Output

void SimUnit::sendRaw(const QByteArray& bytes, int delayMs) { schedule(bytes, delayMs); }

void SimUnit::sendFrame(const QByteArray& body, int delayMs) {
  schedule(frame::encode(body) + frame::kEnd, delayMs);
}

void SimUnit::startStream(const QByteArray& body, int intervalMs) {
  streamBody_ = body;
  stream_->start(qMax(intervalMs, 1));
}

void SimUnit::stopStream() { stream_->stop(); }

qint64 SimUnit::outputPending() const {
  qint64 n = wire_.size();
  for (const Chunk& c : out_) n += c.bytes.size();
  return n;
}

void SimUnit::schedule(const QByteArray& sent, int delayMs) {
  int lateMs = 0;
  const QByteArray bytes = lineFaults_.outbound(sent, clock_.elapsed(), lateMs);
  delayMs += lateMs;
  // A piece lost on the line also leaves lastDueNs_ alone, so its delay does not hold up later
  // ones.
  if (bytes.isEmpty()) return;
  // In line order: a chunk never overtakes the one before it.
  const qint64 due = qMax(lastDueNs_, clock_.nsecsElapsed()) + qint64(qMax(delayMs, 0)) * kMsNs;
  // Delays add up along the queue: two replies queued together with 20 ms each leave at 20 and 40
  // ms.
  lastDueNs_ = due;
  out_.push_back({bytes, due});
  pump();
}

void SimUnit::pump() {
  const qint64 now = clock_.nsecsElapsed();
  while (!out_.empty() && out_.front().dueNs <= now) {
    Chunk& c = out_.front();
    if (!pacing_) {
      wire_ += c.bytes;
      out_.pop_front();
      continue;
    }
    lineFreeNs_ = qMax(lineFreeNs_, c.dueNs);
    qsizetype n = 0;
    // Takes the bytes whose time has come. If the timer fires 5 ms late on a free line, five bytes
    // go at once (those due at 0, 1.04, 2.08, 3.13 and 4.17 ms) and the rest wait for lineFreeNs_.
    while (n < c.bytes.size() && lineFreeNs_ <= now) {
      ++n;
      lineFreeNs_ += kByteNs;
    }
    wire_ += c.bytes.left(n);
    c.bytes.remove(0, n);
    if (!c.bytes.isEmpty()) {
      c.dueNs = lineFreeNs_;
      break;
    }
    out_.pop_front();
  }
  flushWire();
  if (!out_.empty()) {
    const qint64 waitNs = out_.front().dueNs - clock_.nsecsElapsed();
    outTimer_->start(int(qMax<qint64>(0, (waitNs + kMsNs - 1) / kMsNs)));
  }
}

void SimUnit::flushWire() {
  while (master_ >= 0 && !wire_.isEmpty()) {
    const ssize_t n = ::write(master_, wire_.constData(), size_t(wire_.size()));
    // A full terminal ends the loop with the rest kept in wire_, and the write notifier resumes
    // it.
    if (n <= 0) break;
    wire_.remove(0, n);
  }
  if (writable_) writable_->setEnabled(!wire_.isEmpty());
}

}  // namespace talvo::sim
