#pragma once
// The numbered lines of a write and their end frame, shared by the
// configuration write and the voice-call list upload.
//
// A line ("#45", its number in three digits, its text) goes out once. Its
// wait for an answer starts when its last byte has left the port (the line
// time of its bytes, LinkTiming::rawBytePaceUs each, after it was handed
// over or after the line before it has left) and lasts the unit's line
// answer time, or ends at the line's own answer. An answer belongs to the
// newest line that had left when it came (the lines before it get no answer
// of their own any more); one that comes after its line's wait is so taken
// for that line, not for a later one. A refusal ("#BA0") that arrives at
// any time in an attempt ends the attempt; the end frame's wait reads past
// the line answers still coming and is decided by the first frame that is
// none.
#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <deque>
#include <optional>

class QProgressBar;

namespace talvo {

class Comms;

class LineSender {
 public:
  // Attempts of one write or upload.
  static constexpr int kAttempts = 3;

  // Sends over `comms` (open, held by the caller) and moves `bar` (may be
  // nullptr), whose maximum the caller sets.
  LineSender(Comms& comms, QProgressBar* bar);

  // Starts an attempt: the line number back to 000. After a failed attempt,
  // answers still on their way are read away first.
  void beginAttempt();
  // Sends `text` as the next line; false when the unit refused a line of
  // this attempt (this one or an earlier one whose answer came late), or
  // when the link would not send the line (halted()).
  bool send(const QString& text);
  // The link refused to send a line (its text holds a CR): the write or
  // upload ends, with no further attempt.
  bool halted() const { return halted_; }
  // Lines sent in this attempt.
  int linesSent() const;
  // The end frame "#46" with the count of lines sent; true when the unit
  // confirmed it ("#B91" as the first four characters of its answer).
  bool end();
  // Sends `request` ("#4E") once and waits the reply time for its answer,
  // past late line answers. True with the answer in Comms::RxBuf; false with
  // RxBuf "" when none came or a line was refused meanwhile.
  bool ask(const QString& request);

 private:
  // Hands a request to the port; the time its wait ends (on clock_), the
  // line time of its bytes plus `answerMs` from when it starts to leave.
  // Empty, with halted_ set, when the link sent nothing.
  std::optional<qint64> sendFrame(const QString& request, int32_t answerMs);
  // One frame within `leftNs` (what has arrived already is read even when
  // no time is left). False with RxBuf "" when none.
  bool receive(qint64 leftNs);
  // Waits until `deadlineNs` for a frame that is not a line answer. False on
  // a refusal or at the deadline.
  bool awaitReply(qint64 deadlineNs);
  // RxBuf is a line answer ("#BA..."): notes a refusal and gives the answer
  // to its line.
  bool lineAnswer();
  int32_t lineAnswerMs() const;
  // The port closed, or the link lost and waiting for its close.
  bool linkLost() const;

  Comms& comms_;
  QProgressBar* bar_;
  QElapsedTimer clock_;
  qint64 lineFreeNs_ = 0;  // when the last byte handed over will have left
  // The lines of this attempt still without an answer: number and the time
  // their last byte left.
  struct Unanswered {
    int line;
    qint64 leftNs;
  };
  std::deque<Unanswered> unanswered_;
  bool refused_ = false;
  bool halted_ = false;
  int attempts_ = 0;
};

}  // namespace talvo
