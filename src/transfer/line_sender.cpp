#include "transfer/line_sender.h"

#include <QProgressBar>

#include "link/comms.h"
#include "shell/app_context.h"

namespace talvo {
namespace {

constexpr qint64 kMsNs = 1'000'000;

QString threeDigits(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

}  // namespace

LineSender::LineSender(Comms& comms, QProgressBar* bar) : comms_(comms), bar_(bar) {
  clock_.start();
}

void LineSender::beginAttempt() {
  // Answers to the lines of a failed attempt may still be on their way; none
  // of them may pass for an answer of this one.
  if (attempts_ > 0) comms_.drainFrames(comms_.timing().frameDrainMs);
  ++attempts_;
  refused_ = false;
  unanswered_.clear();
  comms_.LineNumber = 0;
}

int LineSender::linesSent() const { return comms_.LineNumber; }

int32_t LineSender::lineAnswerMs() const {
  const bool fast = comms_.context().model.Info.Features.has(FeatureFastLineAck);
  return fast ? comms_.timing().fastLineAckMs : comms_.timing().lineAckMs;
}

std::optional<qint64> LineSender::sendFrame(const QString& request, int32_t answerMs) {
  QString frame = request;
  if (!comms_.TxSer(frame, 0)) {
    halted_ = true;
    comms_.RxBuf.clear();
    return std::nullopt;
  }
  // The frame as sent ("#", checksum, ";", body) and its CR.
  const qint64 bytes = frame.size() + 1;
  const qint64 now = clock_.nsecsElapsed();
  lineFreeNs_ = qMax(lineFreeNs_, now) + bytes * qMax(comms_.timing().rawBytePaceUs, 0) * 1000;
  return lineFreeNs_ + qint64(qMax(answerMs, 0)) * kMsNs;
}

bool LineSender::lineAnswer() {
  if (!comms_.RxBuf.startsWith(QLatin1String("#BA"))) return false;
  if (comms_.RxBuf.contains(QLatin1String("#BA0"))) refused_ = true;
  // The newest line that had left: it and every line before it are done.
  const qint64 now = clock_.nsecsElapsed();
  auto newest = unanswered_.end();
  for (auto it = unanswered_.begin(); it != unanswered_.end() && it->leftNs <= now; ++it) newest = it;
  if (newest != unanswered_.end()) unanswered_.erase(unanswered_.begin(), newest + 1);
  return true;
}

bool LineSender::linkLost() const { return !comms_.PortOpen() || comms_.CloseRequested(); }

bool LineSender::receive(qint64 leftNs) {
  const int32_t ms = leftNs > 0 ? int32_t((leftNs + kMsNs - 1) / kMsNs) : 0;
  if (comms_.RxSer(ms)) return true;
  comms_.RxBuf.clear();
  return false;
}

bool LineSender::send(const QString& text) {
  // A link that is gone takes no line: the attempt ends.
  if (refused_ || halted_ || linkLost()) return false;
  comms_.TxBuf = text;
  const int line = comms_.LineNumber;
  const std::optional<qint64> sent =
      sendFrame(QStringLiteral("#45") + threeDigits(line) + text, lineAnswerMs());
  if (!sent) return false;
  const qint64 deadline = *sent;
  unanswered_.push_back({line, lineFreeNs_});
  ++comms_.LineNumber;
  // The bar moves before the answer, only while the count is below its
  // maximum: a longer sequence leaves it standing until the end is confirmed.
  if (bar_ && comms_.LineNumber < bar_->maximum()) bar_->setValue(comms_.LineNumber);
  // Until this line's answer or the end of its wait; silence, a damaged
  // frame and any answer but a refusal leave the line accepted.
  const auto answered = [&] {
    return unanswered_.empty() || unanswered_.back().line != line;
  };
  // The wait is over only once what has arrived by its end has been read:
  // after a stall a refusal may be waiting already.
  while (!refused_ && !answered() && !linkLost()) {
    const qint64 left = deadline - clock_.nsecsElapsed();
    const bool got = receive(left);
    if (got) lineAnswer();
    // A refusal inside any other frame counts as well.
    if (comms_.RxBuf.contains(QLatin1String("#BA0"))) refused_ = true;
    if (!got && left <= 0) break;
  }
  return !refused_;
}

bool LineSender::awaitReply(qint64 deadlineNs) {
  for (;;) {
    if (refused_) return false;
    if (!receive(deadlineNs - clock_.nsecsElapsed())) return false;
    if (!lineAnswer()) return true;
  }
}

bool LineSender::end() {
  if (refused_ || halted_) return false;
  const std::optional<qint64> deadline =
      sendFrame(QStringLiteral("#46") + threeDigits(comms_.LineNumber), comms_.ReplyTimeOut());
  return deadline && awaitReply(*deadline) && comms_.RxBuf.left(4) == QLatin1String("#B91");
}

bool LineSender::ask(const QString& request) {
  if (refused_ || halted_) return false;
  const std::optional<qint64> deadline = sendFrame(request, comms_.ReplyTimeOut());
  return deadline && awaitReply(*deadline);
}

}  // namespace talvo
