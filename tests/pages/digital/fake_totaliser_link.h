#pragma once
// A totaliser link for the dialog's tests: one exchange at a time behind a
// guard, requests queued while it is held, a unit with its own counts, and a
// journal of what went out ("> ") and came back ("< ").
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <algorithm>
#include <functional>

#include "pages/digital/totaliser_link.h"

namespace talvo::test {

class FakeTotaliserLink : public TotaliserLink {
 public:
  enum class Answer { Accept, Refuse, Silence };

  bool open = true;
  std::array<int32_t, 10> totals{};     // the counts the tool holds
  std::array<int32_t, 9> unitCounts{};  // the unit's counts
  Answer setAnswer = Answer::Accept;
  bool readAnswers = true;
  // Runs an exchange as soon as the guard is free, within the call; otherwise
  // exchanges wait for runQueued().
  bool immediate = false;
  QStringList journal;

  bool linkOpen() const override { return open; }
  int32_t total(int index) const override {
    return index >= 0 && index < int(totals.size()) ? totals[size_t(index)] : 0;
  }
  void readTotals(Done done, Wanted wanted = {}) override {
    request(done, wanted, [this, done] {
      journal << QStringLiteral("> #20");
      if (!readAnswers) return finish(QString(), done, false);
      std::copy(unitCounts.begin(), unitCounts.end(), totals.begin());
      finish(QStringLiteral("#DF"), done, true);
    });
  }
  void setTotal(int16_t index, int32_t value, Done done, Wanted wanted = {}) override {
    request(done, wanted, [this, index, value, done] {
      journal << QStringLiteral("> #41CNT%1=%2").arg(index).arg(value);
      if (onExchange) onExchange();
      switch (setAnswer) {
        case Answer::Accept:
          if (index >= 0 && index < int(unitCounts.size())) unitCounts[size_t(index)] = value;
          return finish(QStringLiteral("#BE1"), done, true);
        case Answer::Refuse:
          return finish(QStringLiteral("#BE0"), done, false);
        case Answer::Silence:
          return finish(QString(), done, false);
      }
    });
  }

  // A scheduler poll that holds the guard until its reply comes.
  void beginPoll() {
    busy_ = true;
    journal << QStringLiteral("> poll");
  }
  void endPoll() {
    journal << QStringLiteral("< poll");
    busy_ = false;
    if (immediate) runQueued();
  }

  size_t queued() const { return queue_.size(); }
  // Called while a set is on the line, before its answer.
  std::function<void()> onExchange;
  // Runs the queued exchanges, one after the other, while the guard is free.
  void runQueued() {
    while (!busy_ && !queue_.empty()) {
      Exchange next = std::move(queue_.front());
      queue_.pop_front();
      if (next.wanted && !next.wanted()) continue;  // dropped: nothing sent
      if (open) next.run();
      else next.done(false);  // closed at its turn: nothing is sent
    }
  }

 private:
  struct Exchange {
    Done done;
    Wanted wanted;
    std::function<void()> run;  // sends, and ends by calling `finish`
  };
  void request(Done done, Wanted wanted, std::function<void()> run) {
    queue_.push_back({std::move(done), std::move(wanted), std::move(run)});
    if (immediate) runQueued();
  }
  void finish(const QString& reply, const Done& done, bool ok) {
    journal << QStringLiteral("< ") + reply;
    done(ok);
  }

  bool busy_ = false;
  std::deque<Exchange> queue_;
};

}  // namespace talvo::test
