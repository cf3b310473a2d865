#pragma once
// Fixtures of the transfer tests: the write and the upload over the
// in-memory port with a scripted unit, and over the simulated unit.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTimer>
#include <functional>
#include <vector>

#include "link/frame.h"
#include "link/link_fixtures.h"
#include "support/scripted_dialogs.h"
#include "transfer/unit_transfer.h"

namespace talvo::test {

inline QByteArray frameOf(const QByteArray& body) { return frame::encode(body) + frame::kEnd; }

// Short line answer times for tests.
inline LinkTiming transferTiming() {
  LinkTiming t = fastTiming();
  t.lineAckMs = 40;
  t.fastLineAckMs = 2;
  return t;
}

// A scripted unit on the in-memory port. Every frame written is recorded by
// its body ("45000ID=", "46007"); `answer` gives the bytes the unit sends
// back at once (frames made with frameOf), and `later` those it sends after
// a pause of its own.
class FakeUnitLink : public FakeLink {
 protected:
  FakeUnitLink() {
    comms->setTiming(transferTiming());
    ctx.comms = comms.get();
    // Few lines: the unit settings, the two clearing lines and the 48 timers.
    ctx.profile.DigitalCount = 0;
    ctx.profile.FlowCount = 0;
    ctx.profile.OneWireCount = 0;
    port->onWrite = [this](const QByteArray& bytes) {
      QByteArray body = bytes.mid(4);
      body.chop(1);
      sent.push_back(body);
      port->feed(answer(body));
      if (later) {
        const auto [ms, late] = later(body);
        if (!late.isEmpty()) QTimer::singleShot(ms, port, [this, late] { port->feed(late); });
      }
    };
    bar.setMaximum(100);
    QObject::connect(&bar, &QProgressBar::valueChanged, [this](int v) { barValues.push_back(v); });
  }
  bool write() { return WriteConfiguration(ctx, &bar); }
  bool upload() { return UploadVoiceCallList(ctx, &bar); }
  // The bodies written that begin with `code`.
  std::vector<QByteArray> sentWith(const char* code) const {
    std::vector<QByteArray> out;
    for (const QByteArray& b : sent)
      if (b.startsWith(code)) out.push_back(b);
    return out;
  }
  int count(const char* code) const { return int(sentWith(code).size()); }

  std::function<QByteArray(const QByteArray&)> answer = [](const QByteArray& body) {
    return body.startsWith("46") ? frameOf("B91") : frameOf("BA1");
  };
  std::function<std::pair<int, QByteArray>(const QByteArray&)> later;
  std::vector<QByteArray> sent;
  QProgressBar bar;
  std::vector<int> barValues;
  ScriptedDialogs seam;
};

// The transfer over the real serial port to the simulated unit, its link
// open with the transfer's time constants.
class TransferToSim : public SimLink {
 protected:
  void SetUp() override {
    SimLink::SetUp();
    if (HasFatalFailure()) return;
    comms.setTiming(transferTiming());
    ctx.comms = &comms;
  }
  QProgressBar bar;
  ScriptedDialogs seam;
};

}  // namespace talvo::test
