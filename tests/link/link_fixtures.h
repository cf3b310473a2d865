#pragma once
// Fixtures of the link tests: a Comms on the in-memory port, and a Comms on
// a real QSerialPort talking to the simulated unit over a pseudo-terminal.
// Both use shortened time constants.
#include <gtest/gtest.h>

#include <memory>

#include "link/comms.h"
#include "shell/app_context.h"
#include "sim/sim_unit.h"

namespace talvo::test {

// Time constants short enough for tests, long enough for a loaded machine.
inline LinkTiming fastTiming() {
  LinkTiming t;
  t.directReplyMs = 300;
  t.modemReplyMs = 600;
  t.frameDrainMs = 15;
  t.setupDrainMs = 30;
  t.modemLineMs = 100;
  t.modemDrainMs = 15;
  t.escapeGuardMs = 60;
  t.escapeGapMs = 10;
  t.hangupMs = 200;
  t.drainLimitMs = 250;
  t.closeDrainMs = 200;
  t.rawWriteMs = 100;
  t.rawBytePaceUs = 0;
  t.probeIdReplyMs = 100;
  return t;
}

// Comms on a FakeSerialPort, port 1 open, the reply time a direct link's.
class FakeLink : public ::testing::Test {
 protected:
  FakeLink() {
    auto p = std::make_unique<FakeSerialPort>();
    port = p.get();
    comms = std::make_unique<Comms>(ctx, std::move(p));
    comms->setTiming(fastTiming());
    comms->setReplyTimeOut(comms->timing().directReplyMs);
    comms->openPort(1);
  }
  // Every write is answered by the next of `replies` ("" for silence).
  void answerWith(std::vector<QByteArray> replies) {
    answers_ = std::move(replies);
    port->onWrite = [this](const QByteArray&) {
      if (next_ < answers_.size()) port->feed(answers_[next_++]);
    };
  }

  AppContext ctx;
  FakeSerialPort* port;
  std::unique_ptr<Comms> comms;

 private:
  std::vector<QByteArray> answers_;
  size_t next_ = 0;
};

// Maps a COM number to a path through the environment for one test.
class PortMapping {
 public:
  PortMapping(int number, const QString& path)
      : old_(qgetenv(kPortMapVariable)), had_(qEnvironmentVariableIsSet(kPortMapVariable)) {
    qputenv(kPortMapVariable, QStringLiteral("%1=%2").arg(number).arg(path).toLocal8Bit());
  }
  ~PortMapping() {
    if (had_) qputenv(kPortMapVariable, old_);
    else qunsetenv(kPortMapVariable);
  }

 private:
  QByteArray old_;
  bool had_;
};

// The simulated unit on a pseudo-terminal, mapped to COM 1, and a Comms on
// the real serial port, the port closed.
class SimPort : public ::testing::Test {
 protected:
  SimPort() : started_(sim.start()), mapping_(kPort, sim.path()) { comms.setTiming(fastTiming()); }
  void SetUp() override { ASSERT_TRUE(started_) << sim.error().toStdString(); }
  // The codes of the frames the unit received, in order.
  std::vector<QByteArray> codesReceived() const {
    std::vector<QByteArray> codes;
    for (const auto& r : sim.journal()) codes.push_back(r.code());
    return codes;
  }

  static constexpr int kPort = 1;
  AppContext ctx;
  sim::SimUnit sim;
  Comms comms{ctx};

 private:
  bool started_;
  PortMapping mapping_;
};

// SimPort with COM 1 open and the reply time of a direct link.
class SimLink : public SimPort {
 protected:
  void SetUp() override {
    SimPort::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(comms.openPort(kPort)) << comms.portError().toStdString();
    comms.setReplyTimeOut(comms.timing().directReplyMs);
  }
};

}  // namespace talvo::test
